// UploadScreen: the page frame, polling and the reply's lines.
#include "UploadScreen.h"

#include "ByteBuffer.h"
#include "FormPost.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "TextLabel.h"

UploadScreen::UploadScreen(int32_t titleId, bool largeTitle) {
    ScreenParts::useStarfield(this);
    TextLabel* title = ScreenParts::addTitle(this, ScreenParts::text(titleId));
    // Without an application, the title keeps the font that addTitle gave it.
    if (!largeTitle && theApplication) title->pFont = theApplication->fontMedium;
    console = new MessageConsole();
    // Moves the console down by half the height of a full page of lines (maxLines times lineStep);
    // e.g. 10 lines of 20 units put it at y = -100.
    console->position = Vector(0.0f, -0.5f * static_cast<float>(console->maxLines) * console->lineStep, 0.0f);
    addTail(console);
    ScreenParts::addBackButton(this, TXT_CANCEL);
    // NEXT sits on the bottom edge, 80 units in from the right edge; the width of 160 set below
    // goes with that x.
    nextButton = new MenuItemButton(ScreenParts::text(TXT_NEXT), L"", static_cast<float>(edgeX - 80),
                                    static_cast<float>(-edgeY), 0.0f);
    nextButton->setWidth(160);
    addItem(nextButton, false);
}

UploadScreen::~UploadScreen() {
    // A post that is still busy is not deleted, because its worker thread still uses it. The
    // pointer is cleared in both cases.
    if (formPost && formPost->pollFormPost() != FormPost::STATE_BUSY) delete formPost;
    formPost = nullptr;
}

std::vector<UString> UploadScreen::replyLines(const ByteBuffer& reply) {
    UString text;
    // bufferToText produces the text without the byte-order mark, and the lines are then split on
    // '\n'.
    bufferToText(text, reply);
    return splitString(text, L'\n');
}

int UploadScreen::pollUpload() {
    if (!formPost) return FormPost::STATE_IDLE;
    const int state = formPost->pollFormPost();
    if (state == FormPost::STATE_DONE) {
        console->addMessage(ScreenParts::text(TXT_CONNECTED));
        for (const UString& line : replyLines(formPost->reply)) console->addMessage(line);
        console->addMessage(ScreenParts::text(TXT_DONEDOT));
        nextButton->caption = ScreenParts::text(TXT_FINISH);
        // NEXT is enabled only when the post is done; after a failure it stays disabled, so CANCEL
        // is the only way out.
        nextButton->bDisabled = 0;
    } else if (state == FormPost::STATE_FAILED) {
        console->addMessage(formPost->message);
        console->addMessage(ScreenParts::text(TXT_CHECKCONNECTION));
        console->addMessage(ScreenParts::text(TXT_FAILED));
    }
    return state;
}

void UploadScreen::startUpload(FormPost* post) {
    // NEXT is disabled before the post starts, so it cannot be pressed while the post runs.
    nextButton->bDisabled = 1;
    formPost = post;
    formPost->startFormPost();
}
