#include "utils/werreur.h"

#include "platform/messagebox.h"
#include "utils/wwhere.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
FatalHandler fatalHandler = nullptr;
FatalRelease beforeMessage = nullptr;
bool releasing = false;
const char* const kDefaultCaption = "Error";

// Runs the registered release once: a fatal error inside it (which a test's handler may throw out
// of) gives its own message without running it again.
void Release() {
    if (!beforeMessage || releasing) return;
    struct Guard {
        Guard() { releasing = true; }
        ~Guard() { releasing = false; }
    } guard;
    beforeMessage();
}
}

void SetFatalHandler(FatalHandler handler) { fatalHandler = handler; }

void SetBeforeFatalMessage(FatalRelease release) { beforeMessage = release; }

void wErreur(const char* c1, const char* c2) {
    Release();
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
