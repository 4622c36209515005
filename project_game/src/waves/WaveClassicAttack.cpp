// WaveClassicAttack: the stand-in creation.
#include "WaveClassicAttack.h"

#include "GameText.h"
#include "Logger.h"

QEL_IMPLEMENT_CLASS(WaveClassicAttack, L"_909d80ad", 0x909d80ad, Wave::staticClass(), (qelFactory<WaveClassicAttack, BasicLink>))

WaveClassicAttack::WaveClassicAttack() {
    introText1 = TXT_WAVECLASSICATTACK1;
    introText2 = TXT_WAVECLASSICATTACK2;
    introText3 = TXT_WAVECLASSICATTACK3;
}

void WaveClassicAttack::local_createWave() {
    QEL_LOG(L"stand-in: WaveClassicAttack (variant %d) has no enemies yet and ends at once", variant);
}
