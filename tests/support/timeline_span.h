#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "demo/song_clock.h"
#include "script/wdemopartie.h"
#include "script/wdemoscript.h"
#include "script/wevent.h"
#include "utils/arbre.h"

// What the tests and benchmarks that play a whole timeline need to know of it, read from the
// loaded script itself, so they follow whatever the timeline holds: the script time at which
// each part starts and the time past its last part.
struct TimelineSpan {
    // The start of each part that starts on a time event, or on a song position that the module
    // played from script time 0 reaches (the first frame on the 60-a-second grid in which it
    // does), in part order. A part on any other event has no time of its own (headless, it
    // waits for nothing that comes).
    std::vector<float> starts;
    // Past the last part: its start plus the longest part (at least a second), so the last
    // part plays about as long as the others.
    float end = 0.0f;

    TimelineSpan(const wDemoScript& script, const std::string& module) {
        SongClock song(module);
        const float songEnd = song.ScriptSeconds();
        long long frame = 0;   // the song is only played forward, as the parts come
        for (const wCellule<wDemoPartie*>* c = script.parties.head; c; c = c->Suivant) {
            const wDemoEvent* e = c->data->debut;
            if (e && e->Is() == 3) starts.push_back(static_cast<const wTimeEvent*>(e)->time);
            if (!e || e->Is() != 2 || !song.Length()) continue;
            const auto* posrow = static_cast<const wPosRowEvent*>(e);
            for (;; frame++) {
                const float t = float(double(frame) / 60.0);
                if (t > songEnd) break;
                const platform::MIDASplayStatus at = song.At(t);
                const int pos = int(at.position), row = int(at.row);
                if ((pos == posrow->pos && row > posrow->row) || pos > posrow->pos) {
                    starts.push_back(t);
                    break;
                }
            }
        }
        float longest = 1.0f;
        for (size_t i = 1; i < starts.size(); i++) longest = std::max(longest, starts[i] - starts[i - 1]);
        end = starts.empty() ? 0.0f : starts.back() + longest;
    }

    // The part being played: 1 for the first, 0 before any has started.
    static int PartNumber(const wDemoScript& script) {
        int n = 1;
        for (const wCellule<wDemoPartie*>* c = script.parties.head; c; c = c->Suivant, n++)
            if (c->data == script.CurrentPart) return n;
        return 0;
    }
};
