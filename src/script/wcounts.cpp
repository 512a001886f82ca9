/*
 * Composes the wording of script warnings about counts: one that draws nothing and one that makes
 * each frame slow. Each gives an empty string when there is nothing to warn about.
 */
#include "script/wcounts.h"

#include <charconv>
#include <cmath>

#include "utils/ftoi.h"
#include "utils/wwhere.h"

wManyCounts manyCounts;

std::string NumberText(float value) {
    char text[32];
    // to_chars with no format gives the shortest text that reads back as the same float; 32
    // characters are enough for any float.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
    return std::string(text, r.ptr);
}

namespace {
// Only the default thresholds are spelled out in words; any other threshold is written in digits.
std::string Many(long long n) {
    switch (n) {
    case 1000000: return "a million";
    case 2000000: return "two million";
    case 10000000: return "ten million";
    case 1000000000: return "a thousand million";
    default: return std::to_string(n);
    }
}
}  // namespace

std::string NothingCounted(const char* param, float value, const char* nothing, bool truncated) {
    const std::string said = EscapeText(param) + "=" + NumberText(value) + ": " + nothing;
    // NaN is tested first because the text built above would show it as a number.
    if (std::isnan(value)) return EscapeText(param) + " is no number (NaN): " + nothing;
    if (!truncated) return value > 0 ? std::string() : said + " (a count of 0 or less)";
    // An overflowing value that FtoI turns into INT32_MIN is told apart from a truly negative one
    // by its sign.
    if (FtoI(value) == INT32_MIN && value > 0) return said + " (a count past 2147483647 reads as none)";
    if (FtoI(value) < 1) return said + " (a count below 1)";
    return std::string();
}

std::string SlowFrame(const wSlowCount& c) {
    // The threshold itself is still fine: with many 2000000, a count of 2000000 gives no text and
    // 2000001 does.
    if (c.count <= c.many) return std::string();
    const std::string count = c.shown.empty() ? std::to_string(c.count) : c.shown;
    return c.asked + (c.plural ? " ask for " : " asks for ") + count + " " + c.things + " a frame" +
           (c.detail.empty() ? "" : " (" + c.detail + ")") + ", more than " + Many(c.many) +
           ": a frame takes long to draw" + (c.stops.empty() ? "" : " and stops after " + c.stops) + "; lower " +
           c.lower;
}
