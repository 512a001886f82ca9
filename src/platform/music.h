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
// Opening the device never holds the program long: past a short limit the music plays silently
// (one line says so) while the device is opened on. A device lost (its sound server ended) leaves
// the music to the silent play, in step, with one line; the device is then tried again now and
// then, and when it answers it plays the music on from where it is.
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
// Positions outside the song are ignored (false). With a sound device, the place read shows the
// jump once the device has played what it held before it, when the jump is heard.
bool MIDASsetPosition(MIDASmodulePlayHandle playHandle, int newPosition);
// With a sound device: a jump made and not heard yet (the device still plays what it held).
bool MIDASjumpPending(MIDASmodulePlayHandle playHandle);
// While a sound device plays the module: the music it has played so far, in counts of the
// clock's frequency, and which play of a device that is (the count starts again from nothing when
// a device starts playing). It stands still while the device plays nothing (a gap, a sound server
// that stopped). False without a device playing (the silent play, no module).
bool MIDASdevicePlayed(MIDASmodulePlayHandle playHandle, uint32_t* run, uint64_t* counts);
bool MIDASstopModule(MIDASmodulePlayHandle playHandle);
bool MIDASfreeModule(MIDASmodule module);
bool MIDASstopBackgroundPlay();
bool MIDASclose();
// The clock the silent play follows, in counts of the timer's frequency (null restores the
// monotonic clock). Without a sound card, a wait through which the process was stopped is dropped
// from the music's time (see StopFilter), as a sound card's music stops with the process; every
// other wait is played through, however long. Tests drive the silent play with clocks of their
// own.
void SetMusicClock(uint64_t (*counter)());
// The sound device's buffer, in frames (44100 a second, stereo, 16 bits): the sound server asks
// for the next one when about half of it is left, which leaves the audio thread 46 ms to answer
// on a busy machine, while what is heard stays within a buffer and a half of what is rendered.
constexpr int kMusicDeviceFrames = 4096;
// Tests play through a device of their own: MIDASinit then opens no sound device but plays as
// with one, and each RenderTestDeviceBuffer is a call of the device's callback for `frames`
// frames, handed over at the music clock's time.
void UseTestDevice(bool on);
void RenderTestDeviceBuffer(int16_t* out, int frames);
// The test device opened as a sound device is, on the opener's thread: each try calls `open`
// (which may block, and answers whether the device opened), MIDASinit waits `limitSeconds` for
// it, and a device that did not open or was lost is tried again every `retrySeconds`.
void UseTestDevice(bool (*open)(), double limitSeconds, double retrySeconds);
// The test device is lost, as a sound device is when its sound server ends.
void LoseTestDevice();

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
