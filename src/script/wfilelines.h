#pragma once
#include <string>

#include "script/wlinesource.h"
#include "utils/wfile.h"

// A file buffer handed out as the loader's lines: wFileBuf::GetLine's, so a line keeps at most
// wFileBuf::kMaxLine characters.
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
