#pragma once
#include <cstdint>
#include <string>

#include "platform/music.h"
#include "zik/zik.h"

// The music as the position events see it, driven by hand for headless plays: the song position
// at a script time as the staged module plays it (its tempo never changes, so its positions are
// evenly spaced), with the music starting with the first frame. Without the module the position
// stays 0, as in a silent run.
struct SongClock {
    double secondsPerPosition = 0;
    uint32_t length = 0;

    explicit SongClock(const std::string& module) {
        platform::ModuleProbe p = platform::ProbeModuleFile(module.c_str(), 0.0);
        if (p.loaded && p.songLength) {
            length = p.songLength;
            secondsPerPosition = p.durationSeconds / p.songLength;
        }
    }
    ~SongClock() { zik.position = zik.row = 0; }

    uint32_t PositionAt(float scriptTime) const {
        if (!length || secondsPerPosition <= 0) return 0;
        const double music = scriptTime / 0.9571619812583668;   // timer seconds
        return uint32_t(music / secondsPerPosition) % length;
    }
    // Sets the player's position for a frame at this script time.
    void Follow(float scriptTime) const { zik.position = PositionAt(scriptTime); }
};
