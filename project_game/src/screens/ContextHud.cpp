// ContextHud: registration, and the stand-in behaviour.
#include "ContextHud.h"

#include "ErrorManager.h"
#include "Logger.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextHud, 0xeabb5ce6, Context::staticClass(), (qelFactory<ContextHud, BasicLink>))

void ContextHud::setMessage(int32_t messenger, const UString& text, double seconds) {
    if (!(messenger == 1 || messenger == 2 || messenger == 3 || messenger == 9)) ErrorManager::error(L"Unknown messenger.");
    messages[messenger] = text;
    QEL_LOG(L"stand-in: HUD message %d for %.1lf s: %s", messenger, seconds, text.c_str());
}
