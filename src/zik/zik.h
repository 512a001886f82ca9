#pragma once
#include <cstdint>

#include "platform/music.h"

// The music player: one looped tracker module, its song position and row.
class wZik {
public:
    void Play(const char* fname);
    void Stop();
    void GetPosRow();

    // The music keys (F2 to F5): act only while the music plays.
    void KeyBack();
    void KeyForward();
    void KeyJump(int pos);

    platform::MIDASmodule module = nullptr;
    bool playing = false;
    uint32_t position = 0;   // index in the song's order list at the last GetPosRow
    uint32_t row = 0;
    platform::MIDASmodulePlayHandle playHandle = 0;

private:
    uint32_t SongLength();   // fatal when the module cannot tell
};

extern wZik zik;
