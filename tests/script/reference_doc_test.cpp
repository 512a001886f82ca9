#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/script_source_words.h"

// docs/script.md is the demo maker's reference: every keyword the factory knows, every value
// keyword and every parameter name the engine looks up must be written in it, as code.
namespace {
// The text of every `code span` of a Markdown file (fenced blocks included, as their lines).
std::vector<std::string> CodeSpans(const std::string& md) {
    std::vector<std::string> spans;
    bool fenced = false;
    size_t pos = 0;
    while (pos < md.size()) {
        size_t eol = md.find('\n', pos);
        if (eol == std::string::npos) eol = md.size();
        const std::string line = md.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced) {
            spans.push_back(line);
            continue;
        }
        for (size_t open = line.find('`'); open != std::string::npos;) {
            size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            spans.push_back(line.substr(open + 1, close - open - 1));
            open = line.find('`', close + 1);
        }
    }
    return spans;
}

bool WordChar(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

// word stands in span on its own: not inside a longer word ("x" is not found in "mousex").
bool HoldsWord(const std::string& span, const std::string& word) {
    for (size_t at = span.find(word); at != std::string::npos; at = span.find(word, at + 1)) {
        const bool before = at == 0 || !WordChar(span[at - 1]) || !WordChar(word.front());
        const size_t end = at + word.size();
        const bool after = end == span.size() || !WordChar(span[end]) || !WordChar(word.back());
        if (before && after) return true;
    }
    return false;
}

bool Documented(const std::vector<std::string>& spans, const std::string& word) {
    for (const std::string& s : spans)
        if (HoldsWord(s, word)) return true;
    return false;
}
}  // namespace

TEST(ScriptReference, HoldsEveryWordTheEngineKnows) {
    const std::filesystem::path root(QUENMARA_SOURCE_DIR);
    const std::vector<std::string> spans = CodeSpans(ReadSourceText(root / "docs/script.md"));
    ASSERT_GT(spans.size(), 100u) << "docs/script.md is missing or has lost its code";
    const std::set<std::string> words = ScriptSourceWords(root);
    ASSERT_GT(words.size(), 150u);   // the patterns still find the lookups
    for (const std::string& w : words) EXPECT_TRUE(Documented(spans, w)) << "docs/script.md lacks `" << w << "`";
}

// A word counts only on its own, inside code: in prose, or as part of a longer word, it does not.
TEST(ScriptReference, AWordCountsOnlyOnItsOwnInCode) {
    const std::vector<std::string> spans = CodeSpans("x and Phase in prose, `mousex`, `Phase2`, `equ(t 2 *)`\n"
                                                     "```\n[time(0)|time(5)] Line l { X1=0}\n```\n");
    EXPECT_FALSE(Documented(spans, "x"));
    EXPECT_FALSE(Documented(spans, "Phase"));
    for (const char* w : {"mousex", "Phase2", "equ(", "time(", "Line", "X1"}) EXPECT_TRUE(Documented(spans, w)) << w;
}
