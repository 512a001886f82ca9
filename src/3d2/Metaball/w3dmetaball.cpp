/*
 * Marching cubes over an N-cubed grid, drawing the iso-surface of moving balls and, in presets 2
 * to 4, of a fixed box. Init must come first: it builds the cells, which faces each has a
 * neighbour across, the per-point field cache, and the sources taken from one preset. Each frame
 * Mouvement moves the balls and bumps the cache stamp. Search then steps from curIndex until a
 * cell yields triangles, and Polygonise queues that cell's unmarked neighbours in fileCube and
 * fills tabTriangle. Valeur shares each point's field between the cells around it through pointVal
 * and pointStamp.
 */
#include "3d2/Metaball/w3dmetaball.h"

#include <algorithm>
#include <cmath>

#include "3d2/Metaball/mctables.h"
#include "utils/ftoi.h"

namespace {

// The metaballs' own pi, kept as the effects have always drawn them.
constexpr double kPi = 3.14156;
// Distance multiplies the squared distance by this, and a ball adds r minus that value. Example: r
// 13.5 at distance 5 gives 13.5 - 0.39*25 = 3.75.
constexpr float kFalloff = 0.39f;
// VertexInterp returns a corner itself when its value lies within this of seuil.
constexpr double kTolerance = 0.05;
// Mouvement multiplies time by this, so a ball with speed 3 at time 1.5 reaches 3*30 = 90 degrees.
constexpr double kTimeScale = 20.0;

// Corner c of the cell at (x, y, z) lies at (x, y, z) + kCornerOffset[c]; a cell spans z-1..z.
constexpr float kCornerOffset[8][3] = {{0, 0, 0},  {1, 0, 0},  {1, 0, -1}, {0, 0, -1},
                                       {0, 1, 0},  {1, 1, 0},  {1, 1, -1}, {0, 1, -1}};

// Corner pairs of each edge, numbered as in mctables.h; Polygonise interpolates along them.
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// The two faces of the cell that each edge lies on, numbered as in kFaces. A crossed edge means
// the surface carries on into the neighbours across both faces.
constexpr int kEdgeFaces[12][2] = {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {0, 4}, {1, 4},
                                   {2, 4}, {3, 4}, {0, 3}, {0, 1}, {1, 2}, {2, 3}};

// coin holds the cell's corners on the face and coinVoisin the matching corners of the neighbour.
// Init copies both into tabFace and turns dx, dy, dz into decalage.
struct FaceLayout {
    unsigned char coin[4], coinVoisin[4];
    int dx, dy, dz;   // where the neighbour lies, in cells
};
// Faces 0 to 5 lead to +z, +x, -z, -x, +y and -y.
constexpr FaceLayout kFaces[6] = {
    {{1, 0, 5, 4}, {2, 3, 6, 7}, 0, 0, 1},  {{1, 2, 5, 6}, {0, 3, 4, 7}, 1, 0, 0},
    {{3, 2, 7, 6}, {0, 1, 4, 5}, 0, 0, -1}, {{0, 3, 4, 7}, {1, 2, 5, 6}, -1, 0, 0},
    {{4, 5, 6, 7}, {0, 1, 2, 3}, 0, 1, 0},  {{0, 1, 2, 3}, {4, 5, 6, 7}, 0, -1, 0},
};

// vx, vy, vz are speeds in degrees per scaled time unit; factor scales the preset's rayon into the
// ball's radius.
struct BallPreset {
    int vx, vy, vz;
    float factor;
};
// nbBoule is how many entries of balls Init reads, seuil is the iso level, and tailleCube is the
// box's half-size at the grid's centre.
struct Preset {
    int nbBoule;
    float rayon, seuil, k, tailleCube;   // tailleCube 0: no box
    BallPreset balls[5];
};
const Preset kPresets[5] = {
    {5, 13.5f, 8.0f, 0.15f, 0.0f,
     {{2, 1, 5, 1.0f}, {3, 2, 3, 1.0f}, {5, 3, 2, 1.0f}, {5, 5, 3, 1.0f}, {1, 7, 4, 1.0f}}},
    {5, 7.7f, 4.0f, 0.2f, 0.0f,
     {{2, 5, 1, 1.0f}, {3, 2, 3, 1.0f}, {5, 1, 2, 1.0f}, {5, 8, 3, 1.2f}, {1, 4, 4, 1.3f}}},
    {3, 5.5f, 4.0f, 0.1f, 13.0f, {{2, 5, 1, 1.0f}, {3, 2, 3, 1.0f}, {5, 1, 2, 1.0f}}},
    {5, 5.75f, 5.0f, 0.12f, 8.0f,
     {{1, 0, 1, 0.4f}, {1, 4, 2, 1.0f}, {2, 3, 1, 1.0f}, {5, 2, 1, 0.9f}, {4, 7, 2, 0.9f}}},
    {3, 4.5f, 3.0f, 0.12f, 7.0f, {{2, 5, 1, 1.0f}, {3, 2, 3, 1.0f}, {5, 1, 2, 1.0f}}},
};
// Preset 0's ball colours as (red, green, blue).
constexpr unsigned char kColours[5][3] = {
    {98, 32, 7}, {239, 129, 47}, {211, 211, 211}, {54, 149, 203}, {0, 8, 39}};

// A zero word marks a corner that no ball reached, since Field leaves such points all zero.
bool IsBlack(const wPixel32& c) { return c.Word() == 0; }

// Angle in degrees for a speed at the scaled time, folded into the cosine table's range.
int Angle(int speed, float decal) {
    // The remainder keeps the sign, so a negative time is folded up: speed 5 at decal -10 gives
    // -50, then 310.
    int a = FtoI(static_cast<double>(speed) * decal) % 360;
    return a < 0 ? a + 360 : a;
}

}  // namespace

