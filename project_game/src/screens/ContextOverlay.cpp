// ContextOverlay: registration.
#include "ContextOverlay.h"

#include "Logger.h"

QEL_IMPLEMENT_NAMED_CLASS(ContextOverlay, 0x7ecaa5e7, Context::staticClass(), (qelFactory<ContextOverlay, BasicLink>))
