/*
 * Picks an image reader from the last three characters of a name, and builds the hints that
 * explain a bad image name or a PNG given a reader's name. ImageNameHint sets ImageKindOf against
 * the lower-cased extension, or compares the name with the text written for it to find what ended
 * the name early. ImageContentHint checks a file's first bytes for the PNG signature. Both answer
 * with an empty string when there is nothing to say.
 */
#include "gfx/imagekind.h"

#include <cstring>

#include "utils/wwhere.h"

ImageKind ImageKindOf(const char* name) {
    size_t l = name ? std::strlen(name) : 0;
    if (l < 3) return ImageKind::None;
    const char* e = name + l - 3;
    // A single matching letter is enough: "x.png" fails every TGA test, then its last letter 'g'
    // sends it to Jpeg.
    if (e[0] == 't' || e[1] == 'g' || e[2] == 'a') return ImageKind::Tga;
    if (e[0] == 'j' || e[1] == 'p' || e[2] == 'g') return ImageKind::Jpeg;
    return ImageKind::None;
}

namespace {
std::string Quoted(const std::string& text) { return "\"" + EscapeText(text) + "\""; }

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// text with every character c replaced by r.
std::string Replaced(std::string text, char c, char r) {
    for (char& x : text)
        if (x == c) x = r;
    return text;
}

// The extension as written, lower case, without its dot; empty when there is none.
std::string Extension(const std::string& name) {
    const size_t dot = name.rfind('.');
    // A backslash after the last dot means the dot belongs to a folder name, so the name has no
    // extension.
    if (dot == std::string::npos || name.find('\\', dot) != std::string::npos) return std::string();
    return Lower(name.substr(dot + 1));
}

const char* const kReaders = "the demo reads TGA (.tga) and JPEG (.jpg) images only";
}  // namespace

std::string ImageNameHint(const char* nameText, const char* writtenText) {
    const std::string name = nameText ? nameText : "", written = writtenText ? writtenText : "";
    const ImageKind kind = ImageKindOf(name.c_str());
    const std::string ext = Extension(name);
    if (kind != ImageKind::None) {
        // The extension agrees with the reader, so no hint is needed. For example, "a.png" goes to
        // Jpeg with extension "png", so a hint follows.
        const bool said = kind == ImageKind::Tga ? ext == "tga" : ext == "jpg" || ext == "jpeg";
        if (said) return std::string();
        return Quoted(name) + " goes to the " + (kind == ImageKind::Tga ? "TGA" : "JPEG") +
               " reader (the reader is chosen by the last three letters of the name, in lower case): " + kReaders +
               ": save it as one of them";
    }
    // The name stopped before the end of what was written: say what stopped it.
    const std::string rest = written.size() > name.size() && written.compare(0, name.size(), name) == 0
                                 ? written.substr(name.size())
                                 : std::string();
    // Trailing blanks are dropped. When rest is all blanks or empty, find_last_not_of gives npos,
    // npos + 1 wraps to 0, and trimmed is empty.
    const std::string trimmed = rest.substr(0, rest.find_last_not_of(" \t") + 1);
    if (!trimmed.empty()) {
        const char c = trimmed[0];
        const std::string ends = " ends the name at " + Quoted(name) + ": ";
        if (c == '/')
            return "a \"/\"" + ends + "folders are separated by \"\\\", as in " + Quoted(Replaced(written, '/', '\\'));
        if (c == ' ' || c == '\t')
            return "a blank" + ends + "a name holds no blanks: rename the file, as " +
                   Quoted(Replaced(Replaced(name + trimmed, ' ', '_'), '\t', '_'));
        const unsigned char u = static_cast<unsigned char>(c);
        // A byte of 0x80 or above is named in general terms rather than escaped on its own.
        return (u >= 0x80 ? "a letter that is not ASCII" : "\"" + EscapeText(std::string(1, c)) + "\"") + ends +
               "a name holds only the letters a-z and A-Z, digits and \"_\\.:-~&|\": rename the file with those "
               "alone";
    }
    if (name.empty()) return "no image is named";
    // Here the kind is None while the extension matches, so only the case differs. For example,
    // "pic.TGA" is mended to "pic.tga".
    if (ext == "tga" || ext == "jpg" || ext == "jpeg") {
        std::string mended = name.substr(0, name.size() - ext.size()) + ext;
        return "the reader is chosen by the last three letters of the name, in lower case: write " + Quoted(mended) +
               " (a file is found whatever the case of its name)";
    }
    return std::string(kReaders) + ": save it as one of them";
}

std::string ImageContentHint(const char* shown, const unsigned char* start, size_t len) {
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!start || len < sizeof kPng || std::memcmp(start, kPng, sizeof kPng) != 0) return std::string();
    // A name ending in ".png" already gets this hint from ImageNameHint, so nothing is added.
    if (Extension(shown ? shown : "") == "png") return std::string();
    return Quoted(shown ? shown : "") + " is a PNG image (it begins with the PNG signature), whatever its name says: " +
           kReaders + ": save it as one of them";
}
