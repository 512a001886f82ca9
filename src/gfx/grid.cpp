/*
 * Fills a wGrid's node arrays with texture coordinates, either from a formula run per node through
 * ForEachNode or by combining other grids node by node. Init must succeed first: until then Ready
 * is false and every filler leaves the grid untouched. Combining calls need grids with the same nx
 * and ny, because they read the other grids at every index below Count().
 */
#include "gfx/grid.h"

#include <algorithm>
#include <cmath>

#include "gfx/surface8.h"
#include "utils/ftoi.h"
#include "utils/trace.h"

namespace {
// Coordinate arithmetic wraps in 32 bits, as the x86 registers did; signed overflow is undefined.
int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
// The subtraction is done as unsigned, so a difference past the int range wraps instead of being
// undefined.
int32_t WrapSub(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }

struct UV {
    int32_t first, second;
};
}

// Kill runs first so that a second Init frees the old arrays; a bad size leaves the grid without
// nodes. Example: p = 16 gives nx = 33, ny = 17 and deca = 4, and p = 8 gives 65 by 33. All nodes
// start at zero.
void wGrid::Init(char p) {
    Kill();
    if (p != 8 && p != 16) {
        debug("Erreur wGrid : Largeur != de 8 ou 16");
        return;
    }
    pas = p;
    nx = static_cast<signed char>(512 / p + 1);
    ny = static_cast<signed char>(256 / p + 1);
    deca = p == 8 ? 3 : 4;
    u = new int[Count()]();
    v = new int[Count()]();
}

void wGrid::Kill() {
    if (u || v) {
        delete[] u;
        delete[] v;
        u = v = nullptr;
    }
}

bool wGrid::SameShape(const wGrid* g) const {
    return g && g->Ready() && g->nx == nx && g->ny == ny;
}

// fn(i, j, Xs, Ys) returns the node's (u, v); nodes are written in index order.
template <class NodeFn>
void wGrid::ForEachNode(NodeFn fn) {
    if (!Ready()) return;
    int k = 0;
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++, k++) {
            auto uv = fn(i, j, i * pas, j * pas);
            u[k] = uv.first;
            v[k] = uv.second;
        }
}

void wGrid::Twirl(float phase) {
    ForEachNode([&](int, int, int Xs, int Ys) {
        // Rotates the offset from the frame centre by an angle that ripples with its distance d
        // and the phase, then moves it back to the centre; u is scaled by 512 and v by 256.
        int X = Xs - 256, Y = Ys - 128;
        int d = FtoI(std::sqrt(double(X * X + Y * Y)));
        float a = float(((std::sin((d + 3.0 * phase) / 20.0) * 40.0) / (d / 10.0 + 10.0) + 200.0) / 5.0 - 1.57);
        float s = float(std::sin(double(a)));
        float c = float(std::cos(double(a)));
        return UV{FtoI((X * double(c) + Y * double(s) + 256) * 512),
                  FtoI((Y * double(c) - X * double(s) + 128) * 256)};
    });
}

void wGrid::Boule(int tx, int ty, float factor) {
    double f = factor;
    double cx = 50.0 * std::sin(tx / 10.0), cy = 50.0 * std::cos(ty / 10.0);
    ForEachNode([&](int, int, int Xs, int Ys) {
        float xe = float(Xs - 256.01 + cx);
        float ye = float(Ys - 128.01 + cy);
        float dist = float(std::sqrt(double(xe) * xe + double(ye) * ye) / 2.0);
        return UV{FtoI((std::atan(xe / (double(dist) + f)) * f + tx) * 256.0),
                  FtoI((std::atan(ye / (double(dist) + f)) * f + ty) * 256.0)};
    });
}

