// The ids every peer agrees on. A class travels as its index in the registry sorted by name, and
// every game class and call is named after its id, so each id below is part of the protocol: a
// class that registers another one reads differently on every peer and in every recording.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "AddonPanShield.h"
#include "Astronaut.h"
#include "Barrier.h"
#include "BarrierA1.h"
#include "BarrierA2.h"
#include "BarrierA3.h"
#include "BarrierAppleCore.h"
#include "BarrierB1.h"
#include "BarrierB2.h"
#include "BarrierC1.h"
#include "BasicLink.h"
#include "Bomb.h"
#include "BossAppleCore.h"
#include "BossChef.h"
#include "BossChefA.h"
#include "BossChick.h"
#include "BossChickA.h"
#include "BossCrab.h"
#include "BossCrabA.h"
#include "BossCrabB.h"
#include "BossCrabC.h"
#include "BossEggCannon.h"
#include "BossEggCannonA.h"
#include "BossEggCannonB.h"
#include "BossEggCity.h"
#include "BossInfiniChick.h"
#include "BossInfiniChickA.h"
#include "BossInfiniChickB.h"
#include "BossInvaderChunk.h"
#include "BossMotherZez4.h"
#include "BossMotherZez4A.h"
#include "BossMotherZez4B.h"
#include "BossMotherZez4Chip.h"
#include "BossMotherZez4ChipB.h"
#include "BossMotherZez4Yolk.h"
#include "BossSuperChick.h"
#include "BossSuperChickA.h"
#include "BossSuperChickB.h"
#include "BubbleShield.h"
#include "Bullet.h"
#include "BulletBolt.h"
#include "BulletBolt1.h"
#include "BulletBolt1A.h"
#include "BulletBolt1B.h"
#include "BulletBolt1C.h"
#include "BulletBolt2.h"
#include "BulletBolt2A.h"
#include "BulletBolt2B.h"
#include "BulletBolt2C.h"
#include "BulletBolt3.h"
#include "BulletBolt3A.h"
#include "BulletBolt4.h"
#include "BulletBolt4A.h"
#include "BulletBossInvaderChunk.h"
#include "BulletDroppings.h"
#include "BulletElectricityArc.h"
#include "BulletElectricityArcA.h"
#include "BulletElectricityArcB.h"
#include "BulletElectricityArcC.h"
#include "BulletFast.h"
#include "BulletFlamethrower.h"
#include "BulletFluGlop.h"
#include "BulletFork.h"
#include "BulletForkA.h"
#include "BulletGatling.h"
#include "BulletGatlingA.h"
#include "BulletGatlingB.h"
#include "BulletInvader.h"
#include "BulletIon.h"
#include "BulletIonA.h"
#include "BulletLaunchChick.h"
#include "BulletLaunchFood.h"
#include "BulletLaunchZoravar.h"
#include "BulletMachineGun.h"
#include "BulletMachineGunA.h"
#include "BulletMachineGunB.h"
#include "BulletMachineGunC.h"
#include "BulletMicrogun.h"
#include "BulletNeutron.h"
#include "BulletNeutronA.h"
#include "BulletNeutronB.h"
#include "BulletOutlet.h"
#include "BulletRocket.h"
#include "BulletSwarm.h"
#include "BulletSwarmA.h"
#include "BulletSwarmB.h"
#include "BulletTaper.h"
#include "BulletTaperBlue.h"
#include "BulletTaperElectro.h"
#include "BulletTaperGold.h"
#include "BulletTaperRings.h"
#include "BulletThickLaser.h"
#include "BulletZezVaza.h"
#include "Camera.h"
#include "ChefTentacle.h"
#include "Chick.h"
#include "ChickUncounted.h"
#include "Collectible.h"
#include "CollectibleCoin.h"
#include "CollectibleFloatingCoin.h"
#include "CollectibleFood.h"
#include "CollectibleGift.h"
#include "CollectibleKey.h"
#include "CollectiblePowerUp.h"
#include "CollisionCircle.h"
#include "Console.h"
#include "Context.h"
#include "ContextBackground.h"
#include "ContextBlender.h"
#include "ContextHud.h"
#include "ContextManager.h"
#include "ContextOverlay.h"
#include "CrabSegment.h"
#include "CrabSegmentLaser.h"
#include "CrabSegmentLaunch.h"
#include "CrabSegmentMetal.h"
#include "CrabTentacle.h"
#include "CrabTentacleLaser.h"
#include "CrabTentacleLaunch.h"
#include "CrabTentacleLaunchLower.h"
#include "CrabTentacleLaunchSide.h"
#include "CrabTentacleLaunchUpper.h"
#include "Devirov.h"
#include "Droid.h"
#include "DroidA.h"
#include "DroidB.h"
#include "DroidBScripted.h"
#include "DummyEnemy.h"
#include "Egg.h"
#include "EggCannonSprite.h"
#include "Eggshell.h"
#include "EggshellCoin.h"
#include "Enemy.h"
#include "EnemyDamageStage.h"
#include "EnemyGroup.h"
#include "EnemyGroupDamageStage.h"
#include "ErrorManager.h"
#include "Feather.h"
#include "Fence.h"
#include "FileManager.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontGDI.h"
#include "FontQuad.h"
#include "FoodBubble.h"
#include "Football.h"
#include "GameController.h"
#include "GameObject.h"
#include "GroupCountLimit.h"
#include "GroupDelay.h"
#include "GroupFirstN.h"
#include "GroupMultiplicity.h"
#include "Invader.h"
#include "KeyGlow.h"
#include "Logger.h"
#include "MenuScreen.h"
#include "MyRootObject.h"
#include "NavMotion.h"
#include "NavMotionAttack.h"
#include "NavMotionCurve.h"
#include "NavMotionCurveWave.h"
#include "NavMotionLine.h"
#include "NavMotionLissajous.h"
#include "NavMotionPathFollow.h"
#include "NavMotionPathPoint.h"
#include "NavMotionPathSlot.h"
#include "NavMotionPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionSpin.h"
#include "NavMotionTimed.h"
#include "NavMotionVelocity.h"
#include "NavMotionWait.h"
#include "Navigator.h"
#include "OutletContinuous.h"
#include "OutletCrazyBeam.h"
#include "OutletLaser.h"
#include "OutletLaserA.h"
#include "OutletLaserB.h"
#include "OutletLaserC.h"
#include "OutletLightning.h"
#include "OutletPlasma.h"
#include "OverlayPause.h"
#include "OverlayStack.h"
#include "PathWalker.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "Property.h"
#include "PropertyBool.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "PropertyDouble.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyPointer.h"
#include "PropertyUColor.h"
#include "PropertyUString.h"
#include "QelInput.h"
#include "Quad.h"
#include "RPC.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "RootObject.h"
#include "Safebox.h"
#include "Satellite.h"
#include "SatelliteDock.h"
#include "SatelliteFlamethrower.h"
#include "SatelliteFluGun.h"
#include "SatelliteGun.h"
#include "SatelliteMicrogun.h"
#include "SatelliteRocket.h"
#include "ShipAttachment.h"
#include "ShipAttachmentRings.h"
#include "Shockwave.h"
#include "Skin.h"
#include "SpinShield.h"
#include "SuperMine.h"
#include "SuperMissile.h"
#include "SuperWeapon.h"
#include "SuperWeaponDefault.h"
#include "SupernovaChunk.h"
#include "Texture.h"
#include "TimeKeeper.h"
#include "UfoSaucer.h"
#include "UfoSaucerAlien.h"
#include "UfoSaucerChick.h"
#include "UfoSaucerChickVariant.h"
#include "UfoSaucerWreck.h"
#include "UfoSaucerZoravar.h"
#include "VertexBuffer.h"
#include "Wave.h"
#include "Wave01.h"
#include "WaveBubbleBath.h"
#include "WaveBubbleChain.h"
#include "WaveCircus.h"
#include "WaveCyclone.h"
#include "WaveEggshellIntroduction.h"
#include "WaveEggshells.h"
#include "WaveEnemyCrossing.h"
#include "WaveOverlappingSquares.h"
#include "WaveRecursiveBall.h"
#include "WaveRecursiveSquare.h"
#include "WaveRollingBall.h"
#include "WaveRoulette.h"
#include "WaveSafeboxIntroduction.h"
#include "WaveSector.h"
#include "WaveShootAndScoot.h"
#include "WaveSpiral.h"
#include "WaveSupernova.h"
#include "WaveSupernovaSafebox.h"
#include "WaveSurroundFences.h"
#include "WaveSurroundFootball.h"
#include "WaveSurroundMorph.h"
#include "WaveSweep1.h"
#include "WaveSweep2.h"
#include "WaveSwimming.h"
#include "WaveThreeRingCircus.h"
#include "WaveToDo2.h"
#include "WaveUFOIntroduction.h"
#include "WaveVendingMachine.h"
#include "WaveVendingRows.h"
#include "WaveZoravarRings.h"
#include "WaveZoravarsNChicks.h"
#include "WaveZoravarsNChicks2.h"
#include "Weapon.h"
#include "WeaponContinuous.h"
#include "WeaponCrazy.h"
#include "WeaponFork.h"
#include "WeaponGatling.h"
#include "WeaponIon.h"
#include "WeaponLaser.h"
#include "WeaponLightning.h"
#include "WeaponMachineGun.h"
#include "WeaponNeutron.h"
#include "WeaponPlasma.h"
#include "WeaponSwarm.h"
#include "ZoravarMetal.h"
#include "ZoravarUncounted.h"
#include "RuntimeClass.h"
#include "RuntimeClassManager.h"
#include "TextUtils.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace registeredidstest {

namespace {

// Formats the id as '_' followed by eight zero-padded lowercase hex digits, always nine
// characters. For example, 0x00013333 gives "_00013333" and 0x83c84a5e gives "_83c84a5e". All
// three tests use this as the one spelling of a numbered name.
UString numberedName(uint32_t id) { return formatString(L"_%08x", id); }

}  // namespace

