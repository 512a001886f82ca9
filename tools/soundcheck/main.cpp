// Sound check: how the music sounds through a sound server, and how close what the player
// reports is to what is heard. The server's output is recorded from its monitor source and lined
// up with the module rendered here sample for sample (within the module's dither), so that:
// - gaps: stretches of silence the server played where the music has sound (the player did not
//   hand it the next buffer in time) are counted, with their total and the longest;
// - shown versus heard (live check only): for each row change the player reported, polled by a
//   loop as busy as the demo's, the time until the row's first sample was heard. Positive: heard
//   after it was shown. The recording's clock is a line through the least late read of each of
//   its seconds (see FitClock), which follows the sound server's clock as it drifts from ours;
// - the music keys (live check only): after the play, jumps to a few positions; for each, how
//   long after it was shown the jump was heard.
// Where the recording lost samples (its reader starved), the rest is found again and lined up anew.
//   soundcheck [--module FILE] [--seconds S]   plays the module S seconds (60) and records it
//   soundcheck --recording FILE [--module FILE] gaps in a raw recording (s16le, stereo, 44.1 kHz)
// of the module played from its start, such as the demo's own play recorded by parec.
// The module defaults to finalqnm.xm in the working folder. Meant for soundcheck.sh beside it,
// which starts a sound server of its own with a null sink.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/numbers.h"
#include "common/usage.h"
#include "platform/clock.h"
#include "platform/music.h"
#include "zik/zik.h"

