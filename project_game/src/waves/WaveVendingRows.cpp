// WaveVendingRows: its settings and the message classes of its own operations; the creation is a
// stand-in.
#include "WaveVendingRows.h"

#include "FormationWave.h"
#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveVendingRows, L"_2d9f52c9", 0x2d9f52c9, Wave::staticClass(), (qelFactory<WaveVendingRows, BasicLink>))

using WaveVendingRowsCreateCall = FormationWave::CreateWaveCall<0x5775f8d3>;
GAME_REGISTER_CALL(WaveVendingRowsCreateCall)

WaveVendingRows::WaveVendingRows() {
    introText2 = TXT_WAVEVENDINGROWS;
    bKillBonus = true;
}

void WaveVendingRows::local_createWave() {
    QEL_LOG(L"stand-in: WaveVendingRows (variant %d) has no enemies yet and ends at once", variant);
}
