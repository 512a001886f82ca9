// A music module through the music layer: the offline probe that renders its first moments, then
// the player's load, play, status, position keys, stop and free, with the audio thread rendering
// it meanwhile. A module that libopenmpt rejects, an empty file or one past the size cap all mean
// silence: no module, nothing played.
#include <cstdlib>

#include "../readers.h"
#include "platform/music.h"
#include "platform/xm_cut.h"
#include "zik/zik.h"

using namespace platform;

void FuzzModule(const uint8_t* data, size_t size) {
    // One sound device for the whole run (opening one per input would take most of the time);
    // never a real one from a fuzzer: the dummy device still runs the audio thread.
    static const bool device = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        MIDASstartup();
        return MIDASinit() && MIDASstartBackgroundPlay(0);
    }();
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
    z.playing = false;   // the device stays open for the next input
    MIDASstopModule(handle);
    MIDASfreeModule(module);
}