namespace {
const int kRate = 44100;
const int kStep = 16;   // frames rendered at a time for the reference: where its rows change

struct Frame {
    int16_t l, r;
};
bool Silent(Frame f) { return f.l == 0 && f.r == 0; }
// The module's output is dithered: two renderings differ by a few steps of the last bit.
bool Same(Frame a, Frame b) { return std::abs(a.l - b.l) <= 8 && std::abs(a.r - b.r) <= 8; }

uint64_t Now() {
    return uint64_t(double(platform::ClockCounter()) * 1e9 / double(platform::ClockFrequency()));
}

struct RowStart {
    size_t frame;
    uint32_t position, row;
};

// The module played looped from its start, as the player plays it, and where each row starts.
struct Reference {
    std::vector<Frame> frames;
    std::vector<RowStart> rows;
};

bool ReadFile(const char* fileName, std::vector<char>& bytes) {
    std::FILE* f = std::fopen(fileName, "rb");
    if (!f) return false;
    char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return true;
}

bool Render(const char* fileName, double seconds, Reference& out) {
    std::vector<char> bytes;
    if (!ReadFile(fileName, bytes)) return false;
    openmpt_module* mod = openmpt_module_create_from_memory2(
        bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
        nullptr, nullptr, nullptr, nullptr);
    if (!mod) return false;
    openmpt_module_set_repeat_count(mod, -1);
    const size_t total = size_t(seconds * kRate);
    out.frames.resize(total);
    uint32_t pos = ~0u, row = ~0u;
    for (size_t at = 0; at < total; at += kStep) {
        const uint32_t p = uint32_t(openmpt_module_get_current_order(mod));
        const uint32_t r = uint32_t(openmpt_module_get_current_row(mod));
        if (p != pos || r != row) out.rows.push_back({at, pos = p, row = r});
        const size_t n = std::min(size_t(kStep), total - at);
        openmpt_module_read_interleaved_stereo(mod, kRate, n, &out.frames[at].l);
    }
    openmpt_module_destroy(mod);
    return true;
}

// The monitor's recording, with the time of each read.
struct Recording {
    std::vector<Frame> frames;
    size_t count = 0;
    std::vector<uint64_t> readAt;   // clock time when frames[0, readUpTo[i]) were in
    std::vector<size_t> readUpTo;
};

void Record(std::FILE* from, Recording& rec) {
    const size_t kRead = 256;
    while (rec.count + kRead <= rec.frames.size()) {
        const size_t n = std::fread(&rec.frames[rec.count], sizeof(Frame), kRead, from);
        if (n == 0) break;
        rec.count += n;
        rec.readAt.push_back(Now());
        rec.readUpTo.push_back(rec.count);
    }
}

// The server's recorder (parec) on the default source, writing into a pipe.
struct Recorder {
    pid_t pid = -1;
    std::FILE* out = nullptr;
    bool Start() {
        int ends[2];
        if (pipe(ends) != 0) return false;
        pid = fork();
        if (pid == 0) {
            dup2(ends[1], 1);
            close(ends[0]);
            close(ends[1]);
            execlp("parec", "parec", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                   "--latency-msec=5", static_cast<char*>(nullptr));
            std::fprintf(stderr, "soundcheck: parec does not start (apt-get install pulseaudio-utils)\n");
            _exit(127);
        }
        close(ends[1]);
        if (pid < 0) {
            close(ends[0]);
            return false;
        }
        out = fdopen(ends[0], "rb");
        return out != nullptr;
    }
    void Stop() {
        kill(pid, SIGINT);
        waitpid(pid, nullptr, 0);
    }
};

// Where the recording and the reference line up.
struct Alignment {
    std::vector<int64_t> heardAt;    // recording frame of each reference frame; -1: not heard
    std::vector<size_t> segments;    // recording frames where a lined-up stretch starts
    long gaps = 0, gapFrames = 0, longestGap = 0;
};

// Finds where the recording at `at` lines up with the reference, near `hint`: the first place
// where a stretch of sound matches.
bool Find(const Reference& ref, const std::vector<Frame>& rec, size_t at, size_t hint, size_t& found) {
    const size_t kMatch = 256;
    if (at + kMatch > rec.size() || ref.frames.size() < kMatch) return false;
    size_t loud = 0;
    for (size_t i = 0; i < kMatch; i++) loud += !Silent(rec[at + i]);
    if (loud < kMatch / 2) return false;
    const size_t window = 2 * kRate;
    const size_t from = hint > window ? hint - window : 0;
    const size_t to = std::min(ref.frames.size() - kMatch, hint + window);
    for (size_t h = from; h < to; h++) {
        size_t i = 0;
        while (i < kMatch && Same(rec[at + i], ref.frames[h + i])) i++;
        if (i == kMatch) {
            found = h;
            return true;
        }
    }
    return false;
}

// Walks the recording along the reference. A silent stretch where the reference has sound is a
// gap; any other difference means the music went on elsewhere (the server dropped what came too
// late, or the recording lost samples): it is found again.
Alignment Align(const Reference& ref, const std::vector<Frame>& rec, size_t recorded) {
    Alignment a;
    a.heardAt.assign(ref.frames.size(), -1);
    size_t at = 0, h = 0;
    long run = 0;
    bool lined = false;
    while (at < recorded && h < ref.frames.size()) {
        if (!lined) {
            if (!Find(ref, rec, at, h, h)) {
                at += 1024;   // try again a little further on
                continue;
            }
            lined = true;
            a.segments.push_back(at);
        }
        const bool same = Same(rec[at], ref.frames[h]);
        if (!same && Silent(rec[at])) {
            run++;
            at++;
            continue;
        }
        // Sound again after silence: the music goes on where it was (it came late) or further
        // on (the server played silence in place of what came too late).
        if (run) {
            a.gaps++;
            a.gapFrames += run;
            a.longestGap = std::max(a.longestGap, run);
            run = 0;
        }
        if (same) a.heardAt[h++] = int64_t(at++);
        else lined = false;
    }
    return a;
}

void PrintGaps(const Alignment& a, size_t recorded) {
    std::printf("%.1f s recorded, lined up with the music %zu time(s)\n", double(recorded) / kRate,
                a.segments.size());
    std::printf("gaps: %ld, %.1f ms in all, longest %.1f ms\n", a.gaps, a.gapFrames * 1000.0 / kRate,
                a.longestGap * 1000.0 / kRate);
}

// When the frames of a stretch of the recording were played. The recorder hands over what it
// has read a little late each time, never early, so the least late reads tell when frames were
// played; but the sound server's clock runs at its own rate, some hundred parts a million off
// the monotonic clock, which over a minute is several ms. So the stretch is cut in seconds, the
// least late read of each second is taken, and a line through them (least squares) gives the
// time of any frame: its slope is the server's rate.
struct ClockLine {
    bool known = false;
    double at0 = 0, perFrame = 1e9 / kRate;   // nanoseconds at frame 0, and a frame
    double At(double frame) const { return at0 + perFrame * frame; }
};

ClockLine FitClock(const Recording& rec, size_t from, size_t to) {
    // The least late read of each second: frame read up to, and its time less the frames' own.
    std::vector<std::pair<double, double>> earliest;
    for (size_t i = 0; i < rec.readAt.size(); i++) {
        const size_t upTo = rec.readUpTo[i];
        if (upTo <= from || upTo > to) continue;
        const size_t second = (upTo - from) / kRate;
        const double x = double(upTo), lateness = double(rec.readAt[i]) - x * 1e9 / kRate;
        if (earliest.size() <= second) earliest.resize(second + 1, {0, 1e300});
        if (lateness < earliest[second].second) earliest[second] = {x, lateness};
    }
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : earliest) {
        if (y > 1e299) continue;
        n++;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    ClockLine line;
    if (n == 0) return line;
    line.known = true;
    const double spread = n * sxx - sx * sx;
    // A line needs two seconds far enough apart; one second alone gives its least late read.
    const double slope = n >= 2 && spread > 0 ? (n * sxy - sx * sy) / spread : 0;
    line.at0 = (sy - slope * sx) / n;
    line.perFrame = 1e9 / kRate + slope;
    return line;
}

struct Shown {
    uint64_t at;
    uint32_t position, row;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

const char kUsage[] =
    "usage: soundcheck [--module FILE] [--seconds S]\n"
    "       soundcheck --recording FILE [--module FILE]\n"
    "Plays FILE (finalqnm.xm) for S seconds (60) and records what the sound server plays: prints\n"
    "the gaps of silence heard and how long after a row change is shown it is heard. --recording:\n"
    "the gaps in a raw recording (s16le, stereo, 44.1 kHz) of the module played from its start.\n"
    "make soundcheck runs it beside busy loops through a PulseAudio null sink.\n";

int Usage() { return PrintUsage(kUsage, false); }

// The music keys' check: jumps to these positions, one every kJumpSeconds, after the play.
const uint32_t kJumpTargets[] = {22, 8, 15, 3, 22, 8, 15, 3};
const double kJumpSeconds = 2.5;

struct Jump {
    uint32_t target;
    uint64_t pressed, shown;   // clock times; shown 0: never shown
};

// When each jump was heard: the music after a jump goes on as the song does from the jump's
// position, so a stretch recorded a second after the press lines up with the reference there
// (once the notes sounding before the jump have ended), and its distance from the position's
// start in the reference tells where the jump's first frame is in the recording.
bool PrintJumps(const Reference& ref, const Recording& rec, const ClockLine& clock, const std::vector<Jump>& jumps) {
    std::vector<double> lateMs, shownMs, heardMs;
    size_t unheard = 0;
    for (const Jump& j : jumps) {
        size_t top = 0;   // the reference's first frame of the target position
        while (top < ref.rows.size() && (ref.rows[top].position != j.target || ref.rows[top].row != 0)) top++;
        if (top == ref.rows.size() || !j.shown || !clock.known) {
            unheard++;
            continue;
        }
        const size_t start = ref.rows[top].frame;
        const double pressedAt = (double(j.pressed) - clock.at0) / clock.perFrame;   // recording frame
        bool found = false;
        for (double after = 0.6; after < kJumpSeconds - 0.3 && !found; after += 0.2) {
            const size_t at = size_t(std::max(0.0, pressedAt + after * kRate));
            size_t h;
            if (at >= rec.count || !Find(ref, rec.frames, at, start + size_t(after * kRate), h) || h < start) continue;
            const double first = double(at) - double(h - start);   // the jump's first frame, heard
            if (first < pressedAt) continue;   // lined up with an earlier pass of the same music
            const double heard = clock.At(first);
            lateMs.push_back((heard - double(j.shown)) / 1e6);
            shownMs.push_back((double(j.shown) - double(j.pressed)) / 1e6);
            heardMs.push_back((heard - double(j.pressed)) / 1e6);
            found = true;
        }
        unheard += !found;
    }
    std::printf("music keys: %zu jump(s), %zu not lined up\n", jumps.size(), unheard);
    if (lateMs.empty()) return false;
    std::printf("jump heard after shown: median %.1f ms, range %.1f .. %.1f ms (shown %.1f ms and heard "
                "%.1f ms after the key, medians)\n",
                Percentile(lateMs, 0.5), Percentile(lateMs, 0), Percentile(lateMs, 1), Percentile(shownMs, 0.5),
                Percentile(heardMs, 0.5));
    return true;
}

// Plays the module live and records it; returns the exit status.
int Live(const std::string& module, double seconds, const Reference& ref) {
    // The recording starts first, so that it holds the music's start.
    Recording rec;
    rec.frames.resize(size_t((seconds + 10 + kJumpSeconds * std::size(kJumpTargets)) * kRate));
    Recorder recorder;
    if (!recorder.Start()) return 1;
    std::thread reader(Record, recorder.out, std::ref(rec));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    zik.Play(module.c_str());
    // As busy as the demo's loop: the place is asked for again and again, never sleeping.
    std::vector<Shown> shown;
    const uint64_t end = Now() + uint64_t(seconds * 1e9);
    uint32_t pos = ~0u, row = ~0u;
    for (uint64_t now = Now(); zik.playing && now < end; now = Now()) {
        zik.GetPosRow();
        if (zik.position != pos || zik.row != row) shown.push_back({now, pos = zik.position, row = zik.row});
    }
    // Then the music keys: a jump every kJumpSeconds, each shown when the place first reads its
    // position's top.
    const uint64_t keysFrom = Now();
    std::vector<Jump> jumps;
    for (uint32_t target : kJumpTargets) {
        if (!zik.playing) break;
        Jump j{target, Now(), 0};
        zik.KeyJump(int(target));
        const uint64_t next = j.pressed + uint64_t(kJumpSeconds * 1e9);
        for (uint64_t now = Now(); now < next; now = Now()) {
            zik.GetPosRow();
            if (!j.shown && zik.position == target && zik.row < 4) j.shown = now;
        }
        jumps.push_back(j);
    }
    const bool played = zik.playing;
    zik.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    recorder.Stop();
    reader.join();
    std::fclose(recorder.out);
    if (!played) {
        std::fprintf(stderr, "soundcheck: the music does not play\n");
        return 1;
    }

    // The play before the keys: its gaps and its rows.
    size_t beforeKeys = rec.count;
    for (size_t i = 0; i < rec.readAt.size(); i++)
        if (rec.readAt[i] >= keysFrom) {
            beforeKeys = rec.readUpTo[i];
            break;
        }
    const Alignment a = Align(ref, rec.frames, beforeKeys);
    std::printf("soundcheck: %.0f s of %s\n", seconds, module.c_str());
    PrintGaps(a, rec.count);

    // Each lined-up stretch has a clock of its own (see FitClock).
    std::vector<ClockLine> clocks;
    for (size_t s = 0; s < a.segments.size(); s++)
        clocks.push_back(FitClock(rec, a.segments[s], s + 1 < a.segments.size() ? a.segments[s + 1] : rec.count));
    // Each row change shown, matched in order with the rows of the reference, past the start.
    std::vector<double> lateMs;
    size_t r = 0;
    const uint64_t settled = shown.empty() ? 0 : shown[0].at + 2000000000ull;
    for (const Shown& s : shown) {
        size_t k = r;
        while (k < ref.rows.size() && (ref.rows[k].position != s.position || ref.rows[k].row != s.row)) k++;
        if (k == ref.rows.size()) continue;   // a place the reference did not reach
        r = k + 1;
        const int64_t heard = a.heardAt[ref.rows[k].frame];
        if (s.at < settled || heard < 0) continue;
        const size_t seg = size_t(std::upper_bound(a.segments.begin(), a.segments.end(), size_t(heard)) -
                                  a.segments.begin()) - 1;
        if (!clocks[seg].known) continue;
        lateMs.push_back((clocks[seg].At(double(heard)) - double(s.at)) / 1e6);
    }
    if (lateMs.empty()) {
        std::printf("shown vs heard: no row change measured\n");
        return 1;
    }
    std::printf("heard after shown, over %zu row changes: median %.1f ms, 5%% %.1f ms, 95%% %.1f ms, "
                "range %.1f .. %.1f ms\n",
                lateMs.size(), Percentile(lateMs, 0.5), Percentile(lateMs, 0.05), Percentile(lateMs, 0.95),
                Percentile(lateMs, 0), Percentile(lateMs, 1));
    return PrintJumps(ref, rec, FitClock(rec, beforeKeys, rec.count), jumps) ? 0 : 1;
}

// Gaps in a recording made elsewhere.
int Recorded(const std::string& module, const char* fileName) {
    std::vector<char> bytes;
    if (!ReadFile(fileName, bytes)) {
        std::fprintf(stderr, "soundcheck: cannot read %s\n", fileName);
        return 1;
    }
    std::vector<Frame> frames(bytes.size() / sizeof(Frame));
    std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(Frame));
    Reference ref;
    if (!Render(module.c_str(), double(frames.size()) / kRate + 10, ref)) {
        std::fprintf(stderr, "soundcheck: %s is not a module\n", module.c_str());
        return 1;
    }
    const Alignment a = Align(ref, frames, frames.size());
    std::printf("soundcheck: recording %s of %s\n", fileName, module.c_str());
    PrintGaps(a, frames.size());
    return a.segments.empty() ? 1 : 0;
}
}

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) return PrintUsage(kUsage, true);
    std::string module = "finalqnm.xm";
    const char* recording = nullptr;
    double seconds = 60;
    for (int i = 1; i < argc; i++) {
        if (i + 1 >= argc) return Usage();
        const char* v = argv[++i];
        if (!std::strcmp(argv[i - 1], "--module")) module = v;
        else if (!std::strcmp(argv[i - 1], "--seconds")) {
            if (!ReadNumberArg("soundcheck", v, "a number of seconds for --seconds (1 to 3600)", seconds)) return 2;
        }
        else if (!std::strcmp(argv[i - 1], "--recording")) recording = v;
        else return Usage();
    }
    if (recording) return Recorded(module, recording);
    if (!(seconds > 1) || seconds > 3600) return Usage();
    Reference ref;
    // Long enough for the play and for the keys' positions, wherever they are in the song.
    const double song = platform::ProbeModuleFile(module.c_str(), 0).durationSeconds;
    if (!Render(module.c_str(), std::max(seconds + 10, song + 5), ref)) {
        std::fprintf(stderr, "soundcheck: %s is not a module\n", module.c_str());
        return 1;
    }
    return Live(module, seconds, ref);
}
