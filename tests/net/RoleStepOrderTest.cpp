// A call the server makes during its frame meets the client's object at the same point of the
// client's own frame: after the object's step when the server had already stepped it, before it
// when not. Without this a client moves such an object one step ahead of the server.
#include "RoleHarness.h"

using namespace roletest;

namespace {

// What happened on each peer, in order: "|" a frame began, a letter an object stepped, "call" a
// call reached its target.
std::map<const NetRole*, std::vector<std::string>>& events() {
    static std::map<const NetRole*, std::vector<std::string>> log;
    return log;
}
void note(const std::string& what) { events()[THEROLE].push_back(what); }

// Logs its letter (its value) at each step; when armed on the server its step ends with a call
// to its partner.
class Stepper : public Thing {
    QEL_DECLARE_CLASS()
public:
    void tick(double total, double dt) override {
        if (value) note(std::string(1, static_cast<char>(value)));
        QelBase::tick(total, dt);
        if (armed && THEROLE && THEROLE->isServer()) {
            armed = false;
            sendTo(partner);
        }
        if (noteEnd) note(std::string(1, static_cast<char>(value)) + " done");
    }
    static void sendTo(QelBase* target);
    bool armed = false;
    bool noteEnd = false;
};

class NoteCall : public RPC {
    QEL_DECLARE_CLASS()
public:
    NoteCall() : RPC(ON_SERVER | ON_CLIENT) {}
    void execute() override { note("call"); }
};

void Stepper::sendTo(QelBase* target) {
    NoteCall call;
    call.target = target;
    call.send();
}

}  // namespace

QEL_IMPLEMENT_CLASS(Stepper, L"_7e570031", 0x7e570031, Thing::staticClass(), (qelFactory<Stepper, BasicLink>))
QEL_IMPLEMENT_CLASS(NoteCall, L"_7e570032", 0x7e570032, RPC::staticClass(), (qelFactory<NoteCall, RPC>))

namespace {

class RoleStepOrderTest : public RoleFixture {
protected:
    Stepper* add(char letter, QelBase* parent = nullptr) {
        AsRole as(server.get());
        Stepper* s = new Stepper();
        server->registerObject(s);
        s->value = letter;
        QelBase::rpcNetConstruct(s);
        QelBase::rpcNetPostConstruct(s);
        QelBase::rpcAddChild(parent ? parent : server->root, s);
        return s;
    }
    // The events of the peer around its one "call": the two before and the one after.
    static std::vector<std::string> aroundTheCall(const NetRole* peer) {
        const std::vector<std::string>& log = events()[peer];
        for (size_t i = 2; i + 1 < log.size(); ++i)
            if (log[i] == "call") return {log[i - 2], log[i - 1], log[i + 1]};
        return {"no call"};
    }
};

TEST_F(RoleStepOrderTest, ACallMeetsItsTargetOnEveryPeerOnTheSameSideOfItsStep) {
    struct Case {
        const char* what;
        bool partnerFirst;   // the target steps before the caller in each frame
        std::vector<std::string> around;
    };
    const Case cases[] = {
        {"target already stepped: the call comes after its step", true, {"|", "T", "|"}},
        {"target not stepped yet: the call comes before its step", false, {"T", "|", "T"}},
    };
    for (const Case& c : cases) {
        events().clear();
        startServer("127.0.0.1:0");
        addClient("127.0.0.1:0");
        // "|" first in the walk marks each frame; the caller logs nothing.
        add('|');
        Stepper* target = nullptr;
        Stepper* caller = nullptr;
        if (c.partnerFirst) {
            target = add('T');
            caller = add(0);
        } else {
            caller = add(0);
            target = add('T');
        }
        ASSERT_TRUE(connectAll()) << c.what;
        ASSERT_TRUE(runUntil([&] { return clients[0]->findObject(target->objectUID) != nullptr; })) << c.what;
        caller->partner = target;
        caller->armed = true;
        ASSERT_TRUE(runUntil([&] { return aroundTheCall(clients[0].get()).size() == 3; })) << c.what;
        EXPECT_EQ(aroundTheCall(server.get()), c.around) << c.what;
        EXPECT_EQ(aroundTheCall(clients[0].get()), c.around) << c.what;
        clients.clear();
        server.reset();
    }
}

// A batch of several server frames can put the deletion of an object (made between two frames)
// behind a mark that names one of its children: the client then runs it inside the object's own
// step. The object finishes its step and goes right after it, never in the middle of it.
TEST_F(RoleStepOrderTest, ADeletionThatComesDuringAnObjectsStepWaitsUntilTheStepIsDone) {
    events().clear();
    startServer("127.0.0.1:0", NetRole::GAME_LAN, 1.0);   // one message a second: a batch of frames
    addClient("127.0.0.1:0");
    Stepper* parent = add('P');
    Stepper* child = add('C', parent);
    Stepper* target = add('T');
    ASSERT_TRUE(connectAll());
    ASSERT_TRUE(runUntil([&] { return clients[0]->findObject(target->objectUID) != nullptr; }));
    const int32_t parentId = parent->objectUID;
    const int32_t childId = child->objectUID;
    ASSERT_NE(clients[0]->findObject(childId), nullptr);
    static_cast<Stepper*>(clients[0]->findObject(parentId))->noteEnd = true;
    // The parent's step ends with a call made after its child's step; before the batch goes out
    // the parent is deleted, between two frames.
    parent->partner = target;
    parent->armed = true;
    frame();
    {
        AsRole as(server.get());
        parent->destroy();
    }
    events()[clients[0].get()].clear();
    ASSERT_TRUE(runUntil([&] { return clients[0]->findObject(parentId) == nullptr; }, 300));
    const std::vector<std::string>& log = events()[clients[0].get()];
    const auto call = std::find(log.begin(), log.end(), "call");
    ASSERT_NE(call, log.end());
    // The call ran inside the parent's step, after its child's; the parent then finished its step.
    ASSERT_GE(call - log.begin(), 2);
    EXPECT_EQ(*(call - 1), "C");
    EXPECT_EQ(*(call - 2), "P");
    ASSERT_NE(call + 1, log.end());
    EXPECT_EQ(*(call + 1), "P done");
    EXPECT_EQ(clients[0]->findObject(childId), nullptr);   // gone with its parent
}

}  // namespace
