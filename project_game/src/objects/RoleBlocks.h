// RoleBlocks: blocks of code that run on one side of the game only. A server block runs where the
// role is the server (or there is none) with the client flag cleared, so that the calls made inside
// reach the clients instead of running locally a second time; a client block is its mirror.
#pragma once

#include "NetRole.h"
#include "QelNetwork.h"

template <class Work>
void serverOnly(Work work) {
    NetRole* role = THEROLE;
    if (role && !role->isServer()) return;
    const bool saved = role ? role->bExecutesOnClient : false;
    if (role) role->bExecutesOnClient = false;
    work();
    if (role) role->bExecutesOnClient = saved;
}

template <class Work>
void clientOnly(Work work) {
    NetRole* role = THEROLE;
    if (!role || role->isServer()) return;
    const bool saved = role->bExecutesOnServer;
    role->bExecutesOnServer = false;
    work();
    role->bExecutesOnServer = saved;
}
