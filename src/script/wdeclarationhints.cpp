/*
 * Composes the second half of a loader message: how to rewrite what the script wrote. Each hint
 * works on the raw text around the point where reading stopped. The hints rebuild the value or
 * name as it was meant, and quote it mended. Nearest and OrList turn a misspelt word into a "did
 * you mean" list, and KindHint catches a kind split in two.
 */
#include "script/wdeclarationhints.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "script/wdemoscript.h"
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
        // The comma must have a digit on each side to count as a decimal point: "1,5" becomes
        // "1.5" in a formula, "a,b" becomes "a b".
        const bool decimal = i > 0 && IsDigit(text[i - 1]) && i + 1 < text.size() && IsDigit(text[i + 1]);
        text[i] = !formula ? ';' : decimal ? '.' : ' ';
    }
    return text;
}
}  // namespace

std::string NameHint(const char* from, const char* pos, const char* ends) {
    // Nothing to say when the reader stopped at the end, a blank, a character a name may hold or
    // an expected terminator, since none of these cut a name short.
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
    // Net count of brackets left open in the value before the comma; above 0 means the comma cut a
    // bracket.
    for (char c : value) open += c == '(' ? 1 : c == ')' ? -1 : 0;
    const char* after = comma + 1;
    SkipSpace(after);
    if (value.find_first_not_of(" \t") == std::string::npos) return std::string();
    const bool bracket = open > 0;
    // Without an open bracket, only a digit right after the comma shows the value was cut, as in
    // "3,5".
    if (!bracket && !IsDigit(*after)) return std::string();
    // The whole value as the script meant it: up to the bracket that closes it, or through the
    // number after the comma; never past the "}" that ends the parameters.
    const char* end = after;
    if (bracket) {
        // Each ")" lowers open and the loop steps past it before testing, so the closing bracket
        // is included. For value "equ(1" and "5)" after the comma, meant is "equ(1,5)".
        for (end = comma; *end && *end != '}' && open > 0; end++) open -= *end == ')' ? 1 : *end == '(' ? -1 : 0;
    } else {
        while (IsDigit(*end) || *end == '.') end++;
    }
    const std::string meant = value + std::string(comma, end);
    const std::string cut = "the \",\" ends the value at " + Quoted(value) + ": ";
    // MotCle gives 0 on a match, so this branch is the formula: "equ(1,5)" is shown as "equ(1.5)".
    if (!MotCle(value.c_str(), "equ("))
        return cut + "a formula separates its tokens with blanks and writes a decimal point as \".\", as in " +
               Quoted(Mended(meant, true));
    // A bare number cut by a comma may be two parts or one decimal, so both readings are offered:
    // "3,5" as "3;5" and as "3.5".
    if (!bracket)
        return cut + "the parts of a value are separated by \";\" (" + EscapeText(Mended(meant, false)) +
               ") and a decimal point is \".\" (" + EscapeText(Mended(meant, true)) + ")";
    // An open bracket outside a formula, as "rgb(1" cut before "2;3)", is shown as "rgb(1;2;3)".
    return cut + "the parts of a value are separated by \";\", as in " + Quoted(Mended(meant, false));
}

std::string SizeHint(const char* size, const char* at) {
    const char* first = size;
    SkipSpace(first);
    // A sign only counts when it is the first non-blank character and the very place the ";" was
    // expected.
    if (at == first && (*at == '-' || *at == '+'))
        return "a size is written with digits only (no sign), as in taille(512;256)";
    // The numbers written, whatever separates them.
    std::vector<std::string> numbers;
    // Any non-digit is stepped over, so "512x256)" gives 512 and 256 and the hint shows
    // taille(512;256).
    for (const char* p = size; *p && *p != ')';) {
        if (!IsDigit(*p)) {
            p++;
            continue;
        }
        const char* start = p;
        while (IsDigit(*p)) p++;
        numbers.emplace_back(start, p);
    }
    if (numbers.size() == 1)
        return "a size is a width and a height separated by \";\": taille(" + numbers[0] + ";" + numbers[0] +
               ") for a square";
    if (numbers.size() == 2)
        return "the width and the height are separated by \";\", as in taille(" + numbers[0] + ";" + numbers[1] + ")";
    return "a size is a width and a height, in digits, separated by \";\", as in taille(512;256)";
}

namespace {
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Steps from a to b: letters changed, missing, added or two side by side swapped.
size_t Distance(const std::string& a, const std::string& b) {
    const size_t n = a.size(), m = b.size();
    // A full (n+1) by (m+1) table; row 0 and column 0 are the cost of building a prefix from
    // nothing.
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; i++) d[i][0] = i;
    for (size_t j = 0; j <= m; j++) d[0][j] = j;
    for (size_t i = 1; i <= n; i++)
        for (size_t j = 1; j <= m; j++) {
            const bool same = LowerChar(a[i - 1]) == LowerChar(b[j - 1]);
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same ? 0 : 1)});
            // A swap of two neighbours costs one step from two cells back, so "Lnie" is one step
            // from "Line" and not two.
            const bool swapped = i > 1 && j > 1 && LowerChar(a[i - 1]) == LowerChar(b[j - 2]) &&
                                 LowerChar(a[i - 2]) == LowerChar(b[j - 1]);
            if (swapped)
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}
}  // namespace

std::vector<std::string> Nearest(const std::string& word, const std::vector<std::string>& words) {
    // Two steps at most, and no more than half the word: "Lign" is near "Line", "ab" near "abs".
    const size_t most = std::min<size_t>(2, word.size() / 2);
    size_t best = most + 1;
    std::vector<std::string> found;
    for (const std::string& w : words) {
        const size_t d = Distance(word, w);
        if (d > best || d > most || d == 0) continue;
        // Only the closest words are kept: a closer one drops those found so far, and an equal one
        // is added beside them.
        if (d < best) found.clear();
        best = d;
        found.push_back(w);
    }
    return found;
}

std::string OrList(const std::vector<std::string>& words) {
    std::string s;
    for (size_t i = 0; i < words.size(); i++)
        s += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return s;
}

std::string KindHint(const std::string& type, const std::string& name) {
    const std::string joined = type + name;
    const char* kind = wDemoScript::KindOf(joined.c_str());
    // Only when the joined text is itself a kind, letter case aside, and not just a word that
    // begins one.
    if (name.empty() || !kind || !IEquals(kind, joined.c_str())) return std::string();
    return "a kind is one word: \"" + EscapeText(type + " " + name) + "\" is " + kind;
}
