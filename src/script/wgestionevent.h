#pragma once
#include <cstdint>

#include "utils/arbre.h"

// The music-event holder: exists while the music plays and keeps the sync bytes received from
// the music, which sync events look for. Nothing sends sync bytes, so the list stays empty.
class wGestionEvent {
public:
    struct wEffetTemps;   // timed effects the holder was meant to run; none ever exist

    explicit wGestionEvent(bool zik);
    virtual ~wGestionEvent();

    void Run();
    void MidasCallBack(uint32_t syncInfo, uint32_t position, uint32_t row);

    wListe<wEffetTemps*> effets;
    wListe<wEffetTemps*> effetsFinis;
    wListe<uint8_t*> syncs;
};

// The one holder; null unless the music plays.
extern wGestionEvent* gestionevent;
