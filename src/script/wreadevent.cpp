#include "script/wreadevent.h"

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
// the text when there is none (found is then false).
int ReadNumberUntil(const char*& line, char stop, bool& found) {
    std::string text = ReadUntil(line, stop);
    found = *line == stop;
    if (found) line++;
    return DecimalAtoi(text.c_str());
}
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
        bool found;
        int p = ReadNumberUntil(line, ';', found);
        if (!found) {
            wWhereNote note(PosrowHint(event));
            wErreur(kNoEvent, kNoEventCaption);
        }
        SkipSpace(line);
        int r = ReadNumberUntil(line, ')', found);   // a missing ")" at the end of the text will do
        e->Init(p, r);
        return e;
    }
    if (!MotCle(line, "time(")) {
        line += 5;
        SkipSpace(line);
        auto e = std::make_unique<wTimeEvent>();
        bool found;
        e->Init(float(ReadNumberUntil(line, ')', found)));
        return e;
    }
    wWhereNote note(EventHint(line));
    wErreur(kNoEvent, kNoEventCaption);
}
