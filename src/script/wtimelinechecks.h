#pragma once
#include <cstdint>
#include <vector>

#include "utils/wwhere.h"

class wDemoEvent;

// What a script's timeline asks that can never happen: an object that ends before it starts, one
// that starts after its part has ended, a song position past the end of the song. Each is said
// in one script warning, at the line that asks it. The loader tells it each part and object as
// it reads them (the line being read is the current place).
class wTimelineChecks {
public:
    void Clear();
    // A part line, with its start event.
    void Part(const wDemoEvent* start);
    // An object line of the current part, with its events: one that ends no later than it
    // starts is said at once.
    void Object(const wDemoEvent* debut, const wDemoEvent* fin);
    // The whole script is read: objects that start after their part has ended.
    void PartsRead();
    // The song has `length` positions: events at a position past it never fire.
    void SongLength(uint32_t length);

private:
    struct Part_ {
        bool timed;   // started by a time event
        float start;
        const wDemoEvent* event;   // its start event (the part owns it while the script lives)
        long line;
    };
    struct Start {
        size_t part;   // index in parts
        float time;
        wWherePlace place;
    };
    struct Position {
        int pos, row;
        wWherePlace place;
    };
    void Positions(const wDemoEvent* e);
    std::vector<Part_> parts;
    std::vector<Start> starts;
    std::vector<Position> positions;
};
