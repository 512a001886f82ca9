#pragma once

#include <memory>
#include <string>

#include "utils/werreur.h"
#include "utils/wmemory.h"

// A 2D path through time-keyed cubic Bezier keys, read from a spline text file:
//   "Zelk..."        end of the spline (the rest of the file is ignored)
//   "SC" ...         scale line, ignored
//   ";" ...          comment
//   time:px:py:lx:ly:rx:ry:   a key: the time (decimal), then six whole numbers
// Keys come in order of increasing time. (lx, ly) leaves the key toward the next one; (rx, ry)
// arrives at the key from the previous one. Blank lines and key lines with fewer than seven
// fields are skipped; a field keeps its first 39 characters.

struct WPointControl {
    float x, y;
};

class WBezierPoint {
public:
    float px, py;   // the point
    float lx, ly;   // outgoing control point
    float rx, ry;   // incoming control point
    float time;
    WBezierPoint* next;
    WBezierPoint* prev;

    WBezierPoint();
    void Kill() { next = nullptr; }
};

// The lines of a spline text that are no line of it (a key line short of its seven fields), for
// the reader of the file to tell: how many, and the first of them with its number (from 1).
struct wSplineSkipped {
    long count = 0;
    long firstLine = 0;
    std::string firstText;
};

class wSplineBezier {
public:
    WBezierPoint* first;
    WBezierPoint* last;
    wSplineSkipped skipped;   // by the last LoadSplineBezier

    wSplineBezier() : first(nullptr), last(nullptr) {}
    ~wSplineBezier() { Clear(); }
    wSplineBezier(const wSplineBezier&) = delete;
    wSplineBezier& operator=(const wSplineBezier&) = delete;

    // Replaces the keys by those of the spline text in dat, a file buffer (wFileBuf): its valid
    // flag, and GetLine handing out each line as a new[] array, null at the end of the data.
    // An invalid buffer is fatal.
    template <class FileBuf>
    void LoadSplineBezier(FileBuf& dat) {
        if (dat.valid == 0) wErreur("wFileBuf mal initialisé");
        Clear();
        skipped = wSplineSkipped();
        long number = 0;
        while (char* text = dat.GetLine()) {
            const std::unique_ptr<char[]> line(text);   // released also when a key is refused
            number++;
            const LineRead read = ReadSplineLine(line.get());
            if (read == kSkipped && skipped.count++ == 0) {
                skipped.firstLine = number;
                skipped.firstText = line.get();
            }
            if (read == kEnd) break;
        }
    }

    // Reads one line of spline text (no line end): a key added, a line with nothing to add, the
    // end marker, or a line of no kind, skipped.
    enum LineRead { kRead, kEnd, kSkipped };
    LineRead ReadSplineLine(const char* line);

    // Appends a copy of wp; a handle lying exactly on its own point is moved by (+5, +5).
    void Add(const WBezierPoint* wp);

    // The point of the path at time, held at the end keys; (0, 0) without keys.
    WPointControl CalculSplineBezier(float time) const;

    // Releases every key.
    void Clear();

private:
    wMemoryShare memory;   // what the keys take of the machine's memory
};
