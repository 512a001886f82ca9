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
        const int from = buf.pos;
        char* l = buf.GetLine();
        if (!l) return false;
        line = l;
        delete[] l;
        // The bytes the line stood for, carriage returns and its line feed left out.
        long kept = 0;
        joined = false;
        nul = -1;
        for (int i = from; i < buf.pos; i++) {
            if (buf.data[i] != '\r' && buf.data[i] != '\n') {
                if (buf.data[i] == '\0' && nul < 0 && kept < wFileBuf::kMaxLine) nul = kept;
                kept++;
            } else if (buf.data[i] == '\r' && i + 1 < buf.pos && buf.data[i + 1] != '\r' && buf.data[i + 1] != '\n')
                joined = true;
        }
        cut = kept > wFileBuf::kMaxLine;
        return true;
    }
    void Rewind() override {
        buf.pos = 0;
        cut = joined = false;
        nul = -1;
    }
    bool LastLineCut() const override { return cut; }
    bool LastLineJoined() const override { return joined; }
    long LastLineNul() const override { return nul; }

private:
    wFileBuf& buf;
    bool cut = false;
    bool joined = false;
    long nul = -1;
};
