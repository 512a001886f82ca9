#pragma once
#include <memory>

#include "script/wevent.h"

// Reads one event written "time(N)", "posrow(P;R)" or "zik(H)"/"zik(HH)" at line (keywords in
// any case) and leaves line after it. Anything else is fatal.
std::unique_ptr<wDemoEvent> ReadEvent(const char*& line);

// The value 0 to 15 of a hexadecimal digit; fatal for any other character.
char ReadCarHexa(char c);
