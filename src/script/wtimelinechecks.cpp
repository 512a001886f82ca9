#include "script/wtimelinechecks.h"

#include <climits>
#include <string>
#include <utility>

#include "script/wcounts.h"
#include "script/wevent.h"

namespace {
const wTimeEvent* AsTime(const wDemoEvent* e) {
    return e && e->Is() == 3 ? static_cast<const wTimeEvent*>(e) : nullptr;
}
const wPosRowEvent* AsPosRow(const wDemoEvent* e) {
    return e && e->Is() == 2 ? static_cast<const wPosRowEvent*>(e) : nullptr;
}

// The moment a posrow fires, as (position, row): past the last row of a 64-row position is the
// next position's start (posrow(1;63) and posrow(2;-1) fire in one frame), and every row
// before the first is the position's start.
std::pair<int, int> Moment(const wPosRowEvent& e) {
    if (e.row >= 63) return {e.pos < INT_MAX ? e.pos + 1 : INT_MAX, -1};   // no song has that many positions
    return {e.pos, e.row < -1 ? -1 : e.row};
}

std::string Text(const wTimeEvent& e) { return "time(" + NumberText(e.time) + ")"; }
std::string Text(const wPosRowEvent& e) {
    return "posrow(" + std::to_string(e.pos) + ";" + std::to_string(e.row) + ")";
}
}  // namespace

void wTimelineChecks::Clear() {
    parts.clear();
    starts.clear();
    positions.clear();
}

void wTimelineChecks::Positions(const wDemoEvent* e) {
    if (const wPosRowEvent* p = AsPosRow(e)) positions.push_back({p->pos, p->row, wWherePlace::Here()});
}

void wTimelineChecks::Part(const wDemoEvent* start) {
    const wTimeEvent* t = AsTime(start);
    const wPosRowEvent* p = AsPosRow(start);
    // Parts start in file order, each once the one before it has started: a part whose event
    // comes earlier than the one above it starts in the frame after that one.
    if (!parts.empty()) {
        const Part_& above = parts.back();
        const wTimeEvent* t0 = AsTime(above.event);
        const wPosRowEvent* p0 = AsPosRow(above.event);
        std::string now, then;
        if (t && t0 && t->time < t0->time) now = Text(*t), then = Text(*t0);
        if (p && p0 && Moment(*p) < Moment(*p0)) now = Text(*p), then = Text(*p0);
        if (!now.empty())
            ScriptWarning("this part starts at " + now + ", before the part above it (" + then + ", line " +
                          std::to_string(above.line) + "): parts start in file order, so this one starts in the "
                          "frame after that one, which shows for that frame alone; put the parts in the order "
                          "they play");
    }
    parts.push_back({t != nullptr, t ? t->time : 0.0f, start, wWherePlace::Here().number});
    Positions(start);
}

void wTimelineChecks::Object(const wDemoEvent* debut, const wDemoEvent* fin) {
    Positions(debut);
    Positions(fin);
    // The end is tested from the frame after the start: an end already passed stops it there.
    // An end at the start is the way to show an object for one frame; one before it is a slip.
    const std::string once = ": the end is tested from the frame after the start, so the object shows for one frame";
    const wTimeEvent *t0 = AsTime(debut), *t1 = AsTime(fin);
    const wPosRowEvent *p0 = AsPosRow(debut), *p1 = AsPosRow(fin);
    if (t0 && t1 && t1->time < t0->time)
        ScriptWarning("the end " + Text(*t1) + " comes before the start " + Text(*t0) + once);
    if (p0 && p1 && Moment(*p1) < Moment(*p0))
        ScriptWarning("the end " + Text(*p1) + " comes before the start " + Text(*p0) + once);
    // Of mixed kinds only what holds however the part meets the music: when a position comes on
    // the part's clock depends on the song and on how late the part's first frame is.
    if (p0 && t1 && t1->time < 0)
        ScriptWarning("the end " + Text(*t1) + " comes before the start " + Text(*p0) +
                      " (the part's clock starts at 0)" + once);
    if (t0 && p1 && t0->time >= 0 && Moment(*p1) <= std::make_pair(0, -1))
        ScriptWarning("the end " + Text(*p1) + " comes before the start " + Text(*t0) +
                      " (the music is past it from the first frame)" + once);
    if (t0 && !parts.empty()) starts.push_back({parts.size() - 1, t0->time, wWherePlace::Here()});
}

void wTimelineChecks::PartsRead() {
    // A part runs from its start until the next part starts; both count on the script clock,
    // its objects on the part's clock, from at least its start time.
    for (const Start& s : starts) {
        if (s.part + 1 >= parts.size()) continue;
        const Part_ &part = parts[s.part], &next = parts[s.part + 1];
        if (!part.timed || !next.timed || next.start <= part.start) continue;
        const float length = next.start - part.start;
        if (s.time < length) continue;
        wWhereAt at(s.place);
        ScriptWarning("the object starts at time(" + NumberText(s.time) + ") of its part, which lasts " +
                      NumberText(length) + " seconds (the next part starts at time(" + NumberText(next.start) +
                      ")): it never runs");
    }
}

void wTimelineChecks::SongLength(uint32_t length) {
    for (const Position& p : positions) {
        if (length == 0 || p.pos < 0 || uint32_t(p.pos) < length) continue;
        wWhereAt at(p.place);
        ScriptWarning("posrow(" + std::to_string(p.pos) + ";" + std::to_string(p.row) + ") names song position " +
                      std::to_string(p.pos) + ", but the song has " + std::to_string(length) + " (0 to " +
                      std::to_string(length - 1) + "): it never fires");
    }
}
