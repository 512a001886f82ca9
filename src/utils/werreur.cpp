#include "utils/werreur.h"

#include "demo/wdd.h"
#include "platform/messagebox.h"
#include "zik/zik.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalHandler fatalHandler = nullptr;
const char* const kDefaultCaption = "Error";
}

void SetFatalHandler(FatalHandler handler) { fatalHandler = handler; }

void wErreur(const char* c1, const char* c2) {
    dd.Close();
    zik.Stop();
    std::fprintf(stderr, "%s: %s\n", c2 ? c2 : kDefaultCaption, c1 ? c1 : "");
    std::fflush(stderr);
    if (fatalHandler) {
        fatalHandler(c1, c2);
        std::abort();   // a handler that returns breaks the contract
    }
    platform::ErrorBox(c1, c2);
    std::exit(-1);
}

void wErreur(const char* c1) { wErreur(c1, "BaD TriiP!!"); }

void erreur(const char* c1) { wErreur(c1, nullptr); }
