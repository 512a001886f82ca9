/*
 * Compiles a postfix formula into byte codes plus a table of constants, then evaluates them on a
 * fixed float stack. Init tokenizes the text and tracks how deep the stack will be after each
 * token. It refuses any token that would take more values than the stack holds or would exceed
 * kStackSize or kMaxOps, so Calcule can run without bounds checks. On an error Init prints a
 * warning with a hint built from the surrounding text and stops, keeping the tokens accepted so
 * far. Calcule reads the constants back in the order Init stored them and warns through NotFinite
 * when the result is not finite.
 */
#include "math/equ.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "utils/decimal.h"
#include "utils/ftoi.h"
#include "utils/werreur.h"
#include "utils/wwhere.h"

namespace {

struct NamedOp {
    const char* name;
    unsigned char op;
};
const NamedOp kNames[] = {
    {"sin", wEquation::kSin}, {"cos", wEquation::kCos}, {"exp", wEquation::kExp},
    {"ln", wEquation::kLn},   {"x", wEquation::kVar},   {"t", wEquation::kVar},
    {"time", wEquation::kVar}, {"neg", wEquation::kNeg}, {"abs", wEquation::kAbs},
    {"rnd", wEquation::kRnd},
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Lower-case letters and the bytes 95 to 127; digits may follow these but cannot start a name (see
// Init).
bool IsNameChar(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 95 && c <= 127); }

// Values an operation takes from the stack and leaves on it.
void StackUse(unsigned char op, int& takes, int& leaves) {
    // kNop never arrives here, because an unknown name stops Init before the stack check.
    switch (op) {
        case wEquation::kConst: case wEquation::kVar: case wEquation::kRnd:
            takes = 0, leaves = 1;
            return;
        case wEquation::kAdd: case wEquation::kSub: case wEquation::kDiv: case wEquation::kMul:
            takes = 2, leaves = 1;
            return;
        default:
            takes = 1, leaves = 1;
            return;
    }
}

// What a formula that lacks an operand most often is: one written the usual way, operators
// between or before their operands. text is the formula, at the token's position.
std::string PostfixHint(const char* eq, int at, const std::string& token) {
    std::string hint = "formulas are written operands first (postfix): 100 + t * 40 is equ(t 40 * 100 +)";
    const char* next = eq + at + token.size();
    // For "-5" the minus ends its own token, so the hint spells the number out: "-5" is "5 neg".
    if (token == "-" && (IsDigit(*next) || *next == '.')) {
        std::string digits;
        for (; IsDigit(*next) || *next == '.'; next++) digits += *next;
        hint += ", and -" + digits + " is " + digits + " neg";
    } else if (IsNameChar(static_cast<unsigned char>(token[0]))) {
        while (*next == ' ') next++;
        // A name followed by "(", even after blanks, as in "sin (t)", adds "sin(t) is t sin".
        if (*next == '(') hint += ", and " + token + "(t) is t " + token;
    }
    return hint;
}

// abs of the value truncated to int, as the x86 conversion does it: out-of-range values and
// NaN become INT32_MIN, whose absolute value is itself.
float AbsTruncated(float v) {
    int32_t i = FtoI(v);
    // Returned directly, because negating INT32_MIN would overflow int.
    if (i == INT32_MIN) return -2147483648.0f;
    return static_cast<float>(i < 0 ? -i : i);
}

// v in digits and a point, without an exponent: the shortest digits that read back as v, the
// point moved where the exponent puts it (1e9 is 1000000000, 2.5e-3 is 0.0025).
std::string Plain(float v) {
    char text[32];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
    const std::string s(text, r.ptr);
    const size_t e = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; i++)
        if (s[i] != '.') digits += s[i];
    // Scientific form has one digit before the point, so the exponent plus one counts the integer
    // digits. For example, 2.5e-3 is written "2.5e-03", which gives digits "25", point -2 and
    // "0.0025"; 1.25e1 gives point 2 and "12.5".
    const int point = std::atoi(s.c_str() + e + 1) + 1;   // digits before the point
    std::string out;
    if (point <= 0)
        out = "0." + std::string(size_t(-point), '0') + digits;
    else if (size_t(point) >= digits.size())
        out = digits + std::string(size_t(point) - digits.size(), '0');
    else
        out = digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
    return (negative ? "-" : "") + out;
}

bool IsKnownName(const std::string& name) {
    for (const NamedOp& n : kNames)
        if (name == n.name) return true;
    return false;
}

const char* const kNameList = "sin, cos, exp, ln, abs, neg, rnd, and t, time or x for the time";

// A name that is no operation, at `at` in the formula: a number written with an exponent (1e9),
// a name run into a number (t100), or a name no operation has.
std::string NameHint(const char* eq, int at, const std::string& name) {
    // An "e" right after digits, as in "1e9", arrives here as the name "e9" because the number
    // token stopped at the e.
    if (name[0] == 'e' && at > 0 && (IsDigit(eq[at - 1]) || eq[at - 1] == '.')) {
        int from = at;
        while (from > 0 && (IsDigit(eq[from - 1]) || eq[from - 1] == '.')) from--;
        const char* end = nullptr;
        const float v = float(DecimalAtof(eq + from, &end));
        const std::string written(eq + from, end);
        // The exponent hint is given only when DecimalAtof took the exponent into the number and
        // the value is finite; otherwise the other hints are tried.
        if (written.find_first_of("eE") != std::string::npos && std::isfinite(v))
            return ": a formula writes its numbers with digits and \".\" only: " + written + " is " + Plain(v);
    }
    const size_t digits = name.find_first_of("0123456789");
    // "t100" splits at its first digit into the known name "t" and "100", so the hint suggests "t
    // 100".
    if (digits != std::string::npos && digits > 0 && IsKnownName(name.substr(0, digits)))
        return ": tokens are separated by blanks: " + EscapeText(name) + " is " + name.substr(0, digits) + " " +
               name.substr(digits);
    return ": the names of a formula are " + std::string(kNameList);
}

// A character no formula holds, at p: a name in capitals is most often meant in lower case.
std::string CaseHint(const char* p) {
    if (!(*p >= 'A' && *p <= 'Z')) return std::string();
    std::string word, lower;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); p++) {
        word += *p;
        lower += char(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
    }
    // Only letters are gathered: "Time2" stops at the 2 and gives "time", which is a known name.
    if (IsKnownName(lower)) return ": the names of a formula are written in lower case: " + word + " is " + lower;
    return ": the names of a formula are written in lower case: " + std::string(kNameList);
}

}  // namespace

