#pragma once

#include <string>

#include "math/wrandom.h"
#include "utils/wwhere.h"

// A formula of one variable written in postfix order ("t 2 *"), compiled once into byte code and
// a table of constants, then evaluated every frame on a small stack of floats.
//
// Tokens, separated by spaces: numbers (digits and dots), the operators + - / * (the minus is
// always the subtraction; a negative constant is "3 neg"), and the names sin cos exp ln neg abs
// (one operand), x t time rnd (push). Compile errors are printed to the standard error and the
// formula keeps what compiled before the faulty token.
class wEquation {
public:
    // Byte codes of the compiled operations.
    enum Op : unsigned char {
        kNop, kConst, kAdd, kSub, kDiv, kMul, kSin, kCos, kExp, kLn, kVar, kNeg, kAbs, kRnd,
        kOpCount
    };
    // Results of Init.
    enum {
        kOk = 0,
        kBadChar = -1,          // a character no token starts with
        kUnknownName = -2,      // a name the table lacks
        kMissingOperand = -3,   // an operator with fewer values on the stack than it takes
        kTooLong = -4,          // beyond the operation or stack capacity
    };
    static const int kMaxOps = 500;
    static const int kStackSize = 100;

    int ready;
    unsigned char* code;
    float* consts;
    int codeLen;
    int sp;
    int constIdx;
    float var;

    wEquation();
    ~wEquation();
    wEquation(const wEquation&) = delete;
    wEquation& operator=(const wEquation&) = delete;

    int Init(const char* eq);
    // Evaluating a formula that was never compiled is fatal. A formula that leaves nothing on
    // the stack gives 0.
    float Calcule(float _var);
    float CalculeAsm(float _vars);
    void kill();

private:
    int depth;   // values the compiled code leaves on the stack
    // A value that is no finite number (a division by 0, ln of 0, exp past 88) draws wrong
    // wherever it is read: said once, at the place the formula was compiled.
    std::string text;
    wWarnOnce notFinite;
    void NotFinite(float result);
};
