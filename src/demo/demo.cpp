#include "demo/demo.h"
#include "demo/wdd.h"
#include "demo/win/mainwnd.h"
#include "gfx/wsurface16.h"
#include "script/wgestionevent.h"
#include "utils/trace.h"
#include "utils/werreur.h"
#include "utils/wprofiler.h"
#include "utils/wtimer.h"
#include "zik/zik.h"

wDemo::~wDemo() { Kill(); }

int wDemo::Init(void* HandlePrincipale) {
    db d("wDemo::Init");
    if (dd.Init(kDisplayWidth, kDisplayHeight, 32, HandlePrincipale))
        wErreur("DirectX initialization failed", "BaD TriiP!!");
    frame = new wSurface32(kFrameWidth, kFrameHeight);
    Load("|script.wsc");
    zik.Play("finalqnm.xm");
    // The holder lives until the process ends; a second Init keeps the one it has.
    if (zik.playing && !gestionevent) gestionevent = new wGestionEvent(true);
    return 0;
}

void wDemo::Run(wTimer& ttt) {
    if (zik.playing) zik.GetPosRow();
    float time = ScriptTime(ttt.Read());
    wProfiler profiler;
    wDemoScript::Run(frame, time);
    dd.Run(frame);
    if (grab) {
        frame->SaveTga("grab.tga");
        grab = false;
    }
}

void wDemo::Kill() {
    delete frame;
    frame = nullptr;
    dd.Close();
    zik.Stop();
}
