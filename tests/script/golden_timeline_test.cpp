// Golden frames: the bundled timeline, played headless at fixed script times from its start to
// past its last part, must draw exactly the frames recorded in tests/golden/timeline.txt.
// When a change of the picture is intended, re-record the table with `make golden` (which runs
// this test with QUENMARA_RECORD_GOLDEN=1) and commit it with the change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo/song_clock.h"
#include "demo/win/mainwnd.h"
#include "gfx/surface_checksum.h"
#include "support/shots.h"
#include "support/timeline_span.h"
#include "utils/crand.h"
#include "utils/datafile.h"
#include "zik/zik.h"
#include "script_fixture.h"

namespace {

const char* const kTable = QUENMARA_SOURCE_DIR "/tests/golden/timeline.txt";
const float kStep = 0.25f;          // four frames a second
const float kAfterStart = 1.0f / 64.0f;   // a part's second frame, or the first of one on a time event
const int kMaxShots = 12;           // mismatching frames written as TGA files

// The times at which the timeline is played: every step from 0 to its end, and just after each
// part's start, so every part's first frames are pinned. A part on a song position starts on the
// frame the span gives (and draws there only what starts with it); one on a time event starts
// just after its time (its event fires strictly after it).
std::vector<float> FrameTimes(const TimelineSpan& span) {
    std::vector<float> times;
    for (int k = 0; k * kStep <= span.end; k++) times.push_back(float(k) * kStep);
    for (float s : span.starts) {
        times.push_back(s);
        times.push_back(s + kAfterStart);
    }
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

// Times are written with enough digits to name a float exactly, so the table's rows are
// matched to the played frames by their text.
std::string TimeText(float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", double(t));
    return buf;
}

std::string Hex(uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

struct Row {
    int part;
    std::string checksum;
};

// The table: "time part checksum" lines in time order; lines starting with '#' are comments.
std::map<std::string, Row> ReadTable(std::vector<std::string>& order) {
    std::map<std::string, Row> rows;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string time;
        Row row{};
        if (fields >> time >> row.part >> row.checksum) {
            rows[time] = row;
            order.push_back(time);
        }
    }
    return rows;
}

struct Frame {
    std::string time;
    int part;
    uint64_t checksum;
};

}  // namespace

TEST(GoldenTimeline, BundledTimelineDrawsTheRecordedFrames) {
    const std::string packed = std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt";
    ASSERT_TRUE(std::filesystem::exists(packed)) << "no staged data (the build makes it): " << packed;
    std::ifstream in(std::string(QUENMARA_SOURCE_DIR) + "/data/script.wsc", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();

    // Everything the timeline reads besides the script starts as in a fresh run: the random
    // sequence, no mouse, and the music from its start, so the parts and objects that wait for
    // song positions are pinned too.
    CRandReset();
    mouse = wMouse();
    zik.position = zik.row = 0;
    SongClock song(std::string(QUENMARA_BINARY_DIR) + "/stage/finalqnm.xm");
    ASSERT_GT(song.Length(), 0u) << "no staged music";
    datafile.Init(packed.c_str());
    const bool record = std::getenv("QUENMARA_RECORD_GOLDEN") != nullptr;
    std::vector<std::string> order;
    const std::map<std::string, Row> table = ReadTable(order);
    std::vector<Frame> played;
    int shots = 0;
    {
        ScriptFixture f;
        ASSERT_TRUE(f.Load(text.str()));
        const TimelineSpan span(f.script, std::string(QUENMARA_BINARY_DIR) + "/stage/finalqnm.xm");
        ASSERT_FALSE(span.starts.empty()) << "no part of the timeline starts on a time or a song position";
        // Frames are compared as they are played: the timeline has state (particles, trails),
        // so a frame can only be remade in sequence.
        for (float t : FrameTimes(span)) {
            song.Follow(t);
            f.Frame(t);
            const Frame fr{TimeText(t), TimelineSpan::PartNumber(f.script), SurfaceChecksum(f.frame)};
            played.push_back(fr);
            auto it = table.find(fr.time);
            if (record || it == table.end()) continue;
            const std::string got = Hex(fr.checksum);
            if (it->second.part == fr.part && it->second.checksum == got) continue;
            std::string where = "not saved";
            if (shots++ < kMaxShots) {
                SaveShot(f.frame, "golden_" + fr.time);
                where = std::string(QUENMARA_BINARY_DIR) + "/fx/golden_" + fr.time + ".tga";
            }
            ADD_FAILURE() << "frame at script time " << fr.time << ", part " << fr.part << " (table: part "
                          << it->second.part << "): checksum " << got << ", table " << it->second.checksum
                          << "; frame: " << where;
        }
    }
    datafile.Init("none.wdt");

    if (record) {
        std::ofstream out(kTable);
        out << "# The bundled timeline's golden frames: script time, part (1 = the first, 0 before it),\n"
               "# frame checksum. Re-recorded by `make golden`, only when a change of the picture is\n"
               "# intended; checked by the GoldenTimeline test.\n";
        for (const Frame& fr : played) out << fr.time << ' ' << fr.part << ' ' << Hex(fr.checksum) << '\n';
        ASSERT_TRUE(out.good()) << "cannot write " << kTable;
        std::printf("recorded %zu frames in %s\n", played.size(), kTable);
        return;
    }
    ASSERT_FALSE(table.empty()) << "no golden table at " << kTable << ": record it with `make golden`";
    // The same frames as the table's, or the timeline's parts moved.
    size_t same = 0;
    while (same < played.size() && same < order.size() && played[same].time == order[same]) same++;
    EXPECT_TRUE(same == played.size() && same == order.size())
        << "the timeline plays " << played.size() << " frames, the table has " << order.size()
        << "; they part at row " << same << " (time " << (same < played.size() ? played[same].time : "-")
        << " played, " << (same < order.size() ? order[same] : "-")
        << " in the table): re-record with `make golden` if the change is intended";
}
