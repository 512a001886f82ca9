// The script file: read whole (packed data file first), then parsed.
#include "script/wdemoscript.h"
#include "utils/werreur.h"

void wDemoScript::Load(const char* file) {
    // Files arrive with the file buffers.
    wErreur(file, "Fichier absent");
}
