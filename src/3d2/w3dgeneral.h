#pragma once
#include "3d2/w3dpointpoly.h"
#include "3d2/w3dpolygon.h"
#include "gfx/wsurface16.h"
#include "math/matrice.h"
#include "utils/wmemory.h"

// A triangle mesh owning its triangle and vertex arrays. The arrays never grow: counts may be
// lowered and raised again within the capacities. Triangles point at vertices of this mesh
// (or, in the clip mesh, of the mesh they were cut from).
struct w3dMeshPoly {
    // The most bytes that one mesh's two arrays may take is engineBudgets.meshBytes: the bound of
    // every array a script sizes, 1 GiB (a plate of some six million triangles). A fuzzer may
    // lower it.
    // The bytes of the arrays for these capacities, worked out wide so no count wraps.
    static long long Bytes(long long polys, long long pts);
    // Whether a mesh of these capacities may be made: both within 0 .. INT_MAX and the arrays
    // within engineBudgets.meshBytes.
    static bool Fits(long long polys, long long pts);

    w3dPolygon* poly = nullptr;
    w3dPointPoly* pt = nullptr;
    int nbpoly = 0;
    int NbPolyMax = 0;
    int nbpt = 0;
    int NbPtMax = 0;
    wMemoryShare memory;   // what the two arrays take of the machine's memory

    w3dMeshPoly() = default;
    w3dMeshPoly(const w3dMeshPoly&) = delete;
    w3dMeshPoly& operator=(const w3dMeshPoly&) = delete;
    ~w3dMeshPoly() { Kill(); }

    // Capacities and counts; arrays of an earlier Init are released first. A capacity below 0,
    // capacities that do not fit (Fits), or arrays the machine refuses are fatal.
    void Init(int nbpolmax, int nbpol, int nbptmax, int nbpt);
    void Init(int nbpol, int nbpt);   // counts equal to the capacities
    // Releases the arrays; the counts stay. While a scene is being collected (the sort list is
    // locked) the list may still point into them, as when an object rebuilds a mesh it shares
    // with one collected before it: they are then freed only when the list is unlocked.
    void Kill();
    static size_t Retired();          // arrays waiting for the list to be unlocked
    static void ReleaseRetired();     // frees them; the sort list calls it on its last unlock

    // Triangle poly uses vertices p0, p1, p2 (in that order). Indices are the caller's to check.
    void SetPoly(int poly, int p0, int p1, int p2);
    void SetRendu(w3dRenduListPoly* t);   // on triangles 0 .. nbpoly - 1
    void SetRenduFunc(w3dRenderFunc f);      // on triangles 0 .. nbpoly - 1

    // True when the counts lie within the arrays and every triangle in use has its three
    // vertices: only then may the per-frame stages walk the mesh.
    bool Holds() const;

    // Vertices 0 .. nbpt - 1 through the vertex operation of the same name.
    void Transform();
    void TransformDeformScale(float def);
    void TransformDeformRotate(const matrice* mat);
};

// One entry of the sort list: the item's key, copied when it is added, and the item.
struct w3dItemSort {
    int key;
    w3dItem* item;
};

// The painter's list of one scene run: items with a depth key, sorted by the key's low 24 bits
// (stable, three byte passes) and drawn back to front.
class w3dItemSortList {
public:
    unsigned char trie = 0;   // 1: the drawing order is in tab2; 0: in tab
    w3dItemSort* tab = nullptr;
    w3dItemSort* tab2 = nullptr;
    int nbmax = 0;
    int NbItem = 0;
    unsigned char locked = 0;

    w3dItemSortList() = default;
    w3dItemSortList(const w3dItemSortList&) = delete;
    w3dItemSortList& operator=(const w3dItemSortList&) = delete;
    ~w3dItemSortList() {
        Unlock();
        Kill();
    }

    void Init(int nbmax);
    void Kill();
    bool Lock();     // false when already locked; otherwise locks and empties the list
    void Unlock();   // also frees the mesh arrays let go of while it was locked
    static bool AnyLocked();   // whether a scene is being collected into some list
    void AddItem(w3dItem* item);   // a full list is fatal
    void Sort();
    void Draw();     // from the last entry to the first

    // The three counting passes of Sort: num entries of tab into tabresult, stable, by one byte.
    static void wSort0(w3dItemSort* tabresult, const w3dItemSort* tab, int num);
    static void wSort8(w3dItemSort* tabresult, const w3dItemSort* tab, int num);
    static void wSort16(w3dItemSort* tabresult, const w3dItemSort* tab, int num);
};

// The render context of the scene run in progress; every stage reads it.
class w3dGlobalInfo {
public:
    static constexpr int kSortCapacity = 100000;
    static constexpr int kClipPolys = 1000;
    static constexpr int kClipPoints = 1000;

    wSurface32* dest = nullptr;
    wPixel32* bits = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int xc = 0, yc = 0;
    float time = 0;
    matrice* curMatrix = nullptr;
    matrice* curNormalMatrix = nullptr;
    float zoom = 0;
    float zNear = 0;
    w3dItemSortList sortList;
    w3dMeshPoly* clipMesh = nullptr;

    w3dGlobalInfo();
    ~w3dGlobalInfo();
    w3dGlobalInfo(const w3dGlobalInfo&) = delete;
    w3dGlobalInfo& operator=(const w3dGlobalInfo&) = delete;
};

extern w3dGlobalInfo info3d;
