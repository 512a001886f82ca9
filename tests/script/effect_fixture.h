#pragma once
#include <cstring>
#include <functional>
#include <string>

#include "gfx/wsurface16.h"
#include "script/wreaders.h"
#include "script/wsurfaceobject.h"
#include "script_fixture.h"
#include "support/surfaces.h"

// Any object of the part by name (effects included), or null.
inline wDemoObject* FindObject(wDemoPartie* part, const char* name) {
    for (auto* c = part->objets.head; c; c = c->Suivant)
        if (IEquals(c->data->name.c_str(), name)) return c->data;
    return nullptr;
}

// Brings every value of the part up to date once, as a frame would before the effects.
inline void RunValues(wDemoPartie* part) {
    for (auto* c = part->objets.head; c; c = c->Suivant)
        if (c->data->IsParam()) c->data->Run();
}

// The surface of a declared 32-bit surface object.
inline wSurface32& SurfaceOf(wDemoPartie* part, const char* name) {
    return static_cast<wSurface32Object*>(part->FindParam(name))->surface;
}

inline void Fill(wSurface32& s, wPixel32 c) {
    for (int y = 0; y < s.height; y++)
        for (int x = 0; x < s.width; x++) s.Row(y)[x] = c;
}

