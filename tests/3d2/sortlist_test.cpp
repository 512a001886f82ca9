#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "3d2/w3dgeneral.h"
#include "support/fatal.h"
#include "support/random_buffers.h"
#include "support/scoped_value.h"
#include "utils/wbudgets.h"

namespace {
std::vector<int> drawn;

// Items record their own number when drawn.
struct Tagged : w3dItem {
    int tag;
};
void Record(w3dItem* i) { drawn.push_back(static_cast<Tagged*>(i)->tag); }

std::vector<Tagged> Items(std::initializer_list<int> keys) {
    std::vector<Tagged> v;
    int tag = 1;
    for (int k : keys) {
        Tagged t;
        t.RenderFunc = Record;
        t.key = k;
        t.tag = tag++;
        v.push_back(t);
    }
    return v;
}

std::vector<int> DrawOrder(std::vector<Tagged>& items, bool sort) {
    w3dItemSortList list;
    list.Init(16);
    EXPECT_TRUE(list.Lock());
    for (auto& t : items) list.AddItem(&t);
    if (sort) list.Sort();
    drawn.clear();
    list.Draw();
    list.Unlock();
    return drawn;
}
}  // namespace

TEST(SortList, PaintersOrderKeepsAdditionOrderAmongEqualKeys) {
    struct Case {
        std::initializer_list<int> keys;
        bool sort;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{5, 3, 5, 1}, true, {3, 1, 2, 4}},    // sorted i4 i2 i1 i3, drawn from the end
        {{5, 3, 5, 1}, false, {4, 3, 2, 1}},   // unsorted: reverse order of addition
        {{(1 << 24) + 5, 5}, true, {2, 1}},    // bits 24..31 take no part: equal keys
        {{-1, 0, (1 << 24) - 2}, true, {1, 3, 2}},   // -1 sorts as 2^24 - 1, the farthest
        {{0x10203, 0x20103, 0x30201, 0x00302}, true, {3, 2, 1, 4}},
        {{}, true, {}},
    };
    for (const Case& c : cases) {
        auto items = Items(c.keys);
        EXPECT_EQ(DrawOrder(items, c.sort), c.order);
    }
}

// Sort leaves both arrays as the three counting passes one after the other would, whichever
// bytes of the keys vary: the passes whose byte is the same in every key are copies there.
TEST(SortList, SortIsTheThreeCountingPasses) {
    const uint32_t kMasks[] = {0xFF, 0xFF00, 0xFF0000, 0xFFFF, 0xFFFF00, 0xFF00FF, 0xFFFFFF, 0xFF000000, 0xFFFFFFFF, 0};
    uint32_t s = 7;
    for (uint32_t mask : kMasks)
        for (int n : {1, 2, 17, 300}) {
            std::vector<w3dItem> items(static_cast<size_t>(n));
            w3dItemSortList list, passes;
            list.Init(n);
            passes.Init(n);
            list.Lock();
            passes.Lock();
            const uint32_t base = TestRandom(s) << 16 | TestRandom(s);
            for (auto& it : items) {
                // A few distinct values of each varying byte, so that equal keys meet.
                it.key = int32_t((base & ~mask) | ((TestRandom(s) % 5 * 0x3B3B3B3Bu) & mask));
                list.AddItem(&it);
                passes.AddItem(&it);
            }
            list.Sort();
            w3dItemSortList::wSort0(passes.tab2, passes.tab, n);
            w3dItemSortList::wSort8(passes.tab, passes.tab2, n);
            w3dItemSortList::wSort16(passes.tab2, passes.tab, n);
            EXPECT_EQ(list.trie, 1);
            for (int i = 0; i < n; i++) {
                ASSERT_EQ(list.tab[i].item, passes.tab[i].item) << std::hex << mask << " " << std::dec << n << " " << i;
                ASSERT_EQ(list.tab2[i].item, passes.tab2[i].item) << std::hex << mask << " " << std::dec << n << " " << i;
                ASSERT_EQ(list.tab2[i].key, passes.tab2[i].key);
            }
        }
}

TEST(SortList, LockRefusesSecondHolderAndEmptiesTheList) {
    w3dItemSortList list;
    list.Init(4);
    auto items = Items({1, 2});
    ASSERT_TRUE(list.Lock());
    list.AddItem(&items[0]);
    list.Sort();
    EXPECT_FALSE(list.Lock());
    EXPECT_EQ(list.NbItem, 1);
    list.Unlock();
    ASSERT_TRUE(list.Lock());
    EXPECT_EQ(list.NbItem, 0);
    EXPECT_EQ(list.trie, 0);
}

// An object may rebuild a mesh it shares with one collected before it in the same scene: the
// list still points into the old arrays, which live on until the list is unlocked.
TEST(SortList, MeshArraysLetGoWhileLockedLiveUntilTheUnlock) {
    w3dItemSortList list;
    list.Init(4);
    w3dMeshPoly m;
    m.Init(2, 3);
    m.Kill();
    EXPECT_EQ(w3dMeshPoly::Retired(), 0u);   // no scene is being collected: freed at once
    m.Init(2, 3);
    ASSERT_TRUE(list.Lock());
    m.Init(5, 6);
    m.Init(7, 8);
    EXPECT_EQ(w3dMeshPoly::Retired(), 2u);
    list.Unlock();
    EXPECT_EQ(w3dMeshPoly::Retired(), 0u);
    ASSERT_TRUE(list.Lock());
    m.Kill();
    EXPECT_EQ(w3dMeshPoly::Retired(), 1u);
}   // the list's end unlocks it and frees the last arrays

