#pragma once
#include <string>
#include <vector>

#include "script/wlinesource.h"

// A script text already in memory, split into lines like a file: a line feed ends a line,
// carriage returns are dropped, a last line without a line feed still counts.
class wTextLines : public wLineSource {
public:
    wTextLines(const char* data, size_t len);
    explicit wTextLines(const std::string& text) : wTextLines(text.data(), text.size()) {}
    bool GetLine(std::string& line) override;
    void Rewind() override { next = 0; }

private:
    std::vector<std::string> lines;
    size_t next = 0;
};
