/*
 * Builds a map whose alpha is the ground height and whose colour is shaded by slope, plus the
 * weight, shading, fog and distance tables, then draws frames with it. Init must come first. Run
 * takes its heading from the camera's displacement, clamps the camera's height, resets each
 * column's state, and draws ground sections from near to far before the sky, so farther sections
 * only paint above nearer ones.
 */
#include "voxel/wvoxel.h"

#include <cmath>
#include <cstdint>

#include "utils/trace.h"
#include "utils/werreur.h"
#include "voxel/kernels_voxel.h"
#include "voxel/voxel_units.h"

void wVoxelCheckMap(const wSurface32& m, const char* name) {
    if (m.width != wVoxel::kMapSize || m.height != wVoxel::kMapSize || !m.bits)
        wErreur(name, "Carte Voxel != 512x512");
}

// tabInv[i] is 1/i, with 0 for 0; tabCoef row a*32+b holds the bilinear weights for the 5-bit
// fractions a along x and b along y, each repeated for four channels.
void wVoxel::InitCoulMMX() {
    tabInv[0] = 0.0f;
    for (int i = 1; i < 256; i++) tabInv[i] = float(1.0 / i);
    for (int a = 0; a < 32; a++) {
        for (int b = 0; b < 32; b++) {
            const double fa = double(float(a) / 32.0f), fb = double(float(b) / 32.0f);
            // The denominator sums to one, so the four weights share 16384: a = 16, b = 0 gives
            // 8192, 8192, 0, 0.
            const double k = 16384.0 / (fa * fb + fa * (1 - fb) + (1 - fa) * fb + (1 - fa) * (1 - fb));
            const double w[4] = {k * (1 - fa) * (1 - fb), k * fa * (1 - fb), k * (1 - fa) * fb, k * fa * fb};
            uint16_t* e = tabCoef[a * 32 + b];
            for (int g = 0; g < 4; g++)
                for (int c = 0; c < 4; c++) e[g * 4 + c] = uint16_t(int(w[g]));
        }
    }
}

void wVoxel::Init(wSurface32& colour, wSurface32& skymap, wSurface32& height, int ceiling, wPixel32& fog) {
    db d("wVoxel::Init");
    (void)fog;   // the fog always fades to black
    wVoxelCheckMap(colour, "mapcoul");
    wVoxelCheckMap(skymap, "mapsky");
    wVoxelCheckMap(height, "maphaut");
    InitCoulMMX();

    map.Init(kMapSize, kMapSize);
    sky.Init(kMapSize, kMapSize);
    for (int y = 0; y < kMapSize; y++) {
        const wPixel32* c = colour.Row(y);
        const wPixel32* h = height.Row(y);
        const wPixel32* s = skymap.Row(y);
        wPixel32* m = map.Row(y);
        wPixel32* k = sky.Row(y);
        for (int x = 0; x < kMapSize; x++) {
            m[x] = c[x];
            m[x].a = h[x].r;
            k[x] = s[x];
        }
    }

    // Slopes facing the viewer's default light get brighter, the others darker.
    for (int s = 0; s < 256; s++) {
        for (int c = 0; c < 256; c++) {
            // Row s scales a channel by s/128: s = 192 turns 100 into 150, and anything over 255
            // is capped.
            int v = int(s / 128.0 * c);
            tabOmbre[s * 256 + c] = uint8_t(v > 255 ? 255 : v);
        }
    }
    // Row 0 has no row above and keeps its colour; only colour channels change, so the heights
    // read from the row above stay the originals.
    for (int y = kMapSize - 1; y >= 1; y--) {
        const wPixel32* up = map.Row(y - 1);
        wPixel32* row = map.Row(y);
        for (int x = 0; x < kMapSize; x++) {
            // A rise of 10 toward the row above gives 148, brightening by 148/128; a drop of 64 or
            // more gives 0, black.
            int s = (int(up[x].a) - int(row[x].a)) * 2 + 128;
            s = s < 0 ? 0 : s > 255 ? 255 : s;
            const unsigned char* t = tabOmbre + s * 256;
            row[x].b = t[row[x].b];
            row[x].g = t[row[x].g];
            row[x].r = t[row[x].r];
        }
    }

    // Row f scales by (255 - f)/256, so row 255 gives black.
    for (int f = 0; f < 256; f++)
        for (int c = 0; c < 256; c++) tabFog[f * 256 + c] = uint8_t(((255 - f) * c) >> 8);

    // Saved cells start at the map's corner so the first frame reads defined pixels.
    for (wVoxelLast& r : last) r = wVoxelLast();

    // Entry d is 1/(768 (d + 1)): a section at distance d scales a 16.16 height difference by it
    // and adds 128 to get its screen row.
    for (int i = 0; i < 1024; i++) tabDist[i] = float(262144.0 / (i + 1) / 3072.0 / 65536.0);
    px = py = oldx = oldy = voxunits::FromUnits(56);
    pz = 0;
    // Kept where the camera's limits still fit in 32 bits.
    const int c = ceiling < -kMaxCeiling ? -kMaxCeiling : ceiling > kMaxCeiling ? kMaxCeiling : ceiling;
    plafond = voxunits::FromUnits(c);
}

