#include "script/wdeclarationhints.h"

#include <cstring>

#include "script/wreaders.h"
#include "utils/wwhere.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(const std::string& text) { return "\"" + EscapeText(text) + "\""; }

// text with each comma replaced: inside a formula, one between two digits was meant as a decimal
// point and any other as a blank between tokens; elsewhere every comma stands for a ";".
std::string Mended(std::string text, bool formula) {
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != ',') continue;
        const bool decimal = i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() && IsDigit(text[i + 1]);
        text[i] = !formula ? ';' : decimal ? '.' : ' ';
    }
    return text;
}
}  // namespace

std::string NameHint(const char* from, const char* pos, const char* ends) {
    if (!*pos || IsBlank(*pos) || IsWordChar(*pos) || std::strchr(ends, *pos)) return std::string();
    const char* start = pos;
    while (start > from && IsWordChar(start[-1])) start--;
    const char* end = pos;
    while (*end && !IsBlank(*end) && !std::strchr(ends, *end)) end++;
    return "a name holds only the letters a-z and A-Z, digits, \"_\" and \".\", so " +
           Quoted(std::string(start, end)) + " stops at " + Quoted(std::string(1, *pos));
}

std::string CommaHint(const std::string& value, const char* comma) {
    int open = 0;
    for (char c : value) open += c == '(' ? 1 : c == ')' ? -1 : 0;
    const char* after = comma + 1;
    SkipSpace(after);
    if (value.find_first_not_of(" \t") == std::string::npos) return std::string();
    const bool bracket = open > 0;
    if (!bracket && !IsDigit(*after)) return std::string();
    // The whole value as the script meant it: up to the bracket that closes it, or through the
    // number after the comma; never past the "}" that ends the parameters.
    const char* end = after;
    if (bracket) {
        for (end = comma; *end && *end != '}' && open > 0; end++) open -= *end == ')' ? 1 : *end == '(' ? -1 : 0;
    } else {
        while (IsDigit(*end) || *end == '.') end++;
    }
    const std::string meant = value + std::string(comma, end);
    const std::string cut = "the \",\" ends the value at " + Quoted(value) + ": ";
    if (!MotCle(value.c_str(), "equ("))
        return cut + "a formula separates its tokens with blanks and writes a decimal point as \".\", as in " +
               Quoted(Mended(meant, true));
    if (!bracket)
        return cut + "the parts of a value are separated by \";\" (" + EscapeText(Mended(meant, false)) +
               ") and a decimal point is \".\" (" + EscapeText(Mended(meant, true)) + ")";
    return cut + "the parts of a value are separated by \";\", as in " + Quoted(Mended(meant, false));
}
