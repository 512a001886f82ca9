/*
 * Parses decimal text by hand for sign, digits and exponent, then passes the digits to
 * std::from_chars, which ignores the locale. The hand scan fixes where the number ends and its
 * decimal magnitude, which chooses between infinity and zero when from_chars reports the result
 * out of range.
 */
#include "utils/decimal.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

// Space plus tab, newline, vertical tab, form feed and carriage return: the C locale's white
// space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipSpaces(const char* s) {
    while (IsSpace(*s)) s++;
    return s;
}

}  // namespace

int DecimalAtoi(const char* s) {
    if (!s) return 0;
    s = SkipSpaces(s);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = (*s++ == '-');
    long long value = 0;   // saturates just past the int range, so it never overflows
    for (; IsDigit(*s); s++) {
        value = value * 10 + (*s - '0');
        // Clamping at INT_MAX + 1 keeps "-2147483648" exact, since negating it gives INT_MIN;
        // "99999999999" stops at 2147483648 and then clamps to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double DecimalAtof(const char* s, const char** end) {
    if (end) *end = s;
    if (!s) return 0.0;
    s = SkipSpaces(s);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = (*s++ == '-');

    // Find the extent of the number and its decimal magnitude (for out-of-range results).
    const char* begin = s;
    long long magnitude = 0;   // position of the first significant digit relative to the point
    bool seenSignificant = false, anyDigit = false;
    for (; IsDigit(*s); s++) {
        anyDigit = true;
        if (*s != '0') seenSignificant = true;
        // Each integer digit from the first nonzero one adds one: "120.5" gives 3.
        if (seenSignificant) magnitude++;
    }
    if (*s == '.') {
        s++;
        for (; IsDigit(*s); s++) {
            anyDigit = true;
            if (seenSignificant) continue;
            // Leading zeros after the point lower it: "0.005" gives -2 before the 5 is seen; later
            // fraction digits change nothing.
            if (*s != '0') seenSignificant = true;
            else magnitude--;
        }
    }
    // Without a digit ("-." or "+x"), end keeps the original s, so the spaces and the sign count
    // as unread.
    if (!anyDigit) return negative ? -0.0 : 0.0;
    if (*s == 'e' || *s == 'E') {
        const char* e = s + 1;
        bool expNegative = false;
        if (*e == '+' || *e == '-') expNegative = (*e++ == '-');
        // An "e" with no digits after it is not part of the number: "1e" ends before the e.
        if (IsDigit(*e)) {
            long long exponent = 0;
            for (; IsDigit(*e); e++)
                if (exponent < 1000000000LL) exponent = exponent * 10 + (*e - '0');
            magnitude += expNegative ? -exponent : exponent;
            s = e;
        }
    }
    if (end) *end = s;

    double value = 0.0;
    // begin lies past the sign, so from_chars, which rejects a leading '+', sees only digits; the
    // sign is applied afterwards.
    std::from_chars_result r = std::from_chars(begin, s, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        value = (seenSignificant && magnitude > 0) ? HUGE_VAL : 0.0;
    return negative ? -value : value;
}
