/*
 * Builds a silent two-channel module, one tick per row at 255 bpm, whose orders alternate a long
 * and a short empty pattern.
 */
#include "song.h"

XmSong ComposeTickTrack() {
    XmSong song;
    song.name = "ticks";
    song.channels = 2;
    song.speed = 1;
    song.bpm = 255;
    song.patterns.emplace_back(kTickTrackLongRows, song.channels);
    song.patterns.emplace_back(kTickTrackShortRows, song.channels);
    // Position i plays pattern i % 2, so the orders run 0, 1, 0, 1 and so on.
    for (int i = 0; i < kTickTrackPositions; i++) song.orders.push_back(uint8_t(i % 2));
    return song;
}
