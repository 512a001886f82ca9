#pragma once
#include <cstdint>
#include <string>

#include "platform/music.h"
#include "utils/wtimer.h"

// The music player: one looped tracker module, its song position and row.
class wZik {
public:
    void Play(const char* fname);
    void Stop();
    void GetPosRow();
    // What a sound device has played of the music, for the script's clock to follow (off without
    // a device playing: the silent play, no music).
    wTimer::Follow Heard() const;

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
    void JumpTo(int pos);
    uint32_t StepFrom() const;
    int lastJump = 0;   // where the last music key sent the music
};

extern wZik zik;

// Without its module the timeline's music events never come: one line says why (the file at path
// "cannot be read (why)" or "is not a module"). The headless tools say it as the demo does.
void PlaysSilently(const std::string& path, const std::string& why);
