#include "utils/newarray.h"

#include "utils/werreur.h"

#include <string>

// Ends through wErreur with "<who> : plus de memoire", with the detail in parentheses in the
// second form.
void OutOfMemory(const char* who) { wErreur((std::string(who) + " : plus de memoire").c_str()); }

void OutOfMemory(const char* who, const std::string& detail) {
    wErreur((std::string(who) + " : plus de memoire (" + detail + ")").c_str());
}
