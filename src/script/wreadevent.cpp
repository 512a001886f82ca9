#include "script/wreadevent.h"

#include <string>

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
    wErreur(kNoEvent, kNoEventCaption);
}
