#include "demo/demo.h"
#include "demo/wdd.h"
#include "demo/win/mainwnd.h"
#include "gfx/imagefiles.h"
#include "gfx/wsurface16.h"
#include "platform/window.h"
#include "script/wgestionevent.h"
#include "utils/trace.h"
#include "utils/werreur.h"
#include "utils/wprofiler.h"
#include "utils/wtimer.h"
#include "zik/zik.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {
// The desktop back and the music silent: how the demo ends, normally or on a fatal error.
void CloseDisplayAndMusic() {
    dd.Close();
    zik.Stop();
}
}

void DisplayFailed() {
    std::string text = "DirectX initialization failed";
    const std::string& why = platform::NoDisplayFound();
    if (!why.empty()) text += ": " + why;
    wErreur(text.c_str(), "BaD TriiP!!");
}

void CloseDisplayAndMusicOnFatal() { SetBeforeFatalMessage(CloseDisplayAndMusic); }

wDemo::~wDemo() { Kill(); }

int wDemo::Init(void* HandlePrincipale) {
    db d("wDemo::Init");
    if (dd.Init(kDisplayWidth, kDisplayHeight, 32, HandlePrincipale)) DisplayFailed();
    frame = new wSurface32(kFrameWidth, kFrameHeight);
    // Ended while it loaded: no music starts, and the demo ends as after Escape.
    if (Load("|script.wsc") == LoadEnd::Quit) return 1;
    zik.Play("finalqnm.xm");
    // Position events past the song's end never fire: said now that its length is known.
    if (platform::MIDASmoduleInfo info; zik.playing && platform::MIDASgetModuleInfo(zik.module, &info))
        timeline.SongLength(info.songLength);
    // The holder lives until the process ends; a second Init keeps the one it has.
    if (zik.playing && !gestionevent) gestionevent = new wGestionEvent(true);
    return 0;
}

void wDemo::Run(wTimer& ttt) {
    if (zik.playing) zik.GetPosRow();
    // With a sound device the script's clock follows the music the device has played: the
    // device's gaps and the sound server's stops hold the picture as they hold the sound.
    const wTimer::Follow heard = zik.Heard();
    float time = ScriptTime(ttt.Read(heard));
    // The first part starts when its music is heard, as every later part does: until the device
    // has played the music's first frame, the loading screen stays.
    if (!commence && heard.on && heard.counts == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    wProfiler profiler;
    wDemoScript::Run(frame, time);
    dd.Run(frame);
    if (grab) {
        SaveGrab(*frame, "grab.tga");
        grab = false;
    }
}

bool SaveGrab(wSurface32& frame, const char* name) {
    char message[512];
    errno = 0;
    if (WriteTgaFile(frame, name, message, sizeof message)) return true;
    const int why = errno;
    std::fprintf(stderr, "%s%s%s\n", message, why ? ": " : "", why ? std::strerror(why) : "");
    return false;
}

void wDemo::Kill() {
    delete frame;
    frame = nullptr;
    CloseDisplayAndMusic();
}
