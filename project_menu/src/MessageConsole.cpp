// MessageConsole: wrapping through a temporary paragraph, the fade from the engine's frame time.
#include "MessageConsole.h"

#include <algorithm>

#include "FontQuad.h"
#include "Global.h"
#include "Logger.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelInput.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

MessageConsole::MessageConsole() {
    // The width is the screen's width less 10 pixels, read from the graphics when they exist and
    // from the input otherwise.
    width = (theEngine->graphics ? theEngine->graphics->screenWidth : QelInput::getScreenWidth()) - 10;
    setFont(theApplication ? theApplication->fontMedium : nullptr);
}

MessageConsole::~MessageConsole() = default;

void MessageConsole::setFont(FontQuad* newFont) {
    font = newFont;
    // A negative step makes each following line fontHeight lower than the one before. With no font
    // the step is zero, and render draws nothing.
    lineStep = font ? -static_cast<float>(font->fontHeight) : 0.0f;
}

void MessageConsole::addMessage(const UString& text) {
    // Players' chat and names come from peers: the log gets them escaped, the screen as they are.
    QEL_LOG(L"> %s", Logger::escapeForeign(text, text.size()).c_str());
    if (font) {
        // The paragraph wraps the text to width with a line height of fontHeight, right to left
        // under reading order 1. Each active span of each active line becomes one stored line.
        TextParagraph paragraph(text, font, static_cast<float>(width), -lineStep, languageReadingOrder() == 1);
        for (BasicLink* l = paragraph.firstChild; l; l = l->next) {
            if (!l->isActive()) continue;
            for (BasicLink* r = l->firstChild; r; r = r->next)
                if (r->isActive()) lines.push_back(static_cast<TextSpan*>(r)->text);
        }
    } else {
        lines.push_back(text);
    }
    while (static_cast<int32_t>(lines.size()) > std::max(maxLines, 0)) lines.pop_front();
    // The fade in tick counts from this frame time.
    lastMessageTime = theEngine->getFrameTime();
}

void MessageConsole::tick(double, double) {
    // A fadeTime of zero or less turns the fade off, so the lines stay fully opaque.
    if (fadeTime <= 0.0) {
        alpha = 1.0f;
        return;
    }
    // Alpha falls linearly over the last second before lastMessageTime + fadeTime. With the last
    // message at 10.0 and fadeTime 5, start is 14 and end is 15, so alpha is 0.5 at 14.5 and 0
    // from 15 on.
    const float end = static_cast<float>(lastMessageTime + fadeTime), start = end - 1.0f;
    const double now = theEngine->getFrameTime();
    const double t = end != start ? (now - start) / (end - start) : 0.0;
    alpha = static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
}

void MessageConsole::render() {
    if (bHidden || alpha <= 0.0f || lines.empty() || !font) return;
    // Alpha scales the colour's top byte. A top byte of 0xff at alpha 0.5 gives 127.
    const UColor a = static_cast<UColor>(static_cast<int32_t>(alpha * static_cast<float>(colour >> 24)));
    const UColor main = (colour & 0x00ffffffu) | (a << 24);
    UColor dim = a << 24;
    // The dim colour halves each of the three low channels and keeps the scaled alpha, so 0xff
    // becomes 127.
    for (int32_t channel = 0; channel < 3; ++channel)
        dim |= static_cast<UColor>(static_cast<int32_t>(((colour >> (8 * channel)) & 0xffu) * 0.5)) << (8 * channel);
    float y = position.y;
    // Growing upward raises the first line by (lines - 1) steps so that the newest line sits at
    // position.y. For 3 lines of height 20, y rises by 40.
    if (bGrowUpward) y -= static_cast<float>(lines.size() - 1) * lineStep;
    y = static_cast<float>(static_cast<int32_t>(y));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the last, newest line is never dimmed.
        const bool older = i + 1 < lines.size();
        font->drawTextAt(bDimOlder && older ? dim : main, textFlags, lines[i], Vector(position.x, y, position.z));
        y += lineStep;
    }
}
