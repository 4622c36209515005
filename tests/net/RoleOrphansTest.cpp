// A role deletes the objects it holds that no tree holds (parked enemies, navigators, lists) when
// it goes; one of them may take others along in its destructor, and none is deleted twice.
#include <gtest/gtest.h>

#include "NetRole.h"
#include "ObjectLinkOf.h"
#include "QelBase.h"
#include "TestSupport.h"

namespace {

int destructions[3] = {};

// A registered object that, like an enemy with its navigator, destroys another one it owns.
class Keeper : public QelBase {
public:
    Keeper(int slot, QelBase* other) : slot(slot) { kept.set(other); }
    ~Keeper() override {
        destructions[slot] += 1;
        if (QelBase* k = kept.get()) {
            kept.set(nullptr);
            k->destroy();
        }
    }
    int slot;
    ObjectLinkOf<QelBase> kept{this};   // empty once the other one is gone
};

}  // namespace

TEST(RoleOrphans, AnOrphanThatTakesAnotherAlongDeletesItOnce) {
    qeltest::BareEngine engine;
    struct Case {
        bool ownerRegisteredFirst;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        for (int& d : destructions) d = 0;
        {
            NetRole role;
            role.bExecutesOnClient = true;   // made on every peer alike: no creation commands to send
            Keeper* inner = new Keeper(1, nullptr);
            Keeper* outer = new Keeper(0, inner);
            QelBase* list = new QelBase();
            Keeper* parked = new Keeper(2, nullptr);
            list->addTail(parked);
            if (c.ownerRegisteredFirst) {
                role.registerObject(outer);
                role.registerObject(inner);
            } else {
                role.registerObject(inner);
                role.registerObject(outer);
            }
            role.registerObject(list);
            role.registerObject(parked);
        }
        EXPECT_EQ(destructions[0], 1) << c.ownerRegisteredFirst;
        EXPECT_EQ(destructions[1], 1) << "the kept object goes once " << c.ownerRegisteredFirst;
        EXPECT_EQ(destructions[2], 1) << "a child of an unlinked list goes with it " << c.ownerRegisteredFirst;
    }
}