// Engine classes keep their plain names; every other class is registered under its id.
TEST(RegisteredIds, EachClassHasItsIdAndName) {
    // One row per class, sorted by class name. It holds the name as text, the registry entry taken
    // from the class itself, the id that must not change, and whether the class is registered
    // under its numbered name.
    struct Row {
        // Streamed into every failure message. When numbered is false, its widened text is also
        // the exact name the class must carry.
        const char* className;
        // Taken from staticClass, so the test can check that lookup by id returns this very
        // object.
        RuntimeClass* entry;
        // The expected classId. Per the file's opening comment, changing it changes what peers and
        // recordings read.
        uint32_t id;
        // True for game classes, whose names are numberedName(id). False for engine classes, such
        // as Camera, Texture or the Property classes, which keep their C++ names.
        bool numbered;
    };
    // Must be kept in step with the classes: a new or renumbered class that is missing here goes
    // unchecked by this test, although the registry walk at the end still checks its id and name
    // for clashes.
    const Row rows[] = {
        {"AddonPanShield", AddonPanShield::staticClass(), 0x83c84a5eu, true},
        {"Astronaut", Astronaut::staticClass(), 0xa8918f41u, true},
        {"Barrier", Barrier::staticClass(), 0xc3174787u, true},
        {"BarrierA1", BarrierA1::staticClass(), 0xe6074dd9u, true},
        {"BarrierA2", BarrierA2::staticClass(), 0xe6074ddau, true},
        {"BarrierA3", BarrierA3::staticClass(), 0xe6074ddbu, true},
        {"BarrierAppleCore", BarrierAppleCore::staticClass(), 0xdde18b02u, true},
        {"BarrierB1", BarrierB1::staticClass(), 0xe6074dfau, true},
        {"BarrierB2", BarrierB2::staticClass(), 0xe6074dfbu, true},
        {"BarrierC1", BarrierC1::staticClass(), 0xe6074e1bu, true},
        {"BasicLink", BasicLink::staticClass(), 0x1d88b430u, false},
        {"Bomb", Bomb::staticClass(), 0x002617a0u, true},
        {"BossAppleCore", BossAppleCore::staticClass(), 0x0a8269f2u, true},
        {"BossChef", BossChef::staticClass(), 0x5e02012du, true},
        {"BossChefA", BossChefA::staticClass(), 0x1e42270eu, true},
        {"BossChick", BossChick::staticClass(), 0x1e4237d9u, true},
        {"BossChickA", BossChickA::staticClass(), 0xe689333au, true},
        {"BossCrab", BossCrab::staticClass(), 0x5e022b2fu, true},
        {"BossCrabA", BossCrabA::staticClass(), 0x1e479150u, true},
        {"BossCrabB", BossCrabB::staticClass(), 0x1e479151u, true},
        {"BossCrabC", BossCrabC::staticClass(), 0x1e479152u, true},
        {"BossEggCannon", BossEggCannon::staticClass(), 0x79833b27u, true},
        {"BossEggCannonA", BossEggCannonA::staticClass(), 0xa9eaa048u, true},
        {"BossEggCannonB", BossEggCannonB::staticClass(), 0xa9eaa049u, true},
        {"BossEggCity", BossEggCity::staticClass(), 0x4f192cc3u, true},
        {"BossInfiniChick", BossInfiniChick::staticClass(), 0x9041e476u, true},
        {"BossInfiniChickA", BossInfiniChickA::staticClass(), 0x987e7377u, true},
        {"BossInfiniChickB", BossInfiniChickB::staticClass(), 0x987e7378u, true},
        {"BossInvaderChunk", BossInvaderChunk::staticClass(), 0x31cd6559u, true},
        {"BossMotherZez4", BossMotherZez4::staticClass(), 0x972d4c35u, true},
        {"BossMotherZez4A", BossMotherZez4A::staticClass(), 0x7cd6d316u, true},
        {"BossMotherZez4B", BossMotherZez4B::staticClass(), 0x7cd6d317u, true},
        {"BossMotherZez4Chip", BossMotherZez4Chip::staticClass(), 0xc8d8e479u, true},
        {"BossMotherZez4ChipB", BossMotherZez4ChipB::staticClass(), 0x01310b1au, true},
        {"BossMotherZez4Yolk", BossMotherZez4Yolk::staticClass(), 0xc8e512f4u, true},
        {"BossSuperChick", BossSuperChick::staticClass(), 0xed737ba8u, true},
        {"BossSuperChickA", BossSuperChickA::staticClass(), 0x9be2f0e9u, true},
        {"BossSuperChickB", BossSuperChickB::staticClass(), 0x9be2f0eau, true},
        {"BubbleShield", BubbleShield::staticClass(), 0x897cf225u, true},
        {"Bullet", Bullet::staticClass(), 0xa276be48u, true},
        {"BulletBolt", BulletBolt::staticClass(), 0x60e2b9d9u, true},
        {"BulletBolt1", BulletBolt1::staticClass(), 0xc7dbcd58u, true},
        {"BulletBolt1A", BulletBolt1A::staticClass(), 0xecceee69u, true},
        {"BulletBolt1B", BulletBolt1B::staticClass(), 0xed204e03u, true},
        {"BulletBolt1C", BulletBolt1C::staticClass(), 0x1eca161eu, true},
        {"BulletBolt2", BulletBolt2::staticClass(), 0xe1f64671u, true},
        {"BulletBolt2A", BulletBolt2A::staticClass(), 0xe1adff22u, true},
        {"BulletBolt2B", BulletBolt2B::staticClass(), 0xe7cf919au, true},
        {"BulletBolt2C", BulletBolt2C::staticClass(), 0x5947cd95u, true},
        {"BulletBolt3", BulletBolt3::staticClass(), 0xfddec39du, true},
        {"BulletBolt3A", BulletBolt3A::staticClass(), 0xaa0f97ceu, true},
        {"BulletBolt4", BulletBolt4::staticClass(), 0xfe6c19fbu, true},
        {"BulletBolt4A", BulletBolt4A::staticClass(), 0x852c8656u, true},
        {"BulletBossInvaderChunk", BulletBossInvaderChunk::staticClass(), 0x0347b3a1u, true},
        {"BulletDroppings", BulletDroppings::staticClass(), 0x562c6bbeu, true},
        {"BulletElectricityArc", BulletElectricityArc::staticClass(), 0x5d25bcbfu, true},
        {"BulletElectricityArcA", BulletElectricityArcA::staticClass(), 0x01dd54e0u, true},
        {"BulletElectricityArcB", BulletElectricityArcB::staticClass(), 0x3d87f1dcu, true},
        {"BulletElectricityArcC", BulletElectricityArcC::staticClass(), 0xee862d9du, true},
        {"BulletFast", BulletFast::staticClass(), 0x60e4b0b6u, true},
        {"BulletFlamethrower", BulletFlamethrower::staticClass(), 0xb82659f8u, true},
        {"BulletFluGlop", BulletFluGlop::staticClass(), 0xe1009a01u, true},
        {"BulletFork", BulletFork::staticClass(), 0x60e4ec1au, true},
        {"BulletForkA", BulletForkA::staticClass(), 0x7d826f8cu, true},
        {"BulletGatling", BulletGatling::staticClass(), 0x14543c6eu, true},
        {"BulletGatlingA", BulletGatlingA::staticClass(), 0x9edbca60u, true},
        {"BulletGatlingB", BulletGatlingB::staticClass(), 0x9edbca61u, true},
        {"BulletInvader", BulletInvader::staticClass(), 0xccb9d891u, true},
        {"BulletIon", BulletIon::staticClass(), 0x7f0ebe8eu, true},
        {"BulletIonA", BulletIonA::staticClass(), 0x60e69080u, true},
        {"BulletLaunchChick", BulletLaunchChick::staticClass(), 0x6d7b6945u, true},
        {"BulletLaunchFood", BulletLaunchFood::staticClass(), 0x50e6794bu, true},
        {"BulletLaunchZoravar", BulletLaunchZoravar::staticClass(), 0xb9fadbf8u, true},
        {"BulletMachineGun", BulletMachineGun::staticClass(), 0xf8ee8347u, true},
        {"BulletMachineGunA", BulletMachineGunA::staticClass(), 0x16beec58u, true},
        {"BulletMachineGunB", BulletMachineGunB::staticClass(), 0x16beec59u, true},
        {"BulletMachineGunC", BulletMachineGunC::staticClass(), 0x16beec5au, true},
        {"BulletMicrogun", BulletMicrogun::staticClass(), 0x6900bc8cu, true},
        {"BulletNeutron", BulletNeutron::staticClass(), 0x38972a33u, true},
        {"BulletNeutronA", BulletNeutronA::staticClass(), 0x4b7c70c5u, true},
        {"BulletNeutronB", BulletNeutronB::staticClass(), 0x4b7c70c6u, true},
        {"BulletOutlet", BulletOutlet::staticClass(), 0x433c85c5u, true},
        {"BulletRocket", BulletRocket::staticClass(), 0x49c615f0u, true},
        {"BulletSwarm", BulletSwarm::staticClass(), 0x7e71c9f2u, true},
        {"BulletSwarmA", BulletSwarmA::staticClass(), 0x4cab0863u, true},
        {"BulletSwarmB", BulletSwarmB::staticClass(), 0x4cab0864u, true},
        {"BulletTaper", BulletTaper::staticClass(), 0x7e781044u, true},
        {"BulletTaperBlue", BulletTaperBlue::staticClass(), 0x20f49e2cu, true},
        {"BulletTaperElectro", BulletTaperElectro::staticClass(), 0x9464c3ffu, true},
        {"BulletTaperGold", BulletTaperGold::staticClass(), 0x20f767aau, true},
        {"BulletTaperRings", BulletTaperRings::staticClass(), 0x40a82987u, true},
        {"BulletThickLaser", BulletThickLaser::staticClass(), 0x0a39846du, true},
        {"BulletZezVaza", BulletZezVaza::staticClass(), 0x6a28ec80u, true},
        {"Camera", Camera::staticClass(), 0xa3626d09u, false},
        {"ChefTentacle", ChefTentacle::staticClass(), 0xec70a106u, true},
        {"Chick", Chick::staticClass(), 0x04f73d02u, true},
        {"ChickUncounted", ChickUncounted::staticClass(), 0x8a9a0dc3u, true},
        {"Collectible", Collectible::staticClass(), 0xc634e482u, true},
        {"CollectibleCoin", CollectibleCoin::staticClass(), 0xe75df90bu, true},
        {"CollectibleFloatingCoin", CollectibleFloatingCoin::staticClass(), 0xd8cecbdfu, true},
        {"CollectibleFood", CollectibleFood::staticClass(), 0xe75f9eeau, true},
        {"CollectibleGift", CollectibleGift::staticClass(), 0xe76010acu, true},
        {"CollectibleKey", CollectibleKey::staticClass(), 0x0702f9cbu, true},
        {"CollectiblePowerUp", CollectiblePowerUp::staticClass(), 0xf87cd314u, true},
        {"CollisionCircle", CollisionCircle::staticClass(), 0x988f6700u, true},
        {"Console", Console::staticClass(), 0x307201d3u, false},
        {"Context", Context::staticClass(), 0x30726545u, false},
        {"ContextBackground", ContextBackground::staticClass(), 0x1cef93a5u, true},
        {"ContextBlender", ContextBlender::staticClass(), 0x7ebfa6c1u, false},
        {"ContextHud", ContextHud::staticClass(), 0xeabb58a6u, true},
        {"ContextManager", ContextManager::staticClass(), 0xb4734c80u, false},
        {"ContextOverlay", ContextOverlay::staticClass(), 0x7ecaa5e7u, true},
        {"CrabSegment", CrabSegment::staticClass(), 0x309277cbu, true},
        {"CrabSegmentLaser", CrabSegmentLaser::staticClass(), 0xd0d27c62u, true},
        {"CrabSegmentLaunch", CrabSegmentLaunch::staticClass(), 0xeb234626u, true},
        {"CrabSegmentMetal", CrabSegmentMetal::staticClass(), 0xd0e6ca1eu, true},
        {"CrabTentacle", CrabTentacle::staticClass(), 0x3ff3ad08u, true},
        {"CrabTentacleLaser", CrabTentacleLaser::staticClass(), 0xd4877fbfu, true},
        {"CrabTentacleLaunch", CrabTentacleLaunch::staticClass(), 0x6578b523u, true},
        {"CrabTentacleLaunchLower", CrabTentacleLaunchLower::staticClass(), 0x1d748f0cu, true},
        {"CrabTentacleLaunchSide", CrabTentacleLaunchSide::staticClass(), 0xcde49652u, true},
        {"CrabTentacleLaunchUpper", CrabTentacleLaunchUpper::staticClass(), 0x1e17da2fu, true},
        {"Devirov", Devirov::staticClass(), 0x1fba92f5u, true},
        {"Droid", Droid::staticClass(), 0x050eeb92u, true},
        {"DroidA", DroidA::staticClass(), 0xa6ec5e13u, true},
        {"DroidB", DroidB::staticClass(), 0xa6ec5e14u, true},
        {"DroidBScripted", DroidBScripted::staticClass(), 0x9ac61769u, true},
        {"DummyEnemy", DummyEnemy::staticClass(), 0x051088ccu, true},
        {"Egg", Egg::staticClass(), 0x00013333u, true},
        {"EggCannonSprite", EggCannonSprite::staticClass(), 0x93686fa1u, true},
        {"Eggshell", Eggshell::staticClass(), 0x9f0bf06bu, true},
        {"EggshellCoin", EggshellCoin::staticClass(), 0xc7186ff0u, true},
        {"Enemy", Enemy::staticClass(), 0x051ea89eu, true},
        {"EnemyDamageStage", EnemyDamageStage::staticClass(), 0xbecee491u, true},
        {"EnemyGroup", EnemyGroup::staticClass(), 0x405bf20bu, true},
        {"EnemyGroupDamageStage", EnemyGroupDamageStage::staticClass(), 0x972b4fdeu, true},
        {"ErrorManager", ErrorManager::staticClass(), 0x2a617545u, false},
        {"Feather", Feather::staticClass(), 0xff2250ffu, true},
        {"Fence", Fence::staticClass(), 0x052bf6a1u, true},
        {"FileManager", FileManager::staticClass(), 0x8bade65bu, false},
        {"FontCache", FontCache::staticClass(), 0x71a2052bu, false},
        {"FontCacheEntry", FontCacheEntry::staticClass(), 0xda19e11du, false},
        {"FontGDI", FontGDI::staticClass(), 0x1760950bu, false},
        {"FontQuad", FontQuad::staticClass(), 0x03798622u, false},
        {"FoodBubble", FoodBubble::staticClass(), 0xc194d034u, true},
        {"Football", Football::staticClass(), 0x05d7ad93u, true},
        {"GameController", GameController::staticClass(), 0xff6c9f1eu, true},
        {"GameObject", GameObject::staticClass(), 0xf8477391u, true},
        {"GroupCountLimit", GroupCountLimit::staticClass(), 0xc52aa418u, true},
        {"GroupDelay", GroupDelay::staticClass(), 0xa78b27bcu, true},
        {"GroupFirstN", GroupFirstN::staticClass(), 0x9de66903u, true},
        {"GroupMultiplicity", GroupMultiplicity::staticClass(), 0x85762a96u, true},
        {"Invader", Invader::staticClass(), 0xfc80fb49u, true},
        {"KeyGlow", KeyGlow::staticClass(), 0x819f3222u, true},
        {"Logger", Logger::staticClass(), 0xb95aee60u, false},
        {"MenuScreen", MenuScreen::staticClass(), 0x4229753au, true},
        {"MyRootObject", MyRootObject::staticClass(), 0xa0bbd901u, true},
        {"NavMotion", NavMotion::staticClass(), 0x75138ce4u, true},
        {"NavMotionAttack", NavMotionAttack::staticClass(), 0x1e47c99du, true},
        {"NavMotionCurve", NavMotionCurve::staticClass(), 0xe47bb6ffu, true},
        {"NavMotionCurveWave", NavMotionCurveWave::staticClass(), 0x6f7d6266u, true},
        {"NavMotionLine", NavMotionLine::staticClass(), 0xfc110939u, true},
        {"NavMotionLissajous", NavMotionLissajous::staticClass(), 0x5134f380u, true},
        {"NavMotionPathFollow", NavMotionPathFollow::staticClass(), 0x427d8f3eu, true},
        {"NavMotionPathPoint", NavMotionPathPoint::staticClass(), 0x019b9540u, true},
        {"NavMotionPathSlot", NavMotionPathSlot::staticClass(), 0x1fc03a7fu, true},
        {"NavMotionPoint", NavMotionPoint::staticClass(), 0x483a8b4du, true},
        {"NavMotionRandomPoint", NavMotionRandomPoint::staticClass(), 0x097f367fu, true},
        {"NavMotionRemove", NavMotionRemove::staticClass(), 0x5f0520b1u, true},
        {"NavMotionSpin", NavMotionSpin::staticClass(), 0x459503f4u, true},
        {"NavMotionTimed", NavMotionTimed::staticClass(), 0xbc40355du, true},
        {"NavMotionVelocity", NavMotionVelocity::staticClass(), 0xe0b1b0deu, true},
        {"NavMotionWait", NavMotionWait::staticClass(), 0x3f2858d4u, true},
        {"Navigator", Navigator::staticClass(), 0x7aa0cb6bu, true},
        {"OutletContinuous", OutletContinuous::staticClass(), 0x6aa02e74u, true},
        {"OutletCrazyBeam", OutletCrazyBeam::staticClass(), 0xe6e64166u, true},
        {"OutletLaser", OutletLaser::staticClass(), 0xe7801554u, true},
        {"OutletLaserA", OutletLaserA::staticClass(), 0xd782c006u, true},
        {"OutletLaserB", OutletLaserB::staticClass(), 0xd782c007u, true},
        {"OutletLaserC", OutletLaserC::staticClass(), 0xd782c008u, true},
        {"OutletLightning", OutletLightning::staticClass(), 0xf7283721u, true},
        {"OutletPlasma", OutletPlasma::staticClass(), 0xe194cc5bu, true},
        {"OverlayPause", OverlayPause::staticClass(), 0x058a88f5u, true},
        {"OverlayStack", OverlayStack::staticClass(), 0x02613118u, true},
        {"PathWalker", PathWalker::staticClass(), 0x65285ca8u, true},
        {"PlayerInfo", PlayerInfo::staticClass(), 0x42d74159u, true},
        {"PlayerObject", PlayerObject::staticClass(), 0x62d4dd84u, true},
        {"Property", Property::staticClass(), 0x27124125u, false},
        {"PropertyBool", PropertyBool::staticClass(), 0xfb0e6391u, false},
        {"PropertyContainer", PropertyContainer::staticClass(), 0x96027d88u, false},
        {"PropertyDWORD", PropertyDWORD::staticClass(), 0x5cf15265u, false},
        {"PropertyDouble", PropertyDouble::staticClass(), 0xfce30b20u, false},
        {"PropertyFloat", PropertyFloat::staticClass(), 0x5d21919bu, false},
        {"PropertyInt", PropertyInt::staticClass(), 0xc98c3030u, false},
        {"PropertyPointer", PropertyPointer::staticClass(), 0x342cd926u, false},
        {"PropertyUColor", PropertyUColor::staticClass(), 0x216b6859u, false},
        {"PropertyUString", PropertyUString::staticClass(), 0x7488a8b1u, false},
        {"QelInput", QelInput::staticClass(), 0x20e2b1b2u, false},
        {"Quad", Quad::staticClass(), 0x002e694bu, false},
        {"RPC", RPC::staticClass(), 0x00016765u, false},
        {"Renderable", Renderable::staticClass(), 0xca6316f4u, false},
        {"ResourceManager", ResourceManager::staticClass(), 0xa220f4c3u, false},
        {"RootObject", RootObject::staticClass(), 0x04790976u, true},
        {"Safebox", Safebox::staticClass(), 0xded4ece8u, true},
        {"Satellite", Satellite::staticClass(), 0x1e2638e7u, true},
        {"SatelliteDock", SatelliteDock::staticClass(), 0x00272f21u, true},
        {"SatelliteFlamethrower", SatelliteFlamethrower::staticClass(), 0xc8e3bb17u, true},
        {"SatelliteFluGun", SatelliteFluGun::staticClass(), 0x80e9e278u, true},
        {"SatelliteGun", SatelliteGun::staticClass(), 0x12247f6cu, true},
        {"SatelliteMicrogun", SatelliteMicrogun::staticClass(), 0xcad4662bu, true},
        {"SatelliteRocket", SatelliteRocket::staticClass(), 0x9d14cbcfu, true},
        {"ShipAttachment", ShipAttachment::staticClass(), 0x91fd4ac6u, true},
        {"ShipAttachmentRings", ShipAttachmentRings::staticClass(), 0xd42693c2u, true},
        {"Shockwave", Shockwave::staticClass(), 0x0e5957ebu, true},
        {"Skin", Skin::staticClass(), 0x002f5895u, false},
        {"SpinShield", SpinShield::staticClass(), 0x099659b3u, true},
        {"SuperMine", SuperMine::staticClass(), 0x5fbd79f8u, true},
        {"SuperMissile", SuperMissile::staticClass(), 0xe5e2cbc5u, true},
        {"SuperWeapon", SuperWeapon::staticClass(), 0x5c0828d9u, true},
        {"SuperWeaponDefault", SuperWeaponDefault::staticClass(), 0x7596b9beu, true},
        {"SupernovaChunk", SupernovaChunk::staticClass(), 0x319ab85cu, true},
        {"Texture", Texture::staticClass(), 0x36721011u, false},
        {"TimeKeeper", TimeKeeper::staticClass(), 0xc793726bu, false},
        {"UfoSaucer", UfoSaucer::staticClass(), 0xf8c5feadu, true},
        {"UfoSaucerAlien", UfoSaucerAlien::staticClass(), 0x52967096u, true},
        {"UfoSaucerChick", UfoSaucerChick::staticClass(), 0x52b86fcfu, true},
        {"UfoSaucerChickVariant", UfoSaucerChickVariant::staticClass(), 0xacf9b424u, true},
        {"UfoSaucerWreck", UfoSaucerWreck::staticClass(), 0x5427c4a9u, true},
        {"UfoSaucerZoravar", UfoSaucerZoravar::staticClass(), 0xe293ad02u, true},
        {"VertexBuffer", VertexBuffer::staticClass(), 0x92258818u, false},
        {"Wave", Wave::staticClass(), 0x00316133u, true},
        {"Wave01", Wave01::staticClass(), 0xd20e8054u, true},
        {"WaveBubbleBath", WaveBubbleBath::staticClass(), 0x976538beu, true},
        {"WaveBubbleChain", WaveBubbleChain::staticClass(), 0x8421ef62u, true},
        {"WaveCircus", WaveCircus::staticClass(), 0x6bc6225cu, true},
        {"WaveCyclone", WaveCyclone::staticClass(), 0x08d25e00u, true},
        {"WaveEggshellIntroduction", WaveEggshellIntroduction::staticClass(), 0x6245c760u, true},
        {"WaveEggshells", WaveEggshells::staticClass(), 0x16f368d1u, true},
        {"WaveEnemyCrossing", WaveEnemyCrossing::staticClass(), 0x257f2419u, true},
        {"WaveOverlappingSquares", WaveOverlappingSquares::staticClass(), 0xdd5e4a3eu, true},
        {"WaveRecursiveBall", WaveRecursiveBall::staticClass(), 0x01bfeaa6u, true},
        {"WaveRecursiveSquare", WaveRecursiveSquare::staticClass(), 0x9a33369cu, true},
        {"WaveRollingBall", WaveRollingBall::staticClass(), 0xb9a2eb05u, true},
        {"WaveRoulette", WaveRoulette::staticClass(), 0x232ab307u, true},
        {"WaveSafeboxIntroduction", WaveSafeboxIntroduction::staticClass(), 0x3e909cfdu, true},
        {"WaveSector", WaveSector::staticClass(), 0x90c85843u, true},
        {"WaveShootAndScoot", WaveShootAndScoot::staticClass(), 0x25e2627bu, true},
        {"WaveSpiral", WaveSpiral::staticClass(), 0x9192a5beu, true},
        {"WaveSupernova", WaveSupernova::staticClass(), 0xf6391796u, true},
        {"WaveSupernovaSafebox", WaveSupernovaSafebox::staticClass(), 0xd3a0dfbeu, true},
        {"WaveSurroundFences", WaveSurroundFences::staticClass(), 0x83d4e3c9u, true},
        {"WaveSurroundFootball", WaveSurroundFootball::staticClass(), 0xd1ea3f68u, true},
        {"WaveSurroundMorph", WaveSurroundMorph::staticClass(), 0xf4ff0a9bu, true},
        {"WaveSweep1", WaveSweep1::staticClass(), 0x920eea28u, true},
        {"WaveSweep2", WaveSweep2::staticClass(), 0x920eea29u, true},
        {"WaveSwimming", WaveSwimming::staticClass(), 0x5b56d25eu, true},
        {"WaveThreeRingCircus", WaveThreeRingCircus::staticClass(), 0xf0cd7624u, true},
        {"WaveToDo2", WaveToDo2::staticClass(), 0x885b313bu, true},
        {"WaveUFOIntroduction", WaveUFOIntroduction::staticClass(), 0x4c84047fu, true},
        {"WaveVendingMachine", WaveVendingMachine::staticClass(), 0xc7aabc93u, true},
        {"WaveVendingRows", WaveVendingRows::staticClass(), 0x2d9f52c9u, true},
        {"WaveZoravarRings", WaveZoravarRings::staticClass(), 0x7ae6c88bu, true},
        {"WaveZoravarsNChicks", WaveZoravarsNChicks::staticClass(), 0xb8f6865eu, true},
        {"WaveZoravarsNChicks2", WaveZoravarsNChicks2::staticClass(), 0xd7c75250u, true},
        {"Weapon", Weapon::staticClass(), 0xd24b958au, true},
        {"WeaponContinuous", WeaponContinuous::staticClass(), 0x38dfc6c1u, true},
        {"WeaponCrazy", WeaponCrazy::staticClass(), 0xd0b53593u, true},
        {"WeaponFork", WeaponFork::staticClass(), 0x91f7945cu, true},
        {"WeaponGatling", WeaponGatling::staticClass(), 0xe06a1570u, true},
        {"WeaponIon", WeaponIon::staticClass(), 0x046c6690u, true},
        {"WeaponLaser", WeaponLaser::staticClass(), 0xd14f0981u, true},
        {"WeaponLightning", WeaponLightning::staticClass(), 0x5a7f79ceu, true},
        {"WeaponMachineGun", WeaponMachineGun::staticClass(), 0x3fe2d509u, true},
        {"WeaponNeutron", WeaponNeutron::staticClass(), 0x04ad0335u, true},
        {"WeaponPlasma", WeaponPlasma::staticClass(), 0x05424628u, true},
        {"WeaponSwarm", WeaponSwarm::staticClass(), 0xd1d97a74u, true},
        {"ZoravarMetal", ZoravarMetal::staticClass(), 0xd6506f88u, true},
        {"ZoravarUncounted", ZoravarUncounted::staticClass(), 0x1df37709u, true},
    };
    // The same registry instance is searched in all three tests.
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    // Each check uses EXPECT, so a bad row is reported and the remaining rows are still checked.
    for (const Row& r : rows) {
        EXPECT_EQ(r.entry->classId, r.id) << r.className;
        // The expected name depends on the flag. For example, the Bomb row (0x002617a0, numbered)
        // expects "_002617a0", while the Camera row (not numbered) expects "Camera".
        EXPECT_EQ(r.entry->name, r.numbered ? numberedName(r.id) : utf8ToWide(r.className)) << r.className;
        // Lookup by id must return the same RuntimeClass that staticClass gave. This fails when
        // the id is not registered or when lookup finds some other class first.
        EXPECT_EQ(registry->findClass(r.id), r.entry) << r.className;
    }
}

