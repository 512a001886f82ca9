#include "3d2/w3dbasescene.h"

#include "3d2/w3dgeneral.h"
#include "utils/werreur.h"

void w3dObjectBase::InitHere() {
    wWhereAt at(where);
    Init();
    initialised = true;
}

void w3dObjectBase::InitAll() {
    InitHere();
    for (wCellule<w3dObjectBase*>* c = children.head; c; c = c->Suivant) c->data->InitAll();
}

void w3dObjectBase::RunAll() {
    info3d.curMatrix = &world;
    info3d.curNormalMatrix = &worldNormal;
    if (!initialised) InitHere();
    Run();
    for (wCellule<w3dObjectBase*>* c = children.head; c; c = c->Suivant) {
        w3dObjectBase* child = c->data;
        child->world.Concat(world, child->local);
        child->worldNormal.Concat(worldNormal, child->localNormal);
        child->RunAll();
    }
}

void w3dBaseScene::Init() {
    if (root) root->InitAll();
}

void w3dBaseScene::Run(wSurface32& dest, float time, float zoom, int xc, int yc) {
    info3d.dest = &dest;
    info3d.time = time;
    info3d.pitch = dest.pitch;
    info3d.width = dest.width;
    info3d.height = dest.height;
    info3d.xc = xc;
    info3d.yc = yc;
    info3d.bits = dest.bits;
    info3d.zoom = zoom;
    info3d.clipMesh->nbpoly = 0;
    info3d.clipMesh->nbpt = 0;
    info3d.zNear = 2.0f;
    w3dItemSortList& list = info3d.sortList;
    if (!list.Lock()) wErreur("impossible de locker la liste");
    // Released on the way out, also when a fatal error that a test or a fuzzer catches unwinds
    // through the run: the next scene finds the list free.
    struct Release {
        w3dItemSortList& list;
        ~Release() { list.Unlock(); }
    } release{list};
    // Without a root there is nothing to collect; the list is still drawn (empty).
    if (root) root->RunAll();
    if (tri) list.Sort();
    list.Draw();
}
