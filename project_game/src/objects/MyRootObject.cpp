// MyRootObject: the start of a game with the restore of a saved solo game, players joining and
// leaving, the frame with the pause check, the overlay and system-message calls, the finders.
#include "MyRootObject.h"
#include "RoleBlocks.h"

#include <cwchar>

#include "ContextManager.h"
#include "ContextOverlay.h"
#include "ContextTextEntry.h"
#include "Global.h"
#include "ErrorManager.h"
#include "Folders.h"
#include "GameCall.h"
#include "GameClient.h"
#include "GameController.h"
#include "GameText.h"
#include "Logger.h"
#include "Node.h"
#include "OverlayPause.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "ProfileAccess.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"
#include "Qel.h"
#include "QelInput.h"
#include "KeyCodes.h"
#include "SavePacket.h"

QEL_IMPLEMENT_CLASS(MyRootObject, L"_a0bbd901", 0xa0bbd901, RootObject::staticClass(),
                    (qelFactory<MyRootObject, BasicLink>))

using namespace gamecall;
using RpcSetOverlay = GameCall<0xc730e76f, 3, &MyRootObject::local_setOverlay, Pointer<ContextOverlay>>;
using RpcLocalCloseOverlay = GameCall<0x71539314, 3, &MyRootObject::local_closeOverlay>;
using RpcCloseOverlay = GameCall<0x3454081d, 5, &MyRootObject::server_closeOverlay, Int>;
using RpcAddSystemMessage = GameCall<0x58a6fe57, 2, &MyRootObject::local_addSystemMessage, Text<256>, Bool>;
GAME_REGISTER_CALL(RpcSetOverlay)
GAME_REGISTER_CALL(RpcLocalCloseOverlay)
GAME_REGISTER_CALL(RpcCloseOverlay)
GAME_REGISTER_CALL(RpcAddSystemMessage)

namespace {
// This runs once at static initialisation and lets ContextOverlay objects be received from the
// network.
const bool kMyRootObjectReceivable = [] {
    NetRole::allowReceivedContext(ContextOverlay::staticClass());
    return true;
}();

// Asserts that a role exists and allows new object registrations at the moment. The function
// argument names the caller in the report.
void myRootObjectRequireRegistrations(const char* function) {
    NetRole* role = THEROLE;
    if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
    if (!role->bAllowNewObjectRegistations)
        ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
}

// The network log form: role tag, function, message.
void netLog(const char* function, const UString& message) {
    NetRole* role = THEROLE;
    // The tags are padded so that server lines and client lines line up in one log.
    const wchar_t* tag = !role ? L"???    " : (role->isServer() ? L"S      " : L"     C ");
    qelLog(function, L"%s %s |   %s", tag, utf8ToWide(function).c_str(), message.c_str());
}


// The missiles a solo player starts with when the command line asks for them (program tests of the
// super weapon): "-testMissiles=N", N from 1 to 99; 0 otherwise.
int32_t testMissilesFromCommandLine() { return MyRootObject::testNumberFromCommandLine(L"-testMissiles=", 2); }

// A save's placeholder player is live but does not count as a real player.
bool isRealPlayer(BasicLink* link) {
    return link->isActive() && static_cast<PlayerInfo*>(link)->hostUID != MyRootObject::DUMMY_PLAYER_ID;
}
}  // namespace

MyRootObject::MyRootObject() { (void)kMyRootObjectReceivable; }

MyRootObject::~MyRootObject() {
    delete textEntry;
    if (ContextOverlay* o = contextOverlay.get()) o->destroy();
}

// Only the first argument with the prefix decides. '-testMissiles=12' gives 12. An empty,
// non-digit or over-long value, such as '-testMissiles=123' with maxDigits 2, gives 0.
int32_t MyRootObject::testNumberFromCommandLine(const wchar_t* prefix, size_t maxDigits) {
    const UString start = prefix;
    for (const UString& argument : commandLineArguments) {
        if (argument.compare(0, start.size(), start) != 0) continue;
        const UString digits = argument.substr(start.size());
        if (digits.empty() || digits.size() > maxDigits || digits.find_first_not_of(L"0123456789") != UString::npos)
            return 0;
        return static_cast<int32_t>(std::wcstol(digits.c_str(), nullptr, 10));
    }
    return 0;
}

