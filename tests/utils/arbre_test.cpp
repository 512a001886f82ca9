#include <gtest/gtest.h>

#include <vector>

#include "utils/arbre.h"

namespace {
struct Counted {
    int value;
};
long linksFollowed = 0;
}

// A cell whose link counts every time the list code follows it.
template <>
struct wCellule<Counted> {
    struct Link {
        wCellule* to = nullptr;
        operator wCellule*() const {
            linksFollowed++;
            return to;
        }
        wCellule* operator->() const { return *this; }
        Link& operator=(wCellule* c) {
            to = c;
            return *this;
        }
    };
    Counted data;
    Link Suivant;
    wCellule() : data() {}
    explicit wCellule(const Counted& d) : data(d) {}
};

namespace {
std::vector<int> Values(const wListe<Counted>& l) {
    std::vector<int> out;
    for (wCellule<Counted>* c = l.head; c; c = c->Suivant) out.push_back(c->data.value);
    return out;
}
}

// Loading appends every part and every object: an append follows no link, however long the
// list, and the cells stay in the order they were added.
TEST(List, AppendingFollowsNoLink) {
    const int n = 100000;
    wListe<Counted> l;
    linksFollowed = 0;
    for (int i = 0; i < n; i++) l.AddLast(Counted{i});
    EXPECT_EQ(linksFollowed, 0);
    std::vector<int> values = Values(l);
    ASSERT_EQ(values.size(), size_t(n));
    for (int i = 0; i < n; i++) ASSERT_EQ(values[size_t(i)], i);
}

TEST(List, AppendsAfterAddFirstAndKillKeepTheirOrder) {
    wListe<Counted> l;
    l.AddFirst(new wCellule<Counted>(Counted{2}));   // the first cell is also the last
    l.AddLast(Counted{3});
    l.AddFirst(new wCellule<Counted>(Counted{1}));
    l.AddLast(Counted{4});
    EXPECT_EQ(Values(l), (std::vector<int>{1, 2, 3, 4}));
    l.Kill();
    EXPECT_EQ(l.head, nullptr);
    l.AddLast(Counted{5});   // a killed list starts again from nothing
    l.AddLast(Counted{6});
    EXPECT_EQ(Values(l), (std::vector<int>{5, 6}));
}
