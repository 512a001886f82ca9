#pragma once
#include <memory>
#include <string>

#include "gfx/wsurface16.h"

// A bitmap font: one image file per character in a folder on disk (the file's name begins with
// its character: "A.tga" for A), and a sub-folder "error" whose last readable bitmap stands for
// every character without a glyph. Glyphs are added into the destination with saturation, left
// to right, each advancing by its width. Characters from '0' (48) to 127 can have glyphs.
class wFont {
public:
    static const int kSlots = 128;

    wFont() = default;
    virtual ~wFont() = default;

    // Loads the error image and every glyph of the folder (a trailing separator is added when
    // missing; "|x" is the data folder's x). Returns the number of glyph files loaded.
    int Load(const char* _path);
    // Returns the number of error bitmaps read (the last one is kept).
    int LoadErrorFile();

    // The glyph of car, or the error image when it has none (also before Load: an empty one).
    const wSurface32* GetSurfaceCar(char car) const;

    void TextOutA(wSurface32* dest, const char* chaine, int posx, int posy);
    void TextOutA(wSurface32* dest, const char* chaine, int posx, int posy, float time);
    // Every slot in one row from (x, y): a sample sheet.
    void Run(wSurface32* dest, int x, int y);

    // Glyph i of a string at (posx, posy) at a time: a plain font draws nothing.
    virtual void CarOut(wSurface32* dest, const wSurface32* src, int posx, int posy, int i, float time);
    virtual void CarOut(wSurface32* dest, const wSurface32* src, int posx, int posy, int i);

protected:
    std::string path;            // the folder, expanded, ending with a separator
    std::string ext = ".*";
    std::unique_ptr<wSurface32> Font[kSlots];   // glyph of character c in slot c - '0'
    wSurface32 Error;            // empty until an error bitmap is read

private:
    const wSurface32* Glyph(char car) const;   // null when car has none
};

// A font whose glyphs are drawn offset by a function of their index in the string and of time.
class wFontAnim : public wFont {
public:
    void CarOut(wSurface32* dest, const wSurface32* src, int posx, int posy, int i, float time) override;
    using wFont::CarOut;
    virtual float DecalX(int i, float t) = 0;
    virtual float DecalY(int i, float t) = 0;
};

// Glyphs spiral in from far away along damped cosine and sine waves.
class wFontVague : public wFontAnim {
public:
    float DecalX(int i, float t) override;
    float DecalY(int i, float t) override;
};
