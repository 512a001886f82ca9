#include "script/wreadevent.h"

#include <string>

#include "script/wreaders.h"
#include "utils/decimal.h"
#include "utils/werreur.h"

namespace {
const char* const kNoEvent = "Evenement non trouvé";
const char* const kNoEventCaption = "script error";

// The number up to stop, read as an integer; the position is left after stop. A missing stop
// is fatal when it is required (the ";" of a position), accepted at the end of the text else.
int ReadNumberUntil(const char*& line, char stop, bool required) {
    std::string text = ReadUntil(line, stop);
    if (*line == stop)
        line++;
    else if (required)
        wErreur(kNoEvent, kNoEventCaption);
    return DecimalAtoi(text.c_str());
}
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
        line += 7;
        SkipSpace(line);
        auto e = std::make_unique<wPosRowEvent>();
        int p = ReadNumberUntil(line, ';', true);
        SkipSpace(line);
        int r = ReadNumberUntil(line, ')', false);
        e->Init(p, r);
        return e;
    }
    if (!MotCle(line, "time(")) {
        line += 5;
        SkipSpace(line);
        auto e = std::make_unique<wTimeEvent>();
        e->Init(float(ReadNumberUntil(line, ')', false)));
        return e;
    }
    wErreur(kNoEvent, kNoEventCaption);
}