MyRootObject* MyRootObject::find() {
    NetRole* role = THEROLE;
    return role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
}

void MyRootObject::netSerializeChildren(Packet* packet) {
    // Both sides must handle the three pointers and the UID counter in this order.
    QelBase::netSerializeChildren(packet);
    QelBase* gc = gameController;
    QelBase* list = playerInfoList;
    QelBase* overlay = contextOverlay.get();
    packet->doPointer2(&gc);
    packet->doPointer2(&list);
    packet->doPointer2(&overlay);
    NetRole* role = THEROLE;
    // On reading, the client takes the server's next object UID from the root.
    int32_t next = role ? role->nextObjectUID : 0;
    packet->doVarint(&next);
    if (packet->isReading()) {
        gameController = dynamic_cast<GameController*>(gc);
        playerInfoList = list;
        contextOverlay.set(dynamic_cast<ContextOverlay*>(overlay));
        // If a pointer resolves to an object of the wrong class, the packet is marked broken and
        // the UID counter keeps its old value.
        if ((gc && !gameController) || (overlay && !contextOverlay)) packet->markBroken();
        if (role && !packet->isBroken()) role->nextObjectUID = next;
    }
}

void MyRootObject::addPropertiesTo(PropertyContainer* container) {
    RootObject::addPropertiesTo(container);
}

PlayerInfo* MyRootObject::createPlayer(uint32_t hostUID, const UString& name, const char* function) {
    // Returns null before anything is registered when every player ID is taken.
    const int32_t id = getAvailablePlayerID();
    if (id < 0) return nullptr;
    myRootObjectRequireRegistrations(function);
    PlayerInfo* pi = new PlayerInfo();
    // The player is registered, constructed and post-constructed on every peer before it is added
    // to the list.
    THEROLE->registerObject(pi);
    pi->construct(hostUID, id, name);
    QelBase::rpcNetConstruct(pi);
    QelBase::rpcNetPostConstruct(pi);
    QelBase::rpcAddChild(playerInfoList, pi);
    // A continued game's placeholder gets them once its saved missiles are in.
    if (hostUID != DUMMY_PLAYER_ID) giveTestMissiles(pi);
    return pi;
}

void MyRootObject::giveTestMissiles(PlayerInfo* pi) {
    // Only solo games take the missiles from the command line.
    if (THEROLE->gameType != NetRole::GAME_LOCAL) return;
    if (const int32_t missiles = testMissilesFromCommandLine()) {
        QEL_LOG(L"The command line gives the player %d missiles.", missiles);
        pi->setMissiles(missiles);
    }
}

void MyRootObject::start() {
    myRootObjectRequireRegistrations(__func__);
    // The player list is made before the controller, and both exist before any saved game is read.
    playerInfoList = new QelBase();
    THEROLE->registerObject(playerInfoList);
    QelBase::rpcAddChild(this, playerInfoList);

    myRootObjectRequireRegistrations(__func__);
    gameController = new GameController();
    THEROLE->registerObject(gameController);
    gameController->construct();
    QelBase::rpcNetConstruct(gameController);
    QelBase::rpcNetPostConstruct(gameController);
    QelBase::rpcAddChild(this, gameController);

    // Only solo games resume from a save.
    if (THEROLE->gameType != NetRole::GAME_LOCAL) return;
    ProfileAccess* profile = ProfileAccess::current();
    // Kind 0 is tried before kind 1, and the first save that restores ends the search.
    for (int32_t kind = 0; kind <= 1; ++kind) {
        if (!profile->hasSavegame(kind)) continue;
        if (restoreSavedGame(kind)) return;
        // A damaged save of the wave kind does not hide an intact planet save.
    }
}

