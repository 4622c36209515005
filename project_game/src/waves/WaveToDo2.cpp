// WaveToDo2: the message classes of its own operations (its preparation is the base's);
// the creation is a stand-in.
#include "WaveToDo2.h"

#include "FormationWave.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveToDo2, L"_885b313b", 0x885b313b, Wave::staticClass(), (qelFactory<WaveToDo2, BasicLink>))

using WaveToDo2PreCreateCall = FormationWave::PreCreateWaveCall<0x28f5e86c>;
using WaveToDo2CreateCall = FormationWave::CreateWaveCall<0xe8807105>;
GAME_REGISTER_CALL(WaveToDo2PreCreateCall)
GAME_REGISTER_CALL(WaveToDo2CreateCall)

WaveToDo2::WaveToDo2() = default;

void WaveToDo2::local_createWave() {
    QEL_LOG(L"stand-in: WaveToDo2 (variant %d) has no enemies yet and ends at once", variant);
}
