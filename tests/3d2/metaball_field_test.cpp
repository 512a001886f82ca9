#include <gtest/gtest.h>

#include <cmath>

#include "3d2/Metaball/w3dmetaball.h"

namespace {

TEST(MetaballField, PresetZeroAtTimeZeroStacksTheBallsOffCentre) {
    w3DMetaball m;
    m.Init(0);
    ASSERT_EQ(m.nbBoule, 5);
    EXPECT_EQ(m.nbCube, 0);
    EXPECT_FLOAT_EQ(m.seuil, 8.0f);
    m.Mouvement(0.0f);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(m.boule[i].pos.x, 19.5f);
        EXPECT_EQ(m.boule[i].pos.y, 19.5f);
        EXPECT_EQ(m.boule[i].pos.z, 19.5f);
        EXPECT_EQ(m.boule[i].r, 13.5f);
    }
    EXPECT_EQ(m.boule[1].couleur.r, 239);
    EXPECT_EQ(m.boule[1].couleur.g, 129);
    EXPECT_EQ(m.boule[1].couleur.b, 47);
}

TEST(MetaballField, PresetsSetTheirSources) {
    struct Case {
        int preset, balls, boxes;
        float seuil, boxHalf;
    } cases[] = {{1, 5, 0, 4.0f, 0}, {2, 3, 1, 4.0f, 13.0f}, {3, 5, 1, 5.0f, 8.0f},
                 {4, 3, 1, 3.0f, 7.0f}, {7, 0, 0, 0.0f, 0}, {-1, 0, 0, 0.0f, 0}};
    for (const Case& c : cases) {
        w3DMetaball m;
        m.Init(c.preset);
        EXPECT_EQ(m.nbBoule, c.balls) << c.preset;
        EXPECT_EQ(m.nbCube, c.boxes) << c.preset;
        EXPECT_EQ(m.seuil, c.seuil) << c.preset;
        if (c.boxes) {
            EXPECT_EQ(m.cube[0].r, c.boxHalf);
            EXPECT_EQ(m.cube[0].pos.x, 15.0f);
        }
        m.Mouvement(3.0f);   // no sources: nothing to move, nothing read
    }
    w3DMetaball m;
    m.Init(1);
    EXPECT_EQ(m.boule[3].r, 7.7f * 1.2f);
}

TEST(MetaballField, BallZeroOfPresetThreeNeverMovesAlongY) {
    w3DMetaball m;
    m.Init(3);
    for (float t : {0.0f, 0.7f, 5.3f, 100.0f}) {
        m.Mouvement(t);
        EXPECT_EQ(m.boule[0].pos.y, 18.6f) << t;
        EXPECT_EQ(m.boule[0].r, 5.75f * 0.4f);
    }
}

TEST(MetaballField, AnglesFoldIntoTheCosineTable) {
    w3DMetaball m;
    m.Init(0);
    m.Mouvement(1.0f);   // decal 20: ball 4 has vy 7 -> 140 degrees
    EXPECT_EQ(m.boule[4].ay, 140);
    EXPECT_EQ(m.boule[0].az, 100);
    m.Mouvement(10.0f);   // 5 * 200 = 1000 -> 280
    EXPECT_EQ(m.boule[0].az, 280);
    m.Mouvement(-1.0f);   // never passed by a scene, but must stay inside the table
    EXPECT_EQ(m.boule[4].ay, 220);
    EXPECT_FLOAT_EQ(m.tabcos[180], static_cast<float>(std::cos(180 * 3.14156 / 180)));
}

TEST(MetaballField, Distances) {
    EXPECT_FLOAT_EQ(w3DMetaball::Distance(vector(1, 2, 3), vector(0, 0, 0)), 0.39f * 14);
    EXPECT_EQ(w3DMetaball::Distance(2.5f, 4.0f), 1.5f);
    EXPECT_EQ(w3DMetaball::ABS(-2.0), 2.0);
}

// Corner values, corners shared across a face, the colour of a corner no ball reaches, and a
// field worked out anew once the balls move.
TEST(MetaballField, ValeurComputesAndReusesCorners) {
    w3DMetaball m;
    m.Init(0);
    m.Mouvement(0.0f);
    int inside = m.CellOf(vector(19.5f, 19.5f, 19.5f));
    m.cur = &m.grille[inside];
    m.Valeur();
    EXPECT_EQ(m.cur->mark, 2);
    // Corner 0 of cell (19,19,19) is (19,19,19): d^2 = 0.75, 5 balls.
    float w = 13.5f - 0.39f * 0.75f;
    EXPECT_NEAR(m.cur->val[0], 5 * w, 1e-4);
    // The colour is the weighted mean of the five ball colours.
    EXPECT_EQ(m.cur->pt[0].couleur.r, (98 + 239 + 211 + 54 + 0) / 5 - 0);

    // The neighbour along +x has as corners 0, 3, 4, 7 the points of corners 1, 2, 5, 6.
    const w3DMetaCell first = *m.cur;
    m.cur = &m.grille[inside + 1];
    m.Valeur();
    const int shared[4][2] = {{0, 1}, {3, 2}, {4, 5}, {7, 6}};
    for (const auto& s : shared) {
        EXPECT_EQ(m.cur->val[s[0]], first.val[s[1]]);
        EXPECT_EQ(m.cur->pt[s[0]].couleur.Word(), first.pt[s[1]].couleur.Word());
    }

    // The balls move: the same cell gives what a metaball that never saw the old field gives.
    m.Mouvement(1.3f);
    m.cur = &m.grille[inside];
    m.Valeur();
    w3DMetaball fresh;
    fresh.Init(0);
    fresh.Mouvement(1.3f);
    fresh.cur = &fresh.grille[inside];
    fresh.Valeur();
    ASSERT_NE(fresh.cur->val[0], first.val[0]);
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(m.cur->val[k], fresh.cur->val[k]) << k;
        EXPECT_EQ(m.cur->pt[k].couleur.Word(), fresh.cur->pt[k].couleur.Word()) << k;
    }

    m.cur = &m.grille[0];
    m.Valeur();
    for (int k = 0; k < 8; k++) {
        EXPECT_EQ(m.cur->val[k], 0.0f);
        EXPECT_EQ(m.cur->pt[k].couleur.Word(), 0u);
    }
    EXPECT_EQ(m.Polygonise(), 0);
    EXPECT_EQ(m.fileCube.fin, 0);
}