// tabcos covers degrees 0 to 360. tabTriangle has room for the five triangles a single cell can
// yield.
w3DMetaball::w3DMetaball()
    : tabcos(new float[361]), tabFace(new FACE[6]), tabTriangle(new TRIANGLE[5]) {
    for (int i = 0; i <= 360; i++) tabcos[i] = static_cast<float>(std::cos(i * kPi / 180.0));
}

w3DMetaball::~w3DMetaball() {
    delete[] grille;
    delete[] boule;
    delete[] cube;
    delete[] tabcos;
    delete[] tabFace;
    delete[] tabTriangle;
}

void w3DMetaball::Init(int effet_) {
    effet = effet_;
    fN = 30.0f;
    N = 30;
    N3 = N * N * N;

    // The grid is rebuilt on each Init, and its memory share is given back before the new size is
    // taken.
    delete[] grille;
    grille = nullptr;
    grilleMemory.Give();
    grilleMemory.Take(size_t(N3) * sizeof(CUBE), "w3DMetaball");
    grille = new CUBE[N3];
    // Corners reach z-1, so z is shifted by one and points run over (N+1)^3. With N 30, corner 0
    // of cell (0,0,0) is point 961 and its corner 3 is point 0.
    auto PointIndex = [this](int x, int y, int z) { return ((z + 1) * (N + 1) + y) * (N + 1) + x; };
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                CUBE& c = grille[z * N * N + y * N + x];
                c.mark = 0;
                // The flood asks for neighbours a dozen times a cell: where the grid ends is
                // worked out once here rather than by dividing the index each time.
                c.faces = 0;
                // A face's bit stays clear where the neighbour would fall off the grid, for
                // example face 3 (-x) at x 0.
                for (int n = 0; n < 6; n++) {
                    const int nx = x + kFaces[n].dx, ny = y + kFaces[n].dy, nz = z + kFaces[n].dz;
                    if (nx >= 0 && ny >= 0 && nz >= 0 && nx < N && ny < N && nz < N) c.faces |= 1 << n;
                }
                for (int k = 0; k < 8; k++)
                    c.pt[k].p = vector(x + kCornerOffset[k][0], y + kCornerOffset[k][1],
                                       z + kCornerOffset[k][2]);
                c.point = PointIndex(x, y, z);
            }
    // Corner k's point is the cell's point plus this offset. With N 30 that is +1 for corner 1,
    // +31 for corner 4 and -961 for corner 3.
    for (int k = 0; k < 8; k++)
        cornerPoint[k] = PointIndex(int(kCornerOffset[k][0]), int(kCornerOffset[k][1]),
                                    int(kCornerOffset[k][2])) - PointIndex(0, 0, 0);
    const size_t points = size_t(N + 1) * size_t(N + 1) * size_t(N + 1);
    // All stamps start at 0 and stamp at 1, so no cached value counts until Valeur computes it.
    pointVal.assign(points, 0.0f);
    pointCouleur.assign(points, wPixel32{0, 0, 0, 0});
    pointStamp.assign(points, 0);
    stamp = 1;

    delete[] boule;
    delete[] cube;
    boule = nullptr;
    cube = nullptr;
    nbBoule = nbCube = 0;
    rayon = tailleCube = seuil = 0;
    // A preset outside the five gives no sources, so nothing is ever drawn.
    if (effet >= 0 && effet < 5) {
        const Preset& pr = kPresets[effet];
        nbBoule = pr.nbBoule;
        rayon = pr.rayon;
        seuil = pr.seuil;
        boule = new w3DMetaBoule[nbBoule];
        for (int i = 0; i < nbBoule; i++) {
            const BallPreset& b = pr.balls[i];
            // Start angles are zero; Mouvement sets the positions from the speeds.
            boule[i].initangle(0, 0, 0, b.vx, b.vy, b.vz);
            boule[i].initpos(vector(0, 0, 0), rayon * b.factor);
            if (effet == 0) {
                wPixel32 c = wRGB(kColours[i][0], kColours[i][1], kColours[i][2]);
                boule[i].initcouleur(&c);
            }
        }
        // The box sits at the grid's centre; its r is the half-size used on each axis in Field.
        if (pr.tailleCube > 0) {
            nbCube = 1;
            tailleCube = pr.tailleCube;
            cube = new w3DMetaCube[1];
            cube[0].initpos(vector(fN * 0.5f, fN * 0.5f, fN * 0.5f), tailleCube * 1.0f);
        }
    }

    for (int n = 0; n < 6; n++) {
        for (int k = 0; k < 4; k++) {
            tabFace[n].coin[k] = kFaces[n].coin[k];
            tabFace[n].coinVoisin[k] = kFaces[n].coinVoisin[k];
        }
        // The offset follows the cell index z*N*N + y*N + x, so face 4 (+y) adds 30.
        tabFace[n].decalage = kFaces[n].dz * N * N + kFaces[n].dy * N + kFaces[n].dx;
    }
    cur = nullptr;
    curIndex = -1;
}

