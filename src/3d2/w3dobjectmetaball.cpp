#include "3d2/w3dobject.h"

void w3dObjectMetaball::Init() {
    metaball.Init(mode);
    // Room for a frame's surface, none of it there yet: the counts are set by every Run, and
    // another object sharing the list must not find triangles that have no vertices.
    rendu->mesh.Init(10000, 0, 30000, 0);
}

void w3dObjectMetaball::Run() {
    int nbpoly = 0, nbpt = 0;
    metaball.Run(rendu, nbpoly, nbpt);
    rendu->mesh.nbpoly = nbpoly;
    rendu->mesh.nbpt = nbpt;
    // The mesh is new every frame, so the list's one-time preparation is too.
    rendu->Init();
    rendu->Run();
}
