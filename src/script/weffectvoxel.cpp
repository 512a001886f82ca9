/*
 * Binds the voxel landscape to its script parameters. Init resolves the three maps, the numbers
 * and the fog colour, checks each map's size and builds the wVoxel once, so the sky height and the
 * fog are fixed from then on. Run, every frame, warns once about a destination smaller than the
 * landscape's screen and hands the current camera height, position, angle and field of view to the
 * wVoxel.
 */
#include "script/weffectvoxel.h"

#include <string>

#include "script/wcolorobj.h"
#include "script/wlistparam.h"
#include "script/wnumberobject.h"
#include "script/wsurfaceobject.h"
#include "utils/ftoi.h"
#include "voxel/wvoxel.h"

wDemoEffectVoxel::wDemoEffectVoxel() = default;
wDemoEffectVoxel::~wDemoEffectVoxel() = default;

void wDemoEffectVoxel::Init(wListParam& list) {
    wDemoObject::Init(list);
    mapcoul = list.GetSurface32("mapcoul");
    maphaut = list.GetSurface32("maphaut");
    mapsky = list.GetSurface32("mapsky");
    hauteur = list.GetNumber("hauteur");
    hauteursky = list.GetNumber("hauteursky");
    posx = list.GetNumber("posx");
    posy = list.GetNumber("posy");
    angle = list.GetNumber("angle");
    fov = list.GetNumber("fov");
    fog = list.GetColor("fog");
    voxel = std::make_unique<wVoxel>();
    // These two are run here so that their values exist for voxel->Init below, which reads them
    // once; later changes to either are not seen.
    fog->Run();
    hauteursky->Run();
    // A map of the wrong size is named by its value text (the file), which the user can find.
    wVoxelCheckMap(mapcoul->surface, list.FindParam("mapcoul"));
    wVoxelCheckMap(mapsky->surface, list.FindParam("mapsky"));
    wVoxelCheckMap(maphaut->surface, list.FindParam("maphaut"));
    voxel->Init(mapcoul->surface, mapsky->surface, maphaut->surface, FtoI(hauteursky->value), fog->colour);
    tooSmall.Keep();
    initialised = true;
}

void wDemoEffectVoxel::Run() {
    const wSurface32& d = dest->surface;
    if (d.width < wVoxel::kScreenWidth || d.height < wVoxel::kScreenHeight)
        tooSmall.Warn("the destination is " + std::to_string(d.width) + "x" + std::to_string(d.height) +
                      ": a voxel landscape draws into a frame of 512x256 or larger, and draws nothing into a "
                      "smaller one");
    // Height and position are turned into integers by FtoI every frame, while angle and fov pass
    // as they are.
    voxel->Run(&dest->surface, FtoI(hauteur->value), FtoI(posx->value), FtoI(posy->value), angle->value,
               fov->value);
}
