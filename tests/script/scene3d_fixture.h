#pragma once
#include <cstdint>
#include <string>

#include "3d2/w3drendu.h"
#include "script/w3dmvtobject.h"
#include "script/w3dobjbaseobject.h"
#include "script/w3drenduobject.h"
#include "script/weffect3dscene.h"
#include "effect_fixture.h"

// A script of one part whose declarations all run from time 0 to time 99; each line of decls
// is one declaration without its events.
struct Scene3dFixture : ScriptFixture {
    wDemoPartie* part = nullptr;

    explicit Scene3dFixture(const std::string& decls) {
        std::string text = "partie(time(0))\n";
        size_t at = 0;
        while (at < decls.size()) {
            size_t end = decls.find('\n', at);
            if (end == std::string::npos) end = decls.size();
            if (end > at) text += "[time(0)|time(99)] " + decls.substr(at, end - at) + "\n";
            at = end + 1;
        }
        Load(text);
        part = Parts()[0];
    }

    // The part starts at the first frame after time 0 and its objects one frame later; from
    // then on At(s) is a frame at s seconds of every object's own time.
    void At(float s) {
        if (!started) Frame(1), started = true;
        Frame(2 + s);
    }
    bool started = false;

    template <class T>
    T* Get(const char* name) {
        return dynamic_cast<T*>(FindObject(part, name));
    }
    w3dRenduListPoly* List(const char* rendu) {
        w3dRenduObject* r = Get<w3dRenduObject>(rendu);
        return r ? static_cast<w3dRenduListPoly*>(r->list.get()) : nullptr;
    }
    wSurface32& Surface(const char* name) { return SurfaceOf(part, name); }
};

// The movement keyword for a placement with unit scale.
inline std::string Place(const std::string& rx, const std::string& ry, const std::string& tx,
                         const std::string& ty, const std::string& tz) {
    return "rx=" + rx + ", ry=" + ry + ", rz=0, tx=" + tx + ", ty=" + ty + ", tz=" + tz + ", sx=1, sy=1, sz=1";
}

// An environment-map texture: a bright disc fading to a dark blue rim, with a grid on top.
inline void PaintEnvMap(wSurface32& t) {
    for (int y = 0; y < 256; y++)
        for (int x = 0; x < 256; x++) {
            const int dx = x - 128, dy = y - 128;
            int d = 255 - (dx * dx + dy * dy) / 64;
            if (d < 0) d = 0;
            const bool line = (x & 31) == 0 || (y & 31) == 0;
            const uint8_t r = uint8_t(line ? 255 : d), g = uint8_t(line ? 200 : d * 3 / 4), b = uint8_t(line ? 60 : 80 + d * 2 / 3);
            t.Row(y)[x] = wRGB(r, g, b, 0);
        }
}
