// A music module through the music layer: the offline probe that renders its first moments, then
// the player's load, play, status, position keys, stop and free, with the audio thread rendering
// it meanwhile. A module that libopenmpt rejects, an empty file or one past the size cap all mean
// silence: no module, nothing played.
#include <cstdlib>
#include <string>

#include "../readers.h"
#include "platform/music.h"
#include "platform/xm_cut.h"
#include "zik/zik.h"

using namespace platform;

namespace {
// The player opened for one input and closed when it ends, as the demo opens and closes it: the
// process-wide player is left as the reader found it, so that a test run after it (or the reader
// run again after a test that closed the player) finds a closed player. Never a real sound device:
// the dummy driver is asked for while the player opens, and opening then costs microseconds.
struct OpenPlayer {
    bool device = false;
    OpenPlayer() {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        const std::string asked = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        MIDASstartup();
        device = MIDASinit() && MIDASstartBackgroundPlay(0);
        if (!driver) unsetenv("SDL_AUDIODRIVER");
        else setenv("SDL_AUDIODRIVER", asked.c_str(), 1);
    }
    ~OpenPlayer() {
        MIDASstopBackgroundPlay();
        MIDASclose();
    }
    OpenPlayer(const OpenPlayer&) = delete;
    OpenPlayer& operator=(const OpenPlayer&) = delete;
};
}

void FuzzModule(const uint8_t* data, size_t size) {
    const OpenPlayer player;
    const bool device = player.device;
    XmCutShort(data, size);   // the walk that tells a module cut short
    const std::string path = FuzzWriteTemp("song.xm", data, size);
    ModuleProbe probe = ProbeModuleFile(path.c_str(), 0.02);
    MIDASmodule module = MIDASloadModule(path.c_str());
    if (bool(module) != probe.loaded) __builtin_trap();   // both read the same file
    if (!module) return;
    MIDASmoduleInfo info;
    if (!MIDASgetModuleInfo(module, &info) || info.songLength != probe.songLength) __builtin_trap();
    MIDASmodulePlayHandle handle = MIDASplayModule(module, true);
    if (device && !handle) __builtin_trap();
    // The player's keys and position, as the demo's music player drives them.
    wZik z;
    z.module = module;
    z.playHandle = handle;
    z.playing = handle != 0;
    try {
        z.GetPosRow();
        z.KeyForward();
        z.KeyJump(int(info.songLength) - 1);
        z.KeyJump(int(info.songLength));
        z.KeyBack();
        z.KeyJump(-1);
        z.GetPosRow();
    } catch (const FuzzFatal&) {
    }
    z.playing = false;   // the player is closed below, once the module is freed
    MIDASstopModule(handle);
    MIDASfreeModule(module);
}
