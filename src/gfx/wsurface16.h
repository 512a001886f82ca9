#pragma once
#include "gfx/wpixel16.h"

class wDataFile;
class wFileBuf;

// A 32-bit image: the pixel at (x, y) is bits[y * pitch + x], rows top to bottom.
// A surface never releases its pixels: copies and views share them (see gfx/pixelpool.h).
class wSurface32 {
public:
    int width = 0;
    int height = 0;
    int pitch = 0;
    wPixel32* bits = nullptr;

    wSurface32() = default;
    wSurface32(int _x, int _y);
    explicit wSurface32(const char* nom);   // loads an image file
    ~wSurface32() { Kill(); }
    wSurface32(const wSurface32&) = default;
    wSurface32& operator=(const wSurface32&) = default;

    void Init(int _x, int _y);
    void Kill();

    wPixel32* Row(int y) const { return bits + long(y) * pitch; }

    // Image files.
    // TGA or JPEG by the last three letters of the name. shown, when given, is the name as the
    // user wrote it, for the message when no reader takes nom.
    void LoadImg(const char* nom, const char* shown = nullptr);
    void loadtga(const char* name);
    void loadtga(wDataFile& df, const char* name);
    // Decodes the TGA held by f; name (the expanded path) only goes into messages.
    void loadtga(wFileBuf f, const char* name = "");
    void LoadJpg(const char* name);
    void LoadJpg(wDataFile& df, const char* name);
    void SaveTga(const char* nom);   // 24 bits, bottom-up; the name is used as written
    // A file on disk through the built-in image library (BMP, JPEG or TGA); false, and the
    // surface untouched, when it reads none of them.
    bool Load(const char* filename);

    // Copies, fills, adds, products, trails, transparency, sprites.
    // Positioned operations place src's top-left corner at (_x, _y) and clip it; src may be this
    // surface or overlap it. Levels and luts come from wTransparence tables (gfx/transparence.h).
    void Copy(const wSurface32& src, int _x, int _y);
    void Copy(const wSurface32& src, wPixel32 mask, int _x, int _y);   // skips pixels equal to mask
    void Limite(const class wSurface8& src, int _x, int _y, wPixel32 c1, wPixel32 c2);
    void PutPixel(int x, int y, wPixel32 color);
    void SetColor(wPixel32 color);
    void CopyAdds(const wSurface32& src, int _x, int _y);
    void prod(const wSurface32& src, int _x, int _y);
    void TraineeAdds(int level);
    void TraineeOr(int level);
    void FillSpan(int x, int y, int n, wPixel32 color);
    void CopyTransparence(const wSurface32& src, const class wTransparence* tr, unsigned char level, int _x, int _y);
    void CopyTransparenceFromSurface8(const wSurface32& src, const class wSurface8& lut,
                                      const class wTransparence* tr, int _x, int _y);
    void CopyTransparenceAdss(const wSurface32& src, const class wTransparence* tr, unsigned char level, int _x,
                              int _y);
    void CopySpriteFromSurface8(const wSurface32& src, const class wSurface8& lut, const class wTransparence* trans,
                                unsigned char level, int _x, int _y);

    // Lines, rectangles and circles. Each keeps inside the surface by its own rule (clamping,
    // clipping or skipping); an empty surface draws nothing.
    void HLine(int x1, int x2, int y, wPixel32 color);   // columns x1 .. x2 - 1
    void VLine(int y1, int y2, int x, wPixel32 color);   // rows y1 .. y2 - 1
    void Cadre(int x1, int y1, int x2, int y2, wPixel32 Color);
    void Rectangle(int x1, int y1, int x2, int y2, wPixel32 Color);
    void RectangleAdds(int x1, int y1, int x2, int y2, wPixel32 Color);
    void RectangleAddsRow(int x1, int x2, int y, wPixel32 color);
    void DrawLine(int x1, int y1, int x2, int y2, wPixel32 color);
    void DrawLineTransparence(const class wTransparence* trans, int x1, int y1, int x2, int y2, wPixel32 color);
    // Returns the rows whose span it worked out: however far a disc reaches beyond the surface,
    // at most its height and two (row 0 may come twice, as the rows are truncated toward zero,
    // and the row above it once); a disc wholly beside or above the surface costs none.
    int DrawCircleAdds(float x, float y, float r, wPixel32 Color);
    void AddsSpan(int x1, int x2, int y, wPixel32 color);

    // Grid mapping, blurs and the scaled copy.
    // The 512x256 pixels from (0, 0) (clipped to this surface) from a texture mapped through a
    // grid: 16-pixel cells read it as 256x256 with rows 256 pixels apart, 8-pixel cells through
    // masks made from its size, every read kept inside it (gridmap_rows.h); a texture without
    // pixels draws nothing. The second form darkens each texel by the node brightnesses (0 to 255).
    void Poser(wSurface32& src, class wGrid* g);
    void Poser(wSurface32& src, class wGrid* g, int* intensite);
    // One cell with its top-left pixel at (x0, y0), clipped to this surface; nodes are given as
    // top-left, bottom-left, bottom-right, top-right.
    void PoserBloc(const wSurface32* src, int x0, int y0, int pas, int uTL, int vTL, int uBL, int vBL,
                   int uBR, int vBR, int uTR, int vTR);
    void PoserBloc16(const wSurface32* src, int x0, int y0, int uTL, int vTL, int uBL, int vBL,
                     int uBR, int vBR, int uTR, int vTR);
    void PoserBlocIntensite(const wSurface32* src, int x0, int y0, int pas, int uTL, int vTL, int uBL,
                            int vBL, int uBR, int vBR, int uTR, int vTR, int ITL, int IBL, int IBR,
                            int ITR);
    void PoserBloc16Intensite(const wSurface32* src, int x0, int y0, int uTL, int vTL, int uBL,
                              int vBL, int uBR, int vBR, int uTR, int vTR, int ITL, int IBL, int IBR,
                              int ITR);

    // Horizontal box blur of radius nbpt of src placed at (x, y); columns outside src count as
    // color. src may be this surface.
    void blurh(wSurface32* src, int x, int y, int nbpt, wPixel32 color);
    // Radial blur of this surface, in place, toward (cx, cy).
    void radiall(class wRadial* rad, int cx, int cy);
    // src scaled by zoomx and zoomy, centred on (cx, cy), nearest pixel, clipped.
    void CopyEtire(wSurface32& src, float zoomx, float zoomy, int cx, int cy);
};

// A view of (x1, y1) inclusive to (x2, y2) exclusive of mere, or the empty surface.
wSurface32 wSurface32Window(wSurface32 mere, int x1, int y1, int x2, int y2);
