#include <gtest/gtest.h>

#include <string>

#include "script/wdeclarations.h"

// Where a name is declared, for a value that its part does not find: the order of the lines and
// the parts they fall in decide what the message says. Names compare without regard to case.
TEST(Declarations, SayWhereANameIsDeclared) {
    const char* lines[] = {
        "partie(time(0))[time(0)|time(9)] Number ghost {}",
        "[time(0)|time(9)] Layer fond { Source=img }",
        "[time(0)|time(9)] Surface32 IMG { val=taille(8;8) }",
        "PARTIE(time(5))",
        "[posrow(1;0)|zik(1f)] Number pos { val=1 }",
        "[time(0)|time(9)] setcolor fx { color=rgb(0;0;0) }",
        "[time(0)|time(9)] Number self { val=1 }",
        "[time(0)|time(9) Number broken { val=1 }",
        "partie(time(9))",
        "[time(0)|time(9)] Number fond { val=1 }",
        "[time(0)|time(9)] Number self { val=2 }",
    };
    wDeclarations d;
    long n = 0;
    for (const char* l : lines) d.AddLine(++n, l);
    const struct {
        const char* name;
        long at;
        std::string says;
    } cases[] = {
        {"img", 2, "\"img\" is declared later, at line 3: declare it before the objects that name it"},
        {"pos", 2, "\"pos\" is declared in another part, at line 5: an object names only what its own part declares "
                   "before it"},
        {"Img", 7, "\"Img\" is declared in another part, at line 3: an object names only what its own part declares "
                   "before it"},
        {"fx", 7, "\"fx\" is declared at line 6 as an effect (setcolor), which is no value an object can name"},
        {"self", 7, "\"self\" is the object being declared: an object cannot name itself"},
        // The effect before it in this part is no value; the number in a later part is.
        {"fond", 3, "\"fond\" is declared in another part, at line 10: an object names only what its own part "
                    "declares before it"},
        {"ghost", 2, ""},    // an object on a part line is never read
        {"broken", 2, ""},   // no "]": no declaration
        {"none", 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(d.WhereDeclared(c.name, c.at), c.says) << c.name;
    d.Clear();
    EXPECT_EQ(d.WhereDeclared("img", 2), "");
}
