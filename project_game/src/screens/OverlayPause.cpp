// OverlayPause: registration.
#include "OverlayPause.h"

#include "Logger.h"

QEL_IMPLEMENT_NAMED_CLASS(OverlayPause, 0x0220d380, ContextOverlay::staticClass(), (qelFactory<OverlayPause, BasicLink>))
