// OverlayStack: the type call, replication, building the chapter's list, playing and skipping.
#include "OverlayStack.h"

#include <cstdlib>

#include "ContextCutscene.h"
#include "ContextManager.h"
#include "CutsceneChapters.h"
#include "CutscenePlayer.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "HyperspaceRing.h"
#include "KeyCodes.h"
#include "Logger.h"
#include "MyRootObject.h"
#include "Packet.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelInput.h"
#include "RoleBlocks.h"

// Registers the class and its factory under ContextOverlay.
QEL_IMPLEMENT_CLASS(OverlayStack, L"_02613118", 0x02613118, ContextOverlay::staticClass(),
                    (qelFactory<OverlayStack, BasicLink>))

using RpcSetType = GameCall<0xe78c9a80, 3, &OverlayStack::local_setType, gamecall::Int>;
// Registers the call that carries one int to local_setType.
GAME_REGISTER_CALL(RpcSetType)

namespace {
// Runs once at program start, so that a received context of this class is accepted.
const bool kOverlayStackReceivable = [] {
    NetRole::allowReceivedContext(OverlayStack::staticClass());
    return true;
}();

// True only on the tick a bound key is released, that is, down last tick and up now. Codes of 0 or
// below never count.
bool skipKeyReleased(const QelInput* in, int32_t code) {
    return KeyCodes::isValid(code) && code > 0 && in->previousKeys[code] && !in->keys[code];
}
}  // namespace

// The cutscenes hang under a separate QelBase owned by the stack, not among the overlay's
// children, and are deleted with it.
OverlayStack::OverlayStack() : cutscenes(new QelBase()) {
    (void)kOverlayStackReceivable;
    bKeyboardNavigation = 0;
}

OverlayStack::~OverlayStack() { delete cutscenes; }

// Writing sends the current type. Reading takes the peer's type only when it is known; otherwise
// the packet is marked broken and the old type stays.
void OverlayStack::netSerializeChildren(Packet* packet) {
    ContextOverlay::netSerializeChildren(packet);
    int32_t type = stackType;
    packet->doInt(&type);
    if (!packet->isReading()) return;
    if (!isKnownType(type)) {
        QEL_LOG(L"Overlay stack: refused the type %d from a peer", type);
        packet->markBroken();
        return;
    }
    stackType = type;
}

// The call's receiving side: an unknown type is logged and ignored.
void OverlayStack::local_setType(int32_t type) {
    if (!isKnownType(type)) {
        QEL_LOG(L"Overlay stack: refused the type %d from a peer", type);
        return;
    }
    stackType = type;
}

void OverlayStack::setType(int32_t type) {
    // An unknown type stops the program here before anything is sent. stackType itself changes
    // only where the call or replication lands.
    if (!isKnownType(type)) ErrorManager::fatal(L"Unknown overlay stack", "setType", "OverlayStack", __LINE__);
    RpcSetType::send(this, type);
}

void OverlayStack::netPostReplicate() {
    ContextOverlay::netPostReplicate();
    // Runs on clients only. The list is built at most once, because bBuilt is set before the type
    // check, so an unknown type at that point leaves the list empty for good.
    clientOnly([&] {
        if (!showsCutscenes()) {
            QEL_LOG(L"Overlay stack %d: this machine shows no cutscenes", stackType);
            return;
        }
        if (bBuilt) return;
        bBuilt = true;
        if (!isKnownType(stackType)) {
            QEL_LOG(L"Overlay stack: no cutscenes for the type %d", stackType);
            return;
        }
        CutsceneChapters::build(stackType, *cutscenes);
        // A positive requested step fixes the time step of every cutscene built.
        if (const double step = CutscenePlayer::requestedStep(); step > 0.0)
            for (BasicLink* l = cutscenes->firstChild; l; l = l->next) static_cast<ContextCutscene*>(l)->fixedStep = step;
        QEL_LOG(L"Overlay stack %d: %d cutscenes", stackType, cutsceneCount());
        if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing) {
            HyperspaceRing* ring = theApplication->contextManager->hyperspaceRing;
            // The ring is put at its end at once. Each cutscene's start sets its target back to 0.
            ring->progress = ring->targetProgress = 1.0f;
        }
    });
}

