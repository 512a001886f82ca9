#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "math/bezier/splinebezier.h"
#include "support/fatal.h"

namespace {

// Stands in for the file buffer: its valid flag and its line reading (a line feed ends a line,
// carriage returns are dropped, each line a new[] array, null at the end).
struct TextBuf {
    std::string text;
    int valid = 1;
    size_t pos = 0;
    char* GetLine() {
        if (pos >= text.size()) return nullptr;
        std::string line;
        while (pos < text.size()) {
            char c = text[pos++];
            if (c == '\n') break;
            if (c != '\r') line += c;
        }
        char* out = new char[line.size() + 1];
        std::memcpy(out, line.c_str(), line.size() + 1);
        return out;
    }
};

void LoadText(wSplineBezier& s, const std::string& text) {
    TextBuf buf{text};
    s.LoadSplineBezier(buf);
}

// The lines as a file with line feeds.
void Read(wSplineBezier& s, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    LoadText(s, text);
}

int Count(const wSplineBezier& s) {
    int n = 0;
    for (WBezierPoint* k = s.first; k; k = k->next) n++;
    return n;
}

}  // namespace

TEST(Spline, ReadsKeysSkipsScaleAndCommentsStopsAtMarker) {
    wSplineBezier s;
    Read(s, {"; test", "SC1:1:1:1:", "0:0:0:10:0:0:0:", "2:20:0:20:0:10:0:", "Zelk", "5:1:1:1:1:1:1:"});
    ASSERT_EQ(Count(s), 2);
    EXPECT_EQ(s.first->next, s.last);
    EXPECT_EQ(s.last->prev, s.first);
    EXPECT_EQ(s.first->prev, nullptr);
    EXPECT_EQ(s.last->next, nullptr);
    EXPECT_EQ(s.last->time, 2.0f);
    EXPECT_EQ(s.last->rx, 10.0f);

    struct Case { float time, x; } cases[] = {
        {1.0f, 10.0f}, {0.5f, 5.9375f}, {0.0f, 0.0f}, {2.0f, 20.0f}, {5.0f, 20.0f}, {-1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        WPointControl p = s.CalculSplineBezier(c.time);
        EXPECT_EQ(p.x, c.x) << c.time;
        EXPECT_EQ(p.y, 0.0f) << c.time;
    }
}

// Only s and the four weights are rounded to float; 1 - s is not. At s = 0.1f (0.100000001...)
// the straight path of evenly spaced points 0, 100, 200, 300 gives x = 300 s = 30, and a path
// weighed only by its first point, 1000, gives y = 1000 (1 - s)^3 = 729; with 1 - s rounded to
// float they would be 29.9999981 and 728.999939.
TEST(Spline, OneMinusSIsNotRounded) {
    wSplineBezier s;
    Read(s, {"0:0:1000:100:0:0:1000:", "1:300:0:300:0:200:0:"});
    WPointControl p = s.CalculSplineBezier(0.1f);
    EXPECT_EQ(p.x, 30.0f);
    EXPECT_EQ(p.y, 729.0f);
}

TEST(Spline, HandlesOnTheirPointAreNudged) {
    wSplineBezier s;
    Read(s, {"1.5:7:8:7:8:7:8:", "3:1:1:3.7:-2.9:1:2:"});
    ASSERT_EQ(Count(s), 2);
    const WBezierPoint* k = s.first;
    EXPECT_EQ(k->time, 1.5f);
    EXPECT_EQ(k->lx, 12.0f);
    EXPECT_EQ(k->ly, 13.0f);
    EXPECT_EQ(k->rx, 12.0f);
    EXPECT_EQ(k->ry, 13.0f);
    k = k->next;   // whole numbers: fractions are dropped
    EXPECT_EQ(k->lx, 3.0f);
    EXPECT_EQ(k->ly, -2.0f);
    EXPECT_EQ(k->rx, 1.0f);
    EXPECT_EQ(k->ry, 2.0f);
}

TEST(Spline, BadLinesAreSkippedSafely) {
    wSplineBezier s;
    std::string longField(100, '9');
    Read(s, {"", "   ", "1:2:3:", "junk", std::string(5000, ':'), std::string(5000, '7'), "x:y:z:1:2:3:4:",
             "0000000000000000000000000000000000000000000000000000000001:" + longField + ":0:0:0:0:0:"});
    // The lines of no kind are kept for the reader of the file to tell: the first, and how many.
    EXPECT_EQ(s.skipped.count, 3);
    EXPECT_EQ(s.skipped.firstLine, 3);
    EXPECT_EQ(s.skipped.firstText, "1:2:3:");
    ASSERT_EQ(Count(s), 3);
    EXPECT_EQ(s.first->lx, 5.0f);     // seven empty fields: a key of zeros, handles nudged
    const WBezierPoint* k = s.first->next;
    EXPECT_EQ(k->time, 0.0f);         // values that are not numbers read as 0
    EXPECT_EQ(k->rx, 3.0f);
    // A field keeps its first 39 characters: the leading zeros, so the trailing 1 is lost.
    EXPECT_EQ(s.last->time, 0.0f);
    EXPECT_EQ(s.last->px, 2147483647.0f);
}

TEST(Spline, EmptyAndUnorderedSplines) {
    wSplineBezier s;
    WPointControl p = s.CalculSplineBezier(1.0f);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    Read(s, {"0:1:0:0:0:0:0:", "4:2:0:0:0:0:0:", "3:3:0:0:0:0:0:"});
    EXPECT_EQ(s.CalculSplineBezier(3.5f).x, 3.0f);            // past the last key's time
    EXPECT_EQ(s.CalculSplineBezier(NAN).x, 3.0f);             // no segment: the last key
    s.Clear();
    EXPECT_EQ(s.first, nullptr);
    EXPECT_EQ(s.last, nullptr);
}

TEST(Spline, NewKeyDefaults) {
    WBezierPoint k;
    EXPECT_EQ(k.time, 10.02f);
    EXPECT_EQ(k.px, 0.0f);
    EXPECT_EQ(k.next, nullptr);
    EXPECT_EQ(k.prev, nullptr);
}

TEST(Spline, LoadsFromAFileBuffer) {
    wSplineBezier s;
    Read(s, {"0:1:0:0:0:0:0:"});
    LoadText(s, "; crlf and no end marker\r\n0:0:0:10:0:0:0:\r\n2:20:0:20:0:10:0:");   // replaces
    ASSERT_EQ(Count(s), 2);
    EXPECT_EQ(s.CalculSplineBezier(0.5f).x, 5.9375f);
    LoadText(s, "");
    EXPECT_EQ(Count(s), 0);
    // A new text starts a new count of skipped lines.
    LoadText(s, "1:2:\n");
    LoadText(s, "0:1:0:0:0:0:0:");
    EXPECT_EQ(s.skipped.count, 0);
    EXPECT_EQ(s.skipped.firstText, "");
}

TEST(Spline, InvalidBufferIsFatal) {
    CatchFatal guard;
    wSplineBezier s;
    TextBuf none{"0:0:0:0:0:0:0:"};
    none.valid = 0;
    try {
        s.LoadSplineBezier(none);
        FAIL() << "returned";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "wFileBuf mal initialisé");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
}
