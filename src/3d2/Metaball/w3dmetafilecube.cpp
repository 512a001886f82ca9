/*
 * Owns the queue's fixed array, marks each cell as it is appended, and unmarks and rewinds once
 * drained.
 */
#include "3d2/Metaball/w3dmetafilecube.h"

#include "3d2/Metaball/w3dmetaball.h"

w3DMetaFileCube::w3DMetaFileCube() : tab(new w3DMetaCell*[kCapacity]) {}

w3DMetaFileCube::~w3DMetaFileCube() { delete[] tab; }

void w3DMetaFileCube::Ajouter(w3DMetaCell* p) {
    // When the queue is full, p is dropped and left unmarked.
    if (fin >= kCapacity) return;
    tab[fin++] = p;
    p->mark = 1;
    vide = 0;
}

w3DMetaCell* w3DMetaFileCube::Supprimer() {
    if (debut < fin) return tab[debut++];
    for (int i = 0; i < fin; i++) tab[i]->mark = 0;
    vide = 1;
    debut = fin = 0;
    return nullptr;
}