// Merely setting the variable turns the cutscenes off, whatever its value.
bool OverlayStack::showsCutscenes() {
    NetRole* role = THEROLE;
    // The second player's client on one computer draws nothing; a machine without the game's
    // application or a display (tools, tests) has no fonts or window to show them with. The
    // program tests of the rest of the game run without the story (QEL_SKIP_CUTSCENES).
    if (std::getenv("QEL_SKIP_CUTSCENES")) return false;
    return !(role && role->bNoOutput) && theApplication && theEngine && theEngine->graphics;
}

// Inactive entries are passed over, so the first active one is the one playing.
ContextCutscene* OverlayStack::firstCutscene() const {
    for (BasicLink* l = cutscenes->firstChild; l; l = l->next)
        if (l->isActive()) return static_cast<ContextCutscene*>(l);
    return nullptr;
}

int32_t OverlayStack::cutsceneCount() const {
    int32_t n = 0;
    for (BasicLink* l = cutscenes->firstChild; l; l = l->next)
        if (l->isActive()) ++n;
    return n;
}

bool OverlayStack::skips(const QelInput* in, const GameConfiguration* bindings, bool chatOpen, bool pointerSeenDown) {
    if (!in || chatOpen) return false;
    // An open chat blocks skipping. A pointer release counts only after a press seen while this
    // stack ran, so a button already held when it opened does not skip.
    if (pointerSeenDown && in->isAnyButtonUp()) return true;
    if (!bindings) return false;
    const GameConfiguration& c = *bindings;
    return skipKeyReleased(in, c.keyFire[0]) || skipKeyReleased(in, c.keyFire[1]) || skipKeyReleased(in, c.joyFire[0]) ||
           skipKeyReleased(in, c.joyFire[1]);
}

void OverlayStack::tickContents(double total, double dt) {
    ContextOverlay::tickContents(total, dt);
    NetRole* role = THEROLE;
    if (role && role->bNoOutput) return;   // the client that shows the game closes the stack
    MyRootObject* root = MyRootObject::find();
    // When unbuilt with a role, the close is asked for once, and only while this is the root's
    // current overlay. Without a role, the stack just waits.
    if (!bBuilt && role) {
        // A machine that shows no cutscenes holds nobody up: it asks to close at once, once.
        if (!bCloseSent && root && root->contextOverlay.get() == this) {
            bCloseSent = true;
            root->closeOverlay(objectUID);
        }
        return;
    }
    ContextCutscene* first = firstCutscene();
    // A built but empty list ends the overlay, for example after an unknown type.
    if (!first) {
        bDone = 1;
        return;
    }
    const bool chatOpen = root && root->textEntry;
    const QelInput* in = theEngine ? theEngine->input : nullptr;
    // The flag stays set for the stack's whole life, so it carries over to every later cutscene.
    if (in && in->isAnyButtonDown()) bPointerSeenDown = true;
    if (!first->bDone && skips(in, theApplication ? &theApplication->configuration : nullptr, chatOpen, bPointerSeenDown)) {
        QEL_LOG(L"Cutscene %s skipped", first->sceneName);
        first->bDone = 1;
    }
    // An ended cutscene is closed, unlinked and deleted, and the next one is taken in the same
    // tick. currentCutscene is cleared so that the next one counts as new.
    if (first->bDone) {
        QEL_LOG(L"Cutscene %s ends", first->sceneName);
        first->deactivate(true);
        if (currentCutscene == first) currentCutscene = nullptr;
        cutscenes->removeChild(first);
        delete first;
        first = firstCutscene();
    }
    if (first) {
        // Each cutscene is activated once, when it first differs from currentCutscene, and its
        // start also sends the ring's target back to 0.
        if (first != currentCutscene) {
            QEL_LOG(L"Cutscene %s starts", first->sceneName);
            first->activate(true);
            if (theApplication && theApplication->contextManager && theApplication->contextManager->hyperspaceRing)
                theApplication->contextManager->hyperspaceRing->targetProgress = 0.0f;
        }
        first->tickFrame();
        currentCutscene = first;
    } else {
        bDone = 1;
    }
}

void OverlayStack::renderContents() {
    ContextOverlay::renderContents();
    // Only the first active cutscene draws, over the overlay's own contents.
    if (ContextCutscene* first = firstCutscene()) first->renderFrame();
}

void OverlayStack::deactivate(bool bClosing) {
    ContextOverlay::deactivate(bClosing);
    // Closing the stack also closes the playing cutscene and sets the music volume to 0.
    if (ContextCutscene* first = firstCutscene()) first->deactivate(true);
    if (theEngine && theEngine->audio) theEngine->audio->setMusicVolume(0.0f, 1.0);
}
