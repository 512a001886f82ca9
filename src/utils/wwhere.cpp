#include "utils/wwhere.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "utils/wfile.h"

namespace {
const wWhereLine* curLine = nullptr;
const wWhereObject* curObject = nullptr;
const wWhereParam* curParam = nullptr;
const wWhereNote* curNote = nullptr;
wWarningTarget warningTarget;

// A line quoted in a message keeps this many bytes; a message box is no place for the rest.
const size_t kQuotedLine = 200;

// The length of the UTF-8 sequence at s (at most n bytes), or 0 when it is not one.
size_t Utf8Length(const unsigned char* s, size_t n) {
    size_t len = s[0] >= 0xf0 && s[0] <= 0xf4 ? 4 : s[0] >= 0xe0 ? 3 : s[0] >= 0xc2 ? 2 : 0;
    if (s[0] >= 0xf5 || len == 0 || len > n) return 0;
    for (size_t i = 1; i < len; i++)
        if ((s[i] & 0xc0) != 0x80) return 0;
    // Overlong forms and surrogates are not text either.
    if (len == 3 && ((s[0] == 0xe0 && s[1] < 0xa0) || (s[0] == 0xed && s[1] >= 0xa0))) return 0;
    if (len == 4 && ((s[0] == 0xf0 && s[1] < 0x90) || (s[0] == 0xf4 && s[1] >= 0x90))) return 0;
    return len;
}
}

wWhereLine::wWhereLine(const char* f, long n, const char* t, bool c)
    : file(f), number(n), text(t), cut(c), outer(curLine) {
    curLine = this;
}
wWhereLine::~wWhereLine() { curLine = outer; }

wWhereObject::wWhereObject(const char* k, const char* n) : keyword(k), name(n), outer(curObject) {
    curObject = this;
}
wWhereObject::~wWhereObject() { curObject = outer; }

wWhereParam::wWhereParam(const char* n, bool fallback) : name(n), outer(curParam), set(!fallback || !curParam) {
    if (set) curParam = this;
}
wWhereParam::~wWhereParam() {
    if (set) curParam = outer;
}

wWhereNote::wWhereNote(std::string t, bool fallback)
    : text(std::move(t)), outer(curNote), set(!fallback || !curNote) {
    if (set) curNote = this;
}
wWhereNote::~wWhereNote() {
    if (set) curNote = outer;
}

wWherePlace wWherePlace::Here() {
    wWherePlace p;
    if (curLine) {
        p.hasLine = true;
        p.file = curLine->file ? curLine->file : "";
        p.text = curLine->text ? curLine->text : "";
        p.number = curLine->number;
        p.cut = curLine->cut;
    }
    if (curObject) {
        p.hasObject = true;
        p.keyword = curObject->keyword ? curObject->keyword : "";
        p.name = curObject->name ? curObject->name : "";
    }
    if (curParam) p.param = curParam->name ? curParam->name : "";
    return p;
}

wWhereAt::wWhereAt(const wWherePlace& place, const char* param) {
    if (place.Empty()) return;
    outer = Outer{std::exchange(curLine, nullptr), std::exchange(curObject, nullptr), std::exchange(curParam, nullptr),
                  std::exchange(curNote, nullptr)};
    if (place.hasLine) line.emplace(place.file.c_str(), place.number, place.text.c_str(), place.cut);
    if (place.hasObject) object.emplace(place.keyword.c_str(), place.name.c_str());
    if (param || !place.param.empty()) parameter.emplace(param ? param : place.param.c_str());
}

wWhereAt::~wWhereAt() {
    if (!outer) return;
    parameter.reset();
    object.reset();
    line.reset();
    curLine = outer->line;
    curObject = outer->object;
    curParam = outer->param;
    curNote = outer->note;
}

std::string EscapeText(const std::string& text) {
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if ((c >= 0x20 && c < 0x7f) || c == '\t') {
            out += char(c);
            i++;
        } else if (size_t len = c >= 0x80 ? Utf8Length(s + i, n - i) : 0) {
            out.append(text, i, len);
            i += len;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", unsigned(c));
            out += hex;
            i++;
        }
    }
    return out;
}

std::string EscapeText(const char* text) { return EscapeText(std::string(text ? text : "")); }

