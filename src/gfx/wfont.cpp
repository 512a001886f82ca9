#include "gfx/wfont.h"

#include <cmath>
#include <cstdint>

#include "platform/files.h"
#include "utils/ftoi.h"
#include "utils/trace.h"
#include "utils/wfile.h"

namespace {
// Pen advances are 32-bit sums that wrap: a font of absurd widths moves the pen somewhere odd
// rather than overflowing an int, which C++ leaves undefined.
int Advance(int x, int w) { return int(uint32_t(x) + uint32_t(w)); }

bool EndsWithSeparator(const std::string& s) { return !s.empty() && (s.back() == '\\' || s.back() == '/'); }

// The slot of a character: c - '0' with c a signed byte, or -1 when it has none.
int SlotOf(char car) {
    const int k = int(static_cast<signed char>(car)) - '0';
    return k >= 0 && k < wFont::kSlots ? k : -1;
}
}  // namespace

int wFont::Load(const char* _path) {
    db d("wFont::Load");
    path = ToFullPath(_path);
    // Without it the search would look for "font*.*" beside the folder.
    if (!EndsWithSeparator(path)) path += '\\';
    LoadErrorFile();
    for (auto& slot : Font) slot.reset();
    int loaded = 0;
    // The folder's sub-folders (at least "error") are not glyphs.
    for (const platform::FolderEntry& e : platform::ListFolder(path.c_str())) {
        if (e.isFolder) continue;
        const int k = SlotOf(e.name[0]);
        if (k < 0) continue;
        Font[k] = std::make_unique<wSurface32>((path + e.name).c_str());
        loaded++;
    }
    return loaded;
}

int wFont::LoadErrorFile() {
    Error = wSurface32();
    const std::string folder = path + "error\\";
    int loaded = 0;
    for (const platform::FolderEntry& e : platform::ListFolder(folder.c_str())) {
        if (e.isFolder) {
            debug("(DIR) pas un nom valide de fichier");
            continue;
        }
        if (Error.Load((folder + e.name).c_str())) loaded++;
    }
    return loaded;
}

const wSurface32* wFont::Glyph(char car) const {
    const int k = SlotOf(car);
    return k >= 0 ? Font[k].get() : nullptr;
}

const wSurface32* wFont::GetSurfaceCar(char car) const {
    const wSurface32* g = Glyph(car);
    return g ? g : &Error;
}

void wFont::CarOut(wSurface32*, const wSurface32*, int, int, int, float) {}

void wFont::CarOut(wSurface32* dest, const wSurface32* src, int posx, int posy, int) {
    dest->CopyAdds(*src, posx, posy);
}

void wFont::TextOutA(wSurface32* dest, const char* chaine, int posx, int posy) {
    if (!dest || !chaine) return;
    for (int i = 0; chaine[i]; i++) {
        if (const wSurface32* g = Glyph(chaine[i])) {
            CarOut(dest, g, posx, posy, i);
            posx = Advance(posx, g->width);
        } else {
            dest->CopyAdds(Error, posx, posy);
            posx = Advance(posx, Error.width);
        }
    }
}

void wFont::TextOutA(wSurface32* dest, const char* chaine, int posx, int posy, float time) {
    if (!dest || !chaine) return;
    for (int i = 0; chaine[i]; i++) {
        if (const wSurface32* g = Glyph(chaine[i])) {
            CarOut(dest, g, posx, posy, i, time);
            posx = Advance(posx, g->width);
        } else {
            dest->CopyAdds(Error, posx, posy);
            posx = Advance(posx, Error.width);
        }
    }
}

void wFont::Run(wSurface32* dest, int x, int y) {
    if (!dest) return;
    for (int k = 0; k < kSlots; k++) {
        const wSurface32* s = Font[k] ? Font[k].get() : &Error;
        dest->CopyAdds(*s, x, y);
        x = Advance(x, s->width);
    }
}

void wFontAnim::CarOut(wSurface32* dest, const wSurface32* src, int posx, int posy, int i, float time) {
    const int x = FtoI(double(posx) + double(DecalX(i, time)));
    const int y = FtoI(double(posy) + double(DecalY(i, time)));
    dest->CopyAdds(*src, x, y);
}

namespace {
// Shared by both offsets: the phase i + t' and the divisor (exp(t') + i) / 4, with t' = t + 0.1
// rounded to a float.
double Divisor(int i, float t, double& phase) {
    const double tp = double(float(double(t) + 0.1));
    phase = i + tp;
    return (std::exp(tp) + i) / 4.0;
}
}  // namespace

float wFontVague::DecalX(int i, float t) {
    double phase;
    const double div = Divisor(i, t, phase);
    return float(std::cos(phase) * 1000.0 / div);
}

float wFontVague::DecalY(int i, float t) {
    double phase;
    const double div = Divisor(i, t, phase);
    return float(std::sin(phase) * 1000.0 / div);
}
