// ContextMedals: the medal items, the title shrunk to the screen, BACK and DETAILSDOTS.
#include "ContextMedals.h"

#include "ContextManager.h"
#include "ContextMedalsCareer.h"
#include "ContextStarfieldLayer.h"
#include "GameText.h"
#include "Global.h"
#include "MedalItem.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "TextLabel.h"

// Builds the medal cabinet screen. The constructor places one MedalItem for each index in kOrder
// at that medal's cabinetPosition, then adds a title label narrowed to a share of the layout
// width, a close button at the bottom left and a details button at the bottom right. Each tick
// lets MenuScreen handle the items first, then pushes a new ContextMedalsCareer screen whenever
// the details button reports a click. This line is the out-of-line definition of the class
// constant that the range-for below walks.
constexpr int32_t ContextMedals::kOrder[15];

ContextMedals::ContextMedals() {
    bDeleteOnClose = 1;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    const int32_t T = edgeY;
    const int32_t R = edgeX;
    // Example: with edgeX 400, rowSpacing 60 and marginX 30, W = 2 * (400 - 30 + 30) = 800.
    const int32_t W = 2 * (edgeX - rowSpacing / 2 + marginX);   // the screen width the layout was made for

    // The items are added in kOrder's sequence, not by medal index, so that array alone decides
    // which medal is created first.
    for (int32_t i : kOrder) {
        const Vector at = cabinetPosition(i);
        addItem(new MedalItem(i, MedalItem::countOf(i), at.x, at.y, 0.0f), false);
    }

    TextLabel* title = new TextLabel(GameText::get(TXT_CAREERMEDALS), theApplication->fontLarge, 0xffffffffu, 0.0f,
                                     static_cast<float>(T), 0.0f);
    title->bAutoDelete = false;
    // With the W of 800 above, the title is fitted to 280 pixels; the product is truncated, not
    // rounded, to an int.
    title->fitWidth(static_cast<int32_t>(0.35 * W), true);
    addTail(title);

    MenuItemCloseButton* back =
        new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - R), static_cast<float>(-T), 0.0f);
    back->setWidth(160);
    addItem(back, false);
    detailsButton =
        new MenuItemButton(GameText::get(TXT_DETAILSDOTS), L"", static_cast<float>(R - 80), static_cast<float>(-T), 0.0f);
    detailsButton->setWidth(160);
    addItem(detailsButton, false);
}

ContextMedals::~ContextMedals() = default;

Vector ContextMedals::cabinetPosition(int32_t medalIndex) {
    static const Vector kPlaces[15] = {
        {-320, -100, 0}, {-250, -100, 0}, {180, 220, 0}, {280, -130, 0},  {-260, 50, 0},
        {275, 30, 0},    {310, 200, 0},   {-310, 190, 0}, {-180, 240, 0}, {130, -110, 0},
        {-130, -120, 0}, {0, -90, 0},     {120, 75, 0},  {-120, 75, 0},   {0, 120, 0},
    };
    // An index outside 0..14 gets a default-constructed Vector rather than reading past the table.
    return medalIndex >= 0 && medalIndex < 15 ? kPlaces[medalIndex] : Vector();
}

void ContextMedals::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // The click is taken after the base tick has processed input, so a press is acted on in the
    // same tick it is registered.
    if (detailsButton->takeClicked()) theApplication->contextManager->push(new ContextMedalsCareer());
}
