// The poultry tests' world: archive resources, a game held still, and object helpers.
#include "PoultrySupport.h"

#include "MyRootObject.h"

#include <algorithm>
#include <filesystem>

#include "Enemy.h"
#include "FileManager.h"
#include "GameController.h"
#include "IntRect.h"
#include "MyRootObject.h"
#include "Navigator.h"
#include "Qel.h"
#include "Quad.h"
#include "QelBase.h"
#include "ResourceManager.h"
#include "ResourceManifest.h"
#include "SoundStream.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"

namespace poultrytest {

namespace {
// Builds the archive's full path from the directory of the running program, read through the
// /proc/self/exe link, so the tests find the archive wherever they are started from.
// std::filesystem::read_symlink throws when the link cannot be read, so this works only where
// /proc is mounted. The result is widened because the file manager takes UString paths.
UString archivePath() {
    return utf8ToWide((std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string());
}
}  // namespace

ArchiveResources::ArchiveResources() {
    // The archive is opened before the loops below, which construct every resource from the file
    // names in the steps.
    theEngine->fileManager->useWad(archivePath());
    // A copy of the table, so the extras can be appended without touching the manifest's own list.
    std::vector<ManifestStep> steps = ResourceManifest::steps();
    // Extras are appended after the table's steps. Together with the first-wins rule in add, a
    // table entry keeps its name when an extra carries the same one.
    for (const ManifestExtra& extra : ResourceManifest::extras()) steps.push_back(extra.resource);
    using Kind = ManifestStep::Kind;
    // Sounds first: the groups take their members by name.
    for (const ManifestStep& s : steps) {
        // Only Texture, Sound and Music steps are built in this pass. SoundGroup steps, and any
        // other kind, fall through and are handled or skipped later.
        if (s.kind == Kind::Texture) {
            // A texture is registered under its own name and each of its skins under "name:i". For
            // example, a texture "x" with three skins yields "x", "x:0", "x:1" and "x:2".
            Texture* t = new Texture(s.file, s.flags);
            add(s.name, t);
            for (size_t i = 0; i < t->skins.size(); ++i)
                add(formatString(L"%s:%d", s.name, static_cast<int32_t>(i)), t->skins[i]);
            // The texture is kept for deletion even when add skipped its name as a duplicate, so
            // nothing created here is leaked.
            owned.push_back(t);
        } else if (s.kind == Kind::Sound) {
            Sound* sound = new Sound(s.file, s.flags, s.count);
            sound->minRepeatInterval = s.minInterval;
            add(s.name, sound);
            owned.push_back(sound);
        } else if (s.kind == Kind::Music) {
            SoundStream* music = new SoundStream(s.file, s.flags);
            add(s.name, music);
            owned.push_back(music);
        }
    }
    // This is a second pass, made only after every sound of the first pass is registered.
    for (const ManifestStep& s : steps) {
        if (s.kind != Kind::SoundGroup) continue;
        SoundGroup* group = new SoundGroup();
        // The group's interval comes from the same minInterval field that a sound step uses for
        // its repeat interval.
        group->interval = s.minInterval;
        group->addNumbered(s.file);
        add(s.name, group);
        owned.push_back(group);
    }
}

// Unregisters only the names this object itself added. A name that is already gone is skipped, for
// example one that replaceTexture erased.
ArchiveResources::~ArchiveResources() {
    ResourceManager* r = theEngine->resourceManager;
    for (const UString& name : names) {
        const auto found = r->resources.find(name);
        if (found == r->resources.end()) continue;
        // r->names is keyed by the resource pointer, so its entry goes first, while found->second
        // is still readable.
        r->names.erase(found->second);
        r->resources.erase(found);
    }
    // Deletion runs in reverse order of creation, so sound groups go before the sounds, and all
    // registry entries are already gone before any object is freed.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
}

void ArchiveResources::add(const UString& name, QelBase* resource) {
    // A duplicate name is neither registered nor recorded in names, so the destructor never
    // removes another owner's entry.
    if (theEngine->resourceManager->find(name, false)) return;   // the first registration holds
    theEngine->resourceManager->addResource(name, resource);
    names.push_back(name);
}

PoultryWorld::PoultryWorld(int32_t players, int32_t planet, int32_t waveInPlanet) {
    // Set before the resources are constructed, so it applies to every Sound built from the
    // archive.
    theEngine->bEnableDelayedLoad = true;   // sounds are checked, not decoded: nothing plays here
    resources = std::make_unique<ArchiveResources>();
    // The harness comes after the resources because the game objects look resources up by name.
    harness = std::make_unique<gametest::GameHarness>(players);
    // A screen over the game (the opening's stand-in cutscene) holds the server's game until the
    // clients close it, a frame or two after they have it: the tests start with the game running.
    harness->runUntil([&] {
        MyRootObject* r = harness->root(server());
        // Done when the server has no root yet or its root carries no overlay. The result of
        // runUntil is ignored, so a game that is still held after 1.0 continues anyway.
        return !r || !r->contextOverlay;
    }, 1.0);
    setWave(planet, waveInPlanet);
}

PoultryWorld::~PoultryWorld() {
    // The game goes first, then the archive. The archive's destructor skips the names that
    // replaceTexture already erased.
    harness.reset();
    resources.reset();
    // The replaced textures' names went with the archive's; nothing points at them any more.
    ResourceManager* r = theEngine->resourceManager;
    for (auto& t : replacements) {
        for (auto it = r->resources.begin(); it != r->resources.end();) {
            // An entry is dropped when it points at the replacement itself, or at one of its skins
            // when the replacement is a Texture.
            if (it->second == t.get() || (dynamic_cast<Texture*>(t.get()) &&
                                          std::find(static_cast<Texture*>(t.get())->skins.begin(),
                                                    static_cast<Texture*>(t.get())->skins.end(),
                                                    it->second) != static_cast<Texture*>(t.get())->skins.end())) {
                r->names.erase(it->second);
                // erase returns the next iterator, so the scan goes on without skipping an entry.
                it = r->resources.erase(it);
            } else {
                ++it;
            }
        }
    }
    replacements.clear();
}

std::vector<NetRole*> PoultryWorld::peers() const {
    // The server is always first, followed by the clients in index order.
    std::vector<NetRole*> all{server()};
    for (int32_t i = 0; i < harness->clientCount(); ++i) all.push_back(client(i));
    return all;
}

void PoultryWorld::setWave(int32_t planet, int32_t waveInPlanet) {
    for (NetRole* peer : peers()) {
        GameController* gc = controller(peer);
        // A peer without a controller is left untouched.
        if (!gc) continue;
        // No wave comes and none ends: the test's enemies are all there is.
        gc->state = 0;
        gc->stateGoto = 0;
        gc->stateLeft = 0.0;
        gc->planet = planet;
        gc->waveInPlanet = waveInPlanet;
        // Worked example: planet 2, wave 3 gives wave 23 and progress 23/119 ≈ 0.193. Planet 12,
        // wave 0 gives 120, so p ≈ 1.008 is clamped to 1.0.
        gc->wave = planet * 10 + waveInPlanet;
        float p = static_cast<float>(gc->wave) / 119.0f;
        gc->waveProgress = p > 1.0f ? 1.0f : p;
    }
}

void PoultryWorld::finish(QelBase* object, QelBase* parent) {
    // THEROLE is the server until the end of the scope and is then restored. The three calls run
    // in order: construct, post-construct, then attach to the parent.
    AsRole as(server());
    QelBase::rpcNetConstruct(object);
    QelBase::rpcNetPostConstruct(object);
    if (parent) QelBase::rpcAddChild(parent, object);
}

// Dereferences the server's controller without a check, so the server must already hold one.
QelBase* PoultryWorld::enemyLayer() const { return controller(server())->layer(GameController::LAYER_ENEMIES); }

void PoultryWorld::place(Enemy* serverEnemy, float x, float y, QelBase* parent) {
    AsRole as(server());
    // The jump runs with the server as THEROLE, like the other helpers.
    serverEnemy->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, 0.0f);
    if (parent) QelBase::rpcAddChild(parent, serverEnemy);
}

void PoultryWorld::replaceTexture(const UString& name, int32_t frames, int32_t w, int32_t h) {
    ResourceManager* r = theEngine->resourceManager;
    // Covers the bare name (i = -1) and "name:0" through "name:63", which makes 65 keys. Keys that
    // are absent are skipped. Old entries are only unregistered; the archive still owns and later
    // deletes the old texture.
    for (int32_t i = -1; i < 64; ++i) {
        const UString key = i < 0 ? name : formatString(L"%s:%d", name.c_str(), i);
        const auto found = r->resources.find(key);
        if (found == r->resources.end()) continue;
        r->names.erase(found->second);
        r->resources.erase(found);
    }
    // One strip, frames images wide. For example, frames 3 and w 32 give a width of 96.
    auto t = std::make_unique<Texture>(w * frames, h, 0);
    // The blank texture's own skins are dropped, so its skin list holds only the frames built
    // below.
    for (Skin* s : t->skins) delete s;
    t->skins.clear();
    for (int32_t i = 0; i < frames; ++i) {
        Quad* q = new Quad();
        q->pTexture = t.get();
        // Frame i spans the columns from i*w to (i+1)*w across height h. With w 32, frame 1 spans
        // 32 to 64.
        q->frameRect = IntRect(i * w, 0, h, (i + 1) * w);
        // The pixel rectangle is turned into the quad's UV corners before its geometry is rebuilt.
        t->pixelToUV(q->frameRect, q->uvTopLeft, q->uvBottomRight);
        q->updateGeometry();
        t->skins.push_back(q);
    }
    r->addResource(name, t.get());
    for (int32_t i = 0; i < frames; ++i) r->addResource(formatString(L"%s:%d", name.c_str(), i), t->skins[static_cast<size_t>(i)]);
    // Kept until the world's destructor, which unregisters it before freeing it.
    replacements.push_back(std::move(t));
}

int32_t PoultryWorld::countOf(NetRole* peer, RuntimeClass* kind) {
    int32_t n = 0;
    for (const auto& entry : peer->objectMap)
        if (entry.second && entry.second->getClass()->isKindOf(kind) && !entry.second->bMarkedForDeletion) ++n;
    return n;
}

void PoultryWorld::kill(Enemy* serverEnemy, QelBase* killer) {
    AsRole as(server());
    // dynamic_cast yields null when the killer is null or is not a GameObject, so die receives
    // null in both cases.
    serverEnemy->die(dynamic_cast<GameObject*>(killer));
}

std::string PoultryWorld::censusDifference() const {
    const gametest::Census s = gametest::census(server());
    for (int32_t i = 0; i < harness->clientCount(); ++i) {
        // The server's census is compared with each client in index order. The first non-empty
        // difference is returned.
        const std::string d = gametest::firstDifference(s, gametest::census(client(i)));
        if (!d.empty()) return d;
    }
    // Reached when every client matches, and also when there are no clients.
    return "";
}

}  // namespace poultrytest
