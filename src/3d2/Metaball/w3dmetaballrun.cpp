/*
 * Turns the metaball grid into triangles each frame: Run moves the blobs to info3d.time, floods
 * from the cell under each ball or cube (which ones, and how, is set by effet), then drains
 * fileCube, polygonising each queued cell and appending its triangles through Emit, which advances
 * nbpoly and nbpt in place.
 */
#include "3d2/Metaball/w3dmetaball.h"
#include "3d2/w3drendu.h"

void w3DMetaball::Emit(w3dRenduListPoly* ListPoly, int ntriang, int& nbpoly, int& nbpt) {
    w3dMeshPoly& m = ListPoly->mesh;
    for (int t = 0; t < ntriang; t++) {
        // A full mesh takes no more triangles; the flood still runs on to clear its marks.
        if (nbpoly >= m.NbPolyMax || nbpt + 3 > m.NbPtMax) return;
        const TRIANGLE& tri = tabTriangle[t];
        for (int k = 0; k < 3; k++) {
            const vector& p = tri.p[k].p;
            // Every vertex is shifted by -15 on each axis, so a grid point at (15, 20, 15) lands
            // at (0, 5, 0).
            m.pt[nbpt++].pos = vector(p.x - 15.0f, p.y - 15.0f, p.z - 15.0f);
        }
        m.SetPoly(nbpoly, nbpt - 3, nbpt - 2, nbpt - 1);
        // Only effet 0 sets a colour: the truncated mean of the vertex colours, e.g. reds 10, 20
        // and 31 give 61 / 3 = 20.
        if (effet == 0) {
            const wPixel32& a = tri.p[0].couleur;
            const wPixel32& b = tri.p[1].couleur;
            const wPixel32& c = tri.p[2].couleur;
            m.poly[nbpoly].baseColor =
                wRGB(static_cast<unsigned char>((a.r + b.r + c.r) / 3),
                     static_cast<unsigned char>((a.g + b.g + c.g) / 3),
                     static_cast<unsigned char>((a.b + b.b + c.b) / 3), 0);
        }
        nbpoly++;
    }
}

int w3DMetaball::Run(w3dRenduListPoly* ListPoly, int& nbpoly, int& nbpt) {
    if (!grille) return 0;
    Mouvement(info3d.time);

    // Leaves cur and curIndex on the cell holding p for the searches that follow; a position
    // outside the grid (CellOf below 0) seeds nothing.
    auto seedAt = [this](const vector& p) {
        curIndex = CellOf(p);
        cur = curIndex >= 0 ? &grille[curIndex] : nullptr;
        return curIndex >= 0;
    };
    auto sides = [this] {
        for (int s = 0; s < 6; s++) Recherche_cote(s);
    };
    switch (effet) {
        case 0:
        case 1:
            for (int i = 0; i < nbBoule; i++)
                if (seedAt(boule[i].pos)) Recherche();
            break;
        case 2:
            for (int i = 0; i < nbCube; i++)
                if (seedAt(cube[i].pos)) Recherche();
            break;
        case 3:
            for (int i = 0; i < nbBoule; i++)
                if (seedAt(boule[i].pos)) sides();
            for (int i = 0; i < nbCube; i++)
                if (seedAt(cube[i].pos)) sides();
            break;
        case 4:
            for (int i = 0; i < nbBoule; i++)
                if (seedAt(boule[i].pos)) Recherche();
            for (int i = 0; i < nbCube; i++)
                if (seedAt(cube[i].pos)) sides();
            break;
        default: break;
    }

    // Supprimer gives null once the queue is drained and then unmarks its cells, so the next
    // frame's flood starts unmarked.
    while ((cur = fileCube.Supprimer()) != nullptr) {
        curIndex = Index(cur);
        Valeur();
        Emit(ListPoly, Polygonise(), nbpoly, nbpt);
    }
    return nbpoly;
}