bool MyRootObject::restoreSavedGame(int32_t kind) {
    ProfileAccess* profile = ProfileAccess::current();
    SavePacket* packet = profile->loadSavegamePacket(kind);
    if (!packet) return false;
    netLog(__func__, formatString(L"Found savegame type %d. ", kind));
    // The controller's wave and difficulty are kept so that a failed restore can put them back.
    const int32_t waveBefore = gameController->wave;
    const int32_t difficultyBefore = gameController->difficulty;
    gameController->saveRestore(kind, packet);
    PlayerInfo* placeholder = nullptr;
    if (!packet->isBroken()) {
        placeholder = createPlayer(DUMMY_PLAYER_ID, L"DummyPlayer", __func__);
        if (placeholder) placeholder->saveRestore(kind, packet);
    }
    // A restore counts only if the placeholder was made, the packet read without breaking, and
    // every byte was used.
    const bool intact = placeholder && !packet->isBroken() && packet->bytesLeft() == 0;
    if (!intact) {
        // Whatever the broken read built goes; the game starts from its beginning.
        QEL_LOG(L"Saved game %d is damaged (%s); it is discarded and the game starts afresh.", kind,
                packet->isBroken() ? L"it breaks off" : L"bytes are left over");
        packet->discardCreatedObjects();
        if (placeholder) placeholder->destroy();
        gameController->local_setWave(waveBefore);
        gameController->difficulty = difficultyBefore;
        profile->discardSavegame(kind);
        delete packet;
        return false;
    }
    delete packet;
    // The command-line missiles are applied after the placeholder's saved state has been read in.
    giveTestMissiles(placeholder);
    gameController->resumeFromSave();
    return true;
}

int32_t MyRootObject::getAvailablePlayerID() {
    // The first player takes the profile's ship colour as its ID. Colours 1 to 3 map to
    // themselves, and anything else maps to 0.
    if (!playerInfoList->firstChild) {
        switch (ProfileAccess::current()->getShipColour()) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 3;
        default: return 0;
        }
    }
    // Later players take the lowest ID that no live player uses. With IDs 0 and 2 taken, the next
    // ID is 1.
    bool used[MAXPLAYERS] = {};
    for (BasicLink* link = playerInfoList->firstChild; link; link = link->next) {
        const int32_t id = static_cast<PlayerInfo*>(link)->playerID;
        if (link->isActive() && id >= 0 && id < MAXPLAYERS) used[id] = true;
    }
    for (int32_t i = 0; i < MAXPLAYERS; ++i)
        if (!used[i]) return i;
    return -1;   // every colour is taken
}

void MyRootObject::server_playerConnected(Node* node) {
    const UString name = GameText::clean(node->name);
    PlayerInfo* pi = nullptr;
    // The first node to join takes over a placeholder from a restored save, which keeps the saved
    // state under the new node and name.
    for (BasicLink* link = playerInfoList->firstChild; link && !pi; link = link->next)
        if (link->isActive() && static_cast<PlayerInfo*>(link)->hostUID == DUMMY_PLAYER_ID) pi = static_cast<PlayerInfo*>(link);
    if (pi) {
        pi->setIdentity(node->nodeUID, name);
    } else if (countPlayers() >= MAXPLAYERS || !(pi = createPlayer(node->nodeUID, name, __func__))) {
        netLog(__func__, formatString(L"Player '%s' refused: the game has four players.", name.c_str()));
        // A refused node is disconnected.
        if (NetHost* host = dynamic_cast<NetHost*>(THEROLE)) host->disconnectNode(node, true);
        return;
    }
    netLog(__func__, formatString(L"Player '%s' joined.", name.c_str()));
    addSystemMessage(formatString(GameText::get(TXT_PLAYERJOINED), name.c_str()), false);
    // Two draws are combined: the high 16 bits of the second seed over the high 16 bits of the
    // first. Seeds 0x12345678 and then 0x9ABCDEF0 give 0x9ABC1234, which is sent as the new shared
    // seed.
    const uint32_t s1 = (nextRandom(), randomSeed);
    const uint32_t s2 = (nextRandom(), randomSeed);
    sendSeedRandom(static_cast<int32_t>((s2 & 0xFFFF0000u) | (s1 >> 16)));
}

void MyRootObject::server_playerDisconnected(Node* node) {
    PlayerInfo* pi = findPlayerInfo(node->nodeUID);
    if (!pi) {
        // A node refused before it became a player has nothing to remove.
        netLog(__func__, L"A peer without a player left.");
        return;
    }
    netLog(__func__, formatString(L"Player '%s' left.", pi->name.c_str()));
    addSystemMessage(formatString(GameText::get(TXT_PLAYERLEFT), pi->name.c_str()), false);
    // Its satellites stay in the game: released while the ship still stands, on every peer.
    if (PlayerObject* ship = pi->ship.get()) ship->releaseSatellites();
    // The ship's satellites were released before this, while the ship still stood.
    pi->destroy();
}

