// SpeechBubble: the frame sized to the wrapped text, the shadow at high detail, the centred lines.
#include "SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "BoxSkin.h"
#include "EffectResources.h"
#include "FontQuad.h"
#include "Global.h"
#include "MenuScreen.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

namespace {
constexpr int32_t kMinFrame = 40;
constexpr float kPadding = 20.0f;
// The body lies between the frame's rims, the lower one above the tail: the text block is centred
// between their inner edges.
constexpr float kTailRoom = 0.5f * (SpeechBubble::kBottomRim - SpeechBubble::kTopRim);

int32_t screenWidth() { return theEngine && theEngine->graphics ? theEngine->graphics->screenWidth : 800; }
}  // namespace

int32_t SpeechBubble::skinIndex(int32_t mirror, bool style2) { return (style2 ? 2 : 0) + (mirror != 0 ? 1 : 0); }

Vector SpeechBubble::textScale(const Vector& s) { return Vector(std::fabs(s.x), s.y, 1.0f); }

double SpeechBubble::readingTime(const UString& text) {
    return std::max(2.5, 0.1 * static_cast<double>(text.size()));
}

SpeechBubble::SpeechBubble(int32_t mirror_, bool style2) : mirror(mirror_) {
    font = theApplication ? theApplication->fontSmall : nullptr;
    textColor = style2 ? 0xff0080ffu : 0xff00ff80u;
    // Looked up without complaint: every ship carries a bubble, also where no art is loaded (a
    // server, the tools); such a bubble has no frame.
    ResourceManager* resources = theEngine ? theEngine->resourceManager : nullptr;
    Texture* texture = resources ? dynamic_cast<Texture*>(resources->find(L"gui-game-speechBubble", false)) : nullptr;
    const int32_t index = skinIndex(mirror, style2);
    if (texture && !texture->skins.empty()) {
        Quad* source = static_cast<Quad*>(texture->skins[std::min<size_t>(index, texture->skins.size() - 1)]);
        box = new BoxSkin(source);
        box->setBorders(25, 15, 15, 25);
        pSkin = box;
        bOwnsSkin = true;
    }
    say(UString(), 0.0, 0.0f);
}

SpeechBubble::~SpeechBubble() { delete paragraph; }

void SpeechBubble::say(const UString& text, double seconds, float width) {
    if (text.empty()) {
        timeLeft = 0.0;
        return;
    }
    timeLeft = seconds > 0.0 ? seconds : readingTime(text);
    if (width <= 0.0f) width = static_cast<float>(screenWidth() / 3);
    wrapWidth = width;
    delete paragraph;
    paragraph = new TextParagraph(text, font, width - kPadding, -1.0f, languageReadingOrder() != 0);
    frameWidth = std::max(kMinFrame, static_cast<int32_t>(paragraph->width + kPadding));
    frameHeight = std::max(kMinFrame, static_cast<int32_t>(paragraph->height + kPadding));
    if (box) {
        box->setSize(static_cast<float>(frameWidth), static_cast<float>(frameHeight));
        box->setOrigin(1);
    }
    updateVisuals();
}

void SpeechBubble::tick(double total, double dt) {
    QelBase::tick(total, dt);
    timeLeft -= dt;
    if (timeLeft <= 0.0 && bAutoDelete) bMarkedForDeletion = true;
}

// The frame stands with its tail corner on the position and grows away from it (to the left when
// mirrored); its body is the part above the tail.
Vector SpeechBubble::bodyCentre() const {
    return Vector(std::trunc(position.x + 0.5f * static_cast<float>(frameWidth) * scale.x),
                  std::trunc(position.y + (0.5f * static_cast<float>(frameHeight) + kTailRoom) * scale.y), position.z);
}

// Lines are drawn hanging from their top: the block is centred on the body, or its first line
// would sit on the frame's upper border.
float SpeechBubble::firstLineTop() const {
    const float height = paragraph ? paragraph->height : 0.0f;
    return bodyCentre().y + std::trunc(height * 0.5f * textScale(scale).y);
}

void SpeechBubble::render() {
    if (timeLeft <= 0.0 || !paragraph) return;
    QelGraphics* graphics = theEngine ? theEngine->graphics : nullptr;
    if (graphics && graphics->bHighDetail && pSkin) {
        const Vector at = position;
        const UColor own = color;
        position.y -= 4.0f;
        color = 0x40000000u;
        calcXform();
        Renderable::render();
        position = at;
        color = own;
        calcXform();
    }
    Renderable::render();
    if (!font) return;

    const Vector penScale = textScale(scale);
    const float sx = penScale.x, sy = penScale.y;
    const float bx = bodyCentre().x;
    Renderable pen;
    pen.scale = penScale;
    float y = firstLineTop();
    for (BasicLink* l = paragraph->firstChild; l; l = l->next) {
        const TextLine* line = static_cast<const TextLine*>(l);
        float x = bx + std::trunc(-0.5f * line->width * sx);
        for (BasicLink* s = line->firstChild; s; s = s->next) {
            const TextSpan* span = static_cast<const TextSpan*>(s);
            pen.position = Vector(x, y, position.z);
            pen.color = span->color == TextSpan::kDefaultColor ? textColor : span->color;
            pen.calcXform();
            font->drawText(&pen, 3, span->text);
            x += span->width * sx;
        }
        y -= paragraph->lineHeight * sy;
    }
}
