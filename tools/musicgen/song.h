#pragma once
#include "xmwriter.h"

// "finalqnm.xm", our own tune: A minor, 140 beats a minute, 26 song positions of four bars
// (about three minutes), looped. Positions 8 and 22, the targets of the jump keys, open a
// chorus and the climax.
XmSong ComposeSong();