wEquation::wEquation()
    : ready(0), code(nullptr), consts(nullptr), codeLen(0), sp(0), constIdx(0), var(0),
      depth(0) {}

wEquation::~wEquation() { kill(); }

void wEquation::kill() {
    // Only an equation that Init compiled owns arrays, so kill on a fresh or already-killed one
    // does nothing.
    if (ready != 1) return;
    ready = 0;
    delete[] code;
    delete[] consts;
    code = nullptr;
    consts = nullptr;
    codeLen = 0;
    depth = 0;
}

int wEquation::Init(const char* eq) {
    if (ready == 1) kill();
    // Full-size arrays come first because the token count is unknown until the text is read; they
    // are shrunk after a clean compile.
    code = new unsigned char[kMaxOps];
    consts = new float[kMaxOps];
    ready = 1;
    codeLen = 0;
    depth = 0;
    int nconsts = 0;
    // A null text compiles like an empty one: it yields no code, and Calcule then gives 0.
    if (!eq) eq = "";
    text = eq;
    notFinite.Keep();

    const int len = static_cast<int>(std::strlen(eq));
    int result = kOk;
    for (int i = 0; i < len && result == kOk;) {
        const unsigned char c = static_cast<unsigned char>(eq[i]);
        const int start = i;
        unsigned char op = kNop;
        float value = 0;
        if (IsDigit(c) || c == '.') {
            while (i < len && (IsDigit(eq[i]) || eq[i] == '.')) i++;
            // The longest decimal prefix counts: "1.2.3" is 1.2, a lone dot 0.
            value = static_cast<float>(DecimalAtof(std::string(eq + start, i - start).c_str()));
            op = kConst;
        } else if (c == ' ') {
            i++;
            continue;
        } else if (c == '+' || c == '-' || c == '/' || c == '*') {
            i++;
            op = c == '+' ? kAdd : c == '-' ? kSub : c == '/' ? kDiv : kMul;
        } else if (IsNameChar(c)) {
            while (i < len && (IsNameChar(eq[i]) || IsDigit(eq[i]))) i++;
            const std::string name(eq + start, i - start);
            for (const NamedOp& n : kNames)
                if (name == n.name) op = n.op;
            if (op == kNop) {
                ScriptWarning("id inconnu: " + EscapeText(name) + NameHint(eq, start, name));
                result = kUnknownName;
                break;
            }
        } else {
            ScriptWarning("caractere inconnu: [" + std::to_string(start) + "] " +
                          EscapeText(std::string(1, char(c))) + CaseHint(eq + start));
            result = kBadChar;
            break;
        }

        // The byte code is checked here so that evaluating it never leaves its stack.
        int takes, leaves;
        StackUse(op, takes, leaves);
        const std::string token(eq + start, i - start);
        // For "t 2 *": t brings the depth to 1, 2 raises it to 2, and * takes two values and
        // leaves one, ending at 1. A formula starting with "+" fails here at depth 0.
        if (depth < takes) {
            ScriptWarning("operande manquante: [" + std::to_string(start) + "] " + EscapeText(token) + ": " +
                          PostfixHint(eq, start, token));
            result = kMissingOperand;
        } else if (codeLen == kMaxOps || depth - takes + leaves > kStackSize) {
            ScriptWarning("equation trop longue: [" + std::to_string(start) + "] " + EscapeText(token));
            result = kTooLong;
        } else {
            depth += leaves - takes;
            // Constants are stored in token order; Calcule reads them back with its own counter in
            // the same order.
            if (op == kConst) consts[nconsts++] = value;
            code[codeLen++] = op;
        }
    }
    // On error the arrays stay full size and ready stays 1, so a later Calcule runs the prefix
    // that was accepted.
    if (result != kOk) return result;

    // Shrink both arrays to what the formula uses.
    unsigned char* shortCode = new unsigned char[codeLen > 0 ? codeLen : 1];
    float* shortConsts = new float[nconsts > 0 ? nconsts : 1];
    std::memcpy(shortCode, code, codeLen);
    std::memcpy(shortConsts, consts, nconsts * sizeof(float));
    delete[] code;
    delete[] consts;
    code = shortCode;
    consts = shortConsts;
    return kOk;
}

