#pragma once
#include <string>

// The text the script loader parses, handed out line by line: a line feed ends a line and
// carriage returns are dropped. The loader reads it twice (to count, then to parse).
class wLineSource {
public:
    virtual ~wLineSource() = default;
    virtual bool GetLine(std::string& line) = 0;   // false at the end of the text
    virtual void Rewind() = 0;
    // True when the line last handed out was longer than a line may be, and was cut.
    virtual bool LastLineCut() const { return false; }
    // True when the line last handed out held a carriage return that ended no line (one
    // followed by neither a line feed nor another carriage return): lines written with
    // carriage returns alone reach the loader as one.
    virtual bool LastLineJoined() const { return false; }
    // Where a NUL byte ends the line last handed out (its length, since the line stops there), or
    // -1 when none does.
    virtual long LastLineNul() const { return -1; }
};
