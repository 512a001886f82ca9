/*
 * Tests wEquation, which compiles a postfix formula with Init and evaluates it with Calcule for
 * one value of the time variable. Compile captures what Init prints, so each case checks both the
 * return code and the message. Error cases check that the code compiled before the fault still
 * evaluates. The other tests cover the stack and code capacities, rnd's draws from the shared
 * generator that CRandReset restarts, recompiling, kill, and the fatal stop when a never-compiled
 * equation is evaluated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "math/equ.h"
#include "support/fatal.h"
#include "support/warnings_capture.h"
#include "utils/crand.h"

namespace {

// Init's return code, with the text it printed while compiling.
struct Compiled {
    int result;
    std::string printed;
};

Compiled Compile(wEquation& e, const char* text) {
    int r = 0;
    // WarningsOf returns the printed text, so the return code is taken out through the captured r.
    const std::string printed = WarningsOf([&] { r = e.Init(text); });
    return {r, printed};
}

}  // namespace

TEST(Equation, EvaluatesTheTable) {
    // "2x" compiles to 2 times x, "1.2.3" reads as 1.2, and with "1 2" the value on top of the
    // stack, 2, is the result; empty text gives 0.
    struct Case { const char* text; float var; float want; } cases[] = {
        {"t 2 *", 3.0f, 6.0f},          {"2x *", 3.0f, 6.0f},       {"x 2 *", -1.5f, -3.0f},
        {"1 2 -", 0, -1.0f},            {"1 neg", 0, -1.0f},        {"time", 3.5f, 3.5f},
        {"2.7 abs", 0, 2.0f},           {"2.7 neg abs", 0, 2.0f},   {"1.2.3", 0, 1.2f},
        {".", 0, 0.0f},                 {"6 3 /", 0, 2.0f},         {"1 0 /", 0, INFINITY},
        {"0 ln", 0, -INFINITY},         {"1 exp", 0, static_cast<float>(std::exp(1.0))},
        {"x sin x cos +", 0.5f, static_cast<float>(std::sin(0.5)) + static_cast<float>(std::cos(0.5))},
        {"   5   ", 0, 5.0f},           {"", 7.0f, 0.0f},           {"1 2", 0, 2.0f},
    };
    for (const Case& c : cases) {
        wEquation e;
        Compiled r = Compile(e, c.text);
        EXPECT_EQ(r.result, 0) << c.text;
        EXPECT_EQ(r.printed, "") << c.text;
        EXPECT_EQ(e.Calcule(c.var), c.want) << '"' << c.text << '"';
    }
}

// Values outside the int range and NaN come out as -2147483648, the conversion's out-of-range
// result.
TEST(Equation, AbsTruncatesLikeTheX86Conversion) {
    wEquation e;
    Compile(e, "x abs");
    EXPECT_EQ(e.Calcule(-2.7f), 2.0f);
    EXPECT_EQ(e.Calcule(-0.5f), 0.0f);
    EXPECT_EQ(e.Calcule(3e9f), -2147483648.0f);
    EXPECT_EQ(e.Calcule(NAN), -2147483648.0f);
}

// ln of -1 gives NaN, which is returned as it is.
TEST(Equation, NaNPropagates) {
    wEquation e;
    Compile(e, "x neg ln");
    EXPECT_TRUE(std::isnan(e.Calcule(1.0f)));
}

// Each faulty formula complains on stdout, returns its code and keeps what compiled before.
TEST(Equation, CompileErrorsKeepThePrefix) {
    // A missing operand says how formulas are written.
    const std::string kPostfix = "formulas are written operands first (postfix): 100 + t * 40 is equ(t 40 * 100 +)";
    const std::string kNames =
        ": the names of a formula are sin, cos, exp, ln, abs, neg, rnd, and t, time or x for the time";
    // want is Calcule(4) of the kept prefix: "x 2 * X" keeps x 2 *, giving 8. The [n] is the
    // character offset: in "x neg 1 2 - * * 5" the stack goes 1, 3, 2, 1 values, so the last * at
    // offset 14 lacks an operand, and -4 * (1 - 2) gives 4.
    struct Case { const char* text; int result; std::string printed; float want; } cases[] = {
        // A name in capitals, a name run into a number, a number with an exponent: each says how
        // it is written.
        {"x 2 * X", -1, "caractere inconnu: [6] X: the names of a formula are written in lower case: X is x\n", 8.0f},
        {"T SIN", -1, "caractere inconnu: [0] T: the names of a formula are written in lower case: T is t\n", 0.0f},
        {"x Sqrt", -1, "caractere inconnu: [2] S: the names of a formula are written in lower case: sin, cos, exp, ln, "
                       "abs, neg, rnd, and t, time or x for the time\n", 4.0f},
        {"t100 *", -2, "id inconnu: t100: tokens are separated by blanks: t100 is t 100\n", 0.0f},
        {"1e9 t *", -2, "id inconnu: e9: a formula writes its numbers with digits and \".\" only: 1e9 is 1000000000\n",
         1.0f},
        {"2.5e-3", -2, "id inconnu: e: a formula writes its numbers with digits and \".\" only: 2.5e-3 is 0.0025\n",
         2.5f},
        {"x (", -1, "caractere inconnu: [2] (\n", 4.0f},
        {"x\t2", -1, "caractere inconnu: [1] \t\n", 4.0f},
        {"x 1 + sqrt", -2, "id inconnu: sqrt" + kNames + "\n", 5.0f},
        {"x2", -2, "id inconnu: x2: tokens are separated by blanks: x2 is x 2\n", 0.0f},
        {"-3", -3, "operande manquante: [0] -: " + kPostfix + ", and -3 is 3 neg\n", 0.0f},
        {"3 +", -3, "operande manquante: [2] +: " + kPostfix + "\n", 3.0f},
        {"sin", -3, "operande manquante: [0] sin: " + kPostfix + "\n", 0.0f},
        {"x neg 1 2 - * * 5", -3, "operande manquante: [14] *: " + kPostfix + "\n", 4.0f},
    };
    for (const Case& c : cases) {
        wEquation e;
        Compiled r = Compile(e, c.text);
        EXPECT_EQ(r.result, c.result) << c.text;
        EXPECT_EQ(r.printed, c.printed) << c.text;
        // ready stays 1 after a compile error, because the prefix is kept.
        EXPECT_EQ(e.ready, 1) << c.text;
        EXPECT_EQ(e.Calcule(4.0f), c.want) << c.text;
    }
}

TEST(Equation, CapacitiesAreCheckedWhileCompiling) {
    // Each "1 " takes two characters, so the 101st value stands at offset 200, past the 100 stack
    // slots.
    std::string deep;   // 101 values on the stack
    for (int n = 0; n < 101; n++) deep += "1 ";
    wEquation e;
    Compiled r = Compile(e, deep.c_str());
    EXPECT_EQ(r.result, -4);
    EXPECT_EQ(r.printed, "equation trop longue: [200] 1\n");
    EXPECT_EQ(e.Calcule(0), 1.0f);
    EXPECT_EQ(e.sp, 100);

    // The 0 and 249 " 1 +" make 499 operations, and the 250th 1 makes 500.
    std::string longest = "0";   // 500 operations fit, the 501st does not
    for (int n = 0; n < 250; n++) longest += " 1 +";
    r = Compile(e, longest.c_str());
    EXPECT_EQ(r.result, -4);
    EXPECT_EQ(e.codeLen, 500);
    EXPECT_EQ(e.Calcule(0), 1.0f);   // the final "+" was refused: 249 and 1 stay on the stack
    EXPECT_EQ(e.sp, 2);

    // A number too large for a float reads as infinity with no error.
    std::string number(5000, '7');
    r = Compile(e, number.c_str());
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(e.Calcule(0), INFINITY);
}

// After the reset the generator yields 41, 18467, 6334, scaled by 32768. rnd and wrandom draw from
// the one sequence. The last reset leaves it restarted for later tests.
TEST(Equation, RndDrawsFromTheSharedGenerator) {
    CRandReset();
    wEquation e;
    Compile(e, "rnd");
    EXPECT_EQ(e.Calcule(0), 41.0f / 32768.0f);
    EXPECT_EQ(e.Calcule(0), 18467.0f / 32768.0f);
    EXPECT_EQ(wrandom(), 6334.0f / 32768.0f);
    CRandReset();
}

// Recompiling replaces the code: "2 x +" is 3 operations and the earlier "1" is gone. A second
// kill on the cleared equation is allowed.
TEST(Equation, RecompileAndKill) {
    wEquation e;
    EXPECT_EQ(e.ready, 0);
    Compile(e, "1");
    Compile(e, "2 x +");
    EXPECT_EQ(e.Calcule(1.0f), 3.0f);
    EXPECT_EQ(e.codeLen, 3);
    e.kill();
    EXPECT_EQ(e.ready, 0);
    EXPECT_EQ(e.code, nullptr);
    EXPECT_EQ(e.consts, nullptr);
    e.kill();
}

// CatchFatal turns the fatal stop into a thrown FatalError.
TEST(Equation, NeverCompiledIsFatal) {
    CatchFatal guard;
    wEquation e;
    EXPECT_THROW(e.Calcule(1.0f), FatalError);
    EXPECT_THROW(e.CalculeAsm(1.0f), FatalError);
}

// With no guard the process ends with code 255 and a message naming wEquation.
TEST(EquationDeathTest, NeverCompiledExitsMinusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ wEquation e; e.Calcule(0); }, testing::ExitedWithCode(255), "wEquation");
}
