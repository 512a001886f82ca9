/*
 * Parses spline key lines into a doubly linked list of heap-allocated keys and evaluates the path
 * at a given time. LoadSplineBezier passes each text line to ReadSplineLine. ReadSplineLine splits
 * a key line into seven fields and hands a key built on the stack to Add, which copies it to the
 * tail, so keys keep file order. CalculSplineBezier walks the list for the pair of keys whose
 * times bracket the requested time. Clear frees the list; loading calls it first and the
 * destructor calls it last.
 */
#include "math/bezier/splinebezier.h"

#include <cstring>

#include "utils/decimal.h"

namespace {

const int kFieldChars = 39;
const int kKeyFields = 7;

// An empty string counts as blank, so an empty line reads as nothing to add.
bool IsBlank(const char* s) {
    for (; *s; s++)
        if (*s != ' ' && *s != '\t') return false;
    return true;
}

// Splits a key line into its seven colon-ended fields, each cut to kFieldChars characters.
// False when the line ends before the seventh colon.
bool SplitKeyFields(const char* line, char fields[kKeyFields][kFieldChars + 1]) {
    for (int f = 0; f < kKeyFields; f++) {
        int n = 0;
        // Characters beyond kFieldChars are still consumed up to the colon, but they are dropped.
        for (; *line && *line != ':'; line++)
            if (n < kFieldChars) fields[f][n++] = *line;
        if (*line != ':') return false;
        fields[f][n] = '\0';
        line++;
    }
    return true;
}

}  // namespace

WBezierPoint::WBezierPoint()
    : px(0), py(0), lx(0), ly(0), rx(0), ry(0), time(10.02f), next(nullptr), prev(nullptr) {}

void wSplineBezier::Clear() {
    while (first) {
        WBezierPoint* next = first->next;
        delete first;
        first = next;
    }
    last = nullptr;
    memory.Give();
}

wSplineBezier::LineRead wSplineBezier::ReadSplineLine(const char* line) {
    // Checked first, so any line beginning with these four characters ends the spline, whatever
    // follows.
    if (std::strncmp(line, "Zelk", 4) == 0) return kEnd;
    if (std::strncmp(line, "SC", 2) == 0 || line[0] == ';' || IsBlank(line)) return kRead;

    char fields[kKeyFields][kFieldChars + 1];
    // "1.5:10:20:" has three fields, so it is skipped; text after the seventh colon is ignored.
    if (!SplitKeyFields(line, fields)) return kSkipped;
    WBezierPoint key;
    key.time = static_cast<float>(DecimalAtof(fields[0]));
    key.px = static_cast<float>(DecimalAtoi(fields[1]));
    key.py = static_cast<float>(DecimalAtoi(fields[2]));
    key.lx = static_cast<float>(DecimalAtoi(fields[3]));
    key.ly = static_cast<float>(DecimalAtoi(fields[4]));
    key.rx = static_cast<float>(DecimalAtoi(fields[5]));
    key.ry = static_cast<float>(DecimalAtoi(fields[6]));
    Add(&key);
    return kRead;
}

void wSplineBezier::Add(const WBezierPoint* wp) {
    memory.Take(sizeof(WBezierPoint), "wSplineBezier");
    WBezierPoint* key = new WBezierPoint;
    key->px = wp->px;
    key->py = wp->py;
    key->lx = wp->lx;
    key->ly = wp->ly;
    key->rx = wp->rx;
    key->ry = wp->ry;
    key->time = wp->time;
    // A handle on its own point would flatten the curve into the key; move it off.
    if (key->lx == key->px && key->ly == key->py) key->lx += 5.0f, key->ly += 5.0f;
    if (key->rx == key->px && key->ry == key->py) key->rx += 5.0f, key->ry += 5.0f;
    // Keys are appended without sorting; CalculSplineBezier relies on the file giving them in
    // increasing time.
    key->prev = last;
    if (last) last->next = key;
    else first = key;
    last = key;
}

WPointControl wSplineBezier::CalculSplineBezier(float time) const {
    if (!first) return WPointControl{0.0f, 0.0f};
    // Tested before the first key's time, so a single key gives its own point for every time.
    if (time >= last->time) return WPointControl{last->px, last->py};
    if (time < first->time) return WPointControl{first->px, first->py};

    const WBezierPoint* k = first;
    for (; k->next; k = k->next) {
        const WBezierPoint* n = k->next;
        // Picks the segment with k.time <= time < n.time, which also makes den positive below.
        if (!(k->time <= time && time < n->time)) continue;
        const float num = time - k->time;
        const float den = n->time - k->time;
        const double s = static_cast<float>(num / den);
        const double is = 1.0 - s;   // not rounded: only s and the weights are
        // Cubic Bernstein weights over k's point, k's outgoing handle, n's incoming handle and n's
        // point; at s = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        const double w0 = static_cast<float>(is * is * is);
        const double w1 = static_cast<float>(3.0 * s * is * is);
        const double w2 = static_cast<float>(3.0 * s * s * is);
        const double w3 = static_cast<float>(s * s * s);
        return WPointControl{
            static_cast<float>(w0 * k->px + w1 * k->lx + w2 * n->rx + w3 * n->px),
            static_cast<float>(w0 * k->py + w1 * k->ly + w2 * n->ry + w3 * n->py)};
    }
    // Reached only when no pair brackets time, as with keys out of time order; k is then the last
    // key.
    return WPointControl{k->px, k->py};
}
