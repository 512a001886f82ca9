#pragma once
#include <memory>

#include "math/bezier/splinebezier.h"
#include "math/equ.h"

// Where a number's value comes from; asked once per frame with the number's time.
class wNumber {
public:
    virtual ~wNumber() = default;
    virtual void Init(const char*) {}
    virtual float Run(float time) = 0;
};

// A constant: the decimal number at the start of its text.
class wConstNumber : public wNumber {
public:
    explicit wConstNumber(float f) { value = f; }
    void Init(const char* val) override;
    float Run(float) override { return value; }
    float value = 0.0f;
};

// The mouse position: type 0 horizontal, any other vertical.
class wMouseNumber : public wNumber {
public:
    explicit wMouseNumber(int f) : type(f) {}
    float Run(float) override;
    float value = 0.0f;
    int type = 0;
};

// A postfix formula of the number's time.
class wEquNumber : public wNumber {
public:
    explicit wEquNumber(const char* c) { Init(c); }
    void Init(const char* val) override { equ.Init(val); }
    float Run(float time) override { return equ.Calcule(time); }
    wEquation equ;
};

// A spline path of time read from a file (packed data file first, then the disk; once per load
// however many numbers name it, wSplineFiles); the x or the y of its point at the number's time.
class wBezierxNumber : public wNumber {
public:
    explicit wBezierxNumber(const char* c) { Init(c); }
    void Init(const char* val) override;
    float Run(float time) override { return spline->CalculSplineBezier(time).x; }
    std::shared_ptr<const wSplineBezier> spline;   // shared with the numbers naming the same file
};

class wBezieryNumber : public wBezierxNumber {
public:
    explicit wBezieryNumber(const char* c) : wBezierxNumber(c) {}
    float Run(float time) override { return spline->CalculSplineBezier(time).y; }
};
