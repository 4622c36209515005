// SpeechBubble: a comic bubble around a wrapped text, shown for a number of seconds. Cutscenes
// put one beside a speaking ship or free in their scene (those delete themselves when their time
// is up); the player's ship keeps one for its remarks during play and reuses it. A bubble drawn
// mirrored (x scale -1) has its tail on the other side, but its text still reads normally. The
// text is cut into lines in the language's reading order. Drawn only where it is shown: never
// registered, never replicated.
#pragma once

#include <cstdint>

#include "Renderable.h"
#include "TextUtils.h"

class BoxSkin;
class FontQuad;
class TextParagraph;

class SpeechBubble : public Renderable {
public:
    SpeechBubble(int32_t mirror, bool style2);
    ~SpeechBubble() override;
    SpeechBubble(const SpeechBubble&) = delete;
    SpeechBubble& operator=(const SpeechBubble&) = delete;

    // An empty text hides the bubble at once. Seconds of 0 or less: the reading time of the text.
    // A width of 0 or less: a third of the screen.
    void say(const UString& text, double seconds, float width);
    void tick(double total, double dt) override;
    void render() override;

    // The seconds a text is shown when its caller names none.
    static double readingTime(const UString& text);
    // The frame picture of a style: first or second speaker, tail right or mirrored.
    static int32_t skinIndex(int32_t mirror, bool style2);
    // The scale the text is drawn with: never mirrored, whatever the frame's x scale.
    static Vector textScale(const Vector& bubbleScale);

    // The frame picture's body, in pixels: the inner edge of its top rim below the frame's top, and
    // of its bottom rim above the frame's bottom (the tail lies below it). The 20 pixels of padding
    // leave the text block 2 pixels clear of each.
    static constexpr float kTopRim = 3.0f;
    static constexpr float kBottomRim = 13.0f;
    // Where the text goes: the middle of the frame above its tail, and the top of the first line.
    Vector bodyCentre() const;
    float firstLineTop() const;

    bool bAutoDelete = true;
    int32_t mirror = 0;
    FontQuad* font = nullptr;             // not owned
    TextParagraph* paragraph = nullptr;   // owned
    UColor textColor = 0xff00ff80u;
    double timeLeft = 0.0;
    // The line width the last say wrapped to, before the padding.
    float wrapWidth = 0.0f;
    // The frame's size in pixels after the last say.
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    BoxSkin* box = nullptr;               // the renderable's own skin (owned through it)
};