void MyRootObject::tick(double total, double dt) {
    // With no real player nothing runs, so a save's placeholder alone does not start the game.
    if (countPlayers() == 0) return;
    StateBase::tick(total, dt);
    // While an overlay is up, only the players and the overlay advance, and the rest of the tree
    // waits.
    if (contextOverlay) {
        if (playerInfoList) playerInfoList->tick(total, dt);
        // The players' steps can run calls the server made after them, a close of the overlay
        // among them (a client that gets several of the server's frames at once): look again.
        clientOnly([&] {
            if (ContextOverlay* overlay = contextOverlay.get()) overlay->tickFrame();
        });
    } else {
        QelBase::tick(total, dt);
    }
    clientOnly([&] { tickTextEntry(); });
    serverOnly([&] {
        // The server opens a pause overlay when a live player's inputKey is 1 or 197 and no
        // overlay is open. Only the first such player is looked at.
        for (BasicLink* link = playerInfoList->firstChild; link; link = link->next) {
            if (!link->isActive()) continue;
            const int32_t key = static_cast<PlayerInfo*>(link)->inputKey;
            if (key != 1 && key != 197) continue;
            if (!contextOverlay) {
                myRootObjectRequireRegistrations("tick");
                OverlayPause* pause = new OverlayPause();
                THEROLE->registerObject(pause);
                setOverlay(pause);
            }
            break;
        }
    });
}

void MyRootObject::render() {
    NetRole* role = THEROLE;
    // An overlay replaces the tree's drawing, and on a role without output the overlay is not
    // drawn.
    if (contextOverlay) {
        if (!(role && role->bNoOutput)) contextOverlay->renderFrame();
    } else {
        QelBase::render();
    }
    // The chat line is drawn over whatever else is shown.
    if (textEntry) textEntry->renderFrame();
}

// Chat entry
void MyRootObject::tickTextEntry() {
    NetRole* role = THEROLE;
    // An open chat line takes the frame and is deleted once it is done, so a new one can open only
    // on a later frame.
    if (textEntry) {
        textEntry->tickFrame();
        if (textEntry->bDone) {
            delete textEntry;
            textEntry = nullptr;
        }
        return;
    }
    // Chat opens only in LAN and Internet games, on a role with output.
    if (!role || role->bNoOutput || (role->gameType != NetRole::GAME_LAN && role->gameType != NetRole::GAME_INTERNET))
        return;
    const QelInput* in = theEngine ? theEngine->input : nullptr;
    const int32_t key = theApplication ? theApplication->configuration.keyChat : DIK_T;
    // The chat line opens when the key is released: down last frame and up now. Without an
    // application the key is DIK_T.
    if (in && KeyCodes::isValid(key) && key > 0 && in->previousKeys[key] && !in->keys[key]) {
        textEntry = new ContextTextEntry();
        QEL_LOG(L"The chat line is open.");
    }
}

int32_t MyRootObject::countPlayers() {
    int32_t n = 0;
    if (playerInfoList)
        for (BasicLink* link = playerInfoList->firstChild; link; link = link->next)
            if (isRealPlayer(link)) ++n;
    return n;
}

bool MyRootObject::allPlayersOut() {
    // With no live players this returns true.
    for (BasicLink* link = playerInfoList->firstChild; link; link = link->next)
        if (link->isActive() && !static_cast<PlayerInfo*>(link)->bOut) return false;
    return true;
}

