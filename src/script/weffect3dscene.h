#pragma once
#include <memory>

#include "script/wdemoobject.h"

class w3dBaseScene;
class w3dmvtObject;
class w3dObjBaseObject;
class wNumberObject;

// Draws a scene tree every frame into dest: the camera placed by a movement, looking along its
// own +z axis, with a projection factor and an optional projection centre.
class wDemoEffect3dScene : public wDemoEffect {
public:
    wDemoEffect3dScene();
    ~wDemoEffect3dScene() override;
    using wDemoObject::Init;
    void Init(wListParam& list) override;
    void Run() override;

    std::unique_ptr<w3dBaseScene> scene;
    w3dObjBaseObject* obj = nullptr;
    w3dmvtObject* Mvt = nullptr;
    wNumberObject* Zoom = nullptr;
    wNumberObject* x = nullptr;
    wNumberObject* y = nullptr;
    wNumberObject* tri = nullptr;   // only its presence counts: sort back to front
};
