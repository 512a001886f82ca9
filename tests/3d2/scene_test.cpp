#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "3d2/w3dbasescene.h"
#include "3d2/w3dgeneral.h"
#include "support/fatal.h"
#include "support/small_stack.h"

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

namespace {
std::vector<int> initLog, runLog;

// A node that logs its id at Init and Run, and checks that it runs with its own matrices.
struct IdNode : w3dObjectBase {
    int id;
    explicit IdNode(int i) : id(i) {}
    void Init() override { initLog.push_back(id); }
    void Run() override {
        runLog.push_back(id);
        EXPECT_EQ(info3d.curMatrix, &world) << id;
        EXPECT_EQ(info3d.curNormalMatrix, &worldNormal) << id;
    }
};

// What a walk that calls itself for each child does: the order of Run and each node's world
// matrices, composed from its parent's just before it runs.
void RecursiveRun(IdNode& n, const matrice& world, const matrice& normal, std::vector<int>& order,
                  std::vector<matrice>& worlds, std::vector<matrice>& normals) {
    order.push_back(n.id);
    worlds[n.id] = world;
    normals[n.id] = normal;
    for (wCellule<w3dObjectBase*>* c = n.children.head; c; c = c->Suivant) {
        auto* child = static_cast<IdNode*>(c->data);
        matrice w, nw;
        w.Concat(world, child->local);
        nw.Concat(normal, child->localNormal);
        RecursiveRun(*child, w, nw, order, worlds, normals);
    }
}
}  // namespace

// Small trees of every shape, given as each node's parent (-1: the root, node 0), with local
// matrices that differ from node to node: the walk runs and places them as the recursive one.
TEST(Scene, WalksEveryTreeAsTheRecursiveWalk) {
    struct Case {
        const char* shape;
        std::vector<std::vector<int>> parents;   // each node's parents, in order of attachment
    };
    const Case cases[] = {
        {"one node", {{}}},
        {"a chain", {{}, {0}, {1}, {2}, {3}}},
        {"a fan", {{}, {0}, {0}, {0}, {0}}},
        {"deep first child, then siblings", {{}, {0}, {1}, {2}, {0}, {4}, {1}, {0}}},
        {"attached out of order", {{}, {0}, {0}, {1}, {2}, {1}, {3}, {2}, {0}}},
        {"a node under two parents", {{}, {0}, {0}, {1, 2}, {3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::deque<IdNode> nodes;
        for (size_t i = 0; i < c.parents.size(); i++) {
            IdNode& n = nodes.emplace_back(int(i));
            n.local = Place(0.3f * float(i), float(i), 1.0f - float(i), 0.5f, 1.0f + 0.1f * float(i));
            n.localNormal = Place(-0.2f * float(i), 0, 0, 0, 1);
            for (int p : c.parents[i]) Attach(nodes[size_t(p)], n);
        }
        nodes[0].world = Place(0.1f, 0, 0, 9, 2);
        nodes[0].worldNormal = Place(0.1f, 0, 0, 0, 1);

        std::vector<int> order;
        std::vector<matrice> worlds(nodes.size()), normals(nodes.size());
        RecursiveRun(nodes[0], nodes[0].world, nodes[0].worldNormal, order, worlds, normals);

        w3dBaseScene scene;
        scene.root = &nodes[0];
        initLog.clear();
        scene.Init();
        EXPECT_EQ(initLog, order);   // Init visits the nodes in the order Run does
        runLog.clear();
        wSurface32 dest(8, 8);
        scene.Run(dest, 0, 256, 4, 4);
        EXPECT_EQ(runLog, order);
        for (IdNode& n : nodes) {
            ExpectSame(n.world, worlds[size_t(n.id)]);
            ExpectSame(n.worldNormal, normals[size_t(n.id)]);
        }
    }
}

// Trees far deeper than a small stack could hold a call frame for each level: every node is
// initialised once and runs once, in order, placed by all the links above it. Each link moves
// one unit along x and each leaf one along y, so a node's world translation is exact.
TEST(Scene, TreesDeeperThanTheCallStackInitAndRun) {
    const int kDepth = 100000;
    struct Case {
        const char* shape;
        int chains;          // chains of links under the root, side by side
        bool leafPerLink;    // each link also has a leaf child, after the next link
    };
    const Case cases[] = {
        {"one chain", 1, false},
        {"a leaf after each link: the walk climbs back through every level", 1, true},
        {"two chains side by side", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        std::deque<IdNode> nodes;
        std::vector<int> expectOrder;
        std::vector<float> expectX, expectY;
        auto Make = [&](w3dObjectBase& parent, float x, float y, float dx, float dy) -> IdNode& {
            IdNode& n = nodes.emplace_back(int(nodes.size()));
            n.local = matrice(1, 0, 0, dx, 0, 1, 0, dy, 0, 0, 1, 0);
            n.world = matrice(0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1);   // overwritten by the run
            Attach(parent, n);
            expectX.push_back(x);
            expectY.push_back(y);
            return n;
        };
        IdNode root(-1);
        std::vector<IdNode*> leaves;   // in the order their links were made
        for (int chain = 0; chain < c.chains; chain++) {
            w3dObjectBase* parent = &root;
            for (int d = 1; d <= kDepth / c.chains; d++) {
                IdNode& link = Make(*parent, float(d), 0, 1, 0);
                expectOrder.push_back(link.id);
                parent = &link;
            }
        }
        if (c.leafPerLink) {
            // A link's children are the next link, then its leaf: the leaves run on the way back
            // up, deepest first.
            const size_t links = nodes.size();
            for (size_t i = links; i-- > 0;) {
                IdNode& leaf = Make(nodes[i], float(i + 1), 1, 0, 1);
                expectOrder.push_back(leaf.id);
            }
        }

        w3dBaseScene scene;
        scene.root = &root;
        wSurface32 dest(8, 8);
        OnSmallStack([&] {
            initLog.clear();
            scene.Init();
            runLog.clear();
            scene.Run(dest, 0, 256, 4, 4);
        });
        expectOrder.insert(expectOrder.begin(), root.id);
        EXPECT_EQ(initLog, expectOrder);
        EXPECT_EQ(runLog, expectOrder);
        for (IdNode& n : nodes) {
            ASSERT_EQ(n.world.x(), expectX[size_t(n.id)]) << n.id;
            ASSERT_EQ(n.world.y(), expectY[size_t(n.id)]) << n.id;
        }
    }
}