// Each call is its own class under the call base, named after its id.
TEST(RegisteredIds, EachRemoteCallHasItsId) {
    // No class pointer here: call classes are reached only through the registry by id.
    struct Row {
        // Only used in failure messages. Text before the colon is the file; RPC* rows have no
        // colon. One handler can appear under many files, each with its own id;
        // Enemy::local_constructCall, for example, is listed for Astronaut, Chick and others.
        const char* call;   // the file that registers it: the handler it runs
        // Checked both as the lookup key and, formatted, as the call's registered name.
        uint32_t id;
    };
    // Sorted by the call text. Some wave files list bare local_createWave and local_preCreateWave
    // handlers without a class prefix.
    const Row rows[] = {
        {"AddonPanShield: AddonPanShield::local_constructCall", 0xe5f3ec46u},
        {"AddonPanShield: AddonPanShield::local_onCrashCall", 0x3c8e4f69u},
        {"AddonPanShield: AddonPanShield::local_syncAngle", 0x90b79fbeu},
        {"Astronaut: Enemy::local_attackCall", 0xf119a95cu},
        {"Astronaut: Enemy::local_constructCall", 0x0c601a69u},
        {"Astronaut: Enemy::local_onDamageTakenCall", 0x64ff0493u},
        {"Astronaut: Enemy::local_onDeathCall", 0x389cc607u},
        {"Barrier: Barrier::local_constructCall", 0x6097992fu},
        {"Barrier: Barrier::local_onDamageTakenCall", 0xf2c47659u},
        {"Barrier: Barrier::local_onDeathCall", 0xf139db4du},
        {"Barrier: Barrier::local_onDismissCall", 0x4230b230u},
        {"BarrierA1: Barrier::local_constructCall", 0x5da6f701u},
        {"BarrierA2: Barrier::local_constructCall", 0xe303ac42u},
        {"BarrierA3: Barrier::local_constructCall", 0x68606183u},
        {"BarrierAppleCore: Barrier::local_constructCall", 0x75b2f2eau},
        {"BarrierAppleCore: Enemy::local_attackCall", 0x3412697du},
        {"BarrierB1: Barrier::local_constructCall", 0x8e9a5462u},
        {"BarrierB2: Barrier::local_constructCall", 0x13f709a3u},
        {"BarrierC1: Barrier::local_constructCall", 0xbf8db1c3u},
        {"Bomb: Bomb::local_constructCall", 0xab4a2708u},
        {"Bomb: Enemy::local_onDeathCall", 0xba0d1ee6u},
        {"BossAppleCore: Enemy::local_attackCall", 0xa4d504edu},
        {"BossAppleCore: Enemy::local_constructCall", 0x9c71185au},
        {"BossAppleCore: Enemy::local_onDeathCall", 0x63c393b8u},
        {"BossChef: Enemy::local_constructCall", 0x59e036d5u},
        {"BossChef: Enemy::local_onDamageTakenCall", 0x74cf76ffu},
        {"BossChef: Enemy::local_onDeathCall", 0xc052d773u},
        {"BossChefA: Enemy::local_attackCall", 0x2611d889u},
        {"BossChefA: Enemy::local_constructCall", 0xd8369676u},
        {"BossChefA: GameObject::local_onStateChangeCall", 0x3909bc35u},
        {"BossChick: Enemy::local_constructCall", 0x640e6101u},
        {"BossChick: Enemy::local_onDamageTakenCall", 0xe11ed72bu},
        {"BossChick: Enemy::local_onDeathCall", 0x3258869fu},
        {"BossChickA: BossChickA::local_constructCall", 0x282a0622u},
        {"BossChickA: Enemy::local_attackCall", 0x981787b5u},
        {"BossCrab: Enemy::local_constructCall", 0x9a564b57u},
        {"BossCrab: Enemy::local_onDamageTakenCall", 0x735ffc81u},
        {"BossCrab: Enemy::local_onDeathCall", 0x13d5e375u},
        {"BossCrabA: Enemy::local_constructCall", 0x276f3b38u},
        {"BossCrabA: GameObject::local_onStateChangeCall", 0x09aaf1f7u},
        {"BossCrabB: Enemy::local_constructCall", 0xaccbf079u},
        {"BossCrabB: GameObject::local_onStateChangeCall", 0xacf25fb8u},
        {"BossCrabC: Enemy::local_constructCall", 0x3228a5bau},
        {"BossCrabC: GameObject::local_onStateChangeCall", 0x5039cd79u},
        {"BossEggCannon: Enemy::local_constructCall", 0x179cafcfu},
        {"BossEggCannon: Enemy::local_onDamageTakenCall", 0x3db3dcf9u},
        {"BossEggCannon: Enemy::local_onDeathCall", 0x88c8c9edu},
        {"BossEggCannonA: Enemy::local_constructCall", 0x4d822eb0u},
        {"BossEggCannonB: BossEggCannonB::local_attackCall", 0xdac99fe4u},
        {"BossEggCannonB: Enemy::local_constructCall", 0xd2dee3f1u},
        {"BossEggCannonB: GameObject::local_onStateChangeCall", 0xc1c24f30u},
        {"BossEggCity: Enemy::local_attackCall", 0x19d5699eu},
        {"BossEggCity: Enemy::local_constructCall", 0x28a80b6bu},
        {"BossEggCity: Enemy::local_onDamageTakenCall", 0x55fba695u},
        {"BossEggCity: Enemy::local_onDeathCall", 0x78d08e89u},
        {"BossEggCity: GameObject::local_onStateChangeCall", 0x9e66a3aau},
        {"BossInfiniChick: Enemy::local_constructCall", 0xc0bf10deu},
        {"BossInfiniChick: Enemy::local_onDamageTakenCall", 0x842e2d88u},
        {"BossInfiniChick: Enemy::local_onDeathCall", 0xa4719b3cu},
        {"BossInfiniChickA: BossInfiniChickA::local_constructSide", 0x1af0b19fu},
        {"BossInfiniChickA: BossInfiniChickA::local_setAttackAngle", 0xdc7db345u},
        {"BossInfiniChickA: Enemy::local_attackCall", 0x0a309c52u},
        {"BossInfiniChickA: GameObject::local_onStateChangeCall", 0x343f43deu},
        {"BossInfiniChickB: Enemy::local_attackCall", 0xf6727133u},
        {"BossInfiniChickB: GameObject::local_onStateChangeCall", 0xd786b19fu},
        {"BossInvaderChunk: BossInvaderChunk::local_constructCall", 0x3038e601u},
        {"BossInvaderChunk: BossInvaderChunk::local_setChunksBelow", 0xca182958u},
        {"BossInvaderChunk: Enemy::local_attackCall", 0xeb445bf4u},
        {"BossInvaderChunk: Enemy::local_onDeathCall", 0x781dcb9fu},
        {"BossMotherZez4A: Enemy::local_constructCall", 0x00c6c77eu},
        {"BossMotherZez4B: Enemy::local_constructCall", 0x86237cbfu},
        {"BossMotherZez4Chip: BossMotherZez4Chip::local_constructCall", 0x9345b621u},
        {"BossMotherZez4Chip: Enemy::local_onDamageTakenCall", 0xd83bbc4bu},
        {"BossMotherZez4Chip: Enemy::local_onDeathCall", 0x9b7813bfu},
        {"BossMotherZez4Yolk: BossMotherZez4Yolk::local_constructCall", 0xce6e7a5cu},
        {"BossMotherZez4Yolk: Enemy::local_attackCall", 0x7cd3d62fu},
        {"BossMotherZez4Yolk: Enemy::local_onDamageTakenCall", 0x46522606u},
        {"BossMotherZez4Yolk: Enemy::local_onDeathCall", 0x3b9c8d3au},
        {"BossSuperChick: Enemy::local_constructCall", 0xecdcc210u},
        {"BossSuperChick: Enemy::local_onDamageTakenCall", 0xfd4527bau},
        {"BossSuperChick: Enemy::local_onDeathCall", 0x52ad57eeu},
        {"BossSuperChickA: Enemy::local_attackCall", 0xb86c5904u},
        {"BossSuperChickA: Enemy::local_constructCall", 0xcac48911u},
        {"BossSuperChickA: GameObject::local_onStateChangeCall", 0xd0358450u},
        {"BossSuperChickB: Enemy::local_attackCall", 0xa4ae2de5u},
        {"BossSuperChickB: Enemy::local_constructCall", 0x50213e52u},
        {"BossSuperChickB: GameObject::local_onStateChangeCall", 0x737cf211u},
        {"BubbleShield: BubbleShield::local_constructCall", 0xf6c2cfcdu},
        {"BubbleShield: BubbleShield::local_onDeathCall", 0xbf4ad26bu},
        {"BubbleShield: Enemy::local_onZeroDamageTakenCall", 0xd63f2157u},
        {"BubbleShield: GameObject::local_onStateChangeCall", 0xcb30c90cu},
        {"Bullet: Bullet::local_collideAtCall", 0x22168979u},
        {"Bullet: Bullet::local_collideCall", 0x2c7607a4u},
        {"Bullet: Bullet::local_onLaunchCall", 0x9ad3a8b0u},
        {"BulletBolt: BulletBolt::local_launchCall", 0x81379f81u},
        {"BulletBossInvaderChunk: BulletBossInvaderChunk::local_launchCall", 0x1d2a2949u},
        {"BulletDroppings: BulletDroppings::local_launchCall", 0xd8d15226u},
        {"BulletElectricityArc: BulletElectricityArc::local_launchCall", 0x6f3846e7u},
        {"BulletElectricityArcB: BulletElectricityArcB::local_launchSweepCall", 0x57adad44u},
        {"BulletFast: BulletFast::local_launchCall", 0x6dad8e9eu},
        {"BulletFast: BulletFast::local_setHitDistance", 0xf4e3cd2eu},
        {"BulletFlamethrower: BulletFlamethrower::local_launchCall", 0x4ea75660u},
        {"BulletFlamethrower: BulletFlamethrower::local_setDamage", 0x92b9160eu},
        {"BulletFluGlop: BulletFluGlop::local_launchCall", 0x5ad9e729u},
        {"BulletFluGlop: BulletFluGlop::local_onCollideAtCall", 0xfca64a32u},
        {"BulletFork: BulletFork::local_launchCall", 0xe3aa5702u},
        {"BulletGatling: BulletGatling::local_onCollideAtCall", 0xb3f3f81fu},
        {"BulletInvader: BulletInvader::local_launchCall", 0x79de99b9u},
        {"BulletIon: BulletIon::local_launchCall", 0x05468df6u},
        {"BulletIon: BulletIon::local_onCollideAtCall", 0xf4d7d83fu},
        {"BulletLaunchChick: BulletLaunchChick::local_launchCall", 0xf88aed6du},
        {"BulletLaunchFood: BulletLaunchFood::local_launchCall", 0xb5a91073u},
        {"BulletLaunchZoravar: BulletLaunchZoravar::local_launchCall", 0x6910a4e0u},
        {"BulletMachineGun: BulletMachineGun::local_onCollideAtCall", 0xb4cfd1f8u},
        {"BulletMicrogun: BulletMicrogun::local_onCollideAtCall", 0xc4dd31bdu},
        {"BulletNeutron: BulletNeutron::local_launchCall", 0xd7ffdddbu},
        {"BulletNeutron: BulletNeutron::local_onCollideAtCall", 0x5b24b564u},
        {"BulletRocket: BulletRocket::local_launchCall", 0xd3976d58u},
        {"BulletRocket: BulletRocket::local_onCollideAtCall", 0x9ade1821u},
        {"BulletSwarm: BulletSwarm::local_addPathPointCall", 0xf46ffb91u},
        {"BulletSwarm: BulletSwarm::local_endAt", 0x166769eau},
        {"BulletSwarm: BulletSwarm::local_launchCall", 0xbd2e2f5au},
        {"BulletSwarm: BulletSwarm::local_onCollideAtCall", 0x452d62a3u},
        {"BulletTaper: BulletTaper::local_launchCall", 0x0df6042cu},
        {"BulletThickLaser: BulletThickLaser::local_onCollideAtCall", 0xb56d519eu},
        {"BulletZezVaza: BulletZezVaza::local_onCollideAtCall", 0x52ff5331u},
        {"ChefTentacle: ChefTentacle::local_constructCall", 0x1f234beeu},
        {"ChefTentacle: ChefTentacle::local_setFoodKind", 0x8ba58b43u},
        {"ChefTentacle: ChefTentacle::local_setTarget", 0x08b1a289u},
        {"ChefTentacle: ChefTentacle::local_swingTo", 0xe1814c2eu},
        {"Chick: Enemy::local_attackCall", 0xd255a1fdu},
        {"Chick: Enemy::local_constructCall", 0x30115b6au},
        {"Chick: Enemy::local_onDamageTakenCall", 0x917ade14u},
        {"Chick: Enemy::local_onDeathCall", 0x4157d2c8u},
        {"Collectible: Collectible::local_collectCall", 0xd4e20bc8u},
        {"Collectible: Collectible::local_setAssignedPlayer", 0x3de645cdu},
        {"CollectibleCoin: CollectibleCoin::local_collectCall", 0x199bf191u},
        {"CollectibleCoin: CollectibleCoin::local_setMotion", 0x5ce818aau},
        {"CollectibleCoin: CollectibleCoin::local_spawnAt", 0x87f9a3b3u},
        {"CollectibleFloatingCoin: CollectibleFloatingCoin::local_collectCall", 0x1f620165u},
        {"CollectibleFloatingCoin: CollectibleFloatingCoin::local_spawnAt", 0x8dbfb387u},
        {"CollectibleFood: CollectibleFood::local_collectCall", 0xbb71ba30u},
        {"CollectibleFood: CollectibleFood::local_setMotion", 0x6d568da9u},
        {"CollectibleFood: CollectibleFood::local_spawnAt", 0x29cf6c52u},
        {"CollectibleGift: CollectibleGift::local_collectCall", 0xb7b4c672u},
        {"CollectibleGift: CollectibleGift::local_spawnAt", 0x26127894u},
        {"CollectibleKey: CollectibleKey::local_collectCall", 0xf3b0d5d1u},
        {"CollectibleKey: CollectibleKey::local_setMotion", 0x6b4d64eau},
        {"CollectibleKey: CollectibleKey::local_spawnAt", 0x620e87f3u},
        {"CollectiblePowerUp: CollectiblePowerUp::local_collectCall", 0x6bef305au},
        {"CollectiblePowerUp: CollectiblePowerUp::local_spawnAt", 0xda4ce27cu},
        {"CollisionCircle: CollisionCircle::local_attachCall", 0x37802968u},
        {"CollisionCircle: CollisionCircle::local_sendDamage", 0x2377703au},
        {"CollisionCircle: CollisionCircle::local_setDamageFactor", 0xd03c4a96u},
        {"CollisionCircle: CollisionCircle::local_setEnabled", 0x9cbdad4bu},
        {"CollisionCircle: CollisionCircle::local_setPrimary", 0xd9551433u},
        {"ContextBackground: ContextBackground::local_setScrollAngle", 0x045f26f3u},
        {"ContextBackground: ContextBackground::local_setScrollSpeedCall", 0xe72e8fb4u},
        {"ContextBackground: ContextBackground::local_setStarfieldStyle", 0x93eab183u},
        {"CrabSegment: CrabSegment::local_constructCall", 0x4960c073u},
        {"CrabSegment: CrabSegment::local_setTargetAngle", 0x3cf668aeu},
        {"CrabSegmentLaser: CrabSegment::local_constructCall", 0x1e091c4au},
        {"CrabSegmentLaser: CrabSegmentLaser::local_fireCall", 0x0c0258cbu},
        {"CrabSegmentLaunch: CrabSegment::local_constructCall", 0xd531178eu},
        {"CrabSegmentLaunch: CrabSegmentLaunch::local_launchCargoCall", 0xb8261550u},
        {"CrabSegmentLaunch: CrabSegmentLaunch::local_requestLaunch", 0x8f57345fu},
        {"CrabSegmentLaunch: CrabSegmentLaunch::local_setCargo", 0x123b32e3u},
        {"CrabSegmentLaunch: CrabSegmentLaunch::local_setTarget", 0xdf11a629u},
        {"CrabSegmentMetal: CrabSegment::local_constructCall", 0x19b6c506u},
        {"CrabTentacle: CrabTentacle::local_constructCall", 0x559ec270u},
        {"CrabTentacle: CrabTentacle::local_setPose", 0x069e63f0u},
        {"CrabTentacleLaser: CrabTentacle::local_constructCall", 0x2458e467u},
        {"CrabTentacleLaunch: CrabTentacle::local_constructCall", 0xa579e34bu},
        {"CrabTentacleLaunch: CrabTentacleLaunch::local_launch", 0xc4d9b037u},
        {"CrabTentacleLaunch: GameObject::local_onStateChangeCall", 0x5e216b8au},
        {"Devirov: Devirov::local_setGazeMode", 0x1ba732ceu},
        {"Devirov: Devirov::local_setSkinStyle", 0xa2ec830au},
        {"Devirov: Enemy::local_attackCall", 0xfd109190u},
        {"Devirov: Enemy::local_constructCall", 0x9bea861du},
        {"Devirov: Enemy::local_onDamageTakenCall", 0x46802a47u},
        {"Devirov: Enemy::local_onDeathCall", 0xc370b4bbu},
        {"Droid: Droid::local_constructCall", 0x80407dfau},
        {"Droid: Enemy::local_onDeathCall", 0x833d1158u},
        {"Droid: EnemyDamageStage::local_onDamageTakenCall", 0xd298c8a4u},
        {"DroidB: Enemy::local_attackCall", 0xd53de74fu},
        {"Egg: Egg::local_break", 0x45140517u},
        {"Egg: Egg::local_launchCall", 0x769439dbu},
        {"Eggshell: Eggshell::local_constructCall", 0x13d4cb93u},
        {"Eggshell: Eggshell::local_setContainedEnemy", 0x9603b8edu},
        {"Eggshell: Eggshell::local_setSpin", 0x277f7aebu},
        {"Eggshell: Enemy::local_onDamageTakenCall", 0x8c5c3abdu},
        {"Eggshell: Enemy::local_onDeathCall", 0x5dff24b1u},
        {"Enemy: Enemy::local_addCarried", 0x1918f764u},
        {"Enemy: Enemy::local_attackCall", 0xbcb46619u},
        {"Enemy: Enemy::local_constructCall", 0xd138fa06u},
        {"Enemy: Enemy::local_createKeyGlowCall", 0x5833df57u},
        {"Enemy: Enemy::local_onDamageTakenCall", 0xa4486ab0u},
        {"Enemy: Enemy::local_onDeathCall", 0x778f1a64u},
        {"Enemy: Enemy::local_onDismissCall", 0x932dd427u},
        {"Enemy: Enemy::local_onZeroDamageTakenCall", 0x20f47490u},
        {"Enemy: Enemy::local_setHitPoints", 0x46e46ca3u},
        {"Enemy: Enemy::local_setNonEssential", 0xc4da7e45u},
        {"EnemyDamageStage: EnemyDamageStage::local_onDamageTakenCall", 0xfad79d63u},
        {"EnemyGroup: EnemyGroup::local_addMemberCall", 0x504bfbdcu},
        {"EnemyGroup: EnemyGroup::local_setDormantCall", 0x25b24b6fu},
        {"EnemyGroupDamageStage: EnemyGroupDamageStage::local_onDamageTakenCall", 0xb39809f0u},
        {"Feather: Enemy::local_onDeathCall", 0x0292dcc5u},
        {"Feather: Enemy::local_onZeroDamageTakenCall", 0x55336431u},
        {"Feather: Feather::local_constructCall", 0x2c36d8a7u},
        {"Feather: Feather::local_setMotionCall", 0xa04c0b7fu},
        {"Fence: Enemy::local_onDeathCall", 0x7c7fbb67u},
        {"Fence: Fence::local_constructCall", 0xd4d5e7c9u},
        {"Fence: Fence::local_zap", 0xe1cf4c3cu},
        {"Fence: GameObject::local_onStateChangeCall", 0x2cc77f08u},
        {"FoodBubble: Enemy::local_onZeroDamageTakenCall", 0x37305426u},
        {"FoodBubble: FoodBubble::local_constructCall", 0x47f1a39cu},
        {"Football: Enemy::local_onDismissCall", 0xf196323cu},
        {"Football: Football::local_addTeammate", 0xd17f118du},
        {"Football: Football::local_constructCall", 0xfcad1abbu},
        {"Football: Football::local_kickToTeammate", 0x25df5c09u},
        {"Football: GameObject::local_onStateChangeCall", 0x0202dafau},
        {"GameController: GameController::local_attachToFirstLayer", 0x5197ea11u},
        {"GameController: GameController::local_constructCall", 0xaf993106u},
        {"GameController: GameController::local_createWingman", 0xee3192e6u},
        {"GameController: GameController::local_damageAllEnemies", 0xe4a7457fu},
        {"GameController: GameController::local_fadeOutMusic", 0xfc462912u},
        {"GameController: GameController::local_onStateChangeCall", 0xde571ec5u},
        {"GameController: GameController::local_removeWingman", 0x76e817c5u},
        {"GameController: GameController::local_setMessage", 0x500586f2u},
        {"GameController: GameController::local_setMusic", 0xf7af2f18u},
        {"GameController: GameController::local_setPlayerMessage", 0x63db844du},
        {"GameController: GameController::local_setPlayfieldScale", 0xaa92024fu},
        {"GameController: GameController::local_setTravelAngle", 0xf7ffe8d1u},
        {"GameController: GameController::local_setWave", 0x24bd01e0u},
        {"GameController: GameController::local_shakeScreen", 0x25e2f3edu},
        {"GameObject: GameObject::local_crashCall", 0x3f1ccb1cu},
        {"GameObject: GameObject::local_onStateChangeCall", 0xce39ae78u},
        {"GameObject: GameObject::local_setDormantCall", 0x762e0d35u},
        {"GameObject: GameObject::local_setPlacement", 0x511ccab5u},
        {"GameObject: GameObject::local_setPlayerOwner", 0x921a1238u},
        {"GroupCountLimit: GroupCountLimit::local_setLimit", 0x09915a80u},
        {"GroupDelay: GroupDelay::local_addMemberCall", 0x3d31c16du},
        {"GroupDelay: GroupDelay::local_constructCall", 0xf4410524u},
        {"GroupDelay: GroupDelay::local_setDormantCall", 0x8c19f080u},
        {"GroupFirstN: GroupFirstN::local_addMemberCall", 0x53e20054u},
        {"GroupFirstN: GroupFirstN::local_constructCall", 0x2d5d97abu},
        {"GroupFirstN: GroupFirstN::local_setDormantCall", 0xe8c8d3e7u},
        {"GroupMultiplicity: Enemy::local_constructCall", 0xe80047feu},
        {"GroupMultiplicity: GroupMultiplicity::local_addMemberCall", 0x514edc87u},
        {"Invader: Enemy::local_attackCall", 0x432bd364u},
        {"Invader: Enemy::local_onDeathCall", 0xccf4310fu},
        {"Invader: Invader::local_constructCall", 0x143e6771u},
        {"KeyGlow: KeyGlow::local_onStateChangeGlowCall", 0x80885149u},
        {"KeyGlow: KeyGlow::local_setSize", 0xb0adc18au},
        {"MyRootObject: MyRootObject::local_addSystemMessage", 0x58a6fe57u},
        {"MyRootObject: MyRootObject::local_closeOverlay", 0x71539314u},
        {"MyRootObject: MyRootObject::local_setOverlay", 0xc730e76fu},
        {"MyRootObject: MyRootObject::server_closeOverlay", 0x3454081du},
        {"NavMotion: NavMotion::local_beginCall", 0xf0b53558u},
        {"NavMotion: NavMotion::local_restart", 0x6d8ce2e9u},
        {"NavMotion: NavMotion::local_setAnchor", 0x4204fe2bu},
        {"NavMotion: NavMotion::local_setBlend", 0xf1124d25u},
        {"NavMotion: NavMotion::local_setDuration", 0x1b87fdd9u},
        {"NavMotion: NavMotion::local_setNavigator", 0xe9e22dbeu},
        {"NavMotionAttack: NavMotion::local_beginCall", 0x978199d1u},
        {"NavMotionAttack: NavMotionAttack::local_setAttackType", 0x8bf7f7c5u},
        {"NavMotionCurve: NavMotion::local_beginCall", 0xa59a3db3u},
        {"NavMotionCurve: NavMotionCurve::local_addPointCall", 0xbc4fe3d5u},
        {"NavMotionCurve: NavMotionCurve::local_closePath", 0x30f439d2u},
        {"NavMotionCurve: NavMotionCurve::local_setPathStyle", 0x2d9c8780u},
        {"NavMotionCurveWave: NavMotionCurveWave::local_setWaveCall", 0x923e404eu},
        {"NavMotionLine: NavMotion::local_beginCall", 0x06ab3a6du},
        {"NavMotionLine: NavMotionLine::local_setTargetCall", 0xe8c8bc61u},
        {"NavMotionLissajous: NavMotion::local_beginCall", 0xbfb7ae74u},
        {"NavMotionLissajous: NavMotionLissajous::local_setShape", 0x25611968u},
        {"NavMotionPathFollow: NavMotion::local_beginCall", 0xfe91d332u},
        {"NavMotionPathFollow: NavMotionPathFollow::local_setPathCall", 0xd0f96026u},
        {"NavMotionPathFollow: NavMotionPathFollow::local_setReversed", 0x7c531415u},
        {"NavMotionPathPoint: NavMotionPathPoint::local_setPath", 0x3b7b3d28u},
        {"NavMotionPathSlot: NavMotion::local_beginCall", 0xa6fc58b3u},
        {"NavMotionPathSlot: NavMotionPathSlot::local_setSlots", 0x045af4a7u},
        {"NavMotionPoint: NavMotionPoint::local_setPointCall", 0xe0cc9575u},
        {"NavMotionRandomPoint: NavMotion::local_beginCall", 0x034a9d33u},
        {"NavMotionRandomPoint: NavMotionRandomPoint::local_setTargetAreaCall", 0xdaecb927u},
        {"NavMotionSpin: NavMotion::local_beginCall", 0xd57213e8u},
        {"NavMotionSpin: NavMotionSpin::local_setSpinSpeed", 0x4b174adcu},
        {"NavMotionSpin: NavMotionSpin::local_syncAngle", 0x3aea0894u},
        {"NavMotionTimed: NavMotion::local_beginCall", 0x9620c411u},
        {"NavMotionTimed: NavMotionTimed::local_setEaseStyle", 0x022ca696u},
        {"NavMotionTimed: NavMotionTimed::local_setSpeedCall", 0xf430e205u},
        {"NavMotionVelocity: NavMotion::local_beginCall", 0x8732e452u},
        {"NavMotionVelocity: NavMotionVelocity::local_setVelocityCall", 0x82ab5146u},
        {"NavMotionWait: NavMotion::local_beginCall", 0x9adeb448u},
        {"NavMotionWait: NavMotionWait::local_setWaitTime", 0xe3998b3cu},
        {"Navigator: Navigator::local_addMotion", 0xf5ee1196u},
        {"Navigator: Navigator::local_clearMotions", 0xee385d80u},
        {"Navigator: Navigator::local_jumpToCall", 0x42073fadu},
        {"Navigator: Navigator::local_setCurrentMotion", 0x789b7b31u},
        {"Navigator: Navigator::local_setLoop", 0xb32cc7d9u},
        {"Navigator: Navigator::local_setOrientationMode", 0x1378ca46u},
        {"Navigator: Navigator::local_setOwner", 0x98e01313u},
        {"Navigator: Navigator::local_setPreviousMotion", 0x25ac1621u},
        {"OutletContinuous: OutletContinuous::local_setFiring", 0x63f4d522u},
        {"OutletContinuous: OutletContinuous::local_setTarget", 0x80c529dcu},
        {"OutletContinuous: OutletContinuous::local_setupCall", 0xf2a20cdcu},
        {"OutletCrazyBeam: Bullet::local_collideAtCall", 0x201ca817u},
        {"OutletLaser: OutletLaser::local_setupCall", 0x86539d3cu},
        {"OutletLaser: OutletLaser::local_showBeamCall", 0xd568b42fu},
        {"OutletLightning: Bullet::local_collideAtCall", 0xd5e96052u},
        {"OutletPlasma: Bullet::local_collideAtCall", 0x1526c70cu},
        {"OverlayStack: OverlayStack::local_setType", 0xe78c9a80u},
        {"PathWalker: PathWalker::local_addPoint", 0xd53c921eu},
        {"PathWalker: PathWalker::local_closePath", 0x6776b13bu},
        {"PathWalker: PathWalker::local_setLoop", 0xb04bbe7au},
        {"PathWalker: PathWalker::local_setMotion", 0xe0665110u},
        {"PlayerInfo: PlayerInfo::local_addScore", 0x2b6a1ce1u},
        {"PlayerInfo: PlayerInfo::local_constructCall", 0xf61b8701u},
        {"PlayerInfo: PlayerInfo::local_giveBonus", 0x8221712eu},
        {"PlayerInfo: PlayerInfo::local_sendChatMessage", 0x486a9aebu},
        {"PlayerInfo: PlayerInfo::local_setExtraLifeScore", 0x473fd708u},
        {"PlayerInfo: PlayerInfo::local_setIdentity", 0x1dbc054du},
        {"PlayerInfo: PlayerInfo::local_setLives", 0x39dc966bu},
        {"PlayerInfo: PlayerInfo::local_setMissileProgress", 0x95228550u},
        {"PlayerInfo: PlayerInfo::local_setMissiles", 0x1fd7388au},
        {"PlayerInfo: PlayerInfo::local_setPing", 0x9527e776u},
        {"PlayerInfo: PlayerInfo::local_setRemotePointer", 0x15280033u},
        {"PlayerInfo: PlayerInfo::server_setInput", 0xdd4682b6u},
        {"PlayerObject: PlayerObject::local_applyKick", 0x841a31c6u},
        {"PlayerObject: PlayerObject::local_construct", 0x40a3bdecu},
        {"PlayerObject: PlayerObject::local_crashCall", 0x0279228fu},
        {"PlayerObject: PlayerObject::local_installWeapon", 0x90a00ca8u},
        {"PlayerObject: PlayerObject::local_onStateChangeCall", 0xda09aeabu},
        {"PlayerObject: PlayerObject::local_overheat", 0xbc5dc25au},
        {"PlayerObject: PlayerObject::local_sayCall", 0x2519647cu},
        {"PlayerObject: PlayerObject::local_setWeaponEnergy", 0xc2afc840u},
        {"PlayerObject: PlayerObject::local_teleport", 0x298a6c14u},
        {"PlayerObject: PlayerObject::local_updatePositionCall", 0xb28b68c7u},
        {"RPCAddChild", 0x02468b57u},
        {"RPCDeleteChildren", 0xae3f6255u},
        {"RPCDeleteObject", 0x4472ef3au},
        {"RPCForceState", 0x21ae2a05u},
        {"RPCNetConstruct", 0x67719ab0u},
        {"RPCNetPostConstruct", 0x9a4605a1u},
        {"RPCRemoveChild", 0x98af025cu},
        {"RPCSeedRandom", 0xcfad751bu},
        {"RPCSetState", 0x7b13321bu},
        {"Safebox: Enemy::local_constructCall", 0x55882bd0u},
        {"Safebox: Enemy::local_onDamageTakenCall", 0x3d0f717au},
        {"Safebox: Enemy::local_onDeathCall", 0xd1f351aeu},
        {"Satellite: Satellite::local_constructCall", 0x38b98b8fu},
        {"Satellite: Satellite::local_expire", 0x0aadd890u},
        {"Satellite: Satellite::local_recoil", 0xd8d9f429u},
        {"Satellite: Satellite::local_setDock", 0x18a95363u},
        {"Satellite: Satellite::local_setMotion", 0x8261ae06u},
        {"SatelliteDock: SatelliteDock::local_setLocked", 0x730fa4c8u},
        {"SatelliteDock: SatelliteDock::local_setSatellite", 0xe3baeb87u},
        {"SatelliteDock: SatelliteDock::local_setup", 0xe88b53c9u},
        {"SatelliteFlamethrower: SatelliteGun::local_fireCall", 0xc4a47f20u},
        {"SatelliteFlamethrower: SatelliteGun::local_startFiringCall", 0x9353a1abu},
        {"SatelliteFlamethrower: SatelliteGun::local_stopFiringCall", 0xcf8cf4e3u},
        {"SatelliteFlamethrower: SatelliteGun::local_triggerPressedCall", 0xfaf54ff6u},
        {"SatelliteFluGun: SatelliteGun::local_fireCall", 0xb5b53021u},
        {"SatelliteFluGun: SatelliteGun::local_startFiringCall", 0x22d5078cu},
        {"SatelliteFluGun: SatelliteGun::local_stopFiringCall", 0x9d98a2a4u},
        {"SatelliteGun: SatelliteGun::local_fireCall", 0x154c1b15u},
        {"SatelliteGun: SatelliteGun::local_startFiringCall", 0xb8ff9800u},
        {"SatelliteGun: SatelliteGun::local_stopFiringCall", 0xefb8f498u},
        {"SatelliteGun: SatelliteGun::local_triggerPressedCall", 0x4d43de6bu},
        {"SatelliteGun: SatelliteGun::local_triggerReleasedCall", 0xc42cb1f1u},
        {"SatelliteMicrogun: SatelliteGun::local_fireCall", 0x5c7a24b4u},
        {"SatelliteMicrogun: SatelliteGun::local_startFiringCall", 0x6dccb8bfu},
        {"SatelliteMicrogun: SatelliteGun::local_stopFiringCall", 0xfcf57977u},
        {"SatelliteMicrogun: SatelliteGun::local_triggerPressedCall", 0x298b9f8au},
        {"SatelliteMicrogun: SatelliteGun::local_triggerReleasedCall", 0x73ce8e50u},
        {"SatelliteRocket: SatelliteGun::local_fireCall", 0x490a87d8u},
        {"ShipAttachment: ShipAttachment::local_attachCall", 0x28128eaeu},
        {"ShipAttachmentRings: ShipAttachmentRings::local_constructCall", 0xe9857d2au},
        {"Shockwave: Shockwave::local_constructCall", 0x94123f93u},
        {"Shockwave: Shockwave::local_hitCall", 0xe624d386u},
        {"SpinShield: SpinShield::local_constructCall", 0x0b3057dbu},
        {"SpinShield: SpinShield::local_onCrashCall", 0xa293f43eu},
        {"SpinShield: SpinShield::local_syncAngle", 0xbe983a33u},
        {"SuperMine: SuperMine::local_constructCall", 0x083e15e0u},
        {"SuperMine: SuperMine::local_explode", 0x07b4f4ccu},
        {"SuperMissile: SuperMissile::local_constructCall", 0xc4fd316du},
        {"SuperMissile: SuperMissile::local_explode", 0x12edc919u},
        {"SuperWeapon: GameObject::local_setPlayerOwner", 0x6f799b01u},
        {"SuperWeapon: SuperWeapon::local_fireCall", 0xe7f40922u},
        {"SuperWeaponDefault: SuperWeapon::local_fireCall", 0x7a7998a7u},
        {"SupernovaChunk: Enemy::local_onDeathCall", 0xdfd008a2u},
        {"SupernovaChunk: SupernovaChunk::local_constructCall", 0x4d6e6fc4u},
        {"UfoSaucer: Enemy::local_constructCall", 0xa347c0d5u},
        {"UfoSaucer: Enemy::local_onDeathCall", 0x964fe173u},
        {"UfoSaucer: EnemyDamageStage::local_onDamageTakenCall", 0xdaec00ffu},
        {"UfoSaucerAlien: Enemy::local_attackCall", 0x41d87791u},
        {"UfoSaucerAlien: Enemy::local_constructCall", 0xfd71387eu},
        {"UfoSaucerChick: Enemy::local_attackCall", 0xe08dfcaau},
        {"UfoSaucerChick: Enemy::local_constructCall", 0x650252f7u},
        {"UfoSaucerChick: Enemy::local_onDeathCall", 0x169b8315u},
        {"UfoSaucerWreck: Enemy::local_onDamageTakenCall", 0x108c9e7bu},
        {"UfoSaucerWreck: Enemy::local_onDeathCall", 0x1e1711efu},
        {"UfoSaucerWreck: UfoSaucerWreck::local_constructCall", 0x399d0051u},
        {"UfoSaucerZoravar: Enemy::local_attackCall", 0x7aca4b7du},
        {"UfoSaucerZoravar: Enemy::local_constructCall", 0xd0f794eau},
        {"UfoSaucerZoravar: Enemy::local_onDeathCall", 0xf861ac48u},
        {"Wave01: Wave::local_createWaveCall", 0x353c78feu},
        {"Wave01: Wave::local_preCreateWaveCall", 0x109119c5u},
        {"Wave: Wave::local_createWaveCall", 0x3daa277du},
        {"Wave: Wave::local_endWaveCall", 0xa1a60c7du},
        {"Wave: Wave::local_onStateChangeCall", 0x6d52549au},
        {"Wave: Wave::local_preCreateWaveCall", 0x3d8dabe4u},
        {"Wave: Wave::local_setVariantCall", 0x7900c45bu},
        {"Wave: Wave::local_showZone", 0x3dac0726u},
        {"WaveBubbleBath: WaveBubbleBath::local_createWaveCall", 0xff317f28u},
        {"WaveBubbleChain: WaveBubbleChain::local_createWaveCall", 0xe711e3ccu},
        {"WaveCircus: Wave::local_createWaveCall", 0xce379806u},
        {"WaveCyclone: WaveCyclone::local_createWaveCall", 0xb53021aau},
        {"WaveEggshellIntroduction: Wave::local_createWaveCall", 0x975ed18au},
        {"WaveEggshellIntroduction: Wave::local_preCreateWaveCall", 0x080136d1u},
        {"WaveEggshells: Wave::local_createWaveCall", 0x503990dbu},
        {"WaveEnemyCrossing: WaveEnemyCrossing::local_createWaveCall", 0xd9fe4123u},
        {"WaveOverlappingSquares: local_createWave", 0xa54d44a8u},
        {"WaveOverlappingSquares: local_preCreateWave", 0xb64f3d2fu},
        {"WaveRecursiveBall: local_createWave", 0xbe81b590u},
        {"WaveRecursiveBall: local_preCreateWave", 0xf0ece517u},
        {"WaveRecursiveSquare: local_createWave", 0x67aa04c6u},
        {"WaveRollingBall: local_createWave", 0x7414738fu},
        {"WaveRoulette: local_createWave", 0x441bd0d1u},
        {"WaveRoulette: local_preCreateWave", 0xd738c4b8u},
        {"WaveSafeboxIntroduction: local_createWave", 0x01291e87u},
        {"WaveSafeboxIntroduction: local_onStateChange", 0xef876764u},
        {"WaveSector: local_createWave", 0x1be7ef8du},
        {"WaveShootAndScoot: local_createWave", 0xa4487e45u},
        {"WaveShootAndScoot: local_preCreateWave", 0xb701edacu},
        {"WaveSpiral: local_createWave", 0x8275fa28u},
        {"WaveSpiral: local_preCreateWave", 0xc5fe02afu},
        {"WaveSupernova: local_createWave", 0x0f1d5a80u},
        {"WaveSupernova: local_preCreateWave", 0x9a19a407u},
        {"WaveSupernovaSafebox: local_createWave", 0xa33de128u},
        {"WaveSupernovaSafebox: local_preCreateWave", 0x841089afu},
        {"WaveSurroundFences: local_createWave", 0x5eb91f53u},
        {"WaveSurroundFootball: local_createWave", 0x5329e292u},
        {"WaveSurroundFootball: local_preCreateWave", 0x3d430ad9u},
        {"WaveSurroundMorph: local_createWave", 0x1d97d265u},
        {"WaveSurroundMorph: local_preCreateWave", 0x10124dccu},
        {"WaveSweep1: local_createWave", 0xa7046852u},
        {"WaveSweep1: local_preCreateWave", 0x8434b899u},
        {"WaveSweep2: local_createWave", 0xd7f7c5b3u},
        {"WaveSweep2: local_preCreateWave", 0x277c265au},
        {"WaveSwimming: local_createWave", 0xa3cb4bc8u},
        {"WaveThreeRingCircus: local_createWave", 0x0f487f4eu},
        {"WaveThreeRingCircus: local_preCreateWave", 0x42933e15u},
        {"WaveToDo2: local_createWave", 0xe8807105u},
        {"WaveToDo2: local_preCreateWave", 0x28f5e86cu},
        {"WaveUFOIntroduction: local_createWave", 0x518c7ec9u},
        {"WaveVendingMachine: local_createWave", 0x6a3fa5ddu},
        {"WaveVendingRows: local_createWave", 0x5775f8d3u},
        {"WaveZoravarRings: Wave::local_createWaveCall", 0x50043dd5u},
        {"WaveZoravarRings: Wave::local_preCreateWaveCall", 0x75e8433cu},
        {"WaveZoravarsNChicks2: WaveZoravarsNChicks2::local_createWaveCall", 0x4e04547au},
        {"WaveZoravarsNChicks2: WaveZoravarsNChicks2::local_preCreateWaveCall", 0xc05313c1u},
        {"WaveZoravarsNChicks: Wave::local_createWaveCall", 0x18cab748u},
        {"Weapon: Weapon::local_attachCall", 0xe1c7fa72u},
        {"Weapon: Weapon::local_fireCall", 0x93cbbdf3u},
        {"Weapon: Weapon::local_setPowerLevelCall", 0x680757feu},
        {"WeaponContinuous: WeaponContinuous::local_startFiring", 0xbe0d5dd5u},
        {"WeaponContinuous: WeaponContinuous::local_stopFiring", 0x9a8ad3cdu},
        {"WeaponCrazy: Weapon::local_setPowerLevelCall", 0x5a1c7247u},
        {"WeaponFork: Weapon::local_fireCall", 0x80fe2205u},
        {"WeaponGatling: Weapon::local_fireCall", 0xd9bd1519u},
        {"WeaponIon: Weapon::local_fireCall", 0xdd8c0839u},
        {"WeaponLaser: Weapon::local_fireCall", 0xa46992cau},
        {"WeaponLaser: Weapon::local_setPowerLevelCall", 0x9e538eb5u},
        {"ZoravarMetal: Enemy::local_attackCall", 0x161fe943u},
    };
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    for (const Row& r : rows) {
        // Null when no class carries the id.
        RuntimeClass* entry = registry->findClass(r.id);
        // ASSERT, not EXPECT: the next two lines dereference entry, so a missing id ends the test
        // and leaves the later rows unchecked.
        ASSERT_NE(entry, nullptr) << r.call;
        // The direct parent must be the call base itself. A call class derived from another call
        // class would fail here even though it is still a kind of call.
        EXPECT_EQ(entry->parent, RPC::staticClass()) << r.call;
        // Engine calls are numbered too. The RPCAddChild row (0x02468b57) expects "_02468b57",
        // unlike the RPC base class, which the first test checks under its plain name.
        EXPECT_EQ(entry->name, numberedName(r.id)) << r.call;
    }
}