TEST(MetaballField, VertexInterpolation) {
    w3DMetaball m;
    m.Init(0);
    m.cur = &m.grille[5];
    m.cur->val[0] = 6.0f;
    m.cur->val[1] = 10.0f;
    m.cur->pt[0].couleur = wRGB(100, 0, 0);
    m.cur->pt[1].couleur = wRGB(0, 0, 0);
    w3DMetaball::PT p = m.VertexInterp(0, 1);
    EXPECT_EQ(p.p.x, 5.5f);   // corner 0 of cell 5 is x = 5, mu = 0.5
    EXPECT_EQ(p.couleur.r, 100);   // a corner without colour gives way to the other one
    m.cur->pt[1].couleur = wRGB(0, 200, 0);
    p = m.VertexInterp(0, 1);
    EXPECT_EQ(p.couleur.r, 50);
    EXPECT_EQ(p.couleur.g, 100);
    m.cur->val[0] = 7.96f;   // within 0.05 of the level: the corner itself
    p = m.VertexInterp(0, 1);
    EXPECT_EQ(p.p.x, 5.0f);
    EXPECT_EQ(p.couleur.r, 100);
    m.cur->val[1] = 8.04f;
    m.cur->val[0] = 2.0f;
    EXPECT_EQ(m.VertexInterp(0, 1).p.x, 6.0f);
}

TEST(MetaballField, PolygoniseQueuesNeighboursAcrossCrossedFaces) {
    w3DMetaball m;
    m.Init(0);
    int idx = 5 * 900 + 5 * 30 + 5;
    m.cur = &m.grille[idx];
    for (int k = 0; k < 8; k++) m.cur->val[k] = 10.0f;
    m.cur->val[0] = 8.0f;   // equal to the level: outside the cube index
    EXPECT_EQ(m.Polygonise(), 0);
    m.cur->val[0] = 1.0f;   // only corner 0 below: case 1, edges 0, 3, 8
    EXPECT_EQ(m.Polygonise(), 1);
    // Edge 0 flags faces 0 and 5, edge 3 faces 3 and 5, edge 8 faces 0 and 3: queued in face
    // order 0, 3, 5.
    ASSERT_EQ(m.fileCube.fin, 3);
    EXPECT_EQ(m.Index(m.fileCube.tab[0]), idx + 900);
    EXPECT_EQ(m.Index(m.fileCube.tab[1]), idx - 1);
    EXPECT_EQ(m.Index(m.fileCube.tab[2]), idx - 30);
    EXPECT_EQ(m.grille[idx + 900].mark, 1);
    // A second call queues nothing more: those neighbours are marked.
    m.Polygonise();
    EXPECT_EQ(m.fileCube.fin, 3);
    while (m.fileCube.Supprimer()) {
    }
    EXPECT_EQ(m.grille[idx + 900].mark, 0);
    EXPECT_EQ(m.fileCube.vide, 1);
}

TEST(MetaballField, SearchesStopAtTheEndsOfTheGrid) {
    w3DMetaball m;
    m.Init(0);
    m.Mouvement(0.0f);
    m.curIndex = m.CellOf(vector(19.5f, 19.5f, 19.5f));
    m.Recherche();
    ASSERT_NE(m.cur, nullptr);
    EXPECT_EQ(m.curIndex, 19 * 900 + 19 * 30 + 24);   // first cell the +x search finds
    EXPECT_EQ(m.cur->mark, 0);
    EXPECT_GT(m.fileCube.fin, 0);
    while (m.fileCube.Supprimer()) {
    }
    // A search through empty space runs off the grid and leaves cur outside it.
    m.curIndex = 26990;
    m.Recherche();
    EXPECT_EQ(m.cur, nullptr);
    EXPECT_EQ(m.curIndex, 27000);
    m.Recherche_cote(5);   // -z from there: back inside, down the empty x = y = 0 column, out
    EXPECT_EQ(m.curIndex, -900);
    EXPECT_EQ(m.fileCube.fin, 0);
}

}  // namespace
