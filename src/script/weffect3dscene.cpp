/*
 * Draws a 3D object tree through a camera every frame. Init builds the scene and hangs the
 * object's node under it as the root. Run then places the camera by the movement, gives the root
 * its world matrices, and projects the scene into the destination at a centre and zoom.
 */
#include "script/weffect3dscene.h"

#include "3d2/w3dbasescene.h"
#include "script/w3dmvtobject.h"
#include "script/w3dobjbaseobject.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "utils/wwhere.h"

wDemoEffect3dScene::wDemoEffect3dScene() = default;
wDemoEffect3dScene::~wDemoEffect3dScene() = default;

void wDemoEffect3dScene::Init(wListParam& list) {
    wDemoObject::Init(list);
    Mvt = list.Get3dMvt("Mvt");
    Zoom = list.GetNumber("Zoom");
    if (Zoom->Constant() && Zoom->value == 0)
        ScriptWarning("Zoom=0: the scene is projected onto its centre, so nothing is drawn");
    x = list.GetfNumber("x");
    y = list.GetfNumber("y");
    tri = list.GetfNumber("tri");
    scene = std::make_unique<w3dBaseScene>();
    obj = list.Get3dObj("obj");
    scene->root = obj->node.get();
    if (tri) scene->tri = 1;
    scene->Init();
    initialised = true;
}

void wDemoEffect3dScene::Run() {
    w3dObjectNull& cam = scene->camera;
    Mvt->Calcule(cam.local, cam.localNormal);
    // The movement says where the camera stands. Its inverse carries the root's local matrices
    // into camera space.
    cam.world = cam.local.inverse();
    cam.worldNormal = cam.localNormal.inverse();
    w3dObjectBase* root = scene->root;
    root->world.Concat(cam.world, root->local);
    root->worldNormal.Concat(cam.worldNormal, root->localNormal);

    wSurface32& d = dest->surface;
    // Without x or y the centre is the middle of the destination: a 640x480 frame gives 320,240.
    const int xc = FtoI(x ? x->value : float(d.width / 2));
    const int yc = FtoI(y ? y->value : float(d.height / 2));
    scene->Run(d, time->value, Zoom->value, xc, yc);
}
