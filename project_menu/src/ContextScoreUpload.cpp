// ContextScoreUpload: the record and its post.
#include "ContextScoreUpload.h"

#include <cstring>

#include "Digest.h"
#include "FormPost.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "ProfileData.h"
#include "ScreenParts.h"
#include "TextIds.h"
#include "WebService.h"

// These checks fix the record layout when compiling, so a change to the offsets or to the
// highScores array stops the build.
static_assert(ContextScoreUpload::kEntriesOffset + ContextScoreUpload::kEntriesSize + 8 ==
                  ContextScoreUpload::kRecordSize,
              "eight zero bytes close the record");
static_assert(sizeof(GameConfiguration::highScores) == ContextScoreUpload::kEntriesSize, "ten 296-byte entries");

ContextScoreUpload::ContextScoreUpload() : UploadScreen(TXT_UPLOADSCORES, false) {
    for (int32_t id : {TXT_UPLOADTEXT1, TXT_UPLOADTEXT2, TXT_UPLOADTEXT3}) console->addMessage(ScreenParts::text(id));
}

ContextScoreUpload::~ContextScoreUpload() = default;

ContextScoreUpload::Record ContextScoreUpload::buildRecord(const GameConfiguration& settings) {
    // Value-initialisation zero-fills the record, so the gaps and the closing eight bytes are
    // zero.
    Record record{};
    // The first kHeaderSize bytes of the settings object are copied raw.
    std::memcpy(record.data() + kHeaderOffset, &settings, kHeaderSize);
    std::memcpy(record.data() + kEntriesOffset, settings.highScores, kEntriesSize);
    MD5Digest digest;
    // The seeded digest is taken over the whole record while its own digest bytes are still zero,
    // and only then written into them.
    md5Seeded(digest, ProfileData::getSavegameSeed(), record.data(), static_cast<int32_t>(kRecordSize));
    std::memcpy(record.data() + kDigestOffset, digest.bytes, sizeof digest.bytes);
    return record;
}

void ContextScoreUpload::tickContents(double total, double dt) {
    MenuScreen::tickContents(total, dt);
    pollUpload();
    // The running upload is polled every frame before the Next press is looked at.
    if (!nextButton->takeClicked() || !theApplication) return;
    // The first press builds and posts the record; a press once a post exists closes the screen.
    if (formPost) {
        bDone = 1;
        return;
    }
    const Record record = buildRecord(theApplication->configuration);
    console->addMessage(ScreenParts::text(TXT_STARTINGDOTS));
    FormPost* post = new FormPost(WebService::host(), L"/kr7/highscoreupload.php");
    post->addStandardFields();
    // The record goes as a file field named HSTfile, carrying the configuration's file name.
    post->addFormField(L"HSTfile", GameConfiguration::getFileName(), record.data(), static_cast<int>(record.size()));
    startUpload(post);
}
