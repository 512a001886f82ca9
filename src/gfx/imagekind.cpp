#include "gfx/imagekind.h"

#include <cstring>

ImageKind ImageKindOf(const char* name) {
    size_t l = name ? std::strlen(name) : 0;
    if (l < 3) return ImageKind::None;
    const char* e = name + l - 3;
    if (e[0] == 't' || e[1] == 'g' || e[2] == 'a') return ImageKind::Tga;
    if (e[0] == 'j' || e[1] == 'p' || e[2] == 'g') return ImageKind::Jpeg;
    return ImageKind::None;
}
