#pragma once
#include "xmwriter.h"

// "finalqnm.xm", our own tune: A minor, 140 beats a minute, 26 song positions of four bars
// (about three minutes), looped. Positions 8 and 22, the targets of the jump keys, open a
// chorus and the climax.
XmSong ComposeSong();

// A test fixture, not music: silent patterns alternately 24 and 3 rows long, one tick a row at
// 255 beats a minute (about 10 ms a row), so the song position changes many times a second and
// a row read with the wrong position shows (a short pattern has no row 3 and above).
const int kTickTrackPositions = 40;
const int kTickTrackLongRows = 24;
const int kTickTrackShortRows = 3;
XmSong ComposeTickTrack();
