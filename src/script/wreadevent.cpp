#include "script/wreadevent.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "script/wdeclarationhints.h"
#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {
const char* const kNoEvent = "Evenement non trouvé";
const char* const kNoEventCaption = "script error";

// The number up to stop, read as an integer; the position is left after stop, or at the end of
// the text when there is none (found is then false). whole: the text is an integer in digits,
// blanks around it aside, so that nothing of it is lost in the reading.
int ReadNumberUntil(const char*& line, char stop, bool& found, bool& whole) {
    std::string text = ReadUntil(line, stop);
    found = *line == stop;
    if (found) line++;
    const char* p = text.c_str();
    SkipSpace(p);
    if (*p == '-' || *p == '+') p++;
    whole = *p >= '0' && *p <= '9';
    while (*p >= '0' && *p <= '9') p++;
    SkipSpace(p);
    whole = whole && !*p;
    return DecimalAtoi(text.c_str());
}

// An event whose numbers are not whole numbers in digits (time(x), time(), time(1e1),
// posrow(0.9;5)) reads as what their first digits say: the script plays on so, and is told.
void NotWhole(const char* written, const char* end, const std::string& read) {
    ScriptWarning(EscapeText(std::string(written, end)) + " reads as " + read +
                  ": the numbers of an event are whole numbers, written in digits");
}

// A position has 64 rows: a row past the last is reached only as the next position begins.
const int kRows = 64;
}

std::string PosrowHint(const char* event) {
    if (MotCle(event, "posrow(")) return std::string();
    const char* p = event + 7;
    std::string inside = ReadUntil(p, ')');
    if (inside.find(';') != std::string::npos) return std::string();
    const std::string hint = "posrow's position and row are separated by \";\", as in posrow(";
    const size_t comma = inside.find(',');
    if (*p != ')' || comma == std::string::npos) return hint + "0;-1)";
    inside[comma] = ';';
    return hint + EscapeText(inside) + ")";
}

std::string EventHint(const char* text) {
    const std::string events = "an event is time(N), posrow(P;R) or zik(H)";
    const char* p = text;
    SkipSpace(p);
    if (p != text) {
        // The loader skips blanks before an object's events, not after "partie(".
        const char* q = p;
        return "a blank stands between \"partie(\" and its event: write the event right after the bracket, as in "
               "partie(" + EscapeText(ReadUntil(q, ')')) + "))";
    }
    const char* q = p;
    const std::string word = ReadWord(q);
    const std::vector<std::string> near = Nearest(word, {"time", "posrow", "zik"});
    if (word.empty() || near.size() != 1) return events;
    std::string mended = near[0] + ReadUntil(q, ')');
    if (*q == ')') mended += ')';
    return "\"" + EscapeText(word) + "\" is no event (" + events + "): did you mean " + EscapeText(mended) + "?";
}

char ReadCarHexa(char c) {
    if (c >= '0' && c <= '9') return char(c - '0');
    if (c >= 'a' && c <= 'f') return char(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return char(c - 'A' + 10);
    wErreur("caractere non hexa trouvé pour un effet de zik", "Erreur script");
}

std::unique_ptr<wDemoEvent> ReadEvent(const char*& line) {
    if (!MotCle(line, "zik(")) {
        auto e = std::make_unique<wZikEvent>();
        line += 4;
        SkipSpace(line);
        int first = ReadCarHexa(*line);
        line++;
        if (*line == ')') {
            line++;
            e->Init((unsigned char)first);
            return e;
        }
        int second = ReadCarHexa(*line);
        line++;
        e->Init((unsigned char)(first * 16 + second));
        SkipSpace(line);
        if (*line != ')') wErreur("attendu: ')' apres nombre hexa", "script");
        line++;
        return e;
    }
    if (!MotCle(line, "posrow(")) {
        const char* event = line;
        line += 7;
        SkipSpace(line);
        auto e = std::make_unique<wPosRowEvent>();
        // A ";" found past the ")" is not this event's (posrow(0,-1) on a line that holds one
        // later): the loader stops at this line and says so; its numbers are no matter then.
        const char* semicolon = std::strchr(line, ';');
        const char* close = std::strchr(line, ')');
        const bool own = semicolon && (!close || semicolon < close);
        bool found, wholePos, wholeRow;
        int p = ReadNumberUntil(line, ';', found, wholePos);
        if (!found) {
            wWhereNote note(PosrowHint(event));
            wErreur(kNoEvent, kNoEventCaption);
        }
        SkipSpace(line);
        int r = ReadNumberUntil(line, ')', found, wholeRow);   // a missing ")" at the end of the text will do
        e->Init(p, r);
        const std::string read = "posrow(" + std::to_string(p) + ";" + std::to_string(r) + ")";
        if (own && (!wholePos || !wholeRow)) NotWhole(event, line, read);
        if (own && r >= kRows && p < INT_MAX)
            ScriptWarning(read + " names row " + std::to_string(r) + ", past the last row of a position (rows 0 to " +
                          std::to_string(kRows - 1) + "): it fires as position " + std::to_string(p + 1) +
                          " begins, as posrow(" + std::to_string(p + 1) + ";-1) does");
        return e;
    }
    if (!MotCle(line, "time(")) {
        const char* event = line;
        line += 5;
        SkipSpace(line);
        auto e = std::make_unique<wTimeEvent>();
        bool found, whole;
        const int seconds = ReadNumberUntil(line, ')', found, whole);
        e->Init(float(seconds));
        if (!whole) NotWhole(event, line, "time(" + std::to_string(seconds) + ")");
        return e;
    }
    wWhereNote note(EventHint(line));
    wErreur(kNoEvent, kNoEventCaption);
}
