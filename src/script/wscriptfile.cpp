// The script file: read whole (packed data file first), then parsed line by line.
#include "script/wdemoscript.h"
#include "script/wlinesource.h"
#include "utils/werreur.h"
#include "utils/wfile.h"

namespace {
// A file buffer handed out as lines.
class wFileLines : public wLineSource {
public:
    explicit wFileLines(wFileBuf& b) : buf(b) {}
    bool GetLine(std::string& line) override {
        char* l = buf.GetLine();
        if (!l) return false;
        line = l;
        delete[] l;
        return true;
    }
    void Rewind() override { buf.pos = 0; }

private:
    wFileBuf& buf;
};
}

void wDemoScript::Load(const char* file) {
    wFileBuf buf;
    buf.Load(file);
    if (!buf.GetData()) wErreur(file, "Fichier script inaccessible");
    wFileLines lines(buf);
    Load(lines);
}
