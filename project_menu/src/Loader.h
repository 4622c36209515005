// Loader: the first screen on the stack. Registers the program's resources by name a little at
// a time (steps for a quarter of a second per frame) and shows how many steps are done on a
// progress bar; its last step hands over to Global::initPostLoader and closes the loader. Also
// the registering operations the steps use; every resource belongs to the application's holder.
#pragma once

#include <cstdint>

#include "Context.h"
#include "TextUtils.h"

class FontQuad;
class Global;
class ProgressBar;
class QelBase;
class Texture;
struct ManifestStep;

class Loader : public Context {
public:
    Loader();
    ~Loader() override;

    // The step driver: steps until a quarter of a second has passed, a step asks to yield or
    // another screen covers the loader.
    void tickContents(double total, double dt) override;
    // With countOnly the number of steps, else runs the next step; the number of steps done.
    int32_t loadStuff(bool countOnly);

    // The holder owns the object; the name finds it.
    static void addRes(const UString& name, QelBase* resource);
    // The texture under its name and each skin under "<name>:<index>".
    static void textureRes(const UString& name, Texture* texture);
    // The skins of the texture whose origins the manifest moves.
    static void applyOrigins(const UString& textureName);
    static void soundGroupRes(const UString& groupName, const UString& baseName, double minInterval);

    // Registers "<base>1", "<base>2", ... from "<prefix>gfx/font/<page>/<file>-<n>.tga", the extras
    // "<base>Extra<n>" from ".../extra-<file>-<n>.tga" and "<page>.codepointLUT" when its file
    // exists; an empty page is the language's. Falls back to page 1252; fatal without any glyphs.
    static void fontRes(Global* app, const UString& textureBase, const UString& prefix, const UString& fileBase,
                        const UString& codePage);
    // Font n (0 tiny, 1 small, 2 small outline, 3 medium, 4 large): glyph pages, then the font.
    static void loadFontPages(Global* app, int32_t n);
    static void loadFont(Global* app, int32_t n);
    // Creates fontTiny, fontSmall, fontSmallOutline, fontMedium and fontLarge, in that order.
    static void loadFonts(Global* app);

    static constexpr int32_t kFontCount = 5;

    ProgressBar* progressBar = nullptr;   // child
    int32_t stepCount = 0;
    uint8_t bYield = 1;
    int32_t step = 0;

protected:
    // The work of step k (1 .. stepCount - 2); the last step is the hand-over.
    virtual void runStep(int32_t k);

    // Registers one resource of a step (the step's own or one riding along).
    void registerStep(const ManifestStep& s);

private:
    // One language only, the one chosen before, or the system's.
    static void chooseLanguage();
};
