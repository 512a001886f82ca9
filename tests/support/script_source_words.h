#pragma once
// The words of the script language as the engine knows them, found in its sources: every object
// keyword of the factory, every value keyword, and every parameter name a lookup asks for. Lists
// kept beside the engine (the fuzzers' dictionary and grammar, the script reference) are checked
// against them, so they stay whole as the engine grows.
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

inline std::string ReadSourceText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Words the script sources (src/script under root) compare value texts with or look parameters
// up by.
inline std::set<std::string> ScriptSourceWords(const std::filesystem::path& root) {
    const std::regex patterns[] = {
        std::regex(R"((?:Get\w*|FindParami?|Read)\(\s*(?:\w+\s*,\s*)?\"([^\"]+)\")"),   // lookups
        std::regex(R"(MotCle\([^,]+,\s*\"([^\"]+)\")"),                                  // prefixes
        std::regex(R"(\{\"([A-Za-z][A-Za-z0-9]*)\",)"),                                   // keyword tables
    };
    std::set<std::string> words;
    for (const auto& f : std::filesystem::directory_iterator(root / "src/script")) {
        if (f.path().extension() != ".cpp") continue;
        const std::string text = ReadSourceText(f.path());
        for (const std::regex& r : patterns)
            for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m) words.insert((*m)[1]);
    }
    return words;
}
