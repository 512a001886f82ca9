#pragma once
#include <string>

#include "platform/silent_play.h"

// The music as a headless play follows it: the module played into nowhere from the first frame
// on, as the demo plays it without a sound card, so that position events fire in the frame in
// which they fire live. The device renders a buffer at the start of each buffer's time and the
// song's place is read after it, so a frame at script time s sees the place after
// floor(s / kTimeFactor / buffer) + 1 buffers. Without the module, position and row stay 0, as in
// a silent run.
class SongClock {
public:
    explicit SongClock(const std::string& module);
    ~SongClock();   // position and row back to 0

    uint32_t Length() const { return play_.SongLength(); }   // 0 without the module
    float ScriptSeconds() const;                              // one pass of the song

    // The song's place at a script time. Times are best asked in increasing order: an earlier
    // time than the last one plays the song again from its start.
    platform::MIDASplayStatus At(float scriptTime);
    // Sets the player's position and row for a frame at this script time.
    void Follow(float scriptTime);

private:
    platform::SilentPlay play_;
};
