#pragma once
#include <memory>
#include <string>

#include "script/wevent.h"

// Reads one event written "time(N)", "posrow(P;R)" or "zik(H)"/"zik(HH)" at line (keywords in
// any case) and leaves line after it. Anything else is fatal.
std::unique_ptr<wDemoEvent> ReadEvent(const char*& line);

// For an event "posrow(" whose brackets hold no ";", how it is written: its position and row are
// separated by ";" (posrow(0,-1) is posrow(0;-1)). Empty for any other event.
std::string PosrowHint(const char* event);

// For text where no event keyword stands: a blank before the event, or the event misspelt
// (tiem( for time(), with the event as it is to be written.
std::string EventHint(const char* text);

// The value 0 to 15 of a hexadecimal digit; fatal for any other character.
char ReadCarHexa(char c);
