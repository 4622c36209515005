// FenceSupport: the recording target, the chickens, the obstacles and the mixed playfield.
#include "FenceSupport.h"

#include "BulletElectricityArcA.h"
#include "BulletElectricityArcC.h"
#include "CollisionCircle.h"
#include "Devirov.h"
#include "Fence.h"
#include "Football.h"
#include "Navigator.h"

namespace fencetest {

// Registers FencePost as a class derived from GameObject, with a factory that makes a FencePost
// through BasicLink.
QEL_IMPLEMENT_CLASS(FencePost, L"_7e5f3b02", 0x7e5f3b02, GameObject::staticClass(), (qelFactory<FencePost, BasicLink>))

namespace {
constexpr float kFieldPi = 3.14159265358979323846f;

// Runs the work with THEROLE set to the server.
template <class Work>
void asServer(gametest::GameHarness& game, Work work) {
    // Restoring the saved role, not clearing it, keeps a caller's own THEROLE when this runs
    // inside other server work.
    NetRole* saved = THEROLE;
    THEROLE = game.server();
    work();
    THEROLE = saved;
}

// Network construction and post-construction finish before the object joins the layer, so it is
// complete when it becomes a child.
void finishInto(QelBase* object, QelBase* layer) {
    QelBase::rpcNetConstruct(object);
    QelBase::rpcNetPostConstruct(object);
    QelBase::rpcAddChild(layer, object);
}

// Every object these helpers make goes into the server's enemy layer, so clearing that layer takes
// all of them away.
QelBase* enemyLayerOf(gametest::GameHarness& game) {
    return game.controller(game.server())->layer(GameController::LAYER_ENEMIES);
}
}  // namespace

FencePost* spawnPost(gametest::GameHarness& game, Vector at) {
    FencePost* post = nullptr;
    asServer(game, [&] {
        // The post is registered with the server before it is placed and added to the layer.
        post = new FencePost();
        game.server()->registerObject(post);
        post->setPlacement(at);
        finishInto(post, enemyLayerOf(game));
    });
    return post;
}

void movePost(gametest::GameHarness& game, GameObject* post, Vector at) {
    asServer(game, [&] { post->setPlacement(at); });
}

Devirov* spawnHen(gametest::GameHarness& game, Vector at) {
    Devirov* hen = nullptr;
    asServer(game, [&] {
        hen = new Devirov();
        game.server()->registerObject(hen);
        // Unlike the other helpers, the hen runs its own construct() and is net-constructed before
        // it is placed; it joins the layer last.
        hen->construct();
        QelBase::rpcNetConstruct(hen);
        QelBase::rpcNetPostConstruct(hen);
        hen->attackIntervalMin = 0.0;   // the server decides attacks: no eggs in these tests
        // The depth is forced to 0 whatever `at` holds, and the hen faces straight up (pi/2).
        hen->navigator->jumpTo(nullptr, Vector(at.x, at.y, 0.0f), 0.0f, kFieldPi / 2);
        QelBase::rpcAddChild(enemyLayerOf(game), hen);
    });
    return hen;
}

std::vector<Devirov*> spawnHenRow(gametest::GameHarness& game, int32_t count) {
    std::vector<Devirov*> row;
    for (int32_t i = 0; i < count; ++i)
        row.push_back(spawnHen(game, Vector(count > 1 ? -150.0f + 300.0f * i / (count - 1) : -150.0f, 100.0f, 0.0f)));
    game.run(1);
    return row;
}

void moveHen(gametest::GameHarness& game, Devirov* hen, Vector at) {
    asServer(game, [&] { hen->navigator->jumpTo(nullptr, Vector(at.x, at.y, 0.0f), 0.0f, kFieldPi / 2); });
}

Fence* spawnFence(gametest::GameHarness& game, GameObject* a, GameObject* b, float inset, double onDuration,
                  double offDuration, double startDelay, float scale) {
    Fence* fence = nullptr;
    asServer(game, [&] {
        fence = new Fence();
        game.server()->registerObject(fence);
        fence->construct(a, b, inset, onDuration, offDuration, startDelay, scale);
        finishInto(fence, enemyLayerOf(game));
    });
    return fence;
}

Football* spawnFootball(gametest::GameHarness& game, const std::vector<Devirov*>& team, double firstDelay,
                        double holdTime, double flightTime, Vector restOffset) {
    Football* ball = nullptr;
    asServer(game, [&] {
        ball = new Football();
        game.server()->registerObject(ball);
        ball->construct(firstDelay, holdTime, flightTime, restOffset, 0.0f);
        finishInto(ball, enemyLayerOf(game));
        // Teammates are added only after the ball is in the layer.
        for (Devirov* mate : team) ball->addTeammate(mate);
    });
    return ball;
}

bool onBoth(gametest::GameHarness& game, int32_t id) {
    return game.server()->findObject(id) && game.client()->findObject(id);
}

// Both lookups must fail, so this is not the same as !onBoth.
bool onNeither(gametest::GameHarness& game, int32_t id) {
    return !game.server()->findObject(id) && !game.client()->findObject(id);
}

// ---- The mixed playfield

ObstacleField::ObstacleField(gametest::GameHarness& game_) : game(game_) {
    // The field keeps object ids, not pointers, and looks hens up again each step, because hens
    // die during the run.
    firer = spawnHen(game, Vector(0.0f, 200.0f, 0.0f))->objectUID;
    makeFences();
    makeFootball();
}

void ObstacleField::makeFences() {
    // Old ids are dropped here, so a rebuilt fence set never refers to dead endpoints.
    fenceHens.clear();
    const Vector places[] = {Vector(-300, 120, 0), Vector(-100, 120, 0), Vector(100, 120, 0), Vector(300, 120, 0)};
    for (const Vector& p : places) fenceHens.push_back(spawnHen(game, p)->objectUID);
    auto hen = [&](size_t i) { return static_cast<GameObject*>(game.server()->findObject(fenceHens[i])); };
    // One fence is on from the start for 999 s; the other waits 5 s and has a wider inset and
    // twice the scale.
    spawnFence(game, hen(0), hen(1), 35.0f, 999.0, 1.0, 0.0, 1.0f);
    spawnFence(game, hen(2), hen(3), 60.0f, 1.0, 1.0, 5.0, 2.0f);
}

void ObstacleField::makeFootball() {
    team.clear();
    std::vector<Devirov*> members;
    const Vector places[] = {Vector(-200, 0, 0), Vector(0, -40, 0), Vector(200, 0, 0)};
    for (const Vector& p : places) {
        Devirov* hen = spawnHen(game, p);
        team.push_back(hen->objectUID);
        members.push_back(hen);
    }
    spawnFootball(game, members, 1.0, 0.1, 1.5);
}

void ObstacleField::step() {
    frames += 1;
    // Counts 64 frames to a second: frame 80 is second 1, frame 16 within it.
    const int32_t second = frames / 64, inSecond = frames % 64;
    auto server = [&](int32_t id) { return dynamic_cast<Devirov*>(game.server()->findObject(id)); };
    // The chickens wander, so the fences turn and stretch and the ball follows its holder.
    if (inSecond == 0 || inSecond == 32) {
        // Moves are full at frame 0 and half at frame 32, with the sign flipping each second: +20,
        // +10, then -20, -10, so the hens return after two seconds.
        const float s = (second % 2 == 0 ? 1.0f : -1.0f) * (inSecond == 0 ? 1.0f : 0.5f);
        for (size_t i = 0; i < fenceHens.size(); ++i)
            if (Devirov* h = server(fenceHens[i])) moveHen(game, h, h->position + Vector(0.0f, 20.0f * s, 0.0f));
        for (size_t i = 0; i < team.size(); ++i)
            if (Devirov* h = server(team[i])) moveHen(game, h, h->position + Vector(30.0f * s, 0.0f, 0.0f));
    }
    // Everything below happens once a second, at frame 16.
    if (inSecond != 16) return;
    // Every third second an arc, straight and sweeping in turn.
    if (second % 3 == 0)
        if (Devirov* f = server(firer)) {
            // Arcs fire at seconds 0, 3, 6 and so on; seconds 0, 6, 12 give a straight arc
            // pointing down, seconds 3, 9, 15 a sweep.
            if ((second / 3) % 2 == 0) fireArc<BulletElectricityArcA>(game, f, f->position, -kFieldPi / 2, 0.5, 0.1);
            else fireSweep<BulletElectricityArcC>(game, f, f->position, -kFieldPi, 0.0f, 0.5, 0.125);
        }
    // Endpoints and holders die now and then, and new ones come.
    if (second == 7 || second == 19) asServer(game, [&] {
        if (Devirov* h = server(fenceHens[1])) h->die(nullptr);
    });
    if (second == 9 || second == 21) asServer(game, [&] {
        // If the first holder is already gone, the second dies instead.
        if (Devirov* h = server(team[0])) h->die(nullptr);
        else if (Devirov* g = server(team[1])) g->die(nullptr);
    });
    if (second == 11 || second == 23) {
        // Every living fence hen dies before makeFences builds a new set with fresh ids.
        for (int32_t id : fenceHens)
            if (Devirov* h = server(id)) asServer(game, [&] { h->die(nullptr); });
        makeFences();
    }
    if (second == 13 || second == 25) {
        // The football team is replaced the same way, two seconds after the fences.
        for (int32_t id : team)
            if (Devirov* h = server(id)) asServer(game, [&] { h->die(nullptr); });
        makeFootball();
    }
}

}  // namespace fencetest