float wEquation::Calcule(float _var) {
    if (ready != 1) wErreur("wEquation::Calcule : equation non compilee");
    var = _var;
    float stack[kStackSize];
    int n = 0, k = 0;
    // No stack checks are needed here: Init's depth tracking guarantees that each pop finds a
    // value and each push fits.
    for (int pc = 0; pc < codeLen; pc++) {
        switch (code[pc]) {
            case kConst: stack[n++] = consts[k++]; break;
            case kAdd: n--, stack[n - 1] = stack[n - 1] + stack[n]; break;
            case kSub: n--, stack[n - 1] = stack[n - 1] - stack[n]; break;
            case kDiv: n--, stack[n - 1] = stack[n - 1] / stack[n]; break;
            case kMul: n--, stack[n - 1] = stack[n - 1] * stack[n]; break;
            case kSin: stack[n - 1] = static_cast<float>(std::sin(double(stack[n - 1]))); break;
            case kCos: stack[n - 1] = static_cast<float>(std::cos(double(stack[n - 1]))); break;
            case kExp: stack[n - 1] = static_cast<float>(std::exp(double(stack[n - 1]))); break;
            case kLn: stack[n - 1] = static_cast<float>(std::log(double(stack[n - 1]))); break;
            case kVar: stack[n++] = _var; break;
            case kNeg: stack[n - 1] = -stack[n - 1]; break;
            case kAbs: stack[n - 1] = AbsTruncated(stack[n - 1]); break;
            case kRnd: stack[n++] = wrandom(); break;
            default: break;
        }
    }
    // These record where the run ended; for "t 2 *" both are 1.
    sp = n;
    constIdx = k;
    // When a formula leaves several values, only the top one is the result.
    const float result = n > 0 ? stack[n - 1] : 0.0f;
    if (!std::isfinite(result)) NotFinite(result);
    return result;
}

void wEquation::NotFinite(float result) {
    auto shown = [](float v) {
        // Infinities and NaN are named here because Plain looks for an exponent that to_chars
        // writes only for finite values.
        return std::isnan(v) ? std::string("NaN") : std::isinf(v) ? std::string(v > 0 ? "inf" : "-inf") : Plain(v);
    };
    notFinite.Warn("equ(" + EscapeText(text) + ") gives " + shown(result) + " at t=" + shown(var) +
                   ": a formula's value is to be a finite number (a division by 0, ln of 0 or less and exp past 88 "
                   "give none), or what reads it draws wrong");
}

float wEquation::CalculeAsm(float) {
    if (ready != 1) wErreur("wEquation::Calcule : equation non compilee");
    return 0.0f;
}
