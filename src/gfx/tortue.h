#pragma once

// A drawing turtle: a position in frame pixels (y downward) and a heading in radians. Moving
// forward by len adds (cos angle, sin angle) x len. Movements compute in double and store floats.
class wTortue {
public:
    float x = 0.0f;
    float y = 0.0f;
    float angle = 1.57078f;

    void Av(float len);   // forward
    void Re(float len);   // back
    void Td(float ang);   // turn right: angle -= ang
    void Tg(float ang);   // turn left: angle += ang
};
