#include <optional>

#include "gfx/imagekind.h"
#include "gfx/wsurface16.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

wSurface32::wSurface32(const char* nom) { LoadImg(nom); }

void wSurface32::LoadImg(const char* nom, const char* shown) {
    // A name that goes to a reader its extension does not say (a PNG named .png reaches the
    // JPEG reader), or to none, is said with how to mend it, should the file not be read.
    std::optional<wWhereNote> note;
    if (std::string hint = ImageNameHint(nom, shown ? shown : nom); !hint.empty()) note.emplace(std::move(hint));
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