wPixel32 wVoxel::CalculCouleur2(int code, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) const {
    return BilinearColour(tabCoef[code & 1023], p0, p1, p2, p3);
}

wVoxelRGB wVoxel::CalculCouleur(int fx, int fy, wPixel32 p0, wPixel32 p1, wPixel32 p2, wPixel32 p3) const {
    fx &= 255;
    fy &= 255;
    return {voxunits::Bilinear(p0.r, p1.r, p2.r, p3.r, fx, fy), voxunits::Bilinear(p0.g, p1.g, p2.g, p3.g, fx, fy),
            voxunits::Bilinear(p0.b, p1.b, p2.b, p3.b, fx, fy)};
}

void wVoxel::Run(wSurface32* _dest, int hauteur, int posx, int posy, float _angle, float _fov) {
    db d("wVoxel::Run");
    (void)_angle;   // the heading follows the camera's movement
    if (!map.bits) {
        debug("wVoxel::Run avant Init");
        return;
    }
    if (!_dest || !_dest->bits || _dest->width < kScreenWidth || _dest->height < kScreenHeight) {
        debug("wVoxel::Run : destination < 512x256");
        return;
    }
    fov = _fov;
    oldx = px;
    oldy = py;
    px = posx;
    py = posy;
    pz = hauteur;
    // Differences taken in 32-bit wrap-around, which keeps them right modulo the map.
    const float dx = float(int32_t(uint32_t(px) - uint32_t(oldx)));
    const float dy = float(int32_t(uint32_t(py) - uint32_t(oldy)));
    // With no movement atan2(0, 0) is 0, so the view looks along +x.
    angle = float(std::atan2(double(dy), double(dx)));
    dest = _dest;

    for (wVoxelLast& r : last) {
        r.ylast = 0;
        r.hidden = 1;
        r.color = wPixel32{0, 0, 0, 0};
        r.ysky = 255;
    }

    const int u = (px >> 16) & 511, v = (py >> 16) & 511;
    const int u1 = (u + 1) & 511, v1 = (v + 1) & 511;
    const int ground = voxunits::Bilinear(map.Row(v)[u].a, map.Row(v)[u1].a, map.Row(v1)[u].a,
                                          map.Row(v1)[u1].a, (px >> 8) & 255, (py >> 8) & 255);
    // Clamped in 64 bits so the 8-unit margins cannot overflow; with under 16 units between ground
    // and ceiling, the ceiling clamp, applied last, wins.
    int64_t z = pz;
    if (z < int64_t(ground) + voxunits::FromUnits(8)) z = int64_t(ground) + voxunits::FromUnits(8);
    if (z > int64_t(plafond) - voxunits::FromUnits(8)) z = int64_t(plafond) - voxunits::FromUnits(8);
    pz = int(z);

    // The left and right edges of the view, which give the two ends of each section's walk.
    cosg = float(std::cos(double(angle) - double(fov)));
    cosd = float(std::cos(double(angle) + double(fov)));
    sing = float(std::sin(double(angle) - double(fov)));
    sind = float(std::sin(double(angle) + double(fov)));

    // Sections thin out with distance: step 4 up to 192, then 11 at 512 and 16 at 768. From 512
    // the fog row is (dist - 512)/2, nearing 255 at the end, where columns are drawn flat.
    int dist = 1;
    for (; dist < 192; dist += 4) Sectionsmooth(dist, tabFog);
    for (; dist < 512; dist += (dist >> 6) + 2) Sectionsmooth(dist, tabFog);
    for (; dist < 768; dist += (dist >> 6) + 3) Sectionsmooth(dist, tabFog + ((dist - 512) >> 1) * 256);
    for (; dist < 1024; dist += (dist >> 6) + 4) Sectionflat(dist, tabFog + ((dist - 512) >> 1) * 256);
    CielRenduflat(tabFog);
}
