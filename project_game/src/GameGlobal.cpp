// GameGlobal: the game's additions to the application object come with the game's screens.
#include "GameGlobal.h"

GameGlobal::GameGlobal() = default;
GameGlobal::~GameGlobal() = default;
