#pragma once
#include <string>
#include <unordered_map>
#include <vector>

// Where the script declares each name, gathered from its lines before they are parsed. An object
// names only what its own part declares before it; when a value names something declared
// elsewhere, the message can say where.
class wDeclarations {
public:
    void Clear();
    // Takes note of one line of the script (numbered from 1), from its first character after
    // blanks: a part line, or an object line "[...] Type name {...".
    void AddLine(long number, const char* text);
    // For a value on line `at` that names no object of its part: where name is declared instead
    // (later in this part, on that very line, in another part, or earlier as an effect, which is
    // no value), as a sentence; empty when no line declares it.
    std::string WhereDeclared(const std::string& name, long at) const;
    // Takes note of the line that declared a value object.
    void Built(const void* object, long line) { builtAt[object] = line; }
    // For a value whose name its part already gives to the value `first`: which one that is
    // (declared before it, a built-in, or a value made for a parameter), as a sentence.
    std::string FirstDeclared(const std::string& name, const void* first) const;

private:
    struct Declaration {
        long line;
        std::string type;
    };
    // The part a line belongs to: the count of part lines up to it.
    size_t PartOf(long line) const;
    std::vector<long> partLines;
    std::unordered_map<std::string, std::vector<Declaration>> byName;   // by lower-case name
    std::unordered_map<const void*, long> builtAt;
};