// Walks the nodes incrementally in 16.16 fixed point instead of doing trigonometry per node. Each
// node steps U and V back by pas pixels' worth of (du, dv), each row starts (dvP, -duP) further
// on, the perpendicular step, and the stored value keeps 8.8 bits. Example: c = 1 and pas = 16
// give duP = 1048576, which is 4096 after the shift, 16 texels less per node.
void wGrid::Rotozoom(float phase, float etir, int tx, int ty) {
    if (!Ready()) return;
    float p = float(phase / 10.0);
    float c = float(std::cos(-double(p)) / etir);
    float s = float(std::sin(-double(p)) / etir);
    float qx = float(c * 256.0 + s * -128.0 - tx);
    float qy = float(s * 256.0 - c * -128.0 - ty);
    int32_t uStart = FtoI(qx * 65536.0), vStart = FtoI(qy * 65536.0);
    int32_t du = FtoI(c * 65536.0), dv = FtoI(s * 65536.0);
    int32_t duP = Wrap(int64_t(du) * pas), dvP = Wrap(int64_t(dv) * pas);
    int k = 0;
    for (int j = 0; j < ny; j++) {
        int32_t U = uStart, V = vStart;
        for (int i = 0; i < nx; i++, k++) {
            u[k] = U >> 8;
            v[k] = V >> 8;
            U = WrapSub(U, duP);
            V = WrapSub(V, dvP);
        }
        uStart = int32_t(uint32_t(uStart) + uint32_t(dvP));
        vStart = WrapSub(vStart, duP);
    }
}

void wGrid::Wobbler(float phase) {
    double ph2 = 2.0 * phase;
    ForEachNode([&](int, int, int Xs, int Ys) {
        int X = Xs - 256, Y = Ys - 128;
        double w = Y + ph2;
        double common = 3.0 * std::sin(0.07 * w);
        return UV{FtoI(((X + 128) + 7.0 * std::sin(0.1 * w) + common) * 512.0),
                  FtoI(((Y + 128) + 7.0 * std::sin((X + ph2) / 15.0 + 3.0) + common) * 256.0)};
    });
}

// Builds a perspective floor: u falls as one over the row depth, plus the scroll, and v is the
// column offset divided by that depth. Row j = 0 gives u = 5120000 / 20.1, about 254726, before
// scrolling.
void wGrid::Sol(float phase) {
    // The floor is laid out on 8-pixel steps whatever the cell size.
    double scroll = phase * 3.0 * 256.0;
    ForEachNode([&](int i, int j, int, int) {
        return UV{FtoI(5120000.0 / (8 * j + 20.1) + scroll),
                  FtoI((8 * i - 160.1) / (8 * j + 10.1) * 20860.973529074727 + 131072.0)};
    });
}

// u and v are the distances to two centres, (txx, txy) and (tyx, tyy), with the offsets first
// truncated to whole pixels; each is scaled by 768 and moved by the phase, giving two ring
// patterns.
void wGrid::Interf(float phase, int txx, int txy, int tyx, int tyy) {
    double shift = phase * 512.0;
    ForEachNode([&](int, int, int Xs, int Ys) {
        double a1 = FtoI(Xs - 0.01 - txx), b1 = FtoI(Ys - 0.01 - txy);
        double a2 = FtoI(Xs - 0.01 - tyx), b2 = FtoI(Ys - 0.01 - tyy);
        return UV{FtoI(std::sqrt(a1 * a1 + b1 * b1) * 768.0 + shift),
                  FtoI(std::sqrt(a2 * a2 + b2 * b2) * 768.0 + shift)};
    });
}

// Blends linearly, with coeff 0 giving g1 and 1 giving g2; the difference is wrapped to 32 bits
// before it is scaled.
void wGrid::Morph(const wGrid* g1, const wGrid* g2, float coeff) {
    if (!Ready() || !SameShape(g1) || !SameShape(g2)) return;
    for (int k = 0; k < Count(); k++) {
        u[k] = FtoI(g1->u[k] + double(WrapSub(g2->u[k], g1->u[k])) * coeff);
        v[k] = FtoI(g1->v[k] + double(WrapSub(g2->v[k], g1->v[k])) * coeff);
    }
}

