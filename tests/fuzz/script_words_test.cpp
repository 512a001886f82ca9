#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "../../fuzz/harness/script_builder.h"
#include "../../fuzz/harness/script_grammar.h"
#include "support/random_buffers.h"
#include "support/script_source_words.h"

// The script fuzzers know the language from their own lists (the byte-level fuzzer's dictionary,
// the structured fuzzer's grammar and builder). These tests keep those lists whole as the engine
// grows: every keyword and parameter name that the script sources look up, and every word of
// the grammar, must show up.
namespace {
// The dictionary's entries, unescaped; "name=" entries count as name too. libFuzzer refuses a
// dictionary with any escape but \\, \" and \xHH, and then fuzzes nothing.
std::set<std::string> DictionaryWords() {
    std::set<std::string> words;
    std::istringstream in(ReadSourceText(std::filesystem::path(QUENMARA_SOURCE_DIR) / "fuzz/fuzz_script.dict"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        size_t open = line.find('"'), close = line.rfind('"');
        EXPECT_TRUE(open != std::string::npos && close > open) << line;
        if (open == std::string::npos || close <= open) continue;
        std::string w;
        for (size_t i = open + 1; i < close; i++) {
            if (line[i] != '\\') {
                w += line[i];
            } else if (line[i + 1] == '\\' || line[i + 1] == '"') {
                w += line[++i];
            } else if (line[i + 1] == 'x' && i + 3 < close) {
                w += char(std::stoi(line.substr(i + 2, 2), nullptr, 16));
                i += 3;
            } else {
                ADD_FAILURE() << "an escape libFuzzer cannot read: " << line;
            }
        }
        words.insert(w);
        if (!w.empty() && w.back() == '=') words.insert(w.substr(0, w.size() - 1));
    }
    return words;
}

void AddNames(std::set<std::string>& s, const std::vector<grammar::Param>& params) {
    for (const grammar::Param& p : params) s.insert(p.name);
}

void AddChoices(std::set<std::string>& s, const std::vector<grammar::Choice>& choices) {
    for (const grammar::Choice& c : choices) {
        s.insert(c.word);
        AddNames(s, c.params);
    }
}

std::set<std::string> GrammarWords() {
    std::set<std::string> s;
    for (const auto* list : {&grammar::Keywords(), &grammar::HandBuiltParamNames(), &grammar::NumberWords(),
                             &grammar::SurfaceWords(), &grammar::EventWords(), &grammar::ColourWords(),
                             &grammar::LineWords(), &grammar::RenduKinds()})
        s.insert(list->begin(), list->end());
    for (const grammar::Fixed& f : grammar::FixedClasses()) AddNames(s, f.params);
    AddNames(s, grammar::CommonParams());
    AddNames(s, grammar::WindowParams());
    for (const auto* c : {&grammar::GridTypes(), &grammar::LayerModes(), &grammar::Object3dTypes(),
                          &grammar::RenderTypes(), &grammar::Deformations()})
        AddChoices(s, *c);
    for (const grammar::Setting& r : grammar::RenduSettings()) {
        s.insert(r.name);
        s.insert(r.words.begin(), r.words.end());
    }
    return s;
}
}

TEST(FuzzScriptWords, TheDictionaryAndTheGrammarHoldEveryWordTheEngineLooksUp) {
    const std::set<std::string> source = ScriptSourceWords(QUENMARA_SOURCE_DIR);
    ASSERT_GT(source.size(), 150u);   // the patterns still find the lookups
    for (const char* known : {"Phase", "typecoeff", "Metaball", "equ(", "posrow(", "designa", "FaceVisibleIntExt"})
        EXPECT_TRUE(source.count(known)) << known;
    const std::set<std::string> dictionary = DictionaryWords(), grammarWords = GrammarWords();
    for (const std::string& w : source) {
        EXPECT_TRUE(dictionary.count(w)) << "fuzz/fuzz_script.dict lacks " << w;
        EXPECT_TRUE(grammarWords.count(w)) << "the structured fuzzer's grammar lacks " << w;
    }
}

// Built from many random inputs, the scripts use every keyword with every parameter of the
// grammar, every value syntax and every rendu, grid, layer and 3D object choice.
TEST(FuzzScriptWords, TheBuilderReachesEveryWordOfTheGrammar) {
    std::string all;
    uint32_t seed = 12345;
    for (int i = 0; i < 3000; i++) {
        std::vector<uint8_t> bytes(64 + TestRandom(seed) % 1024);
        for (uint8_t& b : bytes) b = uint8_t(TestRandom(seed) >> 24);
        BuiltScript s = BuildScript(bytes.data(), bytes.size(), "/nowhere");
        all += s.text;
        EXPECT_GE(s.times.size(), 24u);
        for (size_t k = 1; k < s.times.size(); k++) ASSERT_LT(s.times[k - 1], s.times[k]) << s.text;
    }
    for (const std::string& w : GrammarWords()) {
        if (w.size() < 3 && !std::isalpha((unsigned char)w[0])) continue;   // layer modes: numbers
        EXPECT_NE(all.find(w), std::string::npos) << w;
    }
    for (const char* shape : {"] Scene3d ", "Mode=10", "type=Metaball", "pere=", "event=", "num=", "val=window",
                              "bezierx(", "equ(0 0 /)", "dest=", "time=", "Grille1=", "r1=", "tex2=", "matrice="})
        EXPECT_NE(all.find(shape), std::string::npos) << shape;
}

// Without bytes every choice is the plainest: one part, one object, its usual values.
TEST(FuzzScriptWords, NoBytesMakeThePlainestScript) {
    BuiltScript s = BuildScript(nullptr, 0, "/nowhere");
    EXPECT_EQ(s.text, "partie(time(0))\n[time(0)|time(100)] GrSpe o0 { Texture=file(|gfx\\tex256.tga)}\n");
    EXPECT_TRUE(s.files.empty());
}
