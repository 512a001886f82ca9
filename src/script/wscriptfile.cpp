// The script file: read whole (packed data file first), then parsed line by line.
#include "script/wdemoscript.h"
#include "script/wfilelines.h"
#include "utils/werreur.h"
#include "utils/wfile.h"

void wDemoScript::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    // A file that exists but holds nothing has no timeline to play.
    if (!buf.GetData() || buf.GetLen() == 0) wErreur(file, "Fichier script inaccessible");
    fileName = ToFullPath(file);
    wFileLines lines(buf);
    Load(lines);
}
