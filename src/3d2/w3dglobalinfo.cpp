/*
 * Builds the render context's sort list and empty clip mesh, and frees the mesh.
 */
#include "3d2/w3dgeneral.h"

w3dGlobalInfo::w3dGlobalInfo() {
    sortList.Init(kSortCapacity);
    clipMesh = new w3dMeshPoly;
    clipMesh->Init(kClipPolys, 0, kClipPoints, 0);
}

w3dGlobalInfo::~w3dGlobalInfo() {
    delete clipMesh;
    clipMesh = nullptr;
}
