// ResourceManifest: the tables. Names are the program's shared vocabulary for its data; files are
// archive entries (see data/resources.tsv for how each is made).
#include "ResourceManifest.h"

#include "Sound.h"
#include "SoundStream.h"

namespace {

using Kind = ManifestStep::Kind;

// The comment after each entry is its index in this vector, and kExtras refers to steps by that
// index. Adding or removing a step shifts every later index, so each kExtras anchor above the
// change must move too. Steps with null name and file load no file of their own. For a SoundGroup,
// the third field is a name prefix, not a file. Its fifth field equals the number of sounds just
// above it that are named by that prefix plus a digit. For example, explosionMetal has 2 and
// zoravarPluck has 6, and impactMetal2 counts only the four impactMetal2x sounds, not
// impactMetal1. The entries musicMenu and musicTheme share one file.
const std::vector<ManifestStep> kSteps = {
    {Kind::Nothing, nullptr, nullptr, 0, 0, 0.0},   // 0
    {Kind::Music, L"musicMenu", L"sfx/music/KR7Theme.ogg", SoundStream::LOOP, 0, 0.0},   // 1
    {Kind::Settings, nullptr, nullptr, 0, 0, 0.0},   // 2
    {Kind::PlayMenuMusic, nullptr, nullptr, 0, 0, 0.0},   // 3
    {Kind::Music, L"musicTheme", L"sfx/music/KR7Theme.ogg", SoundStream::LOOP, 0, 0.0},   // 4
    {Kind::Music, L"musicBossFight", L"sfx/music/KR7Boss.ogg", SoundStream::LOOP, 0, 0.0},   // 5
    {Kind::Music, L"musicEggCannon", L"sfx/music/KR7EggCannon.ogg", SoundStream::LOOP, 0, 0.0},   // 6
    {Kind::Music, L"musicGame1", L"sfx/music/KR7Ingame1.ogg", SoundStream::LOOP, 0, 0.0},   // 7
    {Kind::Music, L"musicGame2", L"sfx/music/KR7Ingame2.ogg", SoundStream::LOOP, 0, 0.0},   // 8
    {Kind::Music, L"musicGame3", L"sfx/music/KR7Ingame3.ogg", SoundStream::LOOP, 0, 0.0},   // 9
    {Kind::Music, L"soundMinorWin", L"sfx/music/KR7MinorWin.ogg", 0, 0, 0.0},   // 10
    {Kind::Music, L"soundMinorWinFail", L"sfx/music/KR7MinorWinFail.ogg", 0, 0, 0.0},   // 11
    {Kind::Music, L"soundGameOver", L"sfx/music/KR7GameOver.ogg", 0, 0, 0.0},   // 12
    {Kind::Music, L"soundSuspense", L"sfx/music/KR7Suspense.ogg", 0, 0, 0.0},   // 13
    {Kind::Texture, L"bmstudios", L"gfx/system/bmstudios.tga", 0, 0, 0.0},   // 14
    {Kind::LanguageTexture, L"languageFlags", L"gfx/system/languageflags.tga", 0, 0, 0.0},   // 15
    {Kind::Texture, L"networkPredictor", L"gfx/system/networkPredictor.tga", 0, 0, 0.0},   // 16
    {Kind::Texture, L"crosshair", L"gfx/system/crosshair.tga", 0, 0, 0.0},   // 17
    {Kind::Texture, L"worldmap", L"vindle-edition/gfx/system/worldmap_KR7.jpg", 0, 0, 0.0},   // 18
    {Kind::Texture, L"pushpin", L"gfx/system/pushpin.tga", 0, 0, 0.0},   // 19
    {Kind::Texture, L"ladder", L"gfx/gui/game/dashedline.tga", 2, 0, 0.0},   // 20
    {Kind::Texture, L"mapMarker", L"gfx/gui/game/mapMarker.tga", 0, 0, 0.0},   // 21
    {Kind::Texture, L"dock", L"gfx/gui/game/satelliteDock.tga", 0, 0, 0.0},   // 22
    {Kind::Texture, L"debugCircle", L"gfx/system/debugcircle.tga", 0, 0, 0.0},   // 23
    {Kind::Texture, L"debugGroup", L"gfx/system/debuggroup.tga", 0, 0, 0.0},   // 24
    {Kind::Texture, L"logo", L"vindle-edition/gfx/logo4.tga", 0, 0, 0.0},   // 25
    {Kind::Texture, L"galaxy", L"gfx/galaxy.jpg", 0, 0, 0.0},   // 26
    {Kind::Texture, L"starfieldHyperspace", L"gfx/starfield4-hyperspace.jpg", 1, 0, 0.0},   // 27
    {Kind::Texture, L"starfield", L"gfx/starfield4.jpg", 0, 0, 0.0},   // 28
    {Kind::Texture, L"gui-game-editbox", L"vindle-edition/gfx/gui/game/editbox.tga", 2, 0, 0.0},   // 29
    {Kind::Texture, L"gui-game-button", L"vindle-edition/gfx/gui/game/button.tga", 2, 0, 0.0},   // 30
    {Kind::Texture, L"gui-game-panel", L"vindle-edition/gfx/gui/game/panel.tga", 2, 0, 0.0},   // 31
    {Kind::Texture, L"gui-game-speechBubble", L"vindle-edition/gfx/gui/game/speechbubble.tga", 2, 0, 0.0},   // 32
    {Kind::Texture, L"gui-game-scoreboard", L"vindle-edition/gfx/gui/game/scoreboard.tga", 0, 0, 0.0},   // 33
    {Kind::Texture, L"hud", L"vindle-edition/gfx/gui/game/hud.tga", 0, 0, 0.0},   // 34
    {Kind::Texture, L"hudDestruction", L"vindle-edition/gfx/gui/game/hud-destruction.tga", 2, 0, 0.0},   // 35
    {Kind::Texture, L"hudHeat", L"vindle-edition/gfx/gui/game/hud-heat.tga", 2, 0, 0.0},   // 36
    {Kind::Texture, L"percentageBar", L"vindle-edition/gfx/gui/game/percentageBar.tga", 2, 0, 0.0},   // 37
    {Kind::Texture, L"progressBoss", L"vindle-edition/gfx/gui/game/progressBoss.tga", 2, 0, 0.0},   // 38
    {Kind::Texture, L"medals", L"gfx/medals.tga", 0, 0, 0.0},   // 39
    {Kind::Texture, L"keyIcon", L"gfx/keyicon.tga", 0, 0, 0.0},   // 40
    {Kind::Texture, L"circleBlur", L"gfx/circleblur.tga", 0, 0, 0.0},   // 41
    {Kind::Texture, L"smoke", L"gfx/smoke4.tga", 0, 0, 0.0},   // 42
    {Kind::Texture, L"explosion", L"gfx/explosion4.tga", 0, 0, 0.0},   // 43
    {Kind::Texture, L"godcorona1", L"gfx/godcorona1.tga", 6, 0, 0.0},   // 44
    {Kind::Texture, L"godcorona2", L"gfx/godcorona2.tga", 6, 0, 0.0},   // 45
    {Kind::Texture, L"lightshard", L"gfx/lightshard.tga", 0, 0, 0.0},   // 46
    {Kind::Texture, L"ringA", L"vindle-edition/gfx/ringA.tga", 2, 0, 0.0},   // 47
    {Kind::Texture, L"ringB", L"gfx/ringB.tga", 2, 0, 0.0},   // 48
    {Kind::Texture, L"ringC", L"gfx/ringC.tga", 2, 0, 0.0},   // 49
    {Kind::Texture, L"glint", L"gfx/particle-glint.tga", 0, 0, 0.0},   // 50
    {Kind::Texture, L"warningStrip", L"gfx/warningstrip4.tga", 2, 0, 0.0},   // 51
    {Kind::Texture, L"feather", L"gfx/feather_anim.tga", 0, 0, 0.0},   // 52
    {Kind::Texture, L"particleVent", L"gfx/particle-vent.tga", 0, 0, 0.0},   // 53
    {Kind::Texture, L"sparkB", L"gfx/sparkB.tga", 2, 0, 0.0},   // 54
    {Kind::Texture, L"particleExhaust", L"gfx/particle-exhaust.tga", 0, 0, 0.0},   // 55
    {Kind::Texture, L"energyPull", L"gfx/energypull.tga", 0, 0, 0.0},   // 56
    {Kind::Texture, L"spark", L"gfx/spark.tga", 0, 0, 0.0},   // 57
    {Kind::Texture, L"warningBeam", L"gfx/warningBeam.tga", 2, 0, 0.0},   // 58
    {Kind::Texture, L"flareBig", L"gfx/flarebig.tga", 0, 0, 0.0},   // 59
    {Kind::Texture, L"flareSmall", L"gfx/flareSmall.tga", 0, 0, 0.0},   // 60
    {Kind::Texture, L"flare4", L"gfx/flare-4.tga", 0, 0, 0.0},   // 61
    {Kind::Texture, L"flareMy", L"gfx/flare-my.tga", 0, 0, 0.0},   // 62
    {Kind::Texture, L"debrisPanel", L"gfx/debris-panel.tga", 0, 0, 0.0},   // 63
    {Kind::Texture, L"debrisScrew", L"gfx/debris-screw.tga", 0, 0, 0.0},   // 64
    {Kind::Texture, L"debrisNut", L"gfx/debris-nut.tga", 0, 0, 0.0},   // 65
    {Kind::Texture, L"debrisGlass", L"gfx/debris-glass.tga", 0, 0, 0.0},   // 66
    {Kind::Texture, L"debrisGlass2", L"gfx/debris-glass2.tga", 0, 0, 0.0},   // 67
    {Kind::Texture, L"debrisEggshell", L"gfx/debris-eggshell.tga", 0, 0, 0.0},   // 68
    {Kind::Texture, L"giftbox", L"gfx/giftbox.tga", 0, 0, 0.0},   // 69
    {Kind::Texture, L"giftbow", L"gfx/giftbow.tga", 0, 0, 0.0},   // 70
    {Kind::Texture, L"atom", L"gfx/atom.tga", 0, 0, 0.0},   // 71
    {Kind::Texture, L"coin", L"gfx/coin.tga", 0, 0, 0.0},   // 72
    {Kind::Texture, L"key", L"gfx/key.tga", 0, 0, 0.0},   // 73
    {Kind::Texture, L"spaceshipClassic", L"vindle-edition/gfx/spaceship.tga", 0, 0, 0.0},   // 74
    {Kind::Texture, L"spaceshipHensolo", L"gfx/millennium.tga", 0, 0, 0.0},   // 75
    {Kind::Texture, L"spaceship360", L"vindle-edition/gfx/spaceship360.tga", 0, 0, 0.0},   // 76
    {Kind::Texture, L"spaceshipHensolo360", L"gfx/millennium360.tga", 0, 0, 0.0},   // 77
    {Kind::Texture, L"exhaustSpaceship", L"vindle-edition/gfx/exhaust4.tga", 0, 0, 0.0},   // 78
    {Kind::Texture, L"bulletIon", L"gfx/bulletIon.tga", 0, 0, 0.0},   // 79
    {Kind::Texture, L"bulletNeutron", L"gfx/bulletNeutron.tga", 0, 0, 0.0},   // 80
    {Kind::Texture, L"bulletGatling", L"gfx/bulletGatling.tga", 2, 0, 0.0},   // 81
    {Kind::Texture, L"bulletMachineGun", L"gfx/bulletMachineGun.tga", 2, 0, 0.0},   // 82
    {Kind::Texture, L"bulletDroppings", L"gfx/bullet-droppings.tga", 0, 0, 0.0},   // 83
    {Kind::Texture, L"bulletBolt1", L"gfx/bullet-bolt1.tga", 0, 0, 0.0},   // 84
    {Kind::Texture, L"bulletBolt2", L"gfx/bullet-bolt2.tga", 0, 0, 0.0},   // 85
    {Kind::Texture, L"bulletBolt3", L"gfx/bullet-bolt3.tga", 0, 0, 0.0},   // 86
    {Kind::Texture, L"bulletBolt4", L"gfx/bullet-bolt4.tga", 0, 0, 0.0},   // 87
    {Kind::Texture, L"bulletSwarm", L"gfx/bullet-swarm.tga", 2, 0, 0.0},   // 88
    {Kind::Texture, L"bulletFluGlop", L"gfx/bullet-fluglop.tga", 0, 0, 0.0},   // 89
    {Kind::Texture, L"lightning", L"gfx/lightning-redone.tga", 2, 0, 0.0},   // 90
    {Kind::Texture, L"plasmaSmooth", L"gfx/plasmaSmooth.tga", 2, 0, 0.0},   // 91
    {Kind::Texture, L"plasmaNoise", L"gfx/plasmaNoise.tga", 2, 0, 0.0},   // 92
    {Kind::Texture, L"electroBeam1", L"gfx/electroBeam1.tga", 2, 0, 0.0},   // 93
    {Kind::Texture, L"crazyBeam", L"gfx/crazyBeam.tga", 2, 0, 0.0},   // 94
    {Kind::Texture, L"laser", L"gfx/laser.tga", 2, 0, 0.0},   // 95
    {Kind::Texture, L"bulletFork", L"gfx/bulletFork.tga", 0, 0, 0.0},   // 96
    {Kind::Texture, L"satelliteMicrogun", L"gfx/satellite-microgun.tga", 0, 0, 0.0},   // 97
    {Kind::Texture, L"satelliteMicrogunAmmo", L"gfx/satellite-microgun-ammo.tga", 0, 0, 0.0},   // 98
    {Kind::Texture, L"satelliteMicrogunMuzzle", L"gfx/satellite-microgun-muzzleFlash.tga", 0, 0, 0.0},   // 99
    {Kind::Texture, L"satelliteMicrogunBullet", L"gfx/satellite-microgun-bullet.tga", 2, 0, 0.0},   // 100
    {Kind::Texture, L"satelliteFlamethrower", L"gfx/satellite-flamethrower.tga", 0, 0, 0.0},   // 101
    {Kind::Texture, L"satelliteFlamethrowerAmmo", L"gfx/satellite-flamethrower-ammo.tga", 0, 0, 0.0},   // 102
    {Kind::Texture, L"satelliteFlugun", L"gfx/satellite-flugun.tga", 0, 0, 0.0},   // 103
    {Kind::Texture, L"satelliteFlugunAmmo", L"gfx/satellite-flugun-ammo.tga", 0, 0, 0.0},   // 104
    {Kind::Texture, L"satelliteRocket", L"gfx/satellite-rocket.tga", 0, 0, 0.0},   // 105
    {Kind::Texture, L"taperBeamRings", L"vindle-edition/gfx/taperBeam-rings.tga", 2, 0, 0.0},   // 106
    {Kind::Texture, L"taperBeamBlue", L"gfx/taperBeam-blue.tga", 2, 0, 0.0},   // 107
    {Kind::Texture, L"superMissile", L"gfx/supermissile.tga", 0, 0, 0.0},   // 108
    {Kind::Texture, L"food", L"gfx/food.tga", 0, 0, 0.0},   // 109
    {Kind::Texture, L"egg", L"vindle-edition/gfx/egg.tga", 0, 0, 0.0},   // 110
    {Kind::Texture, L"eggBreak", L"gfx/eggbreak.tga", 0, 0, 0.0},   // 111
    {Kind::Texture, L"chick", L"vindle-edition/gfx/chick.tga", 0, 0, 0.0},   // 112
    {Kind::Texture, L"zoravarFace", L"vindle-edition/gfx/zoravar-face.tga", 0, 0, 0.0},   // 113
    {Kind::Texture, L"zoravarWings", L"vindle-edition/gfx/zoravar-wings.tga", 0, 0, 0.0},   // 114
    {Kind::Texture, L"zoravarBodyStripes", L"vindle-edition/gfx/zoravar-body-stripes.tga", 0, 0, 0.0},   // 115
    {Kind::Texture, L"zoravarBodyLeotard", L"vindle-edition/gfx/zoravar-body-leotard2.tga", 0, 0, 0.0},   // 116
    {Kind::Texture, L"astronaut", L"gfx/astronaut.tga", 2, 0, 0.0},   // 117
    {Kind::Texture, L"ufoSaucer", L"gfx/ufo-saucer.tga", 0, 0, 0.0},   // 118
    {Kind::Texture, L"ufoPilot", L"gfx/ufo-pilot.tga", 0, 0, 0.0},   // 119
    {Kind::Texture, L"eggShell", L"gfx/eggShell.tga", 0, 0, 0.0},   // 120
    {Kind::Texture, L"fenceEndpoint", L"gfx/fence-endpoint.tga", 0, 0, 0.0},   // 121
    {Kind::Texture, L"barrier", L"gfx/barrier.tga", 2, 0, 0.0},   // 122
    {Kind::Texture, L"barrierApplecore", L"gfx/barrier-applecore.tga", 2, 0, 0.0},   // 123
    {Kind::Texture, L"safebox", L"vindle-edition/gfx/safebox.tga", 0, 0, 0.0},   // 124
    {Kind::Texture, L"bomb", L"gfx/bomb.tga", 0, 0, 0.0},   // 125
    {Kind::Texture, L"superchickBody", L"vindle-edition/gfx/superchick-body.tga", 0, 0, 0.0},   // 126
    {Kind::Texture, L"superchickHead", L"vindle-edition/gfx/superchick-head.tga", 0, 0, 0.0},   // 127
    {Kind::Texture, L"superchickLimbs", L"vindle-edition/gfx/superchick-limbs.tga", 2, 0, 0.0},   // 128
    {Kind::Texture, L"bossCrabBody", L"vindle-edition/gfx/crab-body.tga", 0, 0, 0.0},   // 129
    {Kind::Texture, L"bossCrabTentacle", L"gfx/crab-tentacle.tga", 0, 0, 0.0},   // 130
    {Kind::Texture, L"bossCrabAttachments", L"gfx/crab-attachments.tga", 0, 0, 0.0},   // 131
    {Kind::Texture, L"zoravarLaunch", L"gfx/zoravar-launch.tga", 0, 0, 0.0},   // 132
    {Kind::Texture, L"bossMotherZez4Chips", L"vindle-edition/gfx/motherZez4-chips.tga", 0, 0, 0.0},   // 133
    {Kind::Texture, L"bossMotherZez4Yolk", L"gfx/motherZez4-yolk.tga", 0, 0, 0.0},   // 134
    {Kind::Texture, L"bossMotherZez4StructureFront", L"gfx/motherZez4-structure-front.tga", 0, 0, 0.0},   // 135
    {Kind::Texture, L"bossMotherZez4StructureBack", L"gfx/motherZez4-structure-back.tga", 0, 0, 0.0},   // 136
    {Kind::Texture, L"bossMotherZez4EggWhite", L"gfx/motherZez4-eggwhite.tga", 6, 0, 0.0},   // 137
    {Kind::Texture, L"bossEggCannon", L"vindle-edition/gfx/eggCannon.tga", 0, 0, 0.0},   // 138
    {Kind::Texture, L"ironchefApron", L"gfx/ironchef-apron.tga", 0, 0, 0.0},   // 139
    {Kind::Texture, L"spaceBurger", L"gfx/spaceburger.tga", 0, 0, 0.0},   // 140
    {Kind::Texture, L"portal", L"gfx/portal.tga", 0, 0, 0.0},   // 141
    {Kind::Texture, L"sun", L"gfx/sun4.tga", 0, 0, 0.0},   // 142
    {Kind::Texture, L"earth", L"gfx/earth.tga", 0, 0, 0.0},   // 143
    {Kind::Texture, L"eggCannonCutscene", L"vindle-edition/gfx/eggCannon-cutscene.tga", 0, 0, 0.0},   // 144
    {Kind::Texture, L"eggCannonEgg", L"gfx/eggCannon-egg.tga", 2, 0, 0.0},   // 145
    {Kind::Texture, L"deathstar", L"gfx/deathstar.tga", 2, 0, 0.0},   // 146
    {Kind::Texture, L"zoravarPuppet", L"gfx/zoravar-puppet.tga", 0, 0, 0.0},   // 147
    {Kind::Texture, L"crabWreck", L"gfx/crab-wreck.tga", 0, 0, 0.0},   // 148
    {Kind::Texture, L"planets", L"gfx/planets.tga", 0, 0, 0.0},   // 149
    {Kind::Texture, L"snowFlake", L"vindle-edition/gfx/snowflake_magic.tga", 0, 0, 0.0},   // 150
    {Kind::Texture, L"hud-touchscreen", L"vindle-edition/gfx/gui/game/hud-touchscreen.tga", 0, 0, 0.0},   // 151
    {Kind::Sound, L"silence", L"sfx/silence.ogg", 0, 2, 0.0},   // 152
    {Kind::Sound, L"mouseClick", L"sfx/clickXP.ogg", 0, 2, 0.0},   // 153
    {Kind::Sound, L"pop", L"sfx/pop.ogg", 0, 3, 0.025},   // 154
    {Kind::Sound, L"explosionMissile", L"sfx/(missileexplosion).ogg", 0, 2, 0.0},   // 155
    {Kind::Sound, L"explosionBoss", L"sfx/(bossexplosion).ogg", 0, 2, 0.0},   // 156
    {Kind::Sound, L"explosionMedium", L"sfx/(mediumExplosion).ogg", 0, 2, 0.0},   // 157
    {Kind::Sound, L"explosionSmall", L"sfx/(smallExplosion).ogg", 0, 2, 0.0},   // 158
    {Kind::Sound, L"explosionFeathers", L"sfx/explosionFeathers.ogg", 0, 2, 0.0},   // 159
    {Kind::Sound, L"explosionPlayer", L"sfx/explosionPlayer.ogg", 0, 2, 0.0},   // 160
    {Kind::Sound, L"explosionGlass", L"sfx/explosionGlass.ogg", 0, 2, 0.0},   // 161
    {Kind::Sound, L"explosionInvader", L"sfx/explosionInvader.ogg", 0, 2, 0.0},   // 162
    {Kind::Sound, L"explosionMetalLarge", L"sfx/explosionMetalLarge.ogg", 0, 2, 0.0},   // 163
    {Kind::Sound, L"explosionMetal1", L"sfx/explosionMetal1.ogg", 0, 2, 0.0},   // 164
    {Kind::Sound, L"explosionMetal2", L"sfx/explosionMetal2.ogg", 0, 2, 0.0},   // 165
    {Kind::SoundGroup, L"explosionMetals", L"explosionMetal", 0, 2, 0.25},   // 166
    {Kind::Sound, L"glassShatterLight", L"sfx/glassShatterLight.ogg", 0, 2, 0.0},   // 167
    {Kind::Sound, L"glassShatterHeavy", L"sfx/glassShatterHeavy.ogg", 0, 2, 0.0},   // 168
    {Kind::Sound, L"featherImpact", L"sfx/featherImpact.ogg", 0, 3, 0.0},   // 169
    {Kind::Sound, L"zoravarPluck1", L"sfx/zoravar1b1(pluck).ogg", 0, 2, 0.0},   // 170
    {Kind::Sound, L"zoravarPluck2", L"sfx/zoravar1b2(pluck).ogg", 0, 2, 0.0},   // 171
    {Kind::Sound, L"zoravarPluck3", L"sfx/zoravar2a1(pluck).ogg", 0, 2, 0.0},   // 172
    {Kind::Sound, L"zoravarPluck4", L"sfx/zoravar3b1(pluck).ogg", 0, 2, 0.0},   // 173
    {Kind::Sound, L"zoravarPluck5", L"sfx/zoravar3b2(pluck).ogg", 0, 2, 0.0},   // 174
    {Kind::Sound, L"zoravarPluck6", L"sfx/zoravar5b(pluck).ogg", 0, 2, 0.0},   // 175
    {Kind::SoundGroup, L"zoravarPlucks", L"zoravarPluck", 0, 6, 0.1},   // 176
    {Kind::Sound, L"zoravarDie1", L"sfx/zoravar1a(die).ogg", 0, 2, 0.0},   // 177
    {Kind::Sound, L"zoravarDie2", L"sfx/zoravar2b(die).ogg", 0, 2, 0.0},   // 178
    {Kind::Sound, L"zoravarDie3", L"sfx/zoravar3a(die).ogg", 0, 2, 0.0},   // 179
    {Kind::Sound, L"zoravarDie4", L"sfx/zoravar4a(die).ogg", 0, 2, 0.0},   // 180
    {Kind::Sound, L"zoravarDie5", L"sfx/zoravar4b(die).ogg", 0, 2, 0.0},   // 181
    {Kind::Sound, L"zoravarDie6", L"sfx/zoravar5a(die).ogg", 0, 2, 0.0},   // 182
    {Kind::SoundGroup, L"zoravarDies", L"zoravarDie", 0, 6, 0.1},   // 183
    {Kind::Sound, L"chickDie1", L"sfx/chickDie1.ogg", 0, 2, 0.0},   // 184
    {Kind::Sound, L"chickDie2", L"sfx/chickDie2.ogg", 0, 2, 0.0},   // 185
    {Kind::Sound, L"chickDie3", L"sfx/chickDie3.ogg", 0, 2, 0.0},   // 186
    {Kind::Sound, L"chickDie4", L"sfx/chickDie4.ogg", 0, 2, 0.0},   // 187
    {Kind::Sound, L"chickDie5", L"sfx/chickDie5.ogg", 0, 2, 0.0},   // 188
    {Kind::Sound, L"chickDie6", L"sfx/chickDie6.ogg", 0, 2, 0.0},   // 189
    {Kind::SoundGroup, L"chickDies", L"chickDie", 0, 6, 0.1},   // 190
    {Kind::Sound, L"impactFur1", L"vindle-edition/sfx/impactFur1.ogg", 0, 2, 0.0},   // 191
    {Kind::Sound, L"impactFur2", L"vindle-edition/sfx/impactFur2.ogg", 0, 2, 0.0},   // 192
    {Kind::Sound, L"impactFur3", L"vindle-edition/sfx/impactFur3.ogg", 0, 2, 0.0},   // 193
    {Kind::Sound, L"impactFur4", L"vindle-edition/sfx/impactFur4.ogg", 0, 2, 0.0},   // 194
    {Kind::Sound, L"impactFur5", L"vindle-edition/sfx/impactFur5.ogg", 0, 2, 0.0},   // 195
    {Kind::SoundGroup, L"impactFurs", L"impactFur", 0, 5, 0.1},   // 196
    {Kind::Sound, L"deathFur1", L"vindle-edition/sfx/deathFur1.ogg", 0, 2, 0.0},   // 197
    {Kind::Sound, L"deathFur2", L"vindle-edition/sfx/deathFur2.ogg", 0, 2, 0.0},   // 198
    {Kind::Sound, L"deathFur3", L"vindle-edition/sfx/deathFur3.ogg", 0, 2, 0.0},   // 199
    {Kind::Sound, L"deathFur4", L"vindle-edition/sfx/deathFur4.ogg", 0, 2, 0.0},   // 200
    {Kind::Sound, L"deathFur5", L"vindle-edition/sfx/deathFur5.ogg", 0, 2, 0.0},   // 201
    {Kind::SoundGroup, L"deathFurs", L"deathFur", 0, 5, 0.1},   // 202
    {Kind::Sound, L"chickBossCry", L"sfx/(chickbossCry).ogg", 0, 1, 0.0},   // 203
    {Kind::Sound, L"chickBossDie", L"sfx/(chickbossDie).ogg", 0, 1, 0.0},   // 204
    {Kind::Sound, L"ricochet1", L"sfx/(ricochet1).ogg", 0, 2, 0.0},   // 205
    {Kind::Sound, L"ricochet2", L"sfx/(ricochet2).ogg", 0, 2, 0.0},   // 206
    {Kind::Sound, L"ricochet3", L"sfx/(ricochet3).ogg", 0, 2, 0.0},   // 207
    {Kind::SoundGroup, L"ricochets", L"ricochet", 0, 3, 0.1},   // 208
    {Kind::Sound, L"rock1", L"sfx/(rock1).ogg", 0, 2, 0.0},   // 209
    {Kind::Sound, L"rock2", L"sfx/(rock2).ogg", 0, 2, 0.0},   // 210
    {Kind::Sound, L"rock3", L"sfx/(rock3).ogg", 0, 2, 0.0},   // 211
    {Kind::Sound, L"rock4", L"sfx/(rock4).ogg", 0, 2, 0.0},   // 212
    {Kind::SoundGroup, L"rocks", L"rock", 0, 4, 0.25},   // 213
    {Kind::Sound, L"yolkCrack1", L"sfx/(yolkcrack1).ogg", 0, 2, 0.0},   // 214
    {Kind::Sound, L"yolkCrack2", L"sfx/(yolkcrack2).ogg", 0, 2, 0.0},   // 215
    {Kind::Sound, L"yolkCrack3", L"sfx/(yolkcrack3).ogg", 0, 2, 0.0},   // 216
    {Kind::SoundGroup, L"yolkCracks", L"yolkCrack", 0, 3, 0.1},   // 217
    {Kind::Sound, L"impactMetal1", L"sfx/impactMetal1.ogg", 0, 3, 0.0},   // 218
    {Kind::Sound, L"impactMetal21", L"sfx/impactMetal2a.ogg", 0, 3, 0.0},   // 219
    {Kind::Sound, L"impactMetal22", L"sfx/impactMetal2b.ogg", 0, 3, 0.0},   // 220
    {Kind::Sound, L"impactMetal23", L"sfx/impactMetal2c.ogg", 0, 3, 0.0},   // 221
    {Kind::Sound, L"impactMetal24", L"sfx/impactMetal2d.ogg", 0, 3, 0.0},   // 222
    {Kind::SoundGroup, L"impactMetal2s", L"impactMetal2", 0, 4, 0.1},   // 223
    {Kind::Sound, L"impactIron1", L"sfx/impactIron1.ogg", 0, 3, 0.0},   // 224
    {Kind::Sound, L"impactIron2", L"sfx/impactIron2.ogg", 0, 3, 0.0},   // 225
    {Kind::Sound, L"impactIron3", L"sfx/impactIron3.ogg", 0, 3, 0.0},   // 226
    {Kind::SoundGroup, L"impactIrons", L"impactIron", 0, 3, 0.1},   // 227
    {Kind::Sound, L"eatSmall1", L"sfx/(eating1).ogg", 0, 2, 0.0},   // 228
    {Kind::Sound, L"eatSmall2", L"sfx/(eating2).ogg", 0, 2, 0.0},   // 229
    {Kind::Sound, L"eatSmall3", L"sfx/(eating3).ogg", 0, 2, 0.0},   // 230
    {Kind::Sound, L"eatLarge1", L"sfx/(eating4).ogg", 0, 2, 0.0},   // 231
    {Kind::Sound, L"eatLarge2", L"sfx/(eating5).ogg", 0, 2, 0.0},   // 232
    {Kind::Sound, L"eatHuge", L"sfx/foodEatHuge.ogg", 0, 2, 0.0},   // 233
    {Kind::SoundGroup, L"eatSmalls", L"eatSmall", 0, 3, 0.1},   // 234
    {Kind::SoundGroup, L"eatLarges", L"eatLarge", 0, 2, 0.1},   // 235
    {Kind::Sound, L"eggShellCrack", L"sfx/eggshellCrack.ogg", 0, 1, 0.0},   // 236
    {Kind::Sound, L"eggShellBreak", L"sfx/eggshellBreak.ogg", 0, 2, 0.2},   // 237
    {Kind::Sound, L"bubblePop", L"sfx/bubblePop.ogg", 0, 3, 0.0},   // 238
    {Kind::Sound, L"bubbleGlop", L"sfx/(bubble).ogg", 0, 3, 0.25},   // 239
    {Kind::Sound, L"eggDrop", L"sfx/(eggdrop).ogg", 0, 3, 0.0},   // 240
    {Kind::Sound, L"eggBreakSound", L"sfx/eggSplat.ogg", 0, 3, 0.0},   // 241
    {Kind::Sound, L"droppingsSound", L"sfx/droppings.ogg", 0, 3, 0.0},   // 242
    {Kind::Sound, L"eggSplat", L"sfx/(eggsplat,dopplered).ogg", 0, 3, 0.0},   // 243
    {Kind::Sound, L"engineUfo", L"sfx/(ufoEngine).ogg", Sound::LOOP, 4, 0.0},   // 244
    {Kind::Sound, L"engineUfoDamaged", L"sfx/engineUfoDamaged.ogg", Sound::LOOP, 4, 0.0},   // 245
    {Kind::Sound, L"engineSputter", L"sfx/engineSputter.ogg", 0, 2, 0.0},   // 246
    {Kind::Sound, L"engineChef", L"sfx/engineChef.ogg", Sound::LOOP, 2, 0.0},   // 247
    {Kind::Sound, L"engineCrab", L"sfx/engineCrab.ogg", Sound::LOOP, 2, 0.0},   // 248
    {Kind::Sound, L"beam1", L"sfx/beam1.ogg", Sound::LOOP, 2, 0.0},   // 249
    {Kind::Sound, L"beam2a", L"sfx/beam2a.ogg", Sound::LOOP, 2, 0.0},   // 250
    {Kind::Sound, L"beam2b", L"sfx/beam2b.ogg", Sound::LOOP, 2, 0.0},   // 251
    {Kind::Sound, L"beam3", L"sfx/beam3.ogg", Sound::LOOP, 2, 0.0},   // 252
    {Kind::Sound, L"zap2", L"sfx/(zap2).ogg", 0, 2, 0.0},   // 253
    {Kind::Sound, L"zap3", L"sfx/(zap3).ogg", 0, 2, 0.0},   // 254
    {Kind::Sound, L"zap4", L"sfx/zap4.ogg", 0, 3, 0.0},   // 255
    {Kind::Sound, L"zap5", L"sfx/zap5.ogg", 0, 3, 0.0},   // 256
    {Kind::Sound, L"zap6", L"sfx/zap6.ogg", 0, 3, 0.0},   // 257
    {Kind::Sound, L"zap8", L"sfx/(buglezap).ogg", 0, 2, 0.0},   // 258
    {Kind::Sound, L"zapInvader", L"sfx/zapInvader.ogg", 0, 3, 0.0},   // 259
    {Kind::Sound, L"chargeWarning", L"sfx/chargeWarning.ogg", 0, 2, 0.0},   // 260
    {Kind::Sound, L"electricSpark1", L"sfx/electricSpark.ogg", 0, 3, 0.0},   // 261
    {Kind::Sound, L"electricSpark2", L"sfx/electricSpark2.ogg", 0, 3, 0.0},   // 262
    {Kind::Sound, L"rubberSqueak1", L"vindle-edition/sfx/rubberSqueak1.ogg", 0, 2, 0.0},   // 263
    {Kind::Sound, L"rubberSqueak2", L"vindle-edition/sfx/rubberSqueak2.ogg", 0, 2, 0.0},   // 264
    {Kind::Sound, L"footballKick", L"sfx/footballKick.ogg", 0, 2, 0.0},   // 265
    {Kind::Sound, L"swish", L"sfx/swish.ogg", 0, 4, 0.25},   // 266
    {Kind::Sound, L"machinegunSound", L"sfx/machinegunFire.ogg", 0, 5, 0.0},   // 267
    {Kind::Sound, L"gatlingSound", L"sfx/(gatling).ogg", 0, 5, 0.0},   // 268
    {Kind::Sound, L"bulletZezVazaSound", L"sfx/bulletZezVaza.ogg", 0, 5, 0.0},   // 269
    {Kind::Sound, L"defaultWeaponSound", L"sfx/(defaultweapon).ogg", 0, 3, 0.0},   // 270
    {Kind::Sound, L"greenWeaponSound", L"sfx/(greenWeaponSound).ogg", 0, 3, 0.0},   // 271
    {Kind::Sound, L"laserWeaponSound", L"sfx/(laser).ogg", 0, 2, 0.0},   // 272
    {Kind::Sound, L"forkWeaponSound", L"sfx/(sword).ogg", 0, 3, 0.0},   // 273
    {Kind::Sound, L"swarmWeaponSound", L"sfx/swarmLaunch.ogg", 0, 3, 0.0},   // 274
    {Kind::Sound, L"switchWeaponSound", L"sfx/(robot).ogg", 0, 2, 0.0},   // 275
    {Kind::Sound, L"powerupWeaponSound", L"sfx/(weaponPowerup).ogg", 0, 2, 0.0},   // 276
    {Kind::Sound, L"lightningMiss", L"sfx/(lightningMiss).ogg", Sound::LOOP, 2, 0.0},   // 277
    {Kind::Sound, L"lightningHit", L"sfx/lightningHit.ogg", Sound::LOOP, 4, 0.0},   // 278
    {Kind::Sound, L"plasmaMiss", L"sfx/(plasmaMiss).ogg", Sound::LOOP, 2, 0.0},   // 279
    {Kind::Sound, L"plasmaHit", L"sfx/(plasmaHit).ogg", Sound::LOOP, 4, 0.0},   // 280
    {Kind::Sound, L"crazyBeamMiss", L"sfx/crazyBeamMiss.ogg", Sound::LOOP, 2, 0.0},   // 281
    {Kind::Sound, L"crazyBeamHit", L"sfx/crazyBeamHit.ogg", Sound::LOOP, 2, 0.0},   // 282
    {Kind::Sound, L"satelliteInstall", L"sfx/satellite-install.ogg", 0, 2, 0.0},   // 283
    {Kind::Sound, L"satelliteMicrogunSpinUp", L"sfx/satellite-microgun-spinup.ogg", 0, 2, 0.0},   // 284
    {Kind::Sound, L"satelliteMicrogunSpinDown", L"sfx/satellite-microgun-spindown.ogg", 0, 2, 0.0},   // 285
    {Kind::Sound, L"satelliteMicrogunFireLoop", L"sfx/satellite-microgun-fireloop.ogg", Sound::LOOP, 2, 0.0},   // 286
    {Kind::Sound, L"satelliteRocketFire", L"sfx/satellite-rocket-fire.ogg", 0, 2, 0.0},   // 287
    {Kind::Sound, L"satelliteFlamethrowerFire", L"sfx/satellite-flamethrower-fire.ogg", 0, 2, 0.0},   // 288
    {Kind::Sound, L"satelliteFlamethrowerFireLoop", L"sfx/satellite-flamethrower-fireloop.ogg", Sound::LOOP, 2, 0.0},   // 289
    {Kind::Sound, L"satelliteFluGunFire", L"sfx/satellite-flugun-fire.ogg", 0, 2, 0.0},   // 290
    {Kind::Sound, L"satelliteFluGunFireLoop", L"sfx/satellite-flugun-fireloop.ogg", Sound::LOOP, 2, 0.0},   // 291
    {Kind::Sound, L"bulletFluGlopSound", L"sfx/bulletFluGlop.ogg", 0, 2, 0.0},   // 292
    {Kind::Sound, L"missileLaunch", L"sfx/(missile).ogg", 0, 2, 0.0},   // 293
    {Kind::Sound, L"superMine", L"sfx/(superMine).ogg", 0, 2, 0.0},   // 294
    {Kind::Sound, L"extraLife", L"sfx/(extraLife).ogg", 0, 2, 0.0},   // 295
    {Kind::Sound, L"extraMissile", L"sfx/(extraMissile).ogg", 0, 2, 0.0},   // 296
    {Kind::Sound, L"keyCollect", L"sfx/keyCollect.ogg", 0, 3, 0.0},   // 297
    {Kind::Sound, L"coinSound", L"sfx/(coin).ogg", 0, 3, 0.0},   // 298
    {Kind::Sound, L"vanish", L"sfx/vanish.ogg", 0, 2, 0.5},   // 299
    {Kind::Sound, L"messageBeep", L"sfx/(messagebeep).ogg", 0, 1, 0.0},   // 300
    {Kind::Sound, L"bonusBeep", L"sfx/(beep).ogg", 0, 2, 0.0},   // 301
    {Kind::Sound, L"speechBeep", L"sfx/(speechbeep).ogg", 0, 2, 0.0},   // 302
    {Kind::Sound, L"speechBeep2", L"sfx/speechBeep2.ogg", 0, 2, 0.0},   // 303
    {Kind::Sound, L"overheatBeep", L"sfx/(overheatBeep).ogg", 0, 2, 0.0},   // 304
    {Kind::Sound, L"negativeBeep", L"sfx/negativeBeep.ogg", 0, 3, 0.0},   // 305
    {Kind::Sound, L"overheat", L"sfx/(overheat).ogg", 0, 2, 0.0},   // 306
    {Kind::Sound, L"hyperspaceEngine", L"sfx/(hyperspaceengine).ogg", 0, 1, 0.0},   // 307
    {Kind::Sound, L"hyperspaceEngineStop", L"sfx/(hyperspaceenginestop).ogg", 0, 1, 0.0},   // 308
    {Kind::Sound, L"portalAppear", L"sfx/portalAppear.ogg", 0, 1, 0.0},   // 309
    {Kind::Sound, L"portalDisappear", L"sfx/portalDisappear.ogg", 0, 1, 0.0},   // 310
    {Kind::Sound, L"skid", L"sfx/skid.ogg", 0, 1, 0.0},   // 311
    {Kind::Sound, L"rumble", L"sfx/rumble.ogg", Sound::LOOP, 1, 0.0},   // 312
    {Kind::Sound, L"cannonFire", L"sfx/cannonFire.ogg", 0, 1, 0.0},   // 313
    {Kind::Sound, L"whistle", L"sfx/(loseclothing).ogg", 0, 1, 0.0},   // 314
    {Kind::Language, nullptr, nullptr, 0, 0, 0.0},   // 315
    {Kind::SetLanguage, nullptr, nullptr, 0, 0, 0.0},   // 316
    {Kind::FontPages, nullptr, nullptr, 0, 0, 0.0},   // 317
    {Kind::FontPages, nullptr, nullptr, 0, 1, 0.0},   // 318
    {Kind::FontPages, nullptr, nullptr, 0, 2, 0.0},   // 319
    {Kind::FontPages, nullptr, nullptr, 0, 3, 0.0},   // 320
    {Kind::FontPages, nullptr, nullptr, 0, 4, 0.0},   // 321
    {Kind::Font, nullptr, nullptr, 0, 0, 0.0},   // 322
    {Kind::Font, nullptr, nullptr, 0, 1, 0.0},   // 323
    {Kind::Font, nullptr, nullptr, 0, 2, 0.0},   // 324
    {Kind::Font, nullptr, nullptr, 0, 3, 0.0},   // 325
    {Kind::Font, nullptr, nullptr, 0, 4, 0.0},   // 326
    {Kind::Finish, nullptr, nullptr, 0, 0, 0.0},   // 327
};

// Names the game looks up that the steps above never register: the planet music of two chapters,
// the coloured starfields of the star variants, the cutscene art and several boss, enemy and weapon
// pictures, and the frames of the panel themes. Each rides in the step of its nearest relative.
const std::vector<ManifestExtra> kExtras = {
    {9, {Kind::Music, L"musicGameRetro", L"sfx/music/KR7IngameRetro.ogg", SoundStream::LOOP, 0, 0.0}},
    {10, {Kind::Music, L"musicWin", L"sfx/music/KR7Win.ogg", SoundStream::LOOP, 0, 0.0}},
    // The choir of the space burger scene, registered with the other one-shot stream.
    {13, {Kind::Music, L"soundHallelujah", L"sfx/music/KR7Hallelujah.ogg", 0, 0, 0.0}},
    {28, {Kind::Texture, L"starfieldRed", L"gfx/starfield4-red.jpg", 0, 0, 0.0}},
    {28, {Kind::Texture, L"starfieldGreen", L"gfx/starfield4-green.jpg", 0, 0, 0.0}},
    {28, {Kind::Texture, L"starfieldCyan", L"gfx/starfield4-cyan.jpg", 0, 0, 0.0}},
    {31, {Kind::Texture, L"gui-invisible", L"gfx/gui/game/invisible.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-minimal-generic", L"gfx/gui/minimal/generic.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-generic", L"gfx/gui/standard/generic.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-thickframe", L"gfx/gui/standard/thickframe.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-thinframe", L"gfx/gui/standard/thinframe.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-groove", L"gfx/gui/standard/groove.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-panel-bevelinner", L"gfx/gui/standard/panel-bevelinner.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-editbox", L"gfx/gui/standard/editbox.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-button", L"gfx/gui/standard/button.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-button-nogroove", L"gfx/gui/standard/button-nogroove.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-tab", L"gfx/gui/standard/tab.tga", 2, 0, 0.0}},
    {31, {Kind::Texture, L"gui-standard-tab-selected", L"gfx/gui/standard/tab-selected.tga", 2, 0, 0.0}},
    {52, {Kind::Texture, L"featherLarge", L"gfx/feather-large.tga", 0, 0, 0.0}},
    {56, {Kind::Texture, L"energyPull2", L"gfx/energypull2.tga", 0, 0, 0.0}},
    {83, {Kind::Texture, L"invaderBullet", L"gfx/bullet-invader.tga", 0, 0, 0.0}},
    {95, {Kind::Texture, L"thickLaserRed", L"gfx/laser-thick-red.tga", 2, 0, 0.0}},
    {107, {Kind::Texture, L"taperBeamGold", L"gfx/taperBeam-gold.tga", 2, 0, 0.0}},
    // The armoured chicken's metal body, which the loader's table lacks.
    {116, {Kind::Texture, L"zoravarBodyMetal", L"vindle-edition/gfx/zoravar-body-metal.tga", 0, 0, 0.0}},
    {118, {Kind::Texture, L"invaderAliens", L"gfx/invader-aliens.tga", 0, 0, 0.0}},
    {118, {Kind::Texture, L"invaderBoss", L"gfx/invader-boss.tga", 0, 0, 0.0}},
    {118, {Kind::Texture, L"invaderSquare", L"gfx/invader-square.tga", 0, 0, 0.0}},
    {120, {Kind::Texture, L"bubble", L"gfx/bubble.tga", 0, 0, 0.0}},
    {121, {Kind::Texture, L"football", L"gfx/football.tga", 0, 0, 0.0}},
    {123, {Kind::Texture, L"appleCore", L"gfx/applecore.tga", 0, 0, 0.0}},
    {127, {Kind::Texture, L"bosschickBody", L"gfx/bosschick-body.tga", 0, 0, 0.0}},
    {127, {Kind::Texture, L"bosschickHead", L"gfx/bosschick-head.tga", 0, 0, 0.0}},
    {127, {Kind::Texture, L"bosschickLimbs", L"gfx/bosschick-limbs.tga", 2, 0, 0.0}},
    {128, {Kind::Texture, L"infinichickBody", L"gfx/infinichick-body.tga", 0, 0, 0.0}},
    {128, {Kind::Texture, L"infinichickHead", L"gfx/infinichick-head.tga", 0, 0, 0.0}},
    {128, {Kind::Texture, L"infinichickLimbs", L"gfx/infinichick-limbs.tga", 2, 0, 0.0}},
    {138, {Kind::Texture, L"bossEggCity", L"gfx/eggcity.tga", 0, 0, 0.0}},
    {138, {Kind::Texture, L"eggCityFrags", L"gfx/eggcity-frags.tga", 0, 0, 0.0}},
    {139, {Kind::Texture, L"ironchefBody", L"gfx/ironchef-body.tga", 0, 0, 0.0}},
    {139, {Kind::Texture, L"ironchefArm", L"gfx/ironchef-arm.tga", 0, 0, 0.0}},
    {139, {Kind::Texture, L"ironchefProjectiles", L"gfx/ironchef-projectiles.tga", 0, 0, 0.0}},
    {139, {Kind::Texture, L"fryingPan", L"gfx/fryingpan.tga", 0, 0, 0.0}},
    {142, {Kind::Texture, L"supernovaPlanet", L"gfx/supernova-planet.tga", 0, 0, 0.0}},
    {142, {Kind::Texture, L"supernova", L"gfx/supernova-rocks.tga", 0, 0, 0.0}},
    {147, {Kind::Texture, L"droidHead", L"gfx/droid-head.tga", 0, 0, 0.0}},
    {147, {Kind::Texture, L"droidEngine", L"gfx/droid-engine.tga", 0, 0, 0.0}},
    {147, {Kind::Texture, L"droidCutscene", L"gfx/droid-cutscene.tga", 0, 0, 0.0}},
    {147, {Kind::Texture, L"sputnik", L"gfx/sputnik.tga", 0, 0, 0.0}},
    {156, {Kind::Sound, L"supernovaBlast", L"sfx/supernovaBlast.ogg", 0, 1, 0.0}},
};

// Each entry is a name, a small index (0 to 3, or −1 for medals) and a value from 1 to 7. Every
// name here is registered by kSteps or kExtras: the red, green and cyan starfields come only from
// kExtras. The hud has one entry for each of 0 to 3.
const std::vector<ManifestOrigin> kOrigins = {
    {L"starfieldHyperspace", 0, 1},
    {L"starfield", 0, 1},
    {L"gui-game-scoreboard", 0, 1},
    {L"hud", 0, 7},
    {L"hud", 1, 1},
    {L"hud", 2, 3},
    {L"hud", 3, 4},
    {L"medals", -1, 5},
    {L"energyPull", 0, 6},
    {L"spark", 0, 6},
    {L"earth", 0, 2},
    {L"starfieldRed", 0, 1},
    {L"starfieldGreen", 0, 1},
    {L"starfieldCyan", 0, 1},
};

}  // namespace

// Each accessor returns a reference to the same namespace-scope vector, valid for the whole
// program, and nothing is copied. The vectors are built during dynamic static initialisation, so a
// static initialiser in another translation unit that calls these may see them still empty.
const std::vector<ManifestStep>& ResourceManifest::steps() { return kSteps; }
// kExtras is ordered by the kSteps index that each entry rides with, from 9 up to 156.
const std::vector<ManifestExtra>& ResourceManifest::extras() { return kExtras; }
// These origins are keyed by resource name, not by step index, so reordering kSteps does not
// affect them.
const std::vector<ManifestOrigin>& ResourceManifest::origins() { return kOrigins; }
