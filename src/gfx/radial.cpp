#include "gfx/radial.h"

#include <cmath>
#include <cstddef>

#include "gfx/surface8.h"
#include "utils/ftoi.h"
#include "utils/trace.h"
#include "utils/werreur.h"

namespace {
// Weights are stored in 16 bits: values outside 0..65535 keep their low bits.
void Fill(uint16_t (&w)[4], double value) {
    uint16_t v = uint16_t(uint32_t(FtoI(value)));
    for (uint16_t& c : w) c = v;
}

// Larger maps than this are refused: the blur never needs more than a frame.
constexpr long long kMaxMapBytes = 1ll << 28;
}  // namespace

void wRadial::ptt::Calc(float power, float _p, float _g, float _b, float _gb) {
    // A zero sum (ajout = -1) makes tmp infinite or NaN; the weights then come out as x86 gives them.
    float tmp = float(power * 256.0 / (double(_g) + _b + _gb + _p));
    Fill(p, double(_p) * tmp);
    Fill(g, double(_g) * tmp);
    Fill(b, double(_b) * tmp);
    Fill(gb, double(_gb) * tmp);
}

wRadial::wRadial(int _x, int _y, float distx, float disty, float power, float ajout, float type) {
    Init(_x, _y, distx, disty, power, ajout, type);
}

wRadial::~wRadial() { Release(); }

void wRadial::Release() {
    delete[] weights;
    delete[] map;
    weights = nullptr;
    map = nullptr;
    x = y = 0;
}

void wRadial::Allocate(int _x, int _y) {
    // A second Init replaces the tables instead of leaking them.
    Release();
    if (_x < 0 || _y < 0 || (long long)_x * _y > kMaxMapBytes) wErreur("wRadial::Init : taille invalide");
    x = _x;
    y = _y;
    map = new unsigned char[size_t(x) * size_t(y)]();
    weights = new ptt[kCodes]();
}

void wRadial::Init(int _x, int _y, float distx, float disty, float power, float ajout, float type) {
    Allocate(_x, _y);
    Calc(distx, disty, power, ajout, type);
}

void wRadial::Init(int _x, int _y) {
    Allocate(_x, _y);
    Calc();
}

void wRadial::Init(const char* fname) {
    Release();
    weights = new ptt[kCodes]();
    LoadFromFile(fname);
}

void wRadial::LoadFromFile(const char* fname) {
    wSurface8 grey(fname);
    // The map takes the grey bytes over; the surface is left empty so they are released once.
    delete[] map;
    map = grey.data;
    x = grey.x;
    y = grey.y;
    grey.data = nullptr;
    grey.x = grey.y = 0;
    for (size_t i = 0, n = size_t(x) * size_t(y); i < n; i++) map[i] >>= 2;
}

void wRadial::Calc(float distx, float disty, float power, float ajout, float type) {
    if (!map) {
        debug("radial non initialisé");
        return;
    }
    CalcPt(distx, disty, power, ajout, type);
    Calc();
}

void wRadial::Calc() {
    if (!map) {
        debug("radial non initialisé");
        return;
    }
    for (int j = 0; j < y; j++)
        for (int i = 0; i < x; i++) {
            int code = FtoI(std::atan2(i + 0.5, j + 0.5) * 256.0 / 6.28312);
            if (code >= 64 && code < 128) code = 63 - (code & 63);
            else if (code >= 128 && code < 192) code = code & 63;
            else if (code >= 192) code = 63 - (code & 63);
            map[size_t(j) * size_t(x) + size_t(i)] = static_cast<unsigned char>(code);
        }
}

namespace {
// The bilinear weights of a sample taken (sa, ca) of a pixel toward the centre, for code c.
template <class PowerOf>
void FillWeights(wRadial::ptt* weights, float distx, float disty, float ajout, float type,
                 PowerOf powerOf) {
    if (!weights) return;
    for (int c = 0; c < wRadial::kCodes; c++) {
        double a = c * 64.0 / 63.0;
        float ang = float(2 * a * 3.14156 / 256.0);
        float sa = float(std::sin(double(ang)) * distx);
        float ca = float(std::cos(double(ang)) * disty);
        // Evaluated in double, rounded where stored, as the x87 did.
        double s = sa, k = ca;
        float pw = float((1 - s) * (1 - k) + ajout);
        float tg = float((1 - k) * s);
        float tb = float((1 - s) * k);
        float tgb = float(k * s);
        float mixG = float((1.0 - type) * tg + double(type) * tb);
        float mixB = float((1.0 - type) * tb + double(type) * tg);
        weights[c].Calc(powerOf(a), pw, mixG, mixB, tgb);
    }
}
}  // namespace

void wRadial::CalcPt(float distx, float disty, float power, float ajout, float type) {
    FillWeights(weights, distx, disty, ajout, type, [power](double) { return power; });
}

void wRadial::CalcPt(float angle, float distx, float disty, float power, float ajout, float type) {
    FillWeights(weights, distx, disty, ajout, type, [power, angle](double a) {
        int n = FtoI(a + angle) % 64;
        if (n > 32) n = 64 - n;
        float k = float(64 - (32 - n) * (32 - n) / 32);
        return float(power * k / 64.0);
    });
}
