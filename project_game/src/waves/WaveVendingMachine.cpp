// WaveVendingMachine: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveVendingMachine.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveVendingMachine, L"_c7aabc93", 0xc7aabc93, Wave::staticClass(), (qelFactory<WaveVendingMachine, BasicLink>))

using WaveVendingMachineCreateCall = FormationWave::CreateWaveCall<0x6a3fa5dd>;
GAME_REGISTER_CALL(WaveVendingMachineCreateCall)

WaveVendingMachine::WaveVendingMachine() {
    introText2 = TXT_WAVEVENDINGMACHINE;
    bKillBonus = true;
}

void WaveVendingMachine::local_createWave() {
    QEL_LOG(L"stand-in: WaveVendingMachine (variant %d) has no enemies yet and ends at once", variant);
}
