#include "platform/music.h"
#include "platform/alsa_quiet.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/heard_place.h"
#include "platform/quiet_thread.h"
#include "platform/silent_play.h"
#include "platform/stops.h"

#include <SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace platform {

struct MIDASmoduleData {
    openmpt_module* mod;
};

namespace {
const int kSampleRate = 44100;
// The buffer of the silent play: the headless player and the recorded timelines count the
// song's time in these, so it never changes.
const int kBufferFrames = 1024;
// The sound device's buffer (kMusicDeviceFrames). The sound server asks for the next buffer when
// about half of the one before is left to play, so the callback must come within half a buffer or
// the sound stops: on a busy machine the audio thread may wait tens of ms for a processor, more
// than the 12 ms that 1024 frames left; 4096 frames leave 46 ms. The place shown follows the frame
// being played (see HeardPlace), so the longer buffer does not put the picture ahead of the sound.
const int kDeviceFrames = kMusicDeviceFrames;
// The callback renders its buffer in steps of this many frames, to know where rows change.
const int kStepFrames = 64;
// Opening the sound device may block (a sound server that hangs): the music waits this long for
// it, then plays silently while the device is opened on; a device lost or not answering is tried
// again after this pause. Both in nanoseconds of the real clock.
const uint64_t kOpenLimit = 2000000000;
const uint64_t kRetryPause = 2000000000;

// Everything here is trivially destructible: the audio thread and the opener's may still run
// while the process exits, and must never see a destroyed object.
struct Player {
    SDL_AudioDeviceID device = 0;       // an SDL device opened holds one start of SDL's audio
    std::atomic<bool> testDevice{false};   // a test calls the callback in place of a device
    bool deviceOpen = false;            // a device plays the module (ours or the test's)
    MIDASmoduleData* current = nullptr;   // read by the audio callback: change it under the lock
    uint32_t currentHandle = 0;
    uint32_t lastHandle = 0;
    // Where the song is, published by the audio callback with each buffer (by the silent play
    // after each buffer) and read by the program's thread: position, pattern and row in one
    // word, so a reader never pairs a row with a position it does not belong to.
    HeardPlace heard{kSampleRate, ClockFrequency()};
    std::atomic<uint32_t> loops{0};
    // Without a sound card no device plays the module: it is played into nowhere on the
    // program's thread whenever its place is asked, as far as the time since it started says.
    // Its place is then the one a sound card would have reached, however busy the machine is
    // (a device of our own that slept between buffers would fall behind under load).
    bool silent = false;
    uint64_t silentStart = 0;     // clock counts when the module started, less the stops dropped
    uint64_t silentPlayed = 0;    // buffers played since
    uint64_t silentAsked = 0;     // clock counts when the place was last brought up to date
    int16_t silentSink[2 * kBufferFrames];
    StopFilter silentStops;
    // Jumps: counted by the program's thread under the lock; the callback notes the last one it
    // rendered, then when that buffer's first frame is heard (stored first).
    uint32_t jumpsMade = 0;
    std::atomic<uint32_t> jumpsRendered{0};
    std::atomic<uint64_t> jumpHeardAt{0};
    uint64_t (*clock)() = ClockCounter;
    uint32_t deviceRun = 0;       // a new one each time a device starts playing a module
    // The silent play stands in for a device that did not answer in time or was lost, while the
    // opener tries again.
    bool waitingForDevice = false;
    // Tests: how the test device opens (null: at once, on the program's thread) and its loss.
    // (Read by the opener's thread too.)
    std::atomic<bool (*)()> testOpen{nullptr};
    std::atomic<bool> testLost{false};
    std::atomic<uint64_t> openLimit{kOpenLimit};
    std::atomic<uint64_t> retryPause{kRetryPause};
};
Player player;

// While alive, the audio callback is not running and will not start.
struct DeviceLock {
    SDL_AudioDeviceID id;
    explicit DeviceLock(SDL_AudioDeviceID d) : id(d) {
        if (id) SDL_LockAudioDevice(id);
    }
    ~DeviceLock() {
        if (id) SDL_UnlockAudioDevice(id);
    }
};

// libopenmpt's order and pattern indices are 16-bit, its rows fit 32 bits.
uint64_t PackPlace(uint32_t position, uint32_t pattern, uint32_t row) {
    return uint64_t(position & 0xFFFF) << 48 | uint64_t(pattern & 0xFFFF) << 32 | row;
}
uint32_t PlacePosition(uint64_t place) { return uint32_t(place >> 48); }
uint32_t PlacePattern(uint64_t place) { return uint32_t(place >> 32) & 0xFFFF; }
uint32_t PlaceRow(uint64_t place) { return uint32_t(place); }

uint64_t PlaceOf(openmpt_module* mod) {
    return PackPlace(uint32_t(openmpt_module_get_current_order(mod)),
                     uint32_t(openmpt_module_get_current_pattern(mod)),
                     uint32_t(openmpt_module_get_current_row(mod)));
}

void Publish(openmpt_module* mod) { player.heard.Set(PlaceOf(mod)); }

// Starts a module as the player plays it: looped, from its first position.
void StartLooped(openmpt_module* mod, bool loopSong) {
    openmpt_module_set_repeat_count(mod, loopSong ? -1 : 0);
    openmpt_module_set_position_order_row(mod, 0, 0);
}

// Plays frames of a module, counting the song's loops; returns the frames the module gave and
// leaves in `place` where the song is after them.
size_t PlayFrames(openmpt_module* mod, int16_t* out, size_t frames, uint64_t& place) {
    const uint32_t before = uint32_t(openmpt_module_get_current_order(mod));
    const size_t done = openmpt_module_read_interleaved_stereo(mod, kSampleRate, frames, out);
    place = PlaceOf(mod);
    if (PlacePosition(place) < before) player.loops.fetch_add(1, std::memory_order_relaxed);
    return done;
}

// The silent play: one buffer of the current module, then where the song is after it.
void PlaySilentBuffer() {
    uint64_t place;
    PlayFrames(player.current->mod, player.silentSink, kBufferFrames, place);
    player.heard.Set(place);
}

// The device's buffer, in steps, each change of place marked at its frame; handed over with
// the time, so that the place shown follows what the device plays. The device still holds about
// half a buffer when it asks for the next one: that half is heard first.
void SDLCALL RenderAudio(void*, Uint8* stream, int len) {
    const size_t frames = size_t(len) / (2 * sizeof(int16_t));
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    size_t done = 0;
    if (player.current) {
        openmpt_module* mod = player.current->mod;
        // Room for every change of place the buffer may hold, whatever its length.
        const size_t step = std::max(size_t(kStepFrames), frames / (HeardPlace::kMaxChanges - 1) + 1);
        player.heard.Begin(PlaceOf(mod));
        while (done < frames) {
            const size_t want = std::min(step, frames - done);
            uint64_t place;
            const size_t got = PlayFrames(mod, out + 2 * done, want, place);
            done += got;
            player.heard.Change(uint32_t(done), place);
            if (got < want) break;   // the song ended
        }
        const uint64_t at = player.clock();
        player.heard.HandOver(at, uint32_t(frames), uint32_t(frames) / 2);
        if (player.jumpsRendered.load(std::memory_order_relaxed) != player.jumpsMade) {
            player.jumpHeardAt.store(at + uint64_t(frames / 2) * ClockFrequency() / kSampleRate, std::memory_order_relaxed);
            player.jumpsRendered.store(player.jumpsMade, std::memory_order_release);
        }
    }
    std::memset(out + 2 * done, 0, (frames - done) * 2 * sizeof(int16_t));
}

// The silent play catches up with the clock. A device plays a buffer at the start of the
// buffer's time and the place is read after it: at a time r after the start, the song is where
// floor(r / buffer) + 1 buffers take it.
// A wait through which the process was stopped is dropped from the music's time, as a sound
// card's music stops with the process and resumes where it was: the song goes on from where it
// stopped, and the next frame costs no more than an ordinary one instead of playing the whole
// stop into nowhere at once. Every other wait is played through however long it is and however
// little the thread ran in it (a display that holds a frame, a busy machine, a heavy script's
// frame), as a sound card plays on through it.
void SilentCatchUp() {
    if (!player.silent || !player.current) return;
    uint64_t now = player.clock();
    if (now < player.silentAsked) now = player.silentAsked;   // the music's time never runs back
    player.silentStart += player.silentStops.Dropped(player.silentAsked, now);
    player.silentAsked = now;
    const uint64_t elapsed = now - player.silentStart;
    const unsigned __int128 due =
        (unsigned __int128)elapsed * kSampleRate / ((unsigned __int128)ClockFrequency() * kBufferFrames) + 1;
    for (; player.silentPlayed < due; player.silentPlayed++) PlaySilentBuffer();
}

SDL_AudioDeviceID OpenDevice() {
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = RenderAudio;
    // No allowed changes: SDL converts to the device's own format behind the callback.
    return SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
}

// What one try to open the sound device gave.
enum class Opened : uint32_t { pending, device, testDevice, silentByChoice, none };

// One try to open the sound device, on the opener's thread; the device opened comes with one
// start of SDL's audio, which closing it ends. SDL's dummy driver, when asked for, is no device:
// its callback runs on sleeps of its own, so the silent play stands in for it.
Opened TryOpen(SDL_AudioDeviceID& id) {
    id = 0;
    if (player.testDevice) {
        bool (*const open)() = player.testOpen.load();
        return !open || open() ? Opened::testDevice : Opened::none;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Opened::none;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Opened::silentByChoice;
    }
    id = OpenDevice();
    if (id) return Opened::device;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Opened::none;
}

void CloseDevice(SDL_AudioDeviceID id) {
    if (!id) return;
    SDL_CloseAudioDevice(id);   // waits for a running callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The thread that opens the sound device, so that a sound server that does not answer never holds
// the program's thread: started at the first open and kept for the life of the process (nothing
// in it is ever destroyed). The program's thread asks for a device (`wanted`) and takes what the
// tries give (`result`, with the device's id); the opener closes a lost device (`lost`), and
// keeps trying every pause until a device opens, unless the first try is all that was asked.
struct Opener {
    bool started = false;
    sem_t wake;                                 // posted for each request
    std::atomic<bool> wanted{false};
    std::atomic<bool> retry{false};             // try again after a failure
    std::atomic<uint32_t> lost{0};              // a lost device to close
    std::atomic<uint64_t> result{0};            // Opened, then the id, once a try gave it
};
Opener opener;

uint64_t PackOpened(Opened what, SDL_AudioDeviceID id) { return uint64_t(what) | uint64_t(id) << 32; }

void* RunOpener(void*) {
    for (;;) {
        while (sem_wait(&opener.wake) != 0) {
        }
        if (const uint32_t id = opener.lost.exchange(0)) CloseDevice(id);
        while (opener.wanted.load()) {
            SDL_AudioDeviceID id;
            const Opened got = TryOpen(id);
            const bool found = got == Opened::device || got == Opened::testDevice;
            if (found || got == Opened::silentByChoice || !opener.retry.load()) {
                // Given up meanwhile (the music ended): the device found goes at once.
                if (!opener.wanted.exchange(false)) CloseDevice(id);
                else opener.result.store(PackOpened(got, id));
                break;
            }
            // Nothing yet: again after the pause, or at once when asked again.
            timespec until;
            clock_gettime(CLOCK_REALTIME, &until);
            const uint64_t ns = uint64_t(until.tv_nsec) + player.retryPause;
            until.tv_sec += time_t(ns / 1000000000);
            until.tv_nsec = long(ns % 1000000000);
            while (sem_timedwait(&opener.wake, &until) != 0 && errno == EINTR) {
            }
            if (const uint32_t lostId = opener.lost.exchange(0)) CloseDevice(lostId);
        }
    }
    return nullptr;
}

// Asks the opener for a device: once, or until one opens.
void WantDevice(bool retry) {
    if (!opener.started) {
        opener.started = true;
        sem_init(&opener.wake, 0, 0);
        StartQuietThread(RunOpener);
    }
    opener.result.store(0);
    opener.retry.store(retry);
    opener.wanted.store(true);
    sem_post(&opener.wake);
}

// What the opener found, once (pending until then).
Opened TakeOpened(SDL_AudioDeviceID& id) {
    const uint64_t got = opener.result.exchange(0);
    id = SDL_AudioDeviceID(got >> 32);
    return got ? Opened(uint32_t(got)) : Opened::pending;
}

// The module goes on from where it is, silently on the program's thread, as without a sound card.
void PlaySilently() {
    player.silent = true;
    player.deviceOpen = false;
    player.silentStart = player.silentAsked = player.clock();
    player.silentStops.Start();
    player.silentPlayed = 1;   // the place as it stands is that of the first buffer
    player.jumpsMade = 0;
    player.jumpsRendered.store(0);
    player.jumpHeardAt.store(0);
    if (player.current) Publish(player.current->mod);
}

// A device opened plays the module on from where the silent play has taken it.
void PlayOnDevice(SDL_AudioDeviceID id) {
    SilentCatchUp();
    {
        DeviceLock lock(id);
        player.device = id;
        player.deviceOpen = true;
        player.silent = false;
        player.deviceRun++;
        player.heard.StartCount();
        player.jumpsMade = 0;
        player.jumpsRendered.store(0);
        player.jumpHeardAt.store(0);
        if (player.current) Publish(player.current->mod);
    }
    if (id) SDL_PauseAudioDevice(id, 0);
}

bool DeviceLost() {
    if (!player.deviceOpen) return false;
    if (player.testDevice) return player.testLost.exchange(false);
    return player.device && SDL_GetAudioDeviceStatus(player.device) == SDL_AUDIO_STOPPED;
}

// Once a frame: a device lost (its sound server ended) leaves the music to the silent play, in
// step, while the opener tries again; a device opened meanwhile takes the music on.
void KeepDevice() {
    if (DeviceLost()) {
        const SDL_AudioDeviceID id = player.device;
        {
            DeviceLock lock(id);
            player.device = 0;
            PlaySilently();
        }
        std::fprintf(stderr, "The sound device was lost: the music plays silently until it answers again\n");
        player.waitingForDevice = true;
        opener.lost.store(id);
        WantDevice(true);
        return;
    }
    if (!player.waitingForDevice) return;
    SDL_AudioDeviceID id;
    const Opened got = TakeOpened(id);
    if (got == Opened::pending) return;
    if (got == Opened::none) {   // the first try failed as the music's wait ran out: on trying
        WantDevice(true);
        return;
    }
    player.waitingForDevice = false;
    if (got != Opened::device && got != Opened::testDevice) return;
    PlayOnDevice(id);
    std::fprintf(stderr, "The sound device answers: the music plays on it\n");
}

openmpt_module* CreateModule(const char* bytes, size_t size) {
    if (!bytes || size == 0) return nullptr;
    return openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr,
                                              openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
}

// The module file read whole through the descriptor checked to be a regular file, never opened
// again by name: a FIFO put at the name meanwhile cannot hold the program.
openmpt_module* CreateModule(const char* fileName) {
    if (!fileName) return nullptr;
    ReadOpen why;
    const std::unique_ptr<WholeBytes> file = ReadWholeFile(fileName, kMaxModuleBytes, why);
    return file ? CreateModule(file->bytes.get(), file->size) : nullptr;
}
}

bool MIDASstartup() { return true; }

void SetMusicClock(uint64_t (*counter)()) { player.clock = counter ? counter : ClockCounter; }

void UseTestDevice(bool on) {
    player.testDevice = on;
    player.testOpen = nullptr;
    player.testLost.store(false);
    player.openLimit = kOpenLimit;
    player.retryPause = kRetryPause;
}

void UseTestDevice(bool (*open)(), double limitSeconds, double retrySeconds) {
    UseTestDevice(true);
    player.testOpen = open;
    player.openLimit = uint64_t(limitSeconds * 1e9);
    player.retryPause = uint64_t(retrySeconds * 1e9);
}

void LoseTestDevice() { player.testLost.store(true); }

void RenderTestDeviceBuffer(int16_t* out, int frames) {
    if (player.testDevice && player.deviceOpen) RenderAudio(nullptr, reinterpret_cast<Uint8*>(out), frames * 4);
}

bool MIDASinit() {
    if (player.deviceOpen || player.silent) return true;
    // Signals belong to the program, not to SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    WatchForStops();
    QuietAlsaErrors();
    if (player.testDevice && !player.testOpen) {
        player.deviceOpen = true;
        return true;
    }
    // The device is opened on the opener's thread; past the time limit the music plays silently
    // and the device takes it on when it answers.
    WantDevice(false);
    const uint64_t until = ClockCounter() + player.openLimit;
    SDL_AudioDeviceID id = 0;
    Opened got = TakeOpened(id);
    while (got == Opened::pending && ClockCounter() < until) {
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
        got = TakeOpened(id);
    }
    if (got == Opened::device || got == Opened::testDevice) {
        player.device = id;
        player.deviceOpen = true;
        return true;
    }
    // No sound device: the module is played silently, so the timeline still follows it.
    if (got == Opened::none) std::fprintf(stderr, "No sound device: the music plays silently\n");
    if (got == Opened::pending) {
        std::fprintf(stderr, "The sound device does not answer: the music plays silently until it does\n");
        opener.retry.store(true);
        player.waitingForDevice = true;
    }
    player.silent = true;
    return true;
}

bool MIDASstartBackgroundPlay(uint32_t) {
    if (player.silent) return true;
    if (!player.deviceOpen) return false;
    if (player.device) SDL_PauseAudioDevice(player.device, 0);
    return true;
}

MIDASmodule MIDASloadModule(const char* fileName) {
    openmpt_module* mod = CreateModule(fileName);
    if (!mod) return nullptr;
    return new MIDASmoduleData{mod};
}

MIDASmodule MIDASloadModule(const char* bytes, size_t size) {
    openmpt_module* mod = CreateModule(bytes, size);
    if (!mod) return nullptr;
    return new MIDASmoduleData{mod};
}

MIDASmodulePlayHandle MIDASplayModule(MIDASmodule module, bool loopSong) {
    if (!module || (!player.deviceOpen && !player.silent)) return 0;
    DeviceLock lock(player.device);
    StartLooped(module->mod, loopSong);
    player.silentStart = player.silentAsked = player.clock();
    player.silentStops.Start();
    player.silentPlayed = 0;
    player.jumpsMade = 0;
    player.jumpsRendered.store(0);
    player.jumpHeardAt.store(0);
    player.current = module;
    player.heard.StartCount();
    player.deviceRun++;
    player.currentHandle = ++player.lastHandle;
    if (player.currentHandle == 0) player.currentHandle = ++player.lastHandle;
    player.loops.store(0);
    Publish(module->mod);
    return player.currentHandle;
}

bool MIDASgetPlayStatus(MIDASmodulePlayHandle playHandle, MIDASplayStatus* status) {
    if (!status || playHandle == 0 || playHandle != player.currentHandle) return false;
    KeepDevice();
    SilentCatchUp();
    const uint64_t place = player.heard.At(player.clock());
    status->position = PlacePosition(place);
    status->pattern = PlacePattern(place);
    status->row = PlaceRow(place);
    status->syncInfo = -1;
    status->songLoopCount = player.loops.load(std::memory_order_relaxed);
    return true;
}

bool MIDASgetModuleInfo(MIDASmodule module, MIDASmoduleInfo* info) {
    if (!module || !info) return false;
    std::memset(info, 0, sizeof *info);
    DeviceLock lock(player.current == module ? player.device : 0);
    openmpt_module* mod = module->mod;
    if (const char* title = openmpt_module_get_metadata(mod, "title")) {
        std::strncpy(info->songName, title, sizeof info->songName - 1);
        openmpt_free_string(title);
    }
    info->songLength = uint32_t(openmpt_module_get_num_orders(mod));
    info->numPatterns = uint32_t(openmpt_module_get_num_patterns(mod));
    info->numInstruments = uint32_t(openmpt_module_get_num_instruments(mod));
    info->numChannels = uint32_t(openmpt_module_get_num_channels(mod));
    return true;
}

bool MIDASsetPosition(MIDASmodulePlayHandle playHandle, int newPosition) {
    if (playHandle == 0 || playHandle != player.currentHandle || !player.current) return false;
    DeviceLock lock(player.device);
    openmpt_module* mod = player.current->mod;
    if (newPosition < 0 || newPosition >= openmpt_module_get_num_orders(mod)) return false;
    SilentCatchUp();   // the jump comes now, not when the song was last asked for
    openmpt_module_set_position_order_row(mod, newPosition, 0);
    // The silent play has nothing queued: the jump is heard at once. A device first plays what it
    // holds: the jump starts its next buffer, and the place shown follows the frames played to it
    // as in ordinary play, so that picture and sound change together.
    if (player.silent) Publish(mod);
    else player.jumpsMade++;
    return true;
}

bool MIDASjumpPending(MIDASmodulePlayHandle playHandle) {
    if (playHandle == 0 || playHandle != player.currentHandle || player.silent) return false;
    if (player.jumpsRendered.load(std::memory_order_acquire) != player.jumpsMade) return true;
    return player.clock() < player.jumpHeardAt.load(std::memory_order_relaxed);
}

bool MIDASdevicePlayed(MIDASmodulePlayHandle playHandle, uint32_t* run, uint64_t* counts) {
    if (playHandle == 0 || playHandle != player.currentHandle || !player.deviceOpen || player.silent) return false;
    const uint64_t frames = player.heard.FramesHeard(player.clock());
    *run = player.deviceRun;
    *counts = uint64_t((unsigned __int128)frames * ClockFrequency() / kSampleRate);
    return true;
}

bool MIDASstopModule(MIDASmodulePlayHandle playHandle) {
    if (playHandle == 0 || playHandle != player.currentHandle) return false;
    DeviceLock lock(player.device);
    player.current = nullptr;
    player.currentHandle = 0;
    return true;
}

bool MIDASfreeModule(MIDASmodule module) {
    if (!module) return false;
    if (player.current == module) {
        DeviceLock lock(player.device);
        player.current = nullptr;
        player.currentHandle = 0;
    }
    openmpt_module_destroy(module->mod);
    delete module;
    return true;
}

bool MIDASstopBackgroundPlay() {
    if (player.silent) return true;
    if (!player.deviceOpen) return false;
    if (player.device) SDL_PauseAudioDevice(player.device, 1);
    return true;
}

bool MIDASclose() {
    // The opener gives up; a device it is still opening is closed by it when the open returns.
    opener.wanted.store(false);
    player.waitingForDevice = false;
    if (opener.started) sem_post(&opener.wake);
    if (player.device) {
        CloseDevice(player.device);
        player.device = 0;
    }
    player.deviceOpen = false;
    player.current = nullptr;
    player.currentHandle = 0;
    player.silent = false;
    return true;
}

ModuleProbe ProbeModuleFile(const char* fileName, double renderSeconds) {
    ModuleProbe probe;
    openmpt_module* mod = CreateModule(fileName);
    if (!mod) return probe;
    probe.loaded = true;
    probe.songLength = uint32_t(openmpt_module_get_num_orders(mod));
    probe.durationSeconds = openmpt_module_get_duration_seconds(mod);
    std::vector<int16_t> buffer(2 * kBufferFrames);
    size_t left = renderSeconds > 0 ? size_t(renderSeconds * kSampleRate) : 0;
    while (left > 0) {
        size_t n = openmpt_module_read_interleaved_stereo(
            mod, kSampleRate, left < size_t(kBufferFrames) ? left : size_t(kBufferFrames), buffer.data());
        if (n == 0) break;
        for (size_t i = 0; i < 2 * n; i++) {
            int v = buffer[i] < 0 ? -int(buffer[i]) : int(buffer[i]);
            if (v > probe.peak) probe.peak = v;
            if (v >= 32767) probe.clipped++;
        }
        left -= n;
    }
    openmpt_module_destroy(mod);
    return probe;
}

SilentPlay::SilentPlay(const char* fileName) : fileName_(fileName ? fileName : ""), sink_(2 * kBufferFrames) {
    Restart();
}

SilentPlay::~SilentPlay() { MIDASfreeModule(module_); }

double SilentPlay::BufferSeconds() { return double(kBufferFrames) / kSampleRate; }

uint32_t SilentPlay::SongLength() const {
    return module_ ? uint32_t(openmpt_module_get_num_orders(module_->mod)) : 0;
}

double SilentPlay::DurationSeconds() const {
    return module_ ? openmpt_module_get_duration_seconds(module_->mod) : 0.0;
}

void SilentPlay::Restart() {
    MIDASfreeModule(module_);
    module_ = MIDASloadModule(fileName_.c_str());
    played_ = 0;
    if (module_) StartLooped(module_->mod, true);
}

MIDASplayStatus SilentPlay::After(uint64_t buffers) {
    MIDASplayStatus status = {0, 0, 0, -1, 0};
    if (buffers < played_) Restart();
    if (!module_) return status;
    for (; played_ < buffers; played_++)
        openmpt_module_read_interleaved_stereo(module_->mod, kSampleRate, kBufferFrames, sink_.data());
    const uint64_t place = PlaceOf(module_->mod);
    status.position = PlacePosition(place);
    status.pattern = PlacePattern(place);
    status.row = PlaceRow(place);
    return status;
}

}
