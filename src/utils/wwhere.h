#pragma once
#include <memory>
#include <optional>
#include <string>

// Where the program stands in the script, for the messages the demo maker reads: the line being
// loaded, the object being built or played, the parameter being read and, where the system's
// own message points the wrong way, a note that says what is wrong. Each scope sets its item and
// puts back the one before it when it ends, also when a fatal error unwinds it. The scopes keep
// pointers: what they name must outlive them.

// The script line being loaded; cut: the line was longer than a line may be.
class wWhereLine {
public:
    wWhereLine(const char* file, long number, const char* text, bool cut);
    ~wWhereLine();
    wWhereLine(const wWhereLine&) = delete;
    wWhereLine& operator=(const wWhereLine&) = delete;

    const char* file;
    long number;
    const char* text;
    bool cut;

private:
    const wWhereLine* outer;
};

// The object being built or played: its keyword and its name.
class wWhereObject {
public:
    wWhereObject(const char* keyword, const char* name);
    ~wWhereObject();
    wWhereObject(const wWhereObject&) = delete;
    wWhereObject& operator=(const wWhereObject&) = delete;

    const char* keyword;
    const char* name;

private:
    const wWhereObject* outer;
};

// The parameter being read. A fallback names it only when no parameter is named yet (a value
// made from another object's parameter keeps that parameter's name).
class wWhereParam {
public:
    explicit wWhereParam(const char* name, bool fallback = false);
    ~wWhereParam();
    wWhereParam(const wWhereParam&) = delete;
    wWhereParam& operator=(const wWhereParam&) = delete;

    const char* name;

private:
    const wWhereParam* outer;
    bool set;
};

// What is actually wrong, where the system's message says something else. A fallback says it only
// when no note is said yet (a caller that knows better has said what failed). Notes inside one
// another are all said, the innermost (what failed) first, then how the callers' would mend it.
class wWhereNote {
public:
    explicit wWhereNote(std::string text, bool fallback = false);
    ~wWhereNote();
    wWhereNote(const wWhereNote&) = delete;
    wWhereNote& operator=(const wWhereNote&) = delete;

    std::string text;
    const wWhereNote* Outer() const { return outer; }

private:
    const wWhereNote* outer;
    bool set;
};

// A place kept for later: the line, object and parameter current when it was taken, as text.
// A message that arises away from the line that caused it (a scene builds the meshes of its
// objects when the scene is built, not where each object is declared) is given this place.
struct wWherePlace {
    bool hasLine = false, hasObject = false;
    std::string file, text, keyword, name, param;
    long number = 0;
    bool cut = false;

    static wWherePlace Here();
    bool Empty() const { return !hasLine && !hasObject && param.empty(); }
};

// A place kept for long (by each object of a script, by each formula): the place kept last when
// it is the same one, line and object (another value of the same line), or a new one, so that a
// line's text is kept once however many things keep its place. The parameter is left out:
// keep it beside (wWhereAt takes it).
std::shared_ptr<const wWherePlace> SharedPlace(wWherePlace place);

// Puts a kept place (which must outlive it) in the stead of the current one while it lasts;
// param, when given, names the parameter instead of the place's own. An empty place changes
// nothing.
class wWhereAt {
public:
    explicit wWhereAt(const wWherePlace& place, const char* param = nullptr);
    ~wWhereAt();
    wWhereAt(const wWhereAt&) = delete;
    wWhereAt& operator=(const wWhereAt&) = delete;

private:
    struct Outer {
        const wWhereLine* line;
        const wWhereObject* object;
        const wWhereParam* param;
        const wWhereNote* note;
    };
    std::optional<Outer> outer;   // the place put back at the end; none when nothing was replaced
    std::optional<wWhereLine> line;
    std::optional<wWhereObject> object;
    std::optional<wWhereParam> parameter;
};

// A mistake that shows only while the script plays (a size, or a count that animated numbers
// reach), said once, at the place kept when the object was built.
class wWarnOnce {
public:
    void Keep();
    // A script warning at the kept place; only the first call prints.
    void Warn(const std::string& message);

private:
    std::shared_ptr<const wWherePlace> place;
    std::string param;
    bool warned = false;
};

// The place, on one line: "FILE line N, object KEYWORD NAME, parameter P", then the note.
// Empty outside a script.
std::string WhereText();
// The script line being loaded, escaped (a long one shortened), or empty.
std::string WhereLine();

// text with every byte a terminal or a message box cannot show as it is (control bytes other
// than the tab, bytes that are not UTF-8) written as \xNN.
std::string EscapeText(const char* text);
std::string EscapeText(const std::string& text);

// One line on standard error about a mistake that does not stop the demo: prefixed with
// "script warning: " and the place when there is one, as it stands otherwise. Standard error is
// unbuffered, so a run cut short (a timeout, a kill, a frame that never ends) still shows it, and
// standard output stays free for what a tool prints (the player's checksums).
// Past kWarningsOfAKind warnings of one kind (the same message but for its names, numbers and what
// follows its first ": "), the rest are only counted, and SayWarningsLeftOut says how many there
// were: the load calls it at its end, and it runs at exit for those given while the demo plays.
void ScriptWarning(const std::string& message);
const long long kWarningsOfAKind = 10;
void SayWarningsLeftOut();

// Where warning lines go instead of standard error while set (tests read them apart from fatal
// messages); nullptr puts them back on standard error. Returns the sink it replaces.
using wWarningSink = void (*)(const std::string& line, void* context);
struct wWarningTarget {
    wWarningSink sink = nullptr;
    void* context = nullptr;
};
wWarningTarget SetWarningTarget(wWarningTarget target);
