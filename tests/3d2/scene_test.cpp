#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "3d2/w3dbasescene.h"
#include "3d2/w3dgeneral.h"
#include "support/fatal.h"

namespace {
std::string runs, draws;

// A node that logs its Init and Run and adds one item whose drawer logs the node's name.
struct LogNode : w3dObjectBase {
    char name;
    int key = 0;
    int inits = 0;
    struct Item : w3dItem {
        char name;
    } item;
    const matrice* seenMatrix = nullptr;
    explicit LogNode(char n, int k = 0) : name(n), key(k) { item.name = n; }
    void Init() override { inits++; }
    void Run() override {
        runs += name;
        seenMatrix = info3d.curMatrix;
        item.key = key;
        item.RenderFunc = [](w3dItem* i) { draws += static_cast<Item*>(i)->name; };
        info3d.sortList.AddItem(&item);
    }
};

void Attach(w3dObjectBase& parent, w3dObjectBase& child) { parent.children.AddLast(&child); }

matrice Place(float angle, float tx, float ty, float tz, float s) {
    matrice m, n;
    m.lwcalcule(vector(angle, 0.5f * angle, 0.25f), vector(tx, ty, tz), vector(s, s, s), n);
    return m;
}

void ExpectSame(const matrice& a, const matrice& b) {
    for (int k = 0; k < 12; k++) EXPECT_EQ(a.m[k], b.m[k]) << k;
}
}  // namespace

TEST(Scene, ParentsRunBeforeChildrenWithComposedWorldMatrices) {
    LogNode P('P', 4), A('A', 1), A1('a', 3), B('B', 2);
    Attach(P, A);
    Attach(P, B);
    Attach(A, A1);
    P.world = Place(0.3f, 1, 2, 3, 1);
    A.local = Place(0.7f, -1, 0, 5, 2);
    A1.local = Place(-0.2f, 0, 4, 0, 0.5f);
    A1.localNormal = Place(0.9f, 0, 0, 0, 1);

    w3dBaseScene scene;
    scene.root = &P;
    scene.Init();
    EXPECT_EQ(P.inits + A.inits + A1.inits + B.inits, 4);

    wSurface32 dest(8, 8);
    runs.clear();
    draws.clear();
    scene.Run(dest, 1.5f, 256, 4, 4);
    EXPECT_EQ(runs, "PAaB");
    EXPECT_EQ(draws, "BaAP");   // unsorted: the last added is drawn first
    matrice expect;
    expect.Concat(P.world, A.local);
    expect.Concat(expect, A1.local);
    ExpectSame(A1.world, expect);
    expect.Concat(P.worldNormal, A.localNormal);
    expect.Concat(expect, A1.localNormal);
    ExpectSame(A1.worldNormal, expect);
    EXPECT_EQ(A1.seenMatrix, &A1.world);
    EXPECT_EQ(info3d.dest, &dest);
    EXPECT_EQ(info3d.time, 1.5f);
    EXPECT_EQ(info3d.width, 8);
    EXPECT_FALSE(info3d.sortList.locked);

    scene.tri = 1;   // keys P 4, A 1, A1 3, B 2: farthest first
    draws.clear();
    scene.Run(dest, 0, 256, 4, 4);
    EXPECT_EQ(draws, "PaBA");
}

TEST(Scene, EveryRunStartsFromAnEmptyListAndClipMesh) {
    LogNode one('1');
    LogNode two('2');
    w3dBaseScene s1, s2;
    s1.root = &one;
    s2.root = &two;
    wSurface32 dest(8, 8);
    info3d.clipMesh->nbpt = 7;
    info3d.clipMesh->nbpoly = 3;
    info3d.zNear = 9;
    draws.clear();
    s1.Run(dest, 0, 1, 0, 0);
    s2.Run(dest, 0, 1, 0, 0);
    EXPECT_EQ(draws, "12");
    EXPECT_EQ(info3d.clipMesh->nbpt, 0);
    EXPECT_EQ(info3d.clipMesh->nbpoly, 0);
    EXPECT_EQ(info3d.zNear, 2.0f);
    EXPECT_EQ(one.inits, 1);   // never given an Init: done before its first Run

    w3dBaseScene empty;   // no root: nothing drawn, the list is released
    empty.Run(dest, 0, 1, 0, 0);
    EXPECT_EQ(info3d.sortList.NbItem, 0);
    EXPECT_FALSE(info3d.sortList.locked);
}

TEST(Scene, NestedRunIsFatal) {
    CatchFatal guard;
    struct Nester : w3dObjectBase {
        w3dBaseScene inner;
        wSurface32 dest{4, 4};
        void Init() override {}
        void Run() override { inner.Run(dest, 0, 1, 0, 0); }
    } nester;
    w3dBaseScene outer;
    outer.root = &nester;
    wSurface32 dest(4, 4);
    try {
        outer.Run(dest, 0, 1, 0, 0);
        FAIL() << "nested scene run accepted";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "impossible de locker la liste");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
    EXPECT_EQ(info3d.sortList.locked, 0);   // the outer run let go of it as the error passed
    info3d.sortList.Unlock();
}
