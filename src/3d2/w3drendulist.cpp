#include "3d2/w3drendu.h"
#include "3d2/w3drenduops.h"
#include "utils/werreur.h"

namespace {

constexpr int kTexelsFull = 1 << 24;   // 256 texels in 16.16

// The drawer of a drawing mode; modes without one hand no triangle to the sort list.
w3dRenderFunc RenderFuncFor(int typerendu) {
    switch (typerendu) {
        case 1: return w3dDrawFilaire;
        case 2: return w3dDrawFlat;
        case 3: return w3dDrawFlatAdds;
        case 5: return w3dDrawTexture;
        case 6: return w3dDrawTextureAdds;
        case 9: return w3dDrawMultiTextureAddsAdds;
        default: return nullptr;
    }
}

int TexturesNeeded(int typerendu) {
    if (typerendu == 5 || typerendu == 6) return 1;
    if (typerendu == 9) return 2;
    return 0;
}

bool Is256(const wSurface32* s) {
    return s->width == 256 && s->height == 256 && s->pitch == 256;
}

void CheckTexture(const wSurface32* s, const wWherePlace& where, const char* param, const char* missing,
                  const char* badSize) {
    wWhereAt at(where, param);
    if (!s) wErreur(missing);
    if (!Is256(s)) wErreur(badSize);
}

void DefaultCoords(int* u, int* v) {
    u[0] = 0, u[1] = kTexelsFull, u[2] = 0;
    v[0] = 0, v[1] = 0, v[2] = kTexelsFull;
}

}  // namespace

int w3dRenduListPoly::Is() { return 0; }

void w3dRenduListPoly::Init() {
    w3dMeshPoly& m = mesh;
    // A mesh that claims triangles it does not hold is left alone: nothing of it is drawn.
    if (!m.Holds()) return;
    if (uni) {
        for (int i = 0; i < m.nbpoly; i++) {
            w3dPolygon& t = m.poly[i];
            t.color = t.baseColor = color;
            for (w3dPointPoly* p : t.p) p->color = p->baseColor = color;
        }
    }
    const bool keep1 = map1 == 1 || map1 == 2;
    const bool keep2 = map2 == 1 || map2 == 2;
    for (int i = 0; i < m.nbpoly; i++) {
        if (!keep1) DefaultCoords(m.poly[i].tex1u, m.poly[i].tex1v);
        if (!keep2) DefaultCoords(m.poly[i].tex2u, m.poly[i].tex2v);
    }
    if (CalcNormal == 1) {
        CalcNormalPolyNormalize(m);
        CalcNormalPointNormalize(m);
    } else if (CalcNormal == 2) {
        CalcNormalPolyNormalize(m);
    }
    if (FaceVisible == 0 || FaceVisible == 1)
        for (int i = 0; i < m.nbpoly; i++) m.poly[i].side = FaceVisible == 0;
    m.SetRendu(this);
    if (w3dRenderFunc f = RenderFuncFor(typerendu)) m.SetRenduFunc(f);
    if (TexturesNeeded(typerendu) >= 1)
        CheckTexture(texture, where, "tex1", "Texture non definie pour rendu", "Texture must be 256*256");
    if (TexturesNeeded(typerendu) == 2)
        CheckTexture(texture2, where, "tex2", "Texture2 non definie pour rendu", "Texture2 must be 256*256");
}

namespace {
bool CanDraw(const w3dRenduListPoly& l) {
    const int typerendu = l.typerendu;
    const wSurface32* texture = l.texture;
    const wSurface32* texture2 = l.texture2;
    if (!RenderFuncFor(typerendu)) return false;
    // A texture value may be rebuilt between frames (a window of another surface): a frame in
    // which it is no longer a whole 256x256 image draws nothing rather than read past it.
    int n = TexturesNeeded(typerendu);
    if (n >= 1 && !(texture && texture->bits && Is256(texture))) return false;
    if (n == 2 && !(texture2 && texture2->bits && Is256(texture2))) return false;
    return true;
}
}  // namespace

void w3dRenduListPoly::Run() {
    w3dMeshPoly& m = mesh;
    if (!m.Holds()) return;
    switch (DeformPos) {
        case 3: m.TransformDeformScale(scale); break;
        case 4: m.TransformDeformRotate(&deform); break;
        // 1 and 2 name deformations that were never made: the vertices still need this
        // frame's positions, so they get the plain transform.
        default: m.Transform(); break;
    }
    if (CalcNormal == 3) {
        CalcNormalPolyNormalizeDeform(m);
        CalcNormalPointNormalize(m);
    } else if (CalcNormal == 4) {
        CalcNormalPolyNormalizeDeform(m);
    }
    switch (TransformNormal) {
        case 1: TransformNormalPoly(m); break;
        case 2: TransformNormalPoint(m); break;
        case 3: TransformNormalPolyPoint(m); break;
        default: break;
    }
    if (CalcColor == 2) {
        switch (TypeColor) {
            case 1: CalcColorNormalPoint(m); break;
            case 2: CalcColorNormalPoly(m); break;
            case 3: CalcColorPolyFromPoint(m); break;
            default: break;
        }
    }
    if (map1 == 4) CalcTex1CoordEnvMap(m);
    if (map2 == 4) CalcTex2CoordEnvMap(m);

    if (!CanDraw(*this)) return;
    for (int i = 0; i < m.nbpoly; i++) {
        w3dPolygon& t = m.poly[i];
        switch (FaceVisible) {
            case 0:
                if (Visible2d(t)) t.GlobalAddClip();
                break;
            case 1:
                if (!Visible2d(t)) t.GlobalAddClip();
                break;
            case 2:
                t.side = Visible2d(t);
                t.GlobalAddClip();
                break;
            default: break;
        }
    }
}
