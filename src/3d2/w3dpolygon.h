#pragma once
#include "3d2/w3dpointpoly.h"
#include "gfx/wpixel16.h"
#include "math/vector.h"

struct w3dItem;
class w3dRenduListPoly;
class wSurface32;

// What the sort list calls to draw an item; it gets the item itself.
using w3dRenderFunc = void (*)(w3dItem* item);

// The head of everything the painter's sort list draws: its drawer and its depth key
// (larger is farther).
struct w3dItem {
    w3dRenderFunc RenderFunc = nullptr;
    int key = 0;
};

// A triangle. Texture coordinates belong to the vertex slots (slot k goes with p[k]) and are
// 16.16 texels on a 256x256 texture.
struct w3dPolygon : w3dItem {
    w3dRenduListPoly* rendu = nullptr;
    w3dPointPoly* p[3] = {nullptr, nullptr, nullptr};
    int index[3] = {0, 0, 0};
    bool side = true;   // winding the scan converter assumes: 1 is the one the visibility test draws
    wPixel32 color{0, 0, 0, 0};
    wPixel32 baseColor{0, 0, 0, 0};
    vector normal{0, 0, 0};
    vector tnormal{0, 0, 0};
    int tex1u[3] = {0, 0, 0}, tex1v[3] = {0, 0, 0};
    int tex2u[3] = {0, 0, 0}, tex2v[3] = {0, 0, 0};

    // Near-plane clipping: sets the key, then adds the triangle, or the part of it beyond
    // info3d.zNear, to info3d's sort list.
    void GlobalAddClip();
    void ClipCas1();   // vertex 0 alone is near
    void ClipCas2();   // vertices 1 and 2 are near, vertex 0 is not

    // The drawers, into info3d's destination.
    void DrawFilaire();
    void DrawFlat();
    void DrawFlatAdds();
    void DrawTexture();                // the textures of rendu
    void DrawTextureAdds();
    void DrawMultiTextureAddsAdds();
    // The same with the textures given; a texture that is not 256x256 of pitch 256 draws nothing.
    void DrawTexture(const wSurface32* tex);
    void DrawTextureAdds(const wSurface32* tex);
    void DrawMultiTextureAddsAdds(const wSurface32* tex, const wSurface32* tex2);
};

// The render functions that the render lists store in their triangles.
void w3dDrawFilaire(w3dItem* i);
void w3dDrawFlat(w3dItem* i);
void w3dDrawFlatAdds(w3dItem* i);
void w3dDrawTexture(w3dItem* i);
void w3dDrawTextureAdds(w3dItem* i);
void w3dDrawMultiTextureAddsAdds(w3dItem* i);
