/*
 * Av and Re move by the same amount in opposite directions, so Av(d) then Re(d) returns to the
 * start up to float rounding.
 */
#include "gfx/tortue.h"

#include <cmath>

void wTortue::Av(float len) {
    x = float(x + std::cos(double(angle)) * len);
    y = float(y + std::sin(double(angle)) * len);
}

void wTortue::Re(float len) {
    x = float(x - std::cos(double(angle)) * len);
    y = float(y - std::sin(double(angle)) * len);
}

void wTortue::Td(float ang) { angle = float(double(angle) - ang); }

void wTortue::Tg(float ang) { angle = float(double(angle) + ang); }