void wGrid::Morph2(const wGrid* g1, const wGrid* g2, float coeff) {
    if (!Ready() || !SameShape(g1) || !SameShape(g2)) return;
    int k = 0;
    for (int j = 0; j < ny; j++) {
        // The weight varies with the row through c2 and with the column through c3 and stays
        // within -1 to 1, so a node can land outside the span between the two grids.
        float c2 = float(std::sin(coeff + 0.25 * j) * 0.5);
        for (int i = 0; i < nx; i++, k++) {
            float c3 = float(c2 + std::cos(c2 + 0.25 * i) * 0.5);
            u[k] = FtoI(g1->u[k] + double(WrapSub(g2->u[k], g1->u[k])) * c3);
            v[k] = FtoI(g1->v[k] + double(WrapSub(g2->v[k], g1->v[k])) * c3);
        }
    }
}

void wGrid::Morph3(const wGrid* g1, const wGrid* g2, const wSurface8& src) {
    if (!Ready() || !SameShape(g1) || !SameShape(g2) || !src.data || src.x <= 0 || src.y <= 0) return;
    int k = 0;
    for (int j = 0; j < ny; j++) {
        // The node positions run past a 512x256 map (and past any smaller one): stay on its edge.
        const uint8_t* row = src.data + size_t(std::min(16 * j, src.y - 1)) * size_t(src.x);
        for (int i = 0; i < nx; i++, k++) {
            // Bytes give weights from 0 to 255/256, so a node never reaches g2 exactly.
            double c = row[std::min(16 * i, src.x - 1)] / 256.0;
            u[k] = FtoI(g1->u[k] + double(WrapSub(g2->u[k], g1->u[k])) * c);
            v[k] = FtoI(g1->v[k] + double(WrapSub(g2->v[k], g1->v[k])) * c);
        }
    }
}

void wGrid::Sub(const wGrid* g1, const wGrid* g2) {
    if (!Ready() || !SameShape(g1) || !SameShape(g2)) return;
    for (int k = 0; k < Count(); k++) {
        u[k] = WrapSub(g1->u[k], g2->u[k]);
        v[k] = WrapSub(g1->v[k], g2->v[k]);
    }
}

void wGrid::Conv8To16(const wGrid* g) {
    if (!Ready() || !g || !g->Ready() || nx != 33 || ny != 17 || g->nx != 65 || g->ny != 33) {
        debug("Erreur wGrid Conv8To16 : 8x8  => 16x16");
        return;
    }
    // Node (i, j) of the 16-pixel grid lies on the same pixel as node (2i, 2j) of the 8-pixel one,
    // so every other node in each direction is kept.
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            u[j * nx + i] = g->u[2 * j * g->nx + 2 * i];
            v[j * nx + i] = g->v[2 * j * g->nx + 2 * i];
        }
}

void wGrid::Conv16To8(const wGrid* g) {
    // Only the shape check: nothing uses the conversion toward finer cells.
    if (!Ready() || !g || !g->Ready() || nx != 65 || ny != 33 || g->nx != 33 || g->ny != 17)
        debug("Erreur wGrid Conv16To8 : 16x16  => 8x8");
}

void wGrid::Effet(float factor) {
    ForEachNode([&](int, int, int Xs, int Ys) {
        int X = Xs - 256, Y = Ys - 128;
        // Each node is pushed 50 pixels along an angle made of its distance from the centre plus
        // factor.
        float d = float(std::sqrt(double(X * X + Y * Y)));
        return UV{FtoI((X + 50.0 * std::cos(double(d) + factor)) * 256),
                  FtoI((Y + 50.0 * std::sin(double(d) + factor)) * 256)};
    });
}

void wGrid::Debug() const {
    debug("nx", nx, "ny", ny);
    debug("pas", pas, "deca", deca);
}