std::string WhereText() {
    std::string s;
    auto add = [&s](const std::string& item) { s += (s.empty() ? "" : ", ") + item; };
    if (curLine) add(EscapeText(curLine->file) + " line " + std::to_string(curLine->number));
    if (curObject) {
        const std::string name = curObject->name && *curObject->name ? curObject->name : "(no name)";
        const std::string keyword = curObject->keyword && *curObject->keyword ? curObject->keyword : "";
        add("object " + (keyword.empty() ? "" : EscapeText(keyword) + " ") + EscapeText(name));
    }
    if (curParam) add("parameter " + EscapeText(curParam->name));
    if (curLine && curLine->cut)
        add("the line is longer than " + std::to_string(wFileBuf::kMaxLine) + " characters and was cut there");
    for (const wWhereNote* n = curNote; n; n = n->Outer())
        s += (s.empty() ? "" : n == curNote ? ": " : "; ") + n->text;
    return s;
}

std::string WhereLine() {
    if (!curLine) return std::string();
    const std::string text = curLine->text ? curLine->text : "";
    return EscapeText(text.substr(0, kQuotedLine)) + (text.size() > kQuotedLine ? "..." : "");
}

std::shared_ptr<const wWherePlace> SharedPlace(wWherePlace here) {
    here.param.clear();
    static std::shared_ptr<const wWherePlace> last;
    const bool same = last && last->number == here.number && last->hasLine == here.hasLine &&
                      last->hasObject == here.hasObject && last->cut == here.cut && last->text == here.text &&
                      last->file == here.file && last->keyword == here.keyword && last->name == here.name;
    if (!same) last = std::make_shared<const wWherePlace>(std::move(here));
    return last;
}

void wWarnOnce::Keep() {
    wWherePlace here = wWherePlace::Here();
    param = here.param;
    place = SharedPlace(std::move(here));
}

void wWarnOnce::Warn(const std::string& message) {
    if (warned) return;
    warned = true;
    static const wWherePlace nowhere;
    wWhereAt at(place ? *place : nowhere, param.empty() ? nullptr : param.c_str());
    ScriptWarning(message);
}

namespace {
void SayWarningLine(const std::string& line) {
    if (warningTarget.sink)
        warningTarget.sink(line, warningTarget.context);
    else
        std::fputs(line.c_str(), stderr);
}

// Warnings of one kind past the first few are counted, not said: a script of ten million lines
// that each earn the same warning would otherwise fill gigabytes of standard error. A warning's
// kind is its message with what varies from one to the next left out: the text between double
// quotes (names, values), digits, and everything after the first ": " outside quotes (the line
// quoted, the reason). Kinds are few (one or a few per place that warns), but a table of them
// must not grow with the script: past its size, every new kind counts under one shared entry.
struct WarningKind {
    std::string shape;
    std::string first;   // the first warning of the kind, up to where the shape ends
    long long said = 0;
    long long more = 0;
};
std::vector<WarningKind> warningKinds;
const size_t kWarningKinds = 256;
const size_t kShapeLength = 120;
bool sayLeftOutAtExit = false;

WarningKind& KindOf(const std::string& message) {
    WarningKind k;
    bool quoted = false;
    size_t i = 0;
    for (; i < message.size() && k.shape.size() < kShapeLength; i++) {
        const char c = message[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == ':' && i + 1 < message.size() && message[i + 1] == ' ') break;
        if (c == '"' || (!quoted && (c < '0' || c > '9'))) k.shape += c;
    }
    for (WarningKind& kind : warningKinds)
        if (kind.shape == k.shape) return kind;
    if (warningKinds.size() == kWarningKinds) return warningKinds.back();
    if (warningKinds.size() == kWarningKinds - 1) {
        k.shape.clear();
        k.first = "of other kinds";
    } else {
        k.first = "like " + EscapeText(message.substr(0, i)) + (i < message.size() ? "..." : "");
    }
    warningKinds.push_back(std::move(k));
    return warningKinds.back();
}

void SayLeftOutAtExit() { SayWarningsLeftOut(); }
}

void ScriptWarning(const std::string& message) {
    WarningKind& kind = KindOf(message);
    if (kind.said >= kWarningsOfAKind) {
        kind.more++;
        // Said at the end of the load, or at exit for those given while the demo plays.
        if (!sayLeftOutAtExit) sayLeftOutAtExit = std::atexit(SayLeftOutAtExit) == 0;
        return;
    }
    kind.said++;
    const std::string where = WhereText();
    SayWarningLine((where.empty() ? message : "script warning: " + where + ": " + message) + "\n");
}

void SayWarningsLeftOut() {
    for (const WarningKind& kind : warningKinds)
        if (kind.more)
            SayWarningLine("script warning: " + std::to_string(kind.more) + " more warning" + (kind.more == 1 ? "" : "s") +
                           " not shown, " + kind.first + "\n");
    warningKinds.clear();
}

wWarningTarget SetWarningTarget(wWarningTarget target) {
    // Whoever reads the warnings from now on sees the first few of each kind again.
    warningKinds.clear();
    return std::exchange(warningTarget, target);
}
