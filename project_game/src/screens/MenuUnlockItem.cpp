// MenuUnlockItem: the purchase spends the keys and switches the feature on; the profile file is
// written by the next save of the profile, as for every other change.
#include "MenuUnlockItem.h"

#include "BoxSkin.h"
#include "FontQuad.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MenuItemChoice.h"
#include "MenuScreen.h"
#include "ProfileData.h"
#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextBlock.h"
#include "TextLabel.h"

namespace {

constexpr UColor kUnlockTextColour = 0xff00ff80u;

// The profile is looked up on every call, so each tick and each rebuilt choice use whichever
// profile is current at that moment.
ProfileData& unlockProfile() { return theApplication->profileManager.getCurrentProfile(); }

// The price: the key glyph, a space and the cost, its bottom on the point.
TextLabel* priceLabel(int32_t cost, const Vector& at) {
    TextLabel* l = new TextLabel(formatString(L"\x0f %d", cost), theApplication->fontMedium, 0xffffffffu, at.x, at.y, at.z);
    l->bAutoDelete = false;
    l->flags = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_BOTTOM;
    return l;
}

}  // namespace

// No children are made here. They come from onStateChange, which is reached through the setState
// call in tick.
MenuUnlockItem::MenuUnlockItem(const UString& name_, const UString& description_, int32_t unlockIndex_, int32_t cost_,
                               float x, float y, float depth)
    : name(name_), description(description_), unlockIndex(unlockIndex_), cost(cost_) {
    position = Vector(x, y, depth);
    if (Quad* frame = dynamic_cast<Quad*>(theEngine->resourceManager->find(L"gui-game-panel:1", false))) {
        BoxSkin* box = new BoxSkin(frame);
        box->setBorders(25, 50, 25, 25);
        box->setSize(kWidth, kHeight);
        pSkin = box;
        bOwnsSkin = true;
    }
    bSelectable = 1;
    updateVisuals();
}

MenuUnlockItem::~MenuUnlockItem() = default;

void MenuUnlockItem::tick(double total, double dt) {
    ProfileData& p = unlockProfile();
    // The state is recomputed every tick from the profile, and bought wins over the key count. A
    // cost equal to the keys held counts as affordable: with a cost of 5, 4 keys is too dear and 5
    // is affordable.
    const int32_t next = p.unlocked[unlockIndex] ? STATE_BOUGHT : p.awards[0].get() < cost ? STATE_TOO_DEAR : STATE_AFFORDABLE;
    setState(next, false, 0.0);
    // The children tick after setState, so a rebuild for a new state is in place before the
    // button's click is read.
    QelBase::tick(total, dt);
    if (unlockButton && unlockButton->takeClicked()) {
        // The button exists only while the keys suffice, so the count never goes negative.
        p.awards[0].set(p.awards[0].get() - cost);
        // With both flags set, the next tick's state is STATE_BOUGHT. Its rebuild replaces the
        // button with the choice, which is bound to the enabled flag just set to 1.
        p.unlocked[unlockIndex] = 1;
        p.unlockEnabled[unlockIndex] = 1;
        QEL_LOG(L"Unlockable %d bought for %d keys; %d left.", unlockIndex, cost, p.awards[0].get());
        if (Sound* s = dynamic_cast<Sound*>(theEngine->resourceManager->find(L"keyCollect", false))) s->play();
    }
}

void MenuUnlockItem::onStateChange() {
    SelectableRenderable::onStateChange();
    // Every state change starts again from no children. The old button is destroyed along with
    // them, so its pointer is cleared.
    destroyAllChildren();
    unlockButton = nullptr;
    TextLabel* title = new TextLabel(name, theApplication->fontMedium, kUnlockTextColour, position.x, position.y + 120.0f,
                                     position.z);
    title->bAutoDelete = false;
    title->flags = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y;
    // The title is fitted to 16 less than the item's width.
    title->fitWidth(static_cast<int32_t>(kWidth) - 16, true);
    addTail(title);

    TextLabel model(description, theApplication->fontSmall, kUnlockTextColour, position.x, position.y + 25.0f, position.z);
    model.flags = FontQuad::ALIGN_CENTER_X | FontQuad::ALIGN_CENTER_Y;
    model.bShadow = false;
    model.bAutoDelete = false;
    addTail(new TextBlock(&model, 220, -1, languageReadingOrder() == 1));   // lines from the end in Hebrew

    // The price stands 70 below the centre in both unbought states and is gone once the item is
    // bought.
    if (state == STATE_TOO_DEAR || state == STATE_AFFORDABLE) addTail(priceLabel(cost, position + Vector(0.0f, -70.0f, 0.0f)));
    // Placed after construction, so they keep their side in both reading orders.
    if (state == STATE_AFFORDABLE) {
        unlockButton = new MenuItemButton(GameText::get(TXT_UNLOCK), L"", 0.0f, 0.0f, 0.0f);
        unlockButton->setWidth(200);
        unlockButton->setPosition(position.x, position.y - 100.0f, position.z);
        addTail(unlockButton);
    } else if (state == STATE_BOUGHT) {
        // The choice writes straight into the current profile's enabled flag, within the range 0
        // to 1.
        MenuItemChoice* choice = new MenuItemChoice(L"", L"", &unlockProfile().unlockEnabled[unlockIndex], 0, 1, 0.0f, 0.0f,
                                                    0.0f, TXT_OFF);
        choice->setWidth(200);
        choice->setPosition(position.x, position.y - 100.0f, position.z);
        addTail(choice);
    }
}

void MenuUnlockItem::render() {
    Renderable::render();
    if (!bHidden) QelBase::render();
}

// The two targets lie 76 either side of the centre on the button row, 100 below it. Both fall
// inside the 200-wide button or choice.
Vector MenuUnlockItem::getPointerTarget(int32_t index) {
    if (index == 0) return worldToPointer(position + Vector(-76.0f, -100.0f, 0.0f));
    if (index == 1) return worldToPointer(position + Vector(76.0f, -100.0f, 0.0f));
    return kNoTarget;
}