void w3DMetaball::Mouvement(float time) {
    // The swing around the centre is fN*k, so preset 0 keeps each ball within 15 plus or minus 4.5
    // on every axis.
    float k = effet == 0 ? 0.15f : effet == 1 ? 0.2f : effet == 2 ? 0.1f : 0.12f;
    float coef = fN * k;
    float decal = static_cast<float>(time * kTimeScale);
    float centre = fN * 0.5f;
    // Done before the balls move, so every field value from the previous frame is worked out
    // again.
    NextFrame();   // the sources move: the field is new
    for (int i = 0; i < nbBoule; i++) {
        w3DMetaBoule& b = boule[i];
        b.ax = Angle(b.vx, decal);
        b.ay = Angle(b.vy, decal);
        b.az = Angle(b.vz, decal);
        b.pos = vector(static_cast<float>(centre + static_cast<double>(coef) * tabcos[b.ax]),
                       static_cast<float>(centre + static_cast<double>(coef) * tabcos[b.ay]),
                       static_cast<float>(centre + static_cast<double>(coef) * tabcos[b.az]));
    }
}

float w3DMetaball::Distance(const vector& p, const vector& o) {
    float dx = p.x - o.x, dy = p.y - o.y, dz = p.z - o.z;
    // A scaled squared distance with no root, as the falloff expects.
    return static_cast<float>(kFalloff * (double(dx) * dx + double(dy) * dy + double(dz) * dz));
}

float w3DMetaball::Distance(float p, float o) {
    float d = p - o;
    // The square root of a square, so this returns the absolute difference.
    return static_cast<float>(std::sqrt(double(d) * d));
}

