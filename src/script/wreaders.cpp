/*
 * Case-insensitive prefix and equality tests, and readers that move a position over a run of
 * accepted characters. ReadWord, ReadFileName and ReadUntil all go through ReadRun, which stops at
 * the first character its test rejects. Each test rejects the terminating zero, so no read passes
 * the end of the text. Lower folds only the ASCII letters A to Z.
 */
#include "script/wreaders.h"

#include <cstring>

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool IsFileNameChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the set's own terminating zero, so a zero character is turned away first.
    return c != 0 && std::strchr("_\\.:-~&|", c) != nullptr;
}

template <class Accept>
std::string ReadRun(const char*& line, Accept accept) {
    const char* start = line;
    while (accept(*line)) line++;
    return std::string(start, line);
}
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

int MotCle(const char* line, const char* mot) {
    // The text's terminating zero differs from every character of mot, so this never reads
    // past the end of line.
    for (; *mot; line++, mot++)
        if (Lower(*line) != Lower(*mot)) return 1;
    return 0;
}

bool IEquals(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (Lower(*a) != Lower(*b)) return false;
    // Equal only when both texts end together: "ab" and "abc" differ.
    return *a == *b;
}

std::string LowerCase(const char* text) {
    std::string s(text);
    for (char& c : s) c = Lower(c);
    return s;
}

void SkipSpace(const char*& line) {
    while (*line == ' ' || *line == '\t') line++;
}

std::string ReadWord(const char*& line) { return ReadRun(line, IsWordChar); }

std::string ReadFileName(const char*& line) { return ReadRun(line, IsFileNameChar); }

std::string ReadUntil(const char*& line, char car) {
    return ReadRun(line, [car](char c) { return c != 0 && c != car; });
}
