#include "script/wdeclarations.h"

#include <algorithm>
#include <cstring>

#include "script/wreaders.h"
#include "utils/wwhere.h"

void wDeclarations::Clear() {
    partLines.clear();
    byName.clear();
}

void wDeclarations::AddLine(long number, const char* p) {
    // What follows a part's event on its line is not read as an object.
    if (!MotCle(p, "partie(")) partLines.push_back(number);
    if (*p != '[') return;
    // The events hold no "]": the words after the first one are the type and the name.
    p = std::strchr(p, ']');
    if (!p) return;
    p++;
    SkipSpace(p);
    std::string type = ReadWord(p);
    SkipSpace(p);
    const std::string name = ReadWord(p);
    if (!name.empty()) byName[LowerCase(name.c_str())].push_back(Declaration{number, std::move(type)});
}

size_t wDeclarations::PartOf(long line) const {
    return size_t(std::upper_bound(partLines.begin(), partLines.end(), line) - partLines.begin());
}

std::string wDeclarations::WhereDeclared(const std::string& name, long at) const {
    const auto found = byName.find(LowerCase(name.c_str()));
    if (found == byName.end()) return std::string();
    const std::vector<Declaration>& lines = found->second;
    const size_t part = PartOf(at);
    const std::string named = "\"" + EscapeText(name) + "\"";
    // Declared later in this part: the mistake is the order.
    for (const Declaration& d : lines)
        if (d.line > at && PartOf(d.line) == part)
            return named + " is declared later, at line " + std::to_string(d.line) +
                   ": declare it before the objects that name it";
    for (const Declaration& d : lines)
        if (PartOf(d.line) != part)
            return named + " is declared in another part, at line " + std::to_string(d.line) +
                   ": an object names only what its own part declares before it";
    // Declared on this line or before it, yet not found: the object itself, or an effect.
    for (const Declaration& d : lines)
        if (d.line == at) return named + " is the object being declared: an object cannot name itself";
    const Declaration& d = lines.front();
    return named + " is declared at line " + std::to_string(d.line) + " as " +
           (d.type.empty() ? std::string("an object of no type") : "a " + EscapeText(d.type)) +
           ", which is no value an object can name";
}
