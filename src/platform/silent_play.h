#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/music.h"

namespace platform {

// A module played into nowhere, buffer by buffer as the sound device's callback plays it
// (looped, from its start), for plays that have no device: the place after each buffer is
// the place the callback publishes.
class SilentPlay {
public:
    explicit SilentPlay(const char* fileName);   // a file that is not a module plays silence
    ~SilentPlay();
    SilentPlay(const SilentPlay&) = delete;
    SilentPlay& operator=(const SilentPlay&) = delete;

    static double BufferSeconds();   // the duration of one device buffer
    uint32_t SongLength() const;     // count of song positions; 0 without a module
    double DurationSeconds() const;  // one pass of the song
    // Position, pattern and row once `buffers` buffers have been played from the song's start.
    // Plays on from the last call; asking for fewer buffers than that starts the song again.
    MIDASplayStatus After(uint64_t buffers);

private:
    void Restart();
    std::string fileName_;
    MIDASmoduleData* module_ = nullptr;
    uint64_t played_ = 0;
    std::vector<int16_t> sink_;   // where the played samples go, one buffer of them
};

}
