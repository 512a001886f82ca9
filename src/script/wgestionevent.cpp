#include "script/wgestionevent.h"
#include "utils/trace.h"

wGestionEvent* gestionevent = nullptr;

wGestionEvent::wGestionEvent(bool) { db d("wGestionEvent::wGestionEvent"); }

wGestionEvent::~wGestionEvent() {
    effets.Kill();
    effetsFinis.Kill();
}

// Never called: the holder has no timed effects and is not registered with the player.
void wGestionEvent::Run() {}
void wGestionEvent::MidasCallBack(uint32_t, uint32_t, uint32_t) {}
