#include "3d2/w3dbasescene.h"

#include <vector>

#include "3d2/w3dgeneral.h"
#include "utils/werreur.h"

void w3dObjectBase::InitHere() {
    wWhereAt at(where);
    Init();
    initialised = true;
}

namespace {
// Where a walk stands at one level of the tree: the node whose children it goes through and the
// cell of the child it went down into last (none yet: null).
struct WalkLevel {
    w3dObjectBase* node;
    wCellule<w3dObjectBase*>* cell;
};

// Visits root and then each child's subtree in list order (pre-order, depth first), calling
// enter(parent, child) just before each child is visited. A chain of Object3d nodes may be as
// deep as a script is long, so the levels are kept on the heap, not on the call stack. The
// levels' storage is kept from walk to walk (a frame allocates nothing once it has been as deep
// before); a walk started inside another (a node's Init or Run) stacks its levels above the
// outer walk's, and a fatal error that unwinds through a walk gives its levels back.
template <class Visit, class Enter>
void WalkTree(w3dObjectBase& root, Visit visit, Enter enter) {
    static std::vector<WalkLevel> levels;
    const size_t base = levels.size();
    struct Release {
        size_t base;
        ~Release() { levels.resize(base); }
    } release{base};
    visit(root);
    levels.push_back({&root, nullptr});
    while (levels.size() > base) {
        WalkLevel& at = levels.back();
        // The next cell is read only once the previous child's subtree is done, as a recursive
        // walk would.
        wCellule<w3dObjectBase*>* cell = at.cell ? at.cell->Suivant : at.node->children.head;
        if (!cell) {
            levels.pop_back();
            continue;
        }
        at.cell = cell;
        w3dObjectBase* parent = at.node;
        w3dObjectBase* child = cell->data;
        enter(*parent, *child);
        visit(*child);
        levels.push_back({child, nullptr});
    }
}
}  // namespace

void w3dObjectBase::InitAll() {
    WalkTree(*this, [](w3dObjectBase& n) { n.InitHere(); }, [](w3dObjectBase&, w3dObjectBase&) {});
}

void w3dObjectBase::RunAll() {
    WalkTree(
        *this,
        [](w3dObjectBase& n) {
            info3d.curMatrix = &n.world;
            info3d.curNormalMatrix = &n.worldNormal;
            if (!n.initialised) n.InitHere();
            n.Run();
        },
        [](w3dObjectBase& parent, w3dObjectBase& child) {
            child.world.Concat(parent.world, child.local);
            child.worldNormal.Concat(parent.worldNormal, child.localNormal);
        });
}

void w3dBaseScene::Init() {
    if (root) root->InitAll();
}

void w3dBaseScene::Run(wSurface32& dest, float time, float zoom, int xc, int yc) {
    info3d.dest = &dest;
    info3d.time = time;
    info3d.pitch = dest.pitch;
    info3d.width = dest.width;
    info3d.height = dest.height;
    info3d.xc = xc;
    info3d.yc = yc;
    info3d.bits = dest.bits;
    info3d.zoom = zoom;
    info3d.clipMesh->nbpoly = 0;
    info3d.clipMesh->nbpt = 0;
    info3d.zNear = 2.0f;
    w3dItemSortList& list = info3d.sortList;
    if (!list.Lock()) wErreur("impossible de locker la liste");
    // Released on the way out, also when a fatal error that a test or a fuzzer catches unwinds
    // through the run: the next scene finds the list free.
    struct Release {
        w3dItemSortList& list;
        ~Release() { list.Unlock(); }
    } release{list};
    // Without a root there is nothing to collect; the list is still drawn (empty).
    if (root) root->RunAll();
    if (tri) list.Sort();
    list.Draw();
}
