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

// A colour as three 16.16 channels.
struct wVoxelRGB {
    int r, g, b;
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
    // The landscape's own maps, "|pml\voxel\canyhaut.tga" (height), "canycoul.tga" (colour) and
    // "canysky.tga" (sky) in that folder, from the packed data file or the disk, with the sky at
    // 512 map units and a black fog. A missing map, or one not 512x512, is fatal, named by its file.
    void Init();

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
    // Red, green and blue interpolated between p0 (u, v), p1 (u + 1, v), p2 (u, v + 1) and
    // p3 (u + 1, v + 1) at the 8-bit fractions fx, fy (0 to 255), exactly, in 16.16.
    wVoxelRGB CalculCouleur(int fx, int fy, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) const;

    // Keyboard commands: '+' lowers the camera by 10 map units and '-' raises it by 10; 'O'
    // widens and 'o' narrows the half field of view by 0.01, kept within 0.01 to 1.56078;
    // 'a' and 'r', 'g' and 'd', 'h' and 'b' raise and lower the speed, turn and climb rates
    // below. Other keys do nothing. The next Run sets the height and the field of view again
    // from its arguments.
    void Commande(char touche);
    // Rates that the commands keep and nothing reads: map units per frame forward (steps of 1),
    // radians per frame to the left (steps of 0.01), map units per frame upward (steps of 1).
    float vitesse = 0, virage = 0, montee = 0;

    // New heights for the map that Init built (its colours stay): the random generator's draws
    // modulo 255, smoothed and raised (voxel/voxel_randommap.h). Before Init it does nothing.
    void CarteAleatoire();

    // Camera state, readable for the effect that drives it.
    int CameraX() const { return px; }
    int CameraY() const { return py; }
    int CameraZ() const { return pz; }
    float Heading() const { return angle; }
    float Fov() const { return fov; }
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
