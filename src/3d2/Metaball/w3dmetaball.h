#pragma once
#include <cstdint>
#include <vector>

#include "3d2/Metaball/w3dmetafilecube.h"
#include "gfx/wpixel16.h"
#include "math/vector.h"
#include "utils/wmemory.h"

class w3dRenduListPoly;

// A point of the surface in grid units, with its colour (preset 0 only).
struct w3DMetaPT {
    vector p{0, 0, 0};
    wPixel32 couleur{0, 0, 0, 0};
};

// One grid cell: its eight corners, the field value at each, its flood mark (0 free, 1 waiting
// in the queue, 2 values computed in the current flood) and which of its faces have a
// neighbouring cell (bit n for face n; set by Init).
struct w3DMetaCell {
    w3DMetaPT pt[8];
    float val[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    unsigned char mark = 0;
    unsigned char faces = 0;
    int point = 0;   // index of corner 0 among the points of the field (see w3DMetaball)
};

// A source of the field. Balls move (angles, speeds) and may carry a colour; a box uses only
// pos (its centre) and r (its half-size).
struct w3DMetaBoule {
    vector pos{0, 0, 0};
    float r = 0;
    int ax = 0, ay = 0, az = 0;
    wPixel32 couleur{0, 0, 0, 0};
    int vx = 0, vy = 0, vz = 0;

    void initpos(const vector& v, float r_) {
        pos = v;
        r = r_;
    }
    void initangle(int ax_, int ay_, int az_, int vx_, int vy_, int vz_) {
        ax = ax_, ay = ay_, az = az_;
        vx = vx_, vy = vy_, vz = vz_;
    }
    void initcouleur(const wPixel32* p) { couleur = *p; }
};
struct w3DMetaCube : w3DMetaBoule {};

// Turns the iso-surface of moving balls (and in some presets a fixed box) into triangles every
// frame, by marching cubes over a 30x30x30 grid. Only surface cells are visited: a straight
// search from each source finds one, then the surface is flooded through the faces it crosses,
// first in, first out. Everything about the surface comes from one of five presets. The field
// is worked out once a frame at each point of the grid that a visited cell has as a corner, and
// the cells sharing that point read it from there.
class w3DMetaball {
public:
    using PT = w3DMetaPT;
    using CUBE = w3DMetaCell;
    struct TRIANGLE {
        PT p[3];
    };
    struct FACE {
        unsigned char coin[4];        // own corners on the face
        unsigned char coinVoisin[4];  // the same corners as seen from the neighbour
        int decalage;                 // index offset of the neighbour
    };

    float rayon = 0;
    int nbBoule = 0;
    w3DMetaBoule* boule = nullptr;
    float tailleCube = 0;
    int nbCube = 0;
    w3DMetaCube* cube = nullptr;
    float* tabcos;
    float seuil = 0;
    int effet = -1;
    CUBE* grille = nullptr;
    wMemoryShare grilleMemory;   // what grille takes of the machine's memory
    CUBE* cur = nullptr;
    int curIndex = -1;   // index of cur; a search that runs off the grid leaves it outside
    w3DMetaFileCube fileCube;
    FACE* tabFace;
    TRIANGLE* tabTriangle;
    float fN = 30.0f;
    int N = 30;
    int N3 = 27000;

    w3DMetaball();
    ~w3DMetaball();
    w3DMetaball(const w3DMetaball&) = delete;
    w3DMetaball& operator=(const w3DMetaball&) = delete;

    void Init(int effet_);
    // One frame at the scene time of info3d: appends the surface's triangles to ListPoly's
    // mesh from triangle nbpoly and vertex nbpt on, and advances both counters.
    int Run(w3dRenduListPoly* ListPoly, int& nbpoly, int& nbpt);

    void Mouvement(float time);
    void Valeur();   // the field at the corners of cur, which is marked 2 (visited)
    // The field at a point of the grid and, in preset 0, its colour.
    float Field(const vector& p, wPixel32& couleur) const;
    int Polygonise();
    PT VertexInterp(int p1, int p2) const;
    void Recherche();
    void Recherche_cote(int num);

    static float Distance(const vector& p, const vector& o);
    static float Distance(float p, float o);
    static double ABS(double a) { return a < 0 ? -a : a; }

    // Index of the cell holding a grid position, or -1 outside the grid.
    int CellOf(const vector& p) const;
    int Index(const CUBE* c) const { return static_cast<int>(c - grille); }

private:
    // Index of the neighbour across face n of cell i, or -1 where the grid ends.
    int Neighbour(int i, int n) const;
    void Search(int step);
    void NextFrame();   // every point's field to be worked out again

    // The points of the grid: corners of cells (x, y, z) run over 0..N in x and y and -1..N-1 in
    // z. A point's field is valid while its stamp is the frame's.
    std::vector<float> pointVal;
    std::vector<wPixel32> pointCouleur;
    std::vector<uint32_t> pointStamp;
    uint32_t stamp = 0;
    int cornerPoint[8] = {0, 0, 0, 0, 0, 0, 0, 0};   // point of corner k less that of corner 0
    void Emit(w3dRenduListPoly* ListPoly, int ntriang, int& nbpoly, int& nbpt);
};
