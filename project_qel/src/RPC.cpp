// RPC: the rules of where a call is transmitted and where it runs, and the role's executing flags
// that calls save and restore around their run, so calls nest.
#include "RPC.h"

#include <memory>

#include "ErrorManager.h"
#include "NetRole.h"
#include "Packet.h"
#include "QelBase.h"
#include "QelNetwork.h"

QEL_IMPLEMENT_NAMED_CLASS(RPC, 0x00016765, nullptr, (qelFactory<RPC, RPC>))

RPC::RPC(int32_t flags)
    : bExecutesOnServer((flags & ON_SERVER) != 0),
      bExecutesOnClient((flags & ON_CLIENT) != 0),
      bAllowedFromClient((flags & FROM_CLIENT) != 0) {}

RPC::~RPC() = default;

void RPC::netSerialize(Packet* packet) { packet->doPointer2(&target); }
void RPC::addPropertiesTo(PropertyContainer*) {}
void RPC::execute() {}
bool RPC::isAcceptable() const { return target != nullptr; }
void RPC::keepUnsentFrom(const RPC&) {}

bool RPC::executeRemotely() const {
    NetRole* role = THEROLE;
    if (!role) return false;
    if (!bAllowedFromClient && role->isClient() && bExecutesOnServer && !role->bExecutesOnServer) {
        const UString targetName = target ? target->getClass()->name : UString(L"NULL");
        ErrorManager::error(L"Can't call '%s::%s' client-side.", targetName.c_str(), getClass()->name.c_str());
    }
    if (role->isServer()) return bExecutesOnClient && !role->bExecutesOnClient;
    return bAllowedFromClient && bExecutesOnServer && !role->bExecutesOnServer;
}

void RPC::sendRemote() {
    if (executeRemotely()) THEROLE->sendRPC(this);
}

void RPC::send() {
    if (!executeRemotely()) {
        executeLocally();
        return;
    }
    NetRole* role = THEROLE;
    role->sendRPC(this);
    if (!(role->isServer() ? bExecutesOnServer : bExecutesOnClient)) return;
    std::unique_ptr<RPC> asSent(role->readBackAsSent(this));
    (asSent ? asSent.get() : this)->executeLocally();
}

void RPC::executeLocally() {
    NetRole* role = THEROLE;
    // Without a role (an offline tool, a test of one object) the call simply runs.
    if (!role) {
        execute();
        return;
    }
    bool onServer, onClient;
    if (role->isServer()) {
        if (!bExecutesOnServer) return;
        onServer = true;
        onClient = bExecutesOnClient;
    } else {
        if (!bExecutesOnClient) return;
        onServer = bExecutesOnServer;
        onClient = true;
    }
    savedExecutesOnServer = role->bExecutesOnServer;
    savedExecutesOnClient = role->bExecutesOnClient;
    role->bExecutesOnServer = onServer;
    role->bExecutesOnClient = onClient;
    execute();
    // The handler may have changed THEROLE's object (never the role itself); restore on the same one.
    role->bExecutesOnServer = savedExecutesOnServer;
    role->bExecutesOnClient = savedExecutesOnClient;
}
