#pragma once
#include <string>

// What the script's counts (balls, particles, rows, sprites, triangles) say to the demo maker:
// a count that draws nothing, and one that makes every frame slow. Each gives the message of one
// script warning, or an empty text when the count is fine.

// The shortest text that reads back as the very value: 1234567 stays 1234567, where a fixed
// count of digits would round it.
std::string NumberText(float value);

// A count read from the number `param` whose value is `value`, taken as the engine takes it
// (truncated; NaN and values past an int count as none): below 1 nothing is drawn. nothing says
// what, as in "no ball is drawn". A count that is not truncated (truncated false: every value
// above 0 draws, 0.5 one row and 1e12 as many as the engine allows) draws nothing at 0 or less.
std::string NothingCounted(const char* param, float value, const char* nothing, bool truncated = true);

// asked ask for `count` things a frame (detail, when not empty, tells how the count comes about);
// past `many` a frame takes long to draw. stops, when not empty, says where the engine stops the
// frame; lower names the numbers to lower. The one wording of every slow count:
// "wnb=10 and rec=8 ask for 10^8 sprites a frame (wnb to the power rec), more than ten million:
// a frame takes long to draw and stops after 16777216; lower wnb or rec".
struct wSlowCount {
    std::string asked;
    long long count;
    const char* things;
    std::string shown;   // the count as the message writes it, when not in digits ("10^8")
    long long many;
    std::string detail, stops, lower;
    bool plural = false;   // asked names more than one number: "ask", else "asks"
};
std::string SlowFrame(const wSlowCount& c);

// The counts past which a frame takes long and a warning says so, each about a tenth of a second
// of one core's work or more (a 16x16 turtle sprite costs some 30 ns, a ball 50 ns and a ball
// pixel 0.07 ns, a particle 55 ns, a design row 90 ns); a test lowers them to see the warnings
// without the work.
struct wManyCounts {
    long long sprites = 10000000;       // a turtle's leaves
    long long balls = 2000000;          // bouboule's balls
    long long ballPixels = 1000000000;  // the pixels their sprites add, nbboule x r x r
    long long particles = 2000000;      // a fountain's pool, walked whole every frame
    long long rows = 1000000;           // designa's rows, up to five discs each
};
extern wManyCounts manyCounts;