int w3DMetaball::CellOf(const vector& p) const {
    int x = FtoI(p.x), y = FtoI(p.y), z = FtoI(p.z);
    if (x < 0 || y < 0 || z < 0 || x >= N || y >= N || z >= N) return -1;
    return z * N * N + y * N + x;
}

int w3DMetaball::Neighbour(int i, int n) const {
    // Without the face bit, +x at x 29 would land on x 0 of the next row.
    if (!(grille[i].faces >> n & 1)) return -1;
    return i + tabFace[n].decalage;
}

void w3DMetaball::NextFrame() {
    // A wrapped stamp would match values left from four billion frames before, so all of them are
    // cleared.
    if (++stamp == 0) {   // the stamps went round: none may pass for this frame's
        std::fill(pointStamp.begin(), pointStamp.end(), 0u);
        stamp = 1;
    }
}

// A point shared by up to eight cells is worked out by the first of them in a frame; the rest read
// the cache.
void w3DMetaball::Valeur() {
    CUBE& c = *cur;
    c.mark = 2;
    for (int k = 0; k < 8; k++) {
        const size_t p = size_t(c.point + cornerPoint[k]);
        if (pointStamp[p] != stamp) {
            pointStamp[p] = stamp;
            pointVal[p] = Field(c.pt[k].p, pointCouleur[p]);
        }
        c.val[k] = pointVal[p];
        if (effet == 0) c.pt[k].couleur = pointCouleur[p];
    }
}

// Each ball adds only where r exceeds its falloff, and the colour is the average weighted by those
// amounts. Example: red 98 with weight 3 and red 239 with weight 1 give (294+239)/4 = 133.
float w3DMetaball::Field(const vector& p, wPixel32& couleur) const {
    float val = 0;
    int sR = 0, sG = 0, sB = 0;
    for (int i = 0; i < nbBoule; i++) {
        const w3DMetaBoule& b = boule[i];
        float w = b.r - Distance(p, b.pos);
        if (w > 0) {
            val = val + w;
            if (effet == 0) {
                sR = FtoI(sR + static_cast<double>(b.couleur.r) * w);
                sG = FtoI(sG + static_cast<double>(b.couleur.g) * w);
                sB = FtoI(sB + static_cast<double>(b.couleur.b) * w);
            }
        }
    }
    couleur = wPixel32{0, 0, 0, 0};
    // No ball reaches the point: it keeps no colour instead of dividing by zero.
    if (effet == 0 && val != 0) {
        couleur.r = static_cast<uint8_t>(FtoI(sR / static_cast<double>(val)));
        couleur.g = static_cast<uint8_t>(FtoI(sG / static_cast<double>(val)));
        couleur.b = static_cast<uint8_t>(FtoI(sB / static_cast<double>(val)));
    }
    // A box counts only inside its extent on all three axes, and each preset combines the three
    // depths in its own way.
    if (effet >= 2 && effet <= 4) {
        for (int i = 0; i < nbCube; i++) {
            const w3DMetaCube& q = cube[i];
            float dx = q.r - Distance(p.x, q.pos.x);
            float dy = q.r - Distance(p.y, q.pos.y);
            float dz = q.r - Distance(p.z, q.pos.z);
            if (!(dx > 0 && dy > 0 && dz > 0)) continue;
            double sq = double(dx) * dx + double(dy) * dy + double(dz) * dz;
            double add;
            if (effet == 2)
                add = std::pow(sq, 0.425) * 0.33500000834465027;
            else if (effet == 3)
                add = double(dx) / dy * dz * double(0.3f);
            else
                add = sq * double(1.14f) / (double(dx) * dy * dz);
            val = static_cast<float>(val + add);
        }
    }
    return val;
}

