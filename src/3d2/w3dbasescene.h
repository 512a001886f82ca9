#pragma once
#include "gfx/wsurface16.h"
#include "math/matrice.h"
#include "utils/arbre.h"
#include "utils/wwhere.h"

// A node of a scene tree: its placement in its parent's frame (local, and localNormal for
// normals) and, during a frame, its placement in the camera frame (world, worldNormal).
class w3dObjectBase {
public:
    wListe<w3dObjectBase*> children;   // in order of attachment; the children are not owned
    matrice local{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    matrice localNormal{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    matrice world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    matrice worldNormal{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    // Where the script made this node: the messages of its Init name it, not the scene.
    wWherePlace where;

    virtual void Init() = 0;
    virtual void Run() = 0;
    virtual ~w3dObjectBase() {}

    void InitAll();   // this node, then each subtree in order
    void RunAll();    // this node, then each child with its world matrices composed

private:
    void InitHere();
    // A node that joins a tree after the tree's Init is initialised before its first Run
    // instead of running with nothing prepared.
    bool initialised = false;
};

// A node without geometry: a pivot for its children, or a camera.
class w3dObjectNull : public w3dObjectBase {
public:
    void Init() override {}
    void Run() override {}
};

// One scene tree and the frame driver that draws it through info3d.
class w3dBaseScene {
public:
    unsigned char tri = 0;          // 1: sort back to front; 0: draw in reverse order of addition
    w3dObjectBase* root = nullptr;  // not owned
    w3dObjectNull camera;           // never in the tree; world holds the inverse placement

    virtual ~w3dBaseScene() {}
    virtual void Init();
    // One frame into dest; the driver sets root's world matrices beforehand.
    virtual void Run(wSurface32& dest, float time, float zoom, int xc, int yc);
};
