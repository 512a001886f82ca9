#include "gfx/imagekind.h"
#include "gfx/wsurface16.h"
#include "utils/werreur.h"

wSurface32::wSurface32(const char* nom) { LoadImg(nom); }

void wSurface32::LoadImg(const char* nom, const char* shown) {
    switch (ImageKindOf(nom)) {
    case ImageKind::Tga:
        loadtga(nom);
        break;
    case ImageKind::Jpeg:
        LoadJpg(nom);
        break;
    case ImageKind::None:
        wErreur(shown ? shown : nom ? nom : "", "File format not supported");
    }
}
