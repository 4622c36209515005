// WeaponContinuous: the base of the beam weapons (lightning, plasma, crazy), whose outlets are
// fixed to the ship and strike at every shot. For now the least base under its real name: it has
// no outlets yet, and its kinds shoot the ion gun's stand-in fan.
#pragma once

#include "Weapon.h"

class WeaponContinuous : public Weapon {
    QEL_DECLARE_CLASS()
};
