#pragma once
#include "common/music_note.h"
#include "demo/song_clock.h"
#include "gfx/wsurface16.h"
#include "script/wdemoscript.h"

// A script played headless as the demo plays it without a sound card: each frame first sets the
// song's position and row for its script time (from the module in the working folder, played
// into nowhere; one line says so when it is missing or unreadable, and then every later posrow(
// event never fires), and the timeline is told the song's length.
class HeadlessPlay {
public:
    explicit HeadlessPlay(const char* module) : song(module) { SayWhenNoMusic(song, module); }

    void Load(const char* script) {
        demo.Load(script);
        demo.timeline.SongLength(song.Length());
    }
    // The frame at script time t, into frame. Times are best played in increasing order (see
    // SongClock::At).
    void Play(wSurface32* frame, float t) {
        song.Follow(t);
        demo.Run(frame, t);
    }

    SongClock song;
    wDemoScript demo;
};
