// Context: a screen-level object.
#include "Context.h"

QEL_IMPLEMENT_NAMED_CLASS(Context, 0x30726545, QelBase::staticClass(), (qelFactory<Context, BasicLink>))
