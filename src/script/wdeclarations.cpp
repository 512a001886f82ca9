#include "script/wdeclarations.h"

#include <algorithm>
#include <cstring>

#include "script/wreaders.h"
#include "utils/wwhere.h"

void wDeclarations::Clear() {
    partLines.clear();
    byName.clear();
    builtAt.clear();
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
    // The lines come in file order: each question is a search, however often a name is declared.
    const std::vector<Declaration>& lines = found->second;
    auto from = [&lines](long line) {
        return std::lower_bound(lines.begin(), lines.end(), line,
                                [](const Declaration& d, long l) { return d.line < l; });
    };
    const size_t part = PartOf(at);
    const std::string named = "\"" + EscapeText(name) + "\"";
    // Declared later in this part: the mistake is the order.
    const auto later = from(at + 1);
    if (later != lines.end() && PartOf(later->line) == part)
        return named + " is declared later, at line " + std::to_string(later->line) +
               ": declare it before the objects that name it";
    // Declared on this very line: the object names itself.
    const auto self = from(at);
    if (self != lines.end() && self->line == at)
        return named + " is the object being declared: an object cannot name itself";
    // In another part: one before this part's first line, or one from the next part's on.
    auto other = lines.end();
    if (PartOf(lines.front().line) != part) other = lines.begin();
    else if (part < partLines.size()) other = from(partLines[part]);
    if (other != lines.end())
        return named + " is declared in another part, at line " + std::to_string(other->line) +
               ": an object names only what its own part declares before it";
    // Declared before it in this part, yet not found: an effect.
    const Declaration& d = lines.front();
    return named + " is declared at line " + std::to_string(d.line) + " as an effect" +
           (d.type.empty() ? std::string() : " (" + EscapeText(d.type) + ")") + ", which is no value an object can name";
}

std::string wDeclarations::FirstDeclared(const std::string& name, const void* first) const {
    const std::string named = "\"" + EscapeText(name) + "\"";
    const std::string never = ": values name that one, never this one";
    if (const auto found = builtAt.find(first); found != builtAt.end())
        return named + " is declared twice in this part, first at line " + std::to_string(found->second) + never;
    if (IEquals(name.c_str(), "t") || IEquals(name.c_str(), "default"))
        return named + " is the name of a built-in (t, the time of every object; default, the frame)" + never;
    return named + " is the name of a value made earlier in this part for a parameter (an object's name followed by "
           "the parameter's)" + never;
}