TEST(SortList, FullListIsFatal) {
    CatchFatal guard;
    w3dItemSortList list;
    list.Init(w3dGlobalInfo::kSortCapacity);
    list.Lock();
    w3dItem item;
    item.key = 0;
    for (int i = 0; i < 100000; i++) list.AddItem(&item);
    EXPECT_EQ(list.NbItem, 100000);
    try {
        list.AddItem(&item);
        FAIL() << "the 100001st item was accepted";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.text, "void w3dItemSortList::AddItem(w3dItem *item)");
        EXPECT_EQ(e.caption, "BaD TriiP!!");
    }
}

TEST(Mesh, InitKillAndCapacities) {
    w3dMeshPoly m;
    EXPECT_EQ(m.poly, nullptr);
    EXPECT_EQ(m.pt, nullptr);
    m.Kill();
    m.Init(1000, 0, 1000, 0);
    EXPECT_EQ(m.NbPolyMax, 1000);
    EXPECT_EQ(m.NbPtMax, 1000);
    EXPECT_EQ(m.nbpoly, 0);
    EXPECT_EQ(m.nbpt, 0);
    m.Init(2, 4);   // a second Init releases the first arrays (checked under ASan)
    EXPECT_EQ(m.NbPolyMax, 2);
    EXPECT_EQ(m.nbpoly, 2);
    EXPECT_EQ(m.NbPtMax, 4);
    EXPECT_EQ(m.nbpt, 4);
    EXPECT_TRUE(m.poly[1].side);
    m.Kill();
    EXPECT_EQ(m.poly, nullptr);
    EXPECT_EQ(m.pt, nullptr);
    EXPECT_EQ(m.nbpoly, 2);
    EXPECT_EQ(m.nbpt, 4);
    m.Kill();
}

// A capacity below 0, or capacities whose arrays would pass the bound, are refused before
// anything is allocated; up to the bound a mesh is made. The bound is lowered here so that the
// cases near it stay small; the engine's own refuses counts that only fit an int.
TEST(Mesh, CapacitiesOutsideTheBoundAreFatal) {
    CatchFatal guard;
    const char* kNegative = "void w3dMeshPoly::Init : taille negative";
    const char* kTooLarge = "void w3dMeshPoly::Init : taille trop grande";
    struct Case {
        int polys, pts;
        const char* text;   // nullptr: made
    } engine[] = {{-1, 0, kNegative}, {0, -1, kNegative}, {INT_MAX, 0, kTooLarge}, {0, INT_MAX, kTooLarge},
                  {INT_MAX, INT_MAX, kTooLarge}, {1 << 19, 1 << 19, nullptr}},
      lowered[] = {{100, 200, nullptr}, {101, 200, kTooLarge}, {100, 201, kTooLarge}, {0, 0, nullptr}};
    auto check = [](const Case& c) {
        w3dMeshPoly m;
        try {
            m.Init(c.polys, 0, c.pts, 0);
            EXPECT_EQ(c.text, nullptr) << c.polys << " " << c.pts;
            EXPECT_EQ(m.NbPolyMax, c.polys);
            EXPECT_EQ(m.NbPtMax, c.pts);
        } catch (const FatalError& e) {
            EXPECT_EQ(e.text, c.text ? c.text : "(made)") << c.polys << " " << c.pts;
            EXPECT_EQ(m.poly, nullptr);
        }
    };
    for (const Case& c : engine) check(c);
    ScopedValue<long long> bound(engineBudgets.meshBytes, w3dMeshPoly::Bytes(100, 200));
    for (const Case& c : lowered) check(c);
}

TEST(Mesh, SetPolyAndSettersTouchOnlyWhatTheySay) {
    w3dMeshPoly m;
    m.Init(10, 5, 4, 4);
    m.poly[1].color = wRGB(1, 2, 3, 4);
    m.poly[1].tex1u[2] = 77;
    m.poly[1].side = false;
    m.SetPoly(1, 2, 1, 3);
    EXPECT_EQ(m.poly[1].p[0], &m.pt[2]);
    EXPECT_EQ(m.poly[1].p[1], &m.pt[1]);
    EXPECT_EQ(m.poly[1].p[2], &m.pt[3]);
    EXPECT_EQ(m.poly[1].index[0], 2);
    EXPECT_EQ(m.poly[1].index[2], 3);
    EXPECT_EQ(m.poly[1].color.Word(), wRGB(1, 2, 3, 4).Word());
    EXPECT_EQ(m.poly[1].tex1u[2], 77);
    EXPECT_FALSE(m.poly[1].side);

    auto f = [](w3dItem*) {};
    auto* r = reinterpret_cast<w3dRenduListPoly*>(&m);   // only compared, never used
    m.SetRendu(r);
    m.SetRenduFunc(f);
    for (int i = 0; i < 10; i++) {
        EXPECT_EQ(m.poly[i].rendu, i < 5 ? r : nullptr) << i;
        EXPECT_EQ(m.poly[i].RenderFunc, i < 5 ? static_cast<w3dRenderFunc>(f) : nullptr) << i;
    }
}

TEST(RenderContext, GlobalHoldsItsListAndClipMesh) {
    EXPECT_EQ(info3d.sortList.nbmax, 100000);
    ASSERT_NE(info3d.clipMesh, nullptr);
    EXPECT_EQ(info3d.clipMesh->NbPolyMax, 1000);
    EXPECT_EQ(info3d.clipMesh->NbPtMax, 1000);
}
