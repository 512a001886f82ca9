#include "zik/zik.h"
#include "utils/trace.h"
#include "utils/werreur.h"

#include "platform/files.h"
#include "platform/xm_cut.h"
#include "utils/wfile.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace platform;

void PlaysSilently(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "Music %s %s: the demo plays silently\n", path.c_str(), why.c_str());
}

// Music is optional: every failure on the way leaves the demo silent.
void wZik::Play(const char* fname) {
    db d("wZik::Play");
    // A name without the data folder's bar is a plain file of the working folder, as it stands;
    // the module is never read from the packed data file.
    if (!fname) return;
    std::string path = ToFullPath(fname);
    // Read once, whole, through the descriptor that was checked to be a regular file: nothing put
    // at the name afterwards (a FIFO) is opened.
    ReadOpen why;
    const std::unique_ptr<WholeBytes> file = ReadWholeFile(path.c_str(), kMaxModuleBytes, why);
    if (!file) {
        PlaysSilently(path, "cannot be read (" + why.Why() + ")");
        return;
    }
    MIDASstartup();
    if (!MIDASinit()) {
        MIDASclose();
        return;
    }
    MIDASstartBackgroundPlay(0);
    module = MIDASloadModule(file->bytes.get(), file->size);
    if (!module) {
        PlaysSilently(path, "is not a module");
        MIDASstopBackgroundPlay();   // nothing plays: the device is not kept
        MIDASclose();
        return;
    }
    // The player takes a module cut short and plays silence where the rest should be.
    if (XmCutShort(reinterpret_cast<const uint8_t*>(file->bytes.get()), file->size))
        std::fprintf(stderr, "Music %s is cut short (its %zu bytes end before what its headers give): it plays as far "
                     "as it goes\n", path.c_str(), file->size);
    playHandle = MIDASplayModule(module, true);
    if (!playHandle) {
        MIDASfreeModule(module);
        module = nullptr;
        MIDASstopBackgroundPlay();
        MIDASclose();
        return;
    }
    playing = true;
}

void wZik::Stop() {
    db d("wZik::Stop");
    if (!playing) return;
    // Cleared first: a fatal error raised on the way down must not come back here.
    playing = false;
    MIDASstopModule(playHandle);
    MIDASfreeModule(module);
    MIDASstopBackgroundPlay();
    MIDASclose();
    module = nullptr;
    playHandle = 0;
}

void wZik::GetPosRow() {
    if (!playing) return;
    MIDASplayStatus status = {position, 0, row, 0, 0};
    MIDASgetPlayStatus(playHandle, &status);
    position = status.position;
    row = status.row;
}

wTimer::Follow wZik::Heard() const {
    wTimer::Follow heard;
    if (playing) heard.on = MIDASdevicePlayed(playHandle, &heard.run, &heard.counts);
    return heard;
}

uint32_t wZik::SongLength() {
    MIDASmoduleInfo info;
    if (!MIDASgetModuleInfo(module, &info)) wErreur("MIDASgetModuleInfo", "BaD TriiP!!");
    return info.songLength;
}

void wZik::JumpTo(int pos) {
    if (MIDASsetPosition(playHandle, pos)) lastJump = pos;
}

// With a sound device a jump is heard once the device has played what it held: until then a step
// counts from the jump, not from the place still heard.
uint32_t wZik::StepFrom() const { return MIDASjumpPending(playHandle) ? uint32_t(lastJump) : position; }

// Keys pressed in quick succession each count.
void wZik::KeyBack() {
    if (!playing) return;
    SongLength();
    GetPosRow();
    const uint32_t from = StepFrom();
    if (from > 0) JumpTo(int(from - 1));
}

void wZik::KeyForward() {
    if (!playing) return;
    uint32_t length = SongLength();
    GetPosRow();
    const uint32_t from = StepFrom();
    if (from + 1 < length) JumpTo(int(from + 1));
}

void wZik::KeyJump(int pos) {
    if (!playing) return;
    JumpTo(pos);
}
