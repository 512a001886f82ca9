#pragma once

struct w3DMetaCell;

// The flood queue of the polygoniser: a plain FIFO without wrap-around. Both indices only grow
// while a flood runs; draining it clears the marks of every cell it held and rewinds it.
class w3DMetaFileCube {
public:
    // Every cell is queued at most once per flood in practice; a full queue drops further cells
    // instead of writing past its array.
    static constexpr int kCapacity = 27000;

    w3DMetaCell** tab;
    int debut = 0;
    int fin = 0;
    unsigned char vide = 1;

    w3DMetaFileCube();
    ~w3DMetaFileCube();
    w3DMetaFileCube(const w3DMetaFileCube&) = delete;
    w3DMetaFileCube& operator=(const w3DMetaFileCube&) = delete;

    void Ajouter(w3DMetaCell* p);   // queues p and marks it 1
    w3DMetaCell* Supprimer();       // next cell, or null once drained (marks back to 0)
};
