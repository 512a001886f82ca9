#include "demo/demo.h"
#include "demo/wdd.h"
#include "demo/win/mainwnd.h"
#include "platform/window.h"
#include "platform/x11_errors.h"
#include "script/wloadingscreen.h"
#include "utils/datafile.h"
#include "utils/wbusy.h"
#include "utils/werreur.h"
#include "utils/wtimer.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The X server gone (ended, killed): the program ends as on any fatal error, in one line.
void DisplayLost(const char* text) { wErreur(text, "BaD TriiP!!"); }
}

int RunDemo() {
    // A quit signal during the first reads (a large data.wdt's directory) ends the demo as
    // Escape does, and a signal the demo was started ignoring (nohup) stays ignored.
    platform::InstallQuitSignals(kQuitExitCode);
    // Its warnings piped to a reader that has gone (`| head -n 1`): the demo plays on, silent there.
    platform::IgnoreBrokenPipes();
    // Line by line: what the demo says is out even when a signal ends it at once.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    CloseDisplayAndMusicOnFatal();
    platform::SetDisplayLostHandler(DisplayLost);
    // Escape and a closed window end the demo during its load too.
    wLoadingScreen::readMessages = DrainMessages;
    // Even while a packed entry decodes: the demo then ends at once, as after Escape.
    SetBusyEnd([] {
        dd.Close();
        std::exit(kQuitExitCode);
    });
    datafile.Init("data.wdt");
    wDemo demo;
    hWnd = InitFenetre();
    if (!hWnd) quit = 1;
    wTimer timer;
    timer.Init();
    if (demo.Init(hWnd)) quit = 1;
    // Loaded: a quit signal now ends the loop between two frames, like Escape.
    platform::QuitSignalsBecomeEvents();
    while (!quit) {
        DrainMessages();
        demo.Run(timer);
    }
    return kQuitExitCode;
}
