#pragma once
#include <string>

// What the loader adds to a message about an object line it cannot read: how to mend the line.
// Each gives an empty text when it has nothing to add.

// A name (a type, an object's or a parameter's) that the script wrote on past the characters a
// name may hold: pos is where the reader stopped, from is where the text of the name may begin at
// the earliest, and the written name runs to the next blank, end of text or one of ends.
// "my-img {" stopped at "-": a name holds only ..., so "my-img" stops at "-".
std::string NameHint(const char* from, const char* pos, const char* ends);

// After "name=value," the loader found a word that no "=" follows. When the comma cut the value
// short (a bracket left open, or a number after the comma), what the value is to be written as.
// comma is the comma's position in the line.
std::string CommaHint(const std::string& value, const char* comma);