w3DMetaball::PT w3DMetaball::VertexInterp(int p1, int p2) const {
    const CUBE& c = *cur;
    double val1 = c.val[p1], val2 = c.val[p2];
    if (ABS(seuil - val1) < kTolerance) return c.pt[p1];
    if (ABS(seuil - val2) < kTolerance) return c.pt[p2];
    // Example: seuil 8, val1 6 and val2 10 give mu 0.5, the edge's midpoint.
    float mu = static_cast<float>((seuil - val1) / (val2 - val1));
    const vector& a = c.pt[p1].p;
    const vector& b = c.pt[p2].p;
    PT r;
    r.p = vector(static_cast<float>(a.x + double(mu) * (b.x - a.x)),
                 static_cast<float>(a.y + double(mu) * (b.y - a.y)),
                 static_cast<float>(a.z + double(mu) * (b.z - a.z)));
    if (effet == 0) {
        const wPixel32& c1 = c.pt[p1].couleur;
        const wPixel32& c2 = c.pt[p2].couleur;
        // A colourless corner gives the other's colour instead of fading toward black.
        if (IsBlack(c1)) {
            r.couleur = c2;
        } else if (IsBlack(c2)) {
            r.couleur = c1;
        } else {
            auto lerp = [mu](uint8_t u, uint8_t v) {
                return static_cast<uint8_t>(FtoI(u + (double(v) - u) * mu));
            };
            r.couleur = wPixel32{lerp(c1.b, c2.b), lerp(c1.g, c2.g), lerp(c1.r, c2.r), 0};
        }
    }
    return r;
}

int w3DMetaball::Polygonise() {
    const CUBE& c = *cur;
    int cubeindex = 0;
    // Bit k is set when corner k lies below seuil; if only corner 0 is below, the index is 1.
    for (int k = 0; k < 8; k++) cubeindex |= int(c.val[k] < seuil) << k;
    const unsigned mask = unsigned(kMcEdgeTable[cubeindex]);
    // A cell wholly inside or outside yields no triangles and queues no neighbours.
    if (mask == 0) return 0;

    // The crossed edges and faces are visited bit by bit, in increasing order, rather than
    // tested one by one: which ones are crossed changes at random from cell to cell.
    PT vertlist[12];
    unsigned crossed = 0;   // bit n: face n
    // m &= m - 1 clears the lowest set bit, so each crossed edge is handled once.
    for (unsigned m = mask; m; m &= m - 1) {
        const int e = __builtin_ctz(m);
        vertlist[e] = VertexInterp(kEdgeCorners[e][0], kEdgeCorners[e][1]);
        crossed |= 1u << kEdgeFaces[e][0] | 1u << kEdgeFaces[e][1];
    }

    int idx = Index(cur);
    for (unsigned m = crossed; m; m &= m - 1) {
        // Where the grid ends there is no neighbour to queue.
        int v = Neighbour(idx, __builtin_ctz(m));
        // Only cells still marked 0 are queued; the header gives 1 for waiting and 2 for visited.
        if (v >= 0 && grille[v].mark == 0) fileCube.Ajouter(&grille[v]);
    }

    // Rows hold at most five triples ended by -1, which fits tabTriangle.
    const int* row = kMcTriTable[cubeindex];
    int ntriang = 0;
    for (int i = 0; row[i] != -1; i += 3) {
        tabTriangle[ntriang].p[0] = vertlist[row[i]];
        tabTriangle[ntriang].p[1] = vertlist[row[i + 1]];
        tabTriangle[ntriang].p[2] = vertlist[row[i + 2]];
        ntriang++;
    }
    return ntriang;
}

// Starts from the current curIndex and runs in a straight line through the linear index, so a step
// of 1 carries on into the next row. Polygonise also queues neighbours here, and cur is left on
// the first cell that yields triangles.
void w3DMetaball::Search(int step) {
    for (;;) {
        curIndex += step;
        if (curIndex < 0 || curIndex >= N3) {
            cur = nullptr;
            return;
        }
        cur = &grille[curIndex];
        // The search only looks: a cell that an earlier search already queued stays queued,
        // or a neighbour would queue it again and its triangles would be drawn twice.
        const unsigned char mark = cur->mark;
        Valeur();
        cur->mark = mark;
        if (Polygonise() != 0) return;
    }
}

// Scans cell by cell from curIndex, so the first call needs curIndex at -1, as Init leaves it.
void w3DMetaball::Recherche() { Search(1); }

void w3DMetaball::Recherche_cote(int num) {
    // num 0 to 5 steps along +x, -x, +y, -y, +z and -z; any other num does nothing.
    const int kSteps[6] = {1, -1, N, -N, N * N, -N * N};
    if (num < 0 || num > 5) return;
    Search(kSteps[num]);
}
