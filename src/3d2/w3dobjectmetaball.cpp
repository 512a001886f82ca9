#include "3d2/w3dobject.h"

void w3dObjectMetaball::Init() {
    metaball.Init(mode);
    rendu->mesh.Init(10000, 30000);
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