PlayerInfo* MyRootObject::findPlayerInfo(uint32_t hostUID) {
    if (playerInfoList)
        for (BasicLink* link = playerInfoList->firstChild; link; link = link->next)
            if (link->isActive() && static_cast<PlayerInfo*>(link)->hostUID == hostUID) return static_cast<PlayerInfo*>(link);
    return nullptr;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo() {
    NetRole* role = THEROLE;
    if (!(role && role->isClient())) ErrorManager::assertFailed(L"THEROLE->isClient()", __func__, __FILE__, __LINE__);
    // Asserts a client role, then looks the player up by the role's own host UID.
    return findPlayerInfo(role->hostUID);
}

PlayerInfo* MyRootObject::findVazaPlayerInfo() {
    NetRole* role = THEROLE;
    if (!(role && role->gameType == NetRole::GAME_LOCAL))
        ErrorManager::assertFailed(L"THEROLE->gameType==NetRole::GAME_LOCAL", __func__, __FILE__, __LINE__);
    // Asserts a solo game with exactly one real player, then returns the first child of the list.
    if (!(countPlayers() == 1)) ErrorManager::assertFailed(L"countPlayers()==1", __func__, __FILE__, __LINE__);
    return static_cast<PlayerInfo*>(playerInfoList->firstChild);
}

PlayerInfo* MyRootObject::walkToLivePlayer(int32_t k) {
    // Returns the live player at index k, counting only active links, or null past the end.
    BasicLink* link = playerInfoList->firstChild;
    while (link && !link->isActive()) link = link->next;
    while (link && k > 0) {
        link = link->next;
        while (link && !link->isActive()) link = link->next;
        --k;
    }
    return static_cast<PlayerInfo*>(link);
}

PlayerInfo* MyRootObject::findRandomPlayerInfo() {
    const int32_t n = playerInfoList ? static_cast<int32_t>(playerInfoList->getCount()) : 0;
    if (n == 0) return nullptr;
    // The draw comes from the role's netRandom, and walkToLivePlayer then skips inactive entries.
    return walkToLivePlayer(THEROLE->netRandom.getI(n));
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() {
    NetRole* role = THEROLE;
    // Asserts that the code is not running on server and client at once, then draws with the local
    // nextRandom.
    if (role && role->bExecutesOnServer && role->bExecutesOnClient)
        ErrorManager::assertFailed(L"!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)", __func__, __FILE__,
                                   __LINE__);
    const int32_t n = playerInfoList ? static_cast<int32_t>(playerInfoList->getCount()) : 0;
    if (n == 0) return nullptr;
    return walkToLivePlayer(static_cast<int32_t>(nextRandom() % static_cast<uint32_t>(n)));
}

// The public calls only send. The local_ and server_ handlers do the work where the call runs.
void MyRootObject::setOverlay(ContextOverlay* overlay) { RpcSetOverlay::send(this, overlay); }
void MyRootObject::closeOverlay(int32_t overlayId) { RpcCloseOverlay::send(this, overlayId); }
void MyRootObject::addSystemMessage(const UString& text, bool beep) { RpcAddSystemMessage::send(this, text, beep); }

namespace {
// An overlay coming or going is a new top as far as the screen stack's layers go: the pointer's
// capture is let go and the hyperspace ring opens. A story that ends by itself closes the ring
// over its last scene; without this the game beneath it plays on behind a black screen.
void resetScreenLayers() {
    if (theApplication && theApplication->contextManager) theApplication->contextManager->resetForNewTop();
}
}  // namespace

void MyRootObject::local_setOverlay(ContextOverlay* overlay) {
    // Only clients reset the screen layers and activate the overlay, while every side stores the
    // pointer.
    clientOnly([&] {
        resetScreenLayers();
        if (overlay) overlay->activate(true);
    });
    contextOverlay.set(overlay);
}

void MyRootObject::local_closeOverlay() {
    clientOnly([&] {
        resetScreenLayers();
        // Clients deactivate the overlay before it is destroyed, and the pointer is cleared on
        // every side.
        if (contextOverlay) contextOverlay->deactivate(true);
    });
    if (ContextOverlay* o = contextOverlay.get()) o->destroy();
    contextOverlay.set(nullptr);
    // Once the overlay has gone, the server sets bInputReset on every live player.
    serverOnly([&] {
        for (BasicLink* link = playerInfoList->firstChild; link; link = link->next)
            if (link->isActive()) static_cast<PlayerInfo*>(link)->bInputReset = true;
    });
}

void MyRootObject::server_closeOverlay(int32_t overlayId) {
    // A close that names another overlay ID, such as one already replaced, does nothing. A match
    // broadcasts the local close.
    if (contextOverlay && contextOverlay->objectUID == overlayId) RpcLocalCloseOverlay::send(this);
}

void MyRootObject::local_addSystemMessage(UString text, bool beep) {
    NetRole* role = THEROLE;
    if (!(role && role->isClient())) ErrorManager::assertFailed(L"THEROLE->isClient()", __func__, __FILE__, __LINE__);
    // The text is cleaned before it is shown. A client role that is not a GameClient shows
    // nothing.
    if (GameClient* client = dynamic_cast<GameClient*>(role)) client->addMessage(GameText::clean(text), beep);
}
