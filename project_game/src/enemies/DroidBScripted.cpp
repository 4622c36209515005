// DroidBScripted: no minimum interval, so the enemy base schedules no attacks of its own.
#include "DroidBScripted.h"

QEL_IMPLEMENT_CLASS(DroidBScripted, L"_9ac61769", 0x9ac61769, DroidB::staticClass(),
                    (qelFactory<DroidBScripted, BasicLink>))

DroidBScripted::DroidBScripted() { attackIntervalMin = 0.0; }
