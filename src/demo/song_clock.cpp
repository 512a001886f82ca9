/*
 * Turns script time into music time through kTimeFactor and reads the silent play's song place
 * there for the player.
 */
#include "demo/song_clock.h"
#include "demo/demo.h"
#include "zik/zik.h"

#include <cmath>

SongClock::SongClock(const std::string& module) : play_(module.c_str()) {}

SongClock::~SongClock() { zik.position = zik.row = 0; }

float SongClock::ScriptSeconds() const { return float(play_.DurationSeconds() * kTimeFactor); }

platform::MIDASplayStatus SongClock::At(float scriptTime) {
    const double music = scriptTime > 0 ? double(scriptTime) / kTimeFactor : 0.0;
    // Zero or negative times ask for one buffer; with 0.1 s buffers, music time 0.25 s gives
    // floor(2.5) + 1 = 3.
    return play_.After(uint64_t(std::floor(music / platform::SilentPlay::BufferSeconds())) + 1);
}

void SongClock::Follow(float scriptTime) {
    const platform::MIDASplayStatus s = At(scriptTime);
    zik.position = s.position;
    zik.row = s.row;
}
