#pragma once
#include <string>
#include <vector>

// What the loader adds to a message about an object line or a value it cannot read: how to mend
// it. Each gives an empty text when it has nothing to add.

// A name (a type, an object's or a parameter's) that the script wrote on past the characters a
// name may hold: pos is where the reader stopped, from is where the text of the name may begin at
// the earliest, and the written name runs to the next blank, end of text or one of ends.
// "my-img {" stopped at "-": a name holds only ..., so "my-img" stops at "-".
std::string NameHint(const char* from, const char* pos, const char* ends);

// After "name=value," the loader found a word that no "=" follows. When the comma cut the value
// short (a bracket left open, or a number after the comma), what the value is to be written as.
// comma is the comma's position in the line.
std::string CommaHint(const std::string& value, const char* comma);

// After "taille(" (size: the text after it), the ";" between the width and the height was
// expected at `at`: what is wrong (a sign, a height missing, another separator) and the size
// written as it is to be.
std::string SizeHint(const char* size, const char* at);

// The words of `words` nearest to `word` (letter case aside, a letter wrong, missing, added or two
// swapped counting one step each), when any is near enough to be a slip of the keyboard.
std::vector<std::string> Nearest(const std::string& word, const std::vector<std::string>& words);

// "a", "a or b", "a, b or c".
std::string OrList(const std::vector<std::string>& words);

// For an object line whose kind and name, written together, make a kind ("Particules Fontaine"):
// that a kind is one word, and which. Empty otherwise.
std::string KindHint(const std::string& type, const std::string& name);
