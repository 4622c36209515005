// GameGlobal: the one screen the game adds at start-up is its main menu.
#include "GameGlobal.h"

#include "ContextManager.h"
#include "CutscenePlayer.h"
#include "GameContextMain.h"

GameGlobal::GameGlobal() = default;
GameGlobal::~GameGlobal() = default;

void GameGlobal::createMenus() {
    int32_t first = 0, last = 0;
    if (CutscenePlayer::requested(first, last)) {
        contextManager->push(new CutscenePlayer(first, last));
        bPlayingCutscenes = true;
        return;
    }
    contextManager->push(new GameContextMain());
}

void GameGlobal::initPostLoader() {
    Global::initPostLoader();
    if (!bPlayingCutscenes) return;
    // The logo and the titles go at once: the player is the only screen.
    for (BasicLink* l = contextManager->lastChild; l; l = l->prev) {
        Context* screen = dynamic_cast<Context*>(l);
        if (!screen || dynamic_cast<CutscenePlayer*>(screen)) break;
        screen->bDone = 1;
    }
}
