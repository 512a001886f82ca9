#include "script/wtextlines.h"

#include <climits>
#include <cstring>

#include "utils/werreur.h"

wTextLines::wTextLines(const char* data, size_t len) {
    // A file buffer holds at most INT_MAX bytes, as a file read from disk does.
    if (len > size_t(INT_MAX)) wErreur("wTextLines", "Fichier trop grand");
    buf.Init(int(len));
    if (len) std::memcpy(buf.data, data, len);
}
