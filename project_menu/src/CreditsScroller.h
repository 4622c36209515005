// CreditsScroller: rows of text that rise through the screen, fading in above the bottom edge
// and out below the top one, and are deleted once they have left. The credits screen fills it
// with the credits script; the opening titles fill one with the story.
#pragma once

#include <cstdint>

#include "Context.h"
#include "QelBase.h"
#include "TextUtils.h"

class TextLabel;

class CreditsScroller : public Context {
public:
    CreditsScroller();
    ~CreditsScroller() override;

    void tickContents(double total, double dt) override;

    // A large title in three layers (grey behind white).
    void addTitle(const UString& text);
    // A line: a caption alone centred, or caption and name on either side of the centre line;
    // a grey copy behind it at high detail.
    void addLine(const UString& caption, const UString& name);
    void addText(UString caption, UString name, UColor colour, float depth);
    // The credits script.
    void fillCredits();
    // The alpha of a row at height y between the visible rectangle's top and bottom edges.
    static int32_t rowAlpha(float y, float top, float bottom);

    QelBase* rows = nullptr;   // child: the rows' labels
    float velocityX = 0.0f;
    float velocityY = 20.0f;
    float depthVelocity = 0.0f;
    float nextRowY = 0.0f;

private:
    TextLabel* makeLabel(const UString& text, bool large, UColor colour, float x, float depth, int32_t flags);
};
