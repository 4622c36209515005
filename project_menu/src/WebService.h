// WebService: the one web-service host of the game: the form posts go to it (through http_proxy
// when that is set, which is how the tests reach a loopback server) and the web links open it.
#pragma once

#include "TextUtils.h"

namespace WebService {
// The host name the posts are addressed to.
const wchar_t* host();
// A page of the web service for the browser: "https://" + host + path.
UString url(const UString& path);
}  // namespace WebService
