#pragma once
#include <cstdint>

// The precalculated tables of the radial blur: a map giving every offset (dx, dy) from the blur's
// centre a direction code 0..63 (rows x bytes apart), and per code four weights that blend a
// pixel with its neighbours on the side of the centre, each repeated in four 16-bit channels so
// one multiply weights the four bytes of an unpacked pixel.
class wRadial {
public:
    struct ptt {
        uint16_t p[4];    // the pixel itself
        uint16_t g[4];    // its horizontal neighbour
        uint16_t b[4];    // its vertical neighbour
        uint16_t gb[4];   // the diagonal neighbour between them
        void Calc(float power, float p, float g, float b, float gb);
    };
    static constexpr int kCodes = 64;

    ptt* weights = nullptr;
    unsigned char* map = nullptr;
    int x = 0;
    int y = 0;

    wRadial() = default;
    wRadial(int _x, int _y, float distx, float disty, float power, float ajout, float type);
    ~wRadial();
    wRadial(const wRadial&) = delete;
    wRadial& operator=(const wRadial&) = delete;

    void Init(int _x, int _y, float distx, float disty, float power, float ajout, float type);
    void Init(int _x, int _y);
    void Init(const char* fname);   // the weights stay undefined until CalcPt; the map from the file
    void Calc(float distx, float disty, float power, float ajout, float type);
    void Calc();
    void CalcPt(float distx, float disty, float power, float ajout, float type);
    void CalcPt(float angle, float distx, float disty, float power, float ajout, float type);
    // The map from a grey image file: every grey level >> 2 is a direction code.
    void LoadFromFile(const char* fname);

private:
    void Release();
    void Allocate(int _x, int _y);
};
