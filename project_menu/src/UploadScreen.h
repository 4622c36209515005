// UploadScreen: the frame of the pages that post a form to the web service and show what came
// back: a title, a message console, CANCEL and NEXT (which reads FINISH once the post is done).
// The post runs on its worker thread; the page polls it once a tick and never deletes it while
// it is busy. The score upload and the error report are such pages; the career upload can be.
#pragma once

#include <cstdint>
#include <vector>

#include "MenuScreen.h"
#include "TextUtils.h"

class ByteBuffer;
class FormPost;
class MenuItemButton;
class MessageConsole;

class UploadScreen : public MenuScreen {
public:
    // The title in the large font, or the medium one.
    UploadScreen(int32_t titleId, bool largeTitle);
    ~UploadScreen() override;

    // Polls the post: done adds CONNECTED, the reply's lines and DONEDOT and turns NEXT into an
    // enabled FINISH; failed adds the post's error, CHECKCONNECTION and FAILED. Returns the state.
    int pollUpload();
    // Takes the post, disables NEXT and starts it.
    void startUpload(FormPost* post);
    // The reply as text lines: a byte-order mark skipped, "\r\n" or "\n" ends, no empty last line.
    static std::vector<UString> replyLines(const ByteBuffer& reply);

    MessageConsole* console = nullptr;      // child
    FormPost* formPost = nullptr;           // owned; abandoned to its worker while busy
    MenuItemButton* nextButton = nullptr;   // child
};
