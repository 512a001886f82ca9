#pragma once
#include <cstdint>

#include "gfx/wpixel16.h"
#include "gfx/wsurface16.h"

// What the landscape remembers of one screen column pair while it paints a frame.
struct wVoxelLast {
    int ylast = 0;          // rows painted so far, counted up from the bottom row
    unsigned char hidden = 1;
    // The map cell of the last hidden sample: columns col0, col1, row offsets (row * 512) row0,
    // row1, and its index in the weight table.
    int col0 = 0, col1 = 0, row0 = 0, row1 = 0, code = 0;
    int ysky = 255;         // lowest sky row, in the upward count plus one
    wPixel32 color{0, 0, 0, 0};
};

// A height-field landscape seen from a camera moving over a 512x512 wrapping map, with a sky on
// a ceiling above it and distance fog fading to black, drawn into a 512x256 frame.
// Map positions and heights are 16.16 fixed point (one map unit = 65536).
class wVoxel {
public:
    static const int kMapSize = 512;
    static const int kScreenWidth = 512;
    static const int kScreenHeight = 256;
    static const int kColumns = 256;   // samples per section, two pixels each
    static const int kMaxCeiling = 32760;   // ceilings beyond this (map units) are limited to it

    wVoxel() = default;

    // Builds the tables and the shaded map from three 512x512 images (colour; sky; height in
    // the red channel). ceiling is the sky's height in map units. The fog always fades to black.
    // Images of any other size are fatal, named by the script parameter they stand for.
    void Init(wSurface32& colour, wSurface32& skymap, wSurface32& height, int ceiling, wPixel32& fog);

    // Moves the camera to (posx, posy) at height hauteur (16.16) and draws one frame into dest.
    // The view looks along the camera's last displacement; the angle argument is not used.
    // fov is half the horizontal field of view in radians. A dest smaller than 512x256, or a
    // call before Init, draws nothing.
    void Run(wSurface32* dest, int hauteur, int posx, int posy, float angle, float fov);

    // The steps of Init and Run.
    void InitCoulMMX();
    void Sectionsmooth(int d, const unsigned char* tabfog);
    void Sectionflat(int d, const unsigned char* tabfog);
    void CielRenduflat(const unsigned char* tabfog);
    wPixel32 CalculCouleur2(int code, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) const;

    // Camera state, readable for the effect that drives it.
    int CameraX() const { return px; }
    int CameraY() const { return py; }
    int CameraZ() const { return pz; }
    float Heading() const { return angle; }
    const wSurface32& Map() const { return map; }

private:
    // The two ends of a row of samples at distance dist (16.16 map units) from the camera.
    struct SampleWalk {
        uint32_t x, y;
        int32_t sx, sy;
    };
    SampleWalk Walk(double dist) const;
    wPixel32* DestRow(int upward) const;   // the row 255 - upward of dest

    float tabInv[256] = {};
    uint16_t tabCoef[32 * 32][16] = {};
    wSurface32 map;   // blue, green, red: the shaded ground colour; alpha: the ground height
    wSurface32 sky;
    unsigned char tabOmbre[256 * 256] = {};
    unsigned char tabFog[256 * 256] = {};
    wVoxelLast last[kColumns];
    int px = 0, py = 0;
    int oldx = 0, oldy = 0;
    int pz = 0;
    int plafond = 0;
    float angle = 0, fov = 0;
    float tabDist[1024] = {};
    float cosg = 0, cosd = 0, sing = 0, sind = 0;
    wSurface32* dest = nullptr;
};

// Fatal unless map is 512x512; name (a file or parameter name) is the message's text.
void wVoxelCheckMap(const wSurface32& map, const char* name);
