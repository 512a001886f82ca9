#pragma once
#include <cstddef>
#include <cstdint>

// The module player: one tracker module at a time, rendered in the background to the sound
// device. The calls and records keep the shape the music player was written against.
namespace platform {

struct MIDASmoduleData;
using MIDASmodule = MIDASmoduleData*;          // null: no module
using MIDASmodulePlayHandle = uint32_t;        // 0: not playing

struct MIDASplayStatus {
    uint32_t position;      // index in the song's order list
    uint32_t pattern;       // pattern played at that position
    uint32_t row;           // row within the pattern
    int32_t syncInfo;       // never set: the player sends no sync bytes
    uint32_t songLoopCount;
};

struct MIDASmoduleInfo {
    char songName[32];
    uint32_t songLength;    // count of song positions (entries of the order list)
    uint32_t numPatterns;
    uint32_t numInstruments;
    uint32_t numChannels;
};

bool MIDASstartup();
// Opens the sound device; without one (or with SDL's dummy driver asked for), the module is
// played silently on the program's thread, as far as the real time since it started whenever
// its place is asked, so position and row are what a sound card would give at that moment.
bool MIDASinit();
bool MIDASstartBackgroundPlay(uint32_t pollRate);
MIDASmodule MIDASloadModule(const char* fileName);   // null when the file is not a module
// The module from a file's bytes already read (the library keeps its own copy).
MIDASmodule MIDASloadModule(const char* bytes, size_t size);
// Larger files are not modules we play.
constexpr size_t kMaxModuleBytes = size_t(64) << 20;
MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, bool loopSong);
bool MIDASgetPlayStatus(MIDASmodulePlayHandle playHandle, MIDASplayStatus* status);
bool MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info);
// Positions outside the song are ignored (false).
bool MIDASsetPosition(MIDASmodulePlayHandle playHandle, int newPosition);
bool MIDASstopModule(MIDASmodulePlayHandle playHandle);
bool MIDASfreeModule(MIDASmodule module);
bool MIDASstopBackgroundPlay();
bool MIDASclose();
// Without a sound card, a wait between two asks for the place longer than this, through which
// the program's thread hardly ran (less than kMusicStallWorkShare of it), is taken for a stopped
// process (SIGSTOP, a debugger, a suspended machine) and dropped from the music's time, as a
// sound card's music stops with the process. Shorter waits, and waits the thread spent working
// (a slow frame of a heavy script, seconds long if need be), are played through, as a sound card
// plays on through them. A quarter of a second is far above the slowest frame the bundled demo
// draws, also under a sanitizer, and catching it up costs about 1.5 ms of rendering, which no
// frame shows.
constexpr double kMusicStallSeconds = 0.25;
// A busy machine gives the thread a smaller share of a slow frame's time, but not this small.
constexpr double kMusicStallWorkShare = 0.125;
// The clocks the silent play follows, in counts of the timer's frequency: the real time (the
// monotonic clock) and the program's thread's running time (null restores each). Tests drive
// the silent play with clocks of their own.
void SetMusicClock(uint64_t (*counter)(), uint64_t (*work)() = nullptr);

// Offline check of a module file, for tools and tests: the song's length and duration, and the
// level of its first seconds rendered (peak of |sample|, 0..32768, and how many samples hit
// full scale).
struct ModuleProbe {
    bool loaded = false;
    uint32_t songLength = 0;
    double durationSeconds = 0;
    int peak = 0;
    long clipped = 0;
};
ModuleProbe ProbeModuleFile(const char* fileName, double renderSeconds);

}
