#pragma once
#include <cstddef>
#include <string>

#include "script/wfilelines.h"
#include "script/wlinesource.h"
#include "utils/wfile.h"

// A script text already in memory, handed out exactly as the loader reads a file: through a file
// buffer's lines (a line feed ends a line, carriage returns are dropped, a line keeps at most
// wFileBuf::kMaxLine characters, a last line without a line feed still counts).
class wTextLines : public wLineSource {
public:
    wTextLines(const char* data, size_t len);
    explicit wTextLines(const std::string& text) : wTextLines(text.data(), text.size()) {}
    bool GetLine(std::string& line) override { return lines.GetLine(line); }
    void Rewind() override { lines.Rewind(); }
    bool LastLineCut() const override { return lines.LastLineCut(); }
    bool LastLineJoined() const override { return lines.LastLineJoined(); }
    long LastLineNul() const override { return lines.LastLineNul(); }

private:
    wFileBuf buf;
    wFileLines lines{buf};
};
