#include <algorithm>

#include "gfx/grid.h"
#include "gfx/gridmap_rows.h"
#include "gfx/wsurface16.h"
#include "utils/trace.h"

// Grid mapping: each cell of 8 or 16 pixels steps the texture coordinates of its four corner
// nodes linearly, one division per edge and per row. Coordinates wrap in 32 bits as the x86
// registers did. Cells are clipped to the destination: only a prefix of each row and of each
// cell's rows can be cut, so the stepping never changes.

namespace {
int32_t Sub32(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
int32_t Add32(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }
// Arithmetic shift right: rounds toward minus infinity (the 16-pixel cells' division).
int32_t Shr4(int32_t a) { return a >> 4; }

// The 16-pixel cells read the texture as 256x256 with rows 256 pixels apart; the other cells
// through masks made from its size (see gridmap_rows.h).
GridTexture Texture256(const wSurface32* src) {
    if (!src) return GridTexture{};
    return MakeGridTexture(src->bits, src->width, src->height, src->pitch, 255u, 65280u);
}
GridTexture MaskedTexture(const wSurface32* src) {
    if (!src) return GridTexture{};
    const uint32_t maskX = uint32_t(src->width - 1);
    return MakeGridTexture(src->bits, src->width, src->height, src->pitch, maskX,
                           maskX * uint32_t(src->height));
}

// The edges of one cell: left (TL to BL) and right (TR to BR), stepped once per row.
struct CellEdges {
    int32_t uL, vL, uR, vR, duL, dvL, duR, dvR;
    template <class Div>
    CellEdges(Div div, int uTL, int vTL, int uBL, int vBL, int uBR, int vBR, int uTR, int vTR)
        : uL(uTL), vL(vTL), uR(uTR), vR(vTR), duL(div(Sub32(uBL, uTL))), dvL(div(Sub32(vBL, vTL))),
          duR(div(Sub32(uBR, uTR))), dvR(div(Sub32(vBR, vTR))) {}
    void Next() {
        uL = Add32(uL, duL);
        vL = Add32(vL, dvL);
        uR = Add32(uR, duR);
        vR = Add32(vR, dvR);
    }
};

}  // namespace

void wSurface32::PoserBloc(const wSurface32* src, int x0, int y0, int pas, int uTL, int vTL, int uBL,
                           int vBL, int uBR, int vBR, int uTR, int vTR) {
    const GridTexture t = MaskedTexture(src);
    if (pas <= 0 || !t.count || !bits) return;
    int n = std::min(pas, width - x0), m = std::min(pas, height - y0);
    if (x0 < 0 || y0 < 0 || n <= 0 || m <= 0) return;
    auto div = [pas](int32_t d) { return d / pas; };
    CellEdges e(div, uTL, vTL, uBL, vBL, uBR, vBR, uTR, vTR);
    for (int y = 0; y < m; y++, e.Next())
        MapRow(Row(y0 + y) + x0, n, t, uint32_t(e.uL), uint32_t(e.vL),
               uint32_t(div(Sub32(e.uR, e.uL))), uint32_t(div(Sub32(e.vR, e.vL))));
}

void wSurface32::PoserBloc16(const wSurface32* src, int x0, int y0, int uTL, int vTL, int uBL, int vBL,
                             int uBR, int vBR, int uTR, int vTR) {
    const GridTexture t = Texture256(src);
    if (!t.count || !bits) return;
    int n = std::min(16, width - x0), m = std::min(16, height - y0);
    if (x0 < 0 || y0 < 0 || n <= 0 || m <= 0) return;
    CellEdges e(Shr4, uTL, vTL, uBL, vBL, uBR, vBR, uTR, vTR);
    for (int y = 0; y < m; y++, e.Next())
        MapRow(Row(y0 + y) + x0, n, t, uint32_t(e.uL), uint32_t(e.vL),
               uint32_t(Shr4(Sub32(e.uR, e.uL))), uint32_t(Shr4(Sub32(e.vR, e.vL))));
}

namespace {
// One cell of the 8-pixel mapping with brightness, from a texture already read through its masks.
void BlocIntensite(wSurface32& dst, const GridTexture& t, int x0, int y0, int pas, int uTL, int vTL,
                   int uBL, int vBL, int uBR, int vBR, int uTR, int vTR, int ITL, int IBL, int IBR,
                   int ITR) {
    if (pas <= 0 || !t.count || !dst.bits) return;
    int n = std::min(pas, dst.width - x0), m = std::min(pas, dst.height - y0);
    if (x0 < 0 || y0 < 0 || n <= 0 || m <= 0) return;
    // Every division is by 8, the cell size this mapper serves.
    auto div8 = [](int32_t d) { return d / 8; };
    const CellIntensite c{uTL, vTL, uTR, vTR, ITL, ITR,
                          div8(Sub32(uBL, uTL)), div8(Sub32(vBL, vTL)), div8(Sub32(uBR, uTR)),
                          div8(Sub32(vBR, vTR)), div8(Sub32(IBL, ITL)), div8(Sub32(IBR, ITR))};
    MapCellIntensite(dst.Row(y0) + x0, dst.pitch, n, m, t, c);
}
}  // namespace

void wSurface32::PoserBlocIntensite(const wSurface32* src, int x0, int y0, int pas, int uTL, int vTL,
                                    int uBL, int vBL, int uBR, int vBR, int uTR, int vTR, int ITL,
                                    int IBL, int IBR, int ITR) {
    BlocIntensite(*this, MaskedTexture(src), x0, y0, pas, uTL, vTL, uBL, vBL, uBR, vBR, uTR, vTR, ITL,
                  IBL, IBR, ITR);
}

void wSurface32::PoserBloc16Intensite(const wSurface32* src, int x0, int y0, int uTL, int vTL, int uBL,
                                      int vBL, int uBR, int vBR, int uTR, int vTR, int ITL, int IBL,
                                      int IBR, int ITR) {
    const GridTexture t = Texture256(src);
    if (!t.count || !bits) return;
    int n = std::min(16, width - x0), m = std::min(16, height - y0);
    if (x0 < 0 || y0 < 0 || n <= 0 || m <= 0) return;
    CellEdges e(Shr4, uTL, vTL, uBL, vBL, uBR, vBR, uTR, vTR);
    int32_t IL = ITL, IR = ITR, dIL = Shr4(Sub32(IBL, ITL)), dIR = Shr4(Sub32(IBR, ITR));
    for (int y = 0; y < m; y++, e.Next(), IL = Add32(IL, dIL), IR = Add32(IR, dIR)) {
        int32_t I = std::clamp(IL, 0, 255);
        MapRow16Intensite(Row(y0 + y) + x0, n, t, uint32_t(e.uL), uint32_t(e.vL),
                          uint32_t(Shr4(Sub32(e.uR, e.uL))), uint32_t(Shr4(Sub32(e.vR, e.vL))), I,
                          Shr4(Sub32(IR, IL)));
    }
}

namespace {
// Walks the cells of a grid in order: fn(x0, y0, nTL, nTR, nBL, nBR).
template <class CellFn>
void ForEachCell(const wGrid& g, CellFn fn) {
    int nx = g.nx, ny = g.ny, pas = g.pas;
    for (int j = 0; j + 1 < ny; j++)
        for (int i = 0; i + 1 < nx; i++) {
            int nTL = j * nx + i, nBL = nTL + nx;
            fn(i * pas, j * pas, nTL, nTL + 1, nBL, nBL + 1);
        }
}
// A grid of 8- or 16-pixel cells with its nodes and a texture with pixels can be mapped; any
// other draws nothing. A texture of any size is read inside its pixels.
bool Mappable(const wSurface32& dst, const wSurface32& src, const wGrid* g) {
    if (!g || !g->Ready() || (g->pas != 8 && g->pas != 16)) return false;
    if (!src.bits || src.width <= 0 || src.height <= 0) return false;
    debug("Poser", dst.width, "x", dst.height);
    debug("texture", src.width, "x", src.height);
    return true;
}
}  // namespace

void wSurface32::Poser(wSurface32& src, wGrid* g) {
    if (!Mappable(*this, src, g)) return;
    const int* u = g->u;
    const int* v = g->v;
    if (g->pas == 16)
        ForEachCell(*g, [&](int x0, int y0, int tl, int tr, int bl, int br) {
            PoserBloc16(&src, x0, y0, u[tl], v[tl], u[bl], v[bl], u[br], v[br], u[tr], v[tr]);
        });
    else
        ForEachCell(*g, [&](int x0, int y0, int tl, int tr, int bl, int br) {
            PoserBloc(&src, x0, y0, g->pas, u[tl], v[tl], u[bl], v[bl], u[br], v[br], u[tr], v[tr]);
        });
}

void wSurface32::Poser(wSurface32& src, wGrid* g, int* I) {
    if (!I || !Mappable(*this, src, g)) return;
    const int* u = g->u;
    const int* v = g->v;
    if (g->pas == 16)
        ForEachCell(*g, [&](int x0, int y0, int tl, int tr, int bl, int br) {
            PoserBloc16Intensite(&src, x0, y0, u[tl], v[tl], u[bl], v[bl], u[br], v[br], u[tr], v[tr],
                                 I[tl], I[bl], I[br], I[tr]);
        });
    else {
        const GridTexture t = MaskedTexture(&src);   // once for the whole grid
        ForEachCell(*g, [&](int x0, int y0, int tl, int tr, int bl, int br) {
            BlocIntensite(*this, t, x0, y0, g->pas, u[tl], v[tl], u[bl], v[bl], u[br], v[br], u[tr],
                          v[tr], I[tl], I[bl], I[br], I[tr]);
        });
    }
}
