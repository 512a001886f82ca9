#pragma once
#include <cstdint>

class wSurface8;

// A deformation grid over the 512x256 frame: node (i, j) sits on pixel (i * pas, j * pas) and holds
// the texture coordinate shown there, signed 8.8 texels on a repeating 256x256 texture, at index
// j * nx + i of u and v. The grid mapping fills each cell by interpolating its four nodes.
class wGrid {
public:
    int* u = nullptr;
    int* v = nullptr;
    signed char nx = 0;
    signed char ny = 0;
    signed char pas = 16;
    signed char deca = 0;

    wGrid() = default;
    ~wGrid() { Kill(); }
    wGrid(const wGrid&) = delete;
    wGrid& operator=(const wGrid&) = delete;

    void Init(char p);   // 8 or 16; any other size leaves the grid without nodes
    void Kill();
    bool Ready() const { return u && v; }
    int Count() const { return int(nx) * int(ny); }

    void Twirl(float phase);
    void Boule(int tx, int ty, float factor);
    void Rotozoom(float phase, float etir, int tx, int ty);
    void Wobbler(float phase);
    void Sol(float phase);
    void Interf(float phase, int txx, int txy, int tyx, int tyy);
    void Morph(const wGrid* g1, const wGrid* g2, float coeff);
    void Morph2(const wGrid* g1, const wGrid* g2, float coeff);

    // Kept for completeness; nothing in the demo calls them.
    // Blend weight per node: the byte of src at (16 i, 16 j) / 256, read at the nearest edge byte
    // where that lies outside src. An empty src leaves the grid as it is.
    void Morph3(const wGrid* g1, const wGrid* g2, const wSurface8& src);
    void Sub(const wGrid* g1, const wGrid* g2);
    void Conv8To16(const wGrid* g);
    void Conv16To8(const wGrid* g);
    void Effet(float factor);
    void Debug() const;

private:
    bool SameShape(const wGrid* g) const;
    template <class NodeFn>
    void ForEachNode(NodeFn fn);
};
