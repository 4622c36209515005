// Where a call is sent and where it runs, by flags and by side, nested calls, the flags restored
// afterwards, and the client-side error for a server call a client may not send.
#include "RoleHarness.h"

using namespace roletest;

namespace {

class RpcRulesTest : public RoleFixture {
protected:
    // The number of commands in the role's outgoing packet that a call added.
    static bool sentSomething(NetRole* role) { return role->outgoing.getLength() > 0; }
};

}  // namespace

TEST_F(RpcRulesTest, SendAndRunByFlagsAndSide) {
    struct Case { bool server; int32_t flags; bool sent; bool ran; };
    const Case cases[] = {
        {true, 3, true, true}, {true, 2, true, false}, {true, 5, false, true}, {true, 1, false, true},
        {false, 5, true, false}, {false, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server ? "server" : "client") + " flags " + std::to_string(c.flags));
        std::unique_ptr<NetRole> role(new NetRole(L"", L"", 0, c.server));
        Thing* t = new Thing();
        role->registerObject(t, 300);
        role->addTail(t);
        role->outgoing.clear();
        {
            AsRole as(role.get());
            t->call(c.flags, 8);
            EXPECT_FALSE(role->bExecutesOnServer);
            EXPECT_FALSE(role->bExecutesOnClient);
        }
        EXPECT_EQ(sentSomething(role.get()), c.sent);
        EXPECT_EQ(t->ran, c.ran ? std::vector<int32_t>{8} : std::vector<int32_t>{});
    }
}

TEST_F(RpcRulesTest, AClientMayNotIssueAServerCallOnItsOwn) {
    std::unique_ptr<NetRole> role(new NetRole(L"", L"", 0, false));
    Thing* t = new Thing();
    role->registerObject(t, 300);
    role->addTail(t);
    EXPECT_QEL_FATAL({ AsRole as(role.get()); t->call(3, 1); }, "Can't call '_7e570001::_7e570013' client-side.");
}

// A call whose handler issues another flags-3 call: the nested one runs here and is not sent, on
// both sides, and each level restores the flags it found.
class NestingCall : public RPC {
    QEL_DECLARE_CLASS()
public:
    NestingCall() : RPC(3) {}
    void execute() override {
        NetRole* role = THEROLE;
        seen.push_back({role->bExecutesOnServer, role->bExecutesOnClient});
        static_cast<Thing*>(target)->call(3, 77);
        seen.push_back({role->bExecutesOnServer, role->bExecutesOnClient});
    }
    static std::vector<std::pair<bool, bool>> seen;
};
std::vector<std::pair<bool, bool>> NestingCall::seen;
QEL_IMPLEMENT_CLASS(NestingCall, L"_7e570020", 0x7e570020, RPC::staticClass(), (qelFactory<NestingCall, RPC>))

TEST_F(RpcRulesTest, NestedCallsRunLocallyAndRestoreTheFlags) {
    for (bool isServer : {true, false}) {
        SCOPED_TRACE(isServer ? "server" : "client");
        NestingCall::seen.clear();
        std::unique_ptr<NetRole> role(new NetRole(L"", L"", 0, isServer));
        Thing* t = new Thing();
        role->registerObject(t, 300);
        role->addTail(t);
        role->outgoing.clear();
        AsRole as(role.get());
        NestingCall call;
        call.target = t;
        call.executeLocally();   // as if received (client) or issued inside server code
        EXPECT_EQ(t->ran, std::vector<int32_t>{77});
        EXPECT_FALSE(sentSomething(role.get()));
        EXPECT_EQ(NestingCall::seen, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
        EXPECT_FALSE(role->bExecutesOnServer);
        EXPECT_FALSE(role->bExecutesOnClient);
    }
}

TEST_F(RpcRulesTest, CallClassesAreRegisteredWithTheirIdsUnderRpc) {
    EXPECT_EQ(RPC::staticClass()->classId, 92005u);
    EXPECT_EQ(RPC::staticClass()->name, L"RPC");
    EXPECT_EQ(RPC::staticClass()->parent, nullptr);
    const std::pair<const wchar_t*, uint32_t> names[] = {
        {L"_ae3f6255", 0xae3f6255}, {L"_02468b57", 0x02468b57}, {L"_98af025c", 0x98af025c}, {L"_67719ab0", 0x67719ab0},
        {L"_9a4605a1", 0x9a4605a1}, {L"_21ae2a05", 0x21ae2a05}, {L"_7b13321b", 0x7b13321b}, {L"_cfad751b", 0xcfad751b},
        {L"_4472ef3a", 0x4472ef3a},
    };
    for (const auto& n : names) {
        RuntimeClass* c = RuntimeClassManager::getInstance()->findClass(n.second);
        ASSERT_NE(c, nullptr) << n.second;
        EXPECT_EQ(c->name, n.first);
        EXPECT_EQ(c->parent, RPC::staticClass());
        std::unique_ptr<RPC> blank(static_cast<RPC*>(c->createObject()));
        EXPECT_TRUE(blank->bExecutesOnServer && blank->bExecutesOnClient && !blank->bAllowedFromClient);
    }
    RuntimeClass* root = RuntimeClassManager::getInstance()->findClass(0x04790976);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, L"_04790976");
}

TEST_F(RpcRulesTest, StateCallsOnServerAndClient) {
    startServer("127.0.0.1:0");
    Thing* t = create(server->root);
    Client* c = addClient("127.0.0.1:0");
    ASSERT_TRUE(connectAll());
    Thing* copy = nullptr;
    ASSERT_TRUE(runUntil([&] { return (copy = find<Thing>(c, t->objectUID)) != nullptr; }));

    // Delay 0: at once everywhere.
    {
        AsRole as(server.get());
        QelBase::rpcSetState(t, 4, 0.0);
    }
    EXPECT_EQ(t->state, 4);
    ASSERT_TRUE(runUntil([&] { return copy->state == 4; }));

    // Delay 1.5: the server schedules; the client only records the target and keeps counting.
    {
        AsRole as(server.get());
        QelBase::rpcSetState(t, 6, 1.5);
    }
    EXPECT_EQ(t->stateGoto, 6);
    EXPECT_DOUBLE_EQ(t->stateLeft, 1.5);
    ASSERT_TRUE(runUntil([&] { return copy->stateGoto == 6; }));
    EXPECT_EQ(copy->state, 4);
    EXPECT_EQ(copy->stateLeft, 0.0);
    EXPECT_GT(copy->timeInState, 0.0);

    // Forcing a state keeps a pending change pending.
    {
        AsRole as(server.get());
        QelBase::rpcForceState(t, 9);
    }
    EXPECT_EQ(t->state, 9);
    EXPECT_EQ(t->timeInState, 0.0);
    EXPECT_EQ(t->stateGoto, 6);
    EXPECT_GT(t->stateLeft, 0.0);
    ASSERT_TRUE(runUntil([&] { return copy->state == 9; }));
    EXPECT_EQ(copy->stateGoto, 6);
    ASSERT_TRUE(runUntil([&] { return t->state == 6; }, 300));
}
