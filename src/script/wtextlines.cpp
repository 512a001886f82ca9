#include "script/wtextlines.h"

wTextLines::wTextLines(const char* data, size_t len) {
    std::string cur;
    size_t i = 0;
    for (; i < len; i++) {
        if (data[i] == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (data[i] != '\r') {
            cur += data[i];
        }
    }
    if (len && data[len - 1] != '\n') lines.push_back(cur);
}

bool wTextLines::GetLine(std::string& line) {
    if (next >= lines.size()) return false;
    line = lines[next++];
    return true;
}
