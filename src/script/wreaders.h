#pragma once
#include <string>

// The small text readers of the script and of its value texts. Each reader that takes the
// position by reference leaves it just after what it read. Texts are read without a length
// limit, so a long name or value is never cut: it reads as a short one of the same form does.

// 0 when line begins with mot, ASCII letters compared without regard to case; nonzero otherwise.
int MotCle(const char* line, const char* mot);

// Whole-string equality, ASCII letters compared without regard to case.
bool IEquals(const char* a, const char* b);
// text with its ASCII letters in lower case: two texts are IEquals when these are equal.
std::string LowerCase(const char* text);

// Moves past spaces and tabs.
void SkipSpace(const char*& line);

// The characters of a word: ASCII letters, digits, "_" and ".".
bool IsWordChar(char c);
// The longest run of word characters (possibly empty).
std::string ReadWord(const char*& line);

// The same over the file-name set: letters, digits and "_\.:-~&|"; a blank or "/" ends it.
std::string ReadFileName(const char*& line);

// Everything up to, not including, the first car or the end of the text; the position is left
// on the car (or on the terminating zero).
std::string ReadUntil(const char*& line, char car);
