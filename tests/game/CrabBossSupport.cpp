// The crab bosses' test helpers.
#include "CrabBossSupport.h"

#include <gtest/gtest.h>

#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossCrabC.h"
#include "BossFightSupport.h"
#include "GameController.h"
#include "Logger.h"
#include "Qel.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TestSupport.h"
#include "TextUtils.h"

namespace crabtest {

using poultrytest::AsRole;
using poultrytest::PoultryWorld;

// CRAB_A and CRAB_B are named outright; any other value, CRAB_C included, reads "crab C".
const char* kindName(Kind kind) { return kind == CRAB_A ? "crab A" : kind == CRAB_B ? "crab B" : "crab C"; }

namespace {
// Construction runs with the server as the acting role, and that role is dropped at the end of the
// inner scope before finish puts the boss into the enemy layer.
template <class Boss>
Boss* makeOne(PoultryWorld& w) {
    Boss* boss = w.make<Boss>();
    {
        AsRole as(w.server());
        boss->construct();
    }
    w.finish(boss, w.enemyLayer());
    return boss;
}
}  // namespace

BossCrab* makeCrab(PoultryWorld& w, Kind kind) {
    BossCrab* crab = nullptr;
    // A value outside the three kinds makes nothing, so after the two frames the caller gets null.
    switch (kind) {
    case CRAB_A: crab = makeOne<BossCrabA>(w); break;
    case CRAB_B: crab = makeOne<BossCrabB>(w); break;
    case CRAB_C: crab = makeOne<BossCrabC>(w); break;
    }
    w.game().run(2);
    return crab;
}

std::vector<CrabTentacle*> armsOf(BossCrab* crab) {
    std::vector<CrabTentacle*> arms;
    // Only members that are arms pass the cast; any other member is skipped, and the order is the
    // order forEachMember visits them.
    crab->forEachMember([&](Enemy* e) {
        if (auto* arm = dynamic_cast<CrabTentacle*>(e)) arms.push_back(arm);
    });
    return arms;
}

std::vector<CrabSegment*> linksOf(CrabTentacle* arm) {
    std::vector<CrabSegment*> links;
    arm->forEachMember([&](Enemy* e) {
        if (auto* link = dynamic_cast<CrabSegment*>(e)) links.push_back(link);
    });
    return links;
}

// Forwards to the shared boss-fight check, so the crab tests reach it through this namespace.
std::string settledDifference(gametest::GameHarness& game, int32_t client) { return gametest::settledDifference(game, client); }

// Written under the server's role, the bytes read like any call: the two-bit RPC command, the
// call's class id, the target pointer, then the arguments.
void sendRawCall(NetRole* server, uint32_t callId, QelBase* target, const std::function<void(Packet&)>& args) {
    AsRole as(server);
    Packet& out = server->outgoing;
    uint8_t command = NetRole::COMMAND_RPC;
    out.doBits(&command, 2);
    RuntimeClass* call = RuntimeClassManager::getInstance()->findClass(callId);
    out.doClassID(&call);
    out.doPointer2(&target);
    args(out);
}

void expectRegistered(const std::vector<std::pair<uint32_t, RuntimeClass*>>& classes) {
    // ASSERT_NE returns from this function, so after a missing id the later entries go unchecked.
    for (const auto& [id, parent] : classes) {
        RuntimeClass* entry = RuntimeClassManager::getInstance()->findClass(id);
        ASSERT_NE(entry, nullptr) << std::hex << id;
        EXPECT_EQ(entry->name, formatString(L"_%08x", id));
        EXPECT_EQ(entry->parent, parent) << std::hex << id;
    }
}

std::string logText() {
    // The stream is flushed first so the lines just logged are already in the file that is read.
    theEngine->logger->stream->flush();
    return qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
}

}  // namespace crabtest