// A numbered name spells its own id, and no id or name is taken twice, across the whole registry.
TEST(RegisteredIds, NumberedNamesSpellTheirIdsAndNoIdIsTakenTwice) {
    // Every classId seen so far in the walk. insert reports whether an id was new.
    std::set<uint32_t> ids;
    // Every name seen so far in the walk, for the same duplicate check.
    std::set<UString> names;
    // Walks the registry's list from its head through nextClass until null. This covers every
    // registered class, including any that neither table above lists.
    for (RuntimeClass* c = RuntimeClassManager::getInstance()->getHead(); c; c = c->nextClass) {
        // Recognises exactly the shape numberedName produces: '_' and eight characters from the
        // lowercase hex digits. The empty check comes first so name[0] is never read on an empty
        // name. For example, "Camera" fails at the first character and "_abc" fails on length.
        if (!c->name.empty() && c->name[0] == L'_' && c->name.size() == 9 &&
            c->name.find_first_not_of(L"0123456789abcdef", 1) == UString::npos) {
            // A name of that shape must spell its own classId. For example, classId 0x00013333
            // requires "_00013333", so a class whose name was formatted from another id is caught.
            EXPECT_EQ(c->name, numberedName(c->classId)) << wideToUtf8(c->name);
        }
        // insert returns false in second when the id is already present. Only the later class in
        // walk order is reported, and its id is shown in numbered form even when it is an engine
        // class.
        EXPECT_TRUE(ids.insert(c->classId).second) << "id taken twice: " << wideToUtf8(numberedName(c->classId));
        // Plain names are checked too. For numbered names, a repeated name means a repeated id, so
        // the two messages can appear together. Two classes with empty names also count as a
        // clash.
        EXPECT_TRUE(names.insert(c->name).second) << "name taken twice: " << wideToUtf8(c->name);
    }
}

}  // namespace registeredidstest
