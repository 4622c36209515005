// MenuUnlockItem: one unlockable on the shop's strip: its name, description and price while it is
// not bought (with UNLOCK when the keys suffice), its on/off choice once bought. The state says
// which, and a change of state rebuilds the children.
#pragma once

#include <cstdint>

#include "SelectableRenderable.h"
#include "TextUtils.h"

class MenuItemButton;

class MenuUnlockItem : public SelectableRenderable {
public:
    enum State : int32_t { STATE_TOO_DEAR = 1, STATE_AFFORDABLE = 2, STATE_BOUGHT = 3 };
    static constexpr float kWidth = 240.0f;
    static constexpr float kHeight = 280.0f;

    MenuUnlockItem(const UString& name, const UString& description, int32_t unlockIndex, int32_t cost, float x, float y,
                   float depth);
    ~MenuUnlockItem() override;

    void tick(double total, double dt) override;
    // The frame, then the children while the item is visible.
    void render() override;
    // 0: the left of the button row, 1: its right, both as screen points; none otherwise.
    Vector getPointerTarget(int32_t index) override;
    void onStateChange() override;

    MenuItemButton* unlockButton = nullptr;   // a child, in the affordable state only
    UString name;
    UString description;
    int32_t unlockIndex = 0;
    int32_t cost = 0;
};
