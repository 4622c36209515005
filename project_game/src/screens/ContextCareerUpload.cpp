// ContextCareerUpload: the record, the save that makes the disk copy current, and the post.
#include "ContextCareerUpload.h"


#include "CareerUploadData.h"
#include "Folders.h"
#include "FormPost.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "ProfileData.h"
#include "Qel.h"
#include "WebService.h"

// Non-release builds also print the record's size and its remainder mod 8; with the static_asserts
// these are 520 and 0.
ContextCareerUpload::ContextCareerUpload() : UploadScreen(TXT_UPLOADCAREER, true) {
    for (int32_t id : {TXT_UPLOADTEXT1, TXT_UPLOADTEXT2, TXT_UPLOADTEXT3}) console->addMessage(GameText::get(id));
    if (!theEngine->bReleaseMode) {
        console->addMessage(formatString(L"Debug: sizeof(CareerUploadData)=%d, mod8=%d",
                                         static_cast<int32_t>(sizeof(CareerUploadData)),
                                         static_cast<int32_t>(sizeof(CareerUploadData) % 8)));
    }
}

ContextCareerUpload::~ContextCareerUpload() = default;

// On failure the path is logged and the caller decides what the player sees.
bool ContextCareerUpload::readProfileFile(const UString& path, std::vector<uint8_t>& bytes) {
    if (readWholeFile(path, bytes)) return true;
    QEL_LOG(L"The profile file %s cannot be read; the career is not sent.", path.c_str());
    return false;
}

void ContextCareerUpload::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    // The running upload is polled every frame, before NEXT is looked at.
    pollUpload();
    if (!nextButton->takeClicked() || !theApplication) return;
    // Once a post exists, NEXT only closes the page.
    if (formPost) {
        bDone = 1;
        return;
    }
    // The button is disabled before the work so a second click cannot start another post.
    nextButton->bDisabled = 1;
    const CareerUploadData record = CareerUploadData::build(theApplication->profileManager.getCurrentProfile(),
                                                            theApplication->configuration);
    const auto bytes = record.bytes();
    console->addMessage(GameText::get(TXT_STARTINGDOTS));
    const UString path = ProfileData::getSavegamePath();
    // The disk copy is made current first; what cannot be read is a failed upload, never a stop.
    theApplication->profileManager.save();
    std::vector<uint8_t> disk;
    // A read failure shows two messages and returns with the button still disabled and no post
    // made.
    if (!readProfileFile(path, disk)) {
        console->addMessage(GameText::get(TXT_CHECKCONNECTION));
        console->addMessage(GameText::get(TXT_FAILED));
        return;
    }
    // The post carries the record bytes as PROfile and the raw file as PROdiskfile, both under the
    // savegame path's name.
    FormPost* post = new FormPost(WebService::host(), L"/kr7/careerupload.php");
    post->addStandardFields();
    post->addFormField(L"PROfile", path, bytes.data(), static_cast<int>(bytes.size()));
    post->addFormField(L"PROdiskfile", path, disk.data(), static_cast<int>(disk.size()));
    startUpload(post);
}
