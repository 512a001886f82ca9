#include "utils/werreur.h"

#include "demo/wdd.h"
#include "platform/messagebox.h"
#include "utils/wwhere.h"
#include "zik/zik.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
FatalHandler fatalHandler = nullptr;
const char* const kDefaultCaption = "Error";
}

void SetFatalHandler(FatalHandler handler) { fatalHandler = handler; }

void wErreur(const char* c1, const char* c2) {
    dd.Close();
    zik.Stop();
    // The message as it stands, then where in the script it arose, when it did.
    const std::string where = WhereText(), line = WhereLine();
    std::string text = EscapeText(c1);
    std::fprintf(stderr, "%s: %s\n", c2 ? c2 : kDefaultCaption, text.c_str());
    if (!where.empty()) {
        std::fprintf(stderr, "  at %s\n", where.c_str());
        text += "\n\nat " + where;
    }
    if (!line.empty()) {
        std::fprintf(stderr, "  line: %s\n", line.c_str());
        text += "\nline: " + line;
    }
    std::fflush(stderr);
    if (fatalHandler) {
        fatalHandler(c1, c2);
        std::abort();   // a handler that returns breaks the contract
    }
    platform::ErrorBox(text.c_str(), c2);
    std::exit(-1);
}

void wErreur(const char* c1) { wErreur(c1, "BaD TriiP!!"); }

void erreur(const char* c1) { wErreur(c1, nullptr); }
