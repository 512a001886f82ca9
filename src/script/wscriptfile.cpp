// The script file: read whole (packed data file first), then parsed line by line.
#include "script/wdemoscript.h"
#include "script/wfilelines.h"
#include "utils/werreur.h"
#include "utils/wfile.h"

void wDemoScript::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    if (!buf.GetData()) wErreur(file, "Fichier script inaccessible");
    wFileLines lines(buf);
    Load(lines);
}
