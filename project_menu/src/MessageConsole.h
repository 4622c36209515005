// MessageConsole: a short column of the latest messages of a screen, each wrapped to the screen's
// width; the oldest lines go when there are more than maxLines. Optionally fades out a while after
// the last message. Every message is also logged. Draws its lines itself with its font.
#pragma once

#include <cstdint>
#include <deque>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"
#include "Vector.h"

class FontQuad;

class MessageConsole : public QelBase {
public:
    MessageConsole();
    ~MessageConsole() override;

    void tick(double total, double dt) override;
    void render() override;

    void setFont(FontQuad* newFont);
    void addMessage(const UString& text);

    int32_t width = 0;
    int32_t maxLines = 9;
    Vector position;
    float lineStep = 0.0f;
    UColor colour = 0xffffffffu;
    int32_t textFlags = 4;
    double fadeTime = 0.0;
    uint8_t bGrowUpward = 0;
    uint8_t bDimOlder = 0;
    uint8_t bHidden = 0;
    FontQuad* font = nullptr;   // not owned
    std::deque<UString> lines;
    double lastMessageTime = 0.0;
    float alpha = 0.0f;
};
