// WebService: the host.
#include "WebService.h"

namespace WebService {

const wchar_t* host() { return L"www.brindlemark.example"; }

UString url(const UString& path) { return UString(L"https://") + host() + path; }

}  // namespace WebService
