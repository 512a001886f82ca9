#pragma once

// Decimal text to numbers, read as atoi and atof read them in the C locale whatever the locale is,
// so that a script means the same number on every machine.
// Both skip leading white space, take an optional sign and stop at the first character that
// does not continue the number; text without a number gives 0. Only decimal text counts:
// "inf", "nan" and hexadecimal are not numbers.

// Digits only. Values beyond the int range clamp to INT_MAX / INT_MIN.
int DecimalAtoi(const char* s);

// Digits, an optional fraction and an optional exponent ("e" or "E", optional sign, digits).
// Correctly rounded; too large gives +-infinity, too small +-0, as strtod does. When end is
// given, it receives the position just past the number (s itself when there is none).
double DecimalAtof(const char* s, const char** end = nullptr);
