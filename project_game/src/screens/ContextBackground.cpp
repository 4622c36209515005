// ContextBackground: registration, and the stand-in behaviour.
#include "ContextBackground.h"

#include "Logger.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextBackground, 0x1cef93a5, ContextBlender::staticClass(), (qelFactory<ContextBackground, BasicLink>))

void ContextBackground::setStarfieldStyle(int32_t style) {
    starfieldStyle = style;
    QEL_LOG(L"stand-in: starfield style %d (no starfield drawn yet)", style);
}
