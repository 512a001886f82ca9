#pragma once
#include <cstdint>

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

    void* module = nullptr;
    bool playing = false;
    uint32_t position = 0;
    uint32_t row = 0;
    int playHandle = 0;
};

extern wZik zik;
