// The career upload against a loopback web service: the post's path and parts (the 520-byte
// record and the profile file as saved on disk), the reply's lines between CONNECTED and DONEDOT,
// FINISH closing the page; a failing service, and a profile file that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "CareerUploadData.h"
#include "ContextCareerUpload.h"
#include "GameText.h"
#include "MenuItemButton.h"
#include "MessageConsole.h"
#include "ProfileData.h"
#include "ScreensTestSupport.h"
#include "WebServiceTestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace careeruploadtest {

namespace {

class CareerUploadTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    std::vector<std::wstring> lines(ContextCareerUpload* page) {
        return std::vector<std::wstring>(page->console->lines.begin(), page->console->lines.end());
    }
    ContextCareerUpload* openAndSend() {
        ContextCareerUpload* page = new ContextCareerUpload();
        stack->push(page);
        frames(2);
        click(page->nextButton->getPointerTarget(0));
        return page;
    }
    static bool has(const std::vector<std::wstring>& all, const std::wstring& line) {
        for (const std::wstring& l : all)
            if (l == line) return true;
        return false;
    }
};

}  // namespace

TEST_F(CareerUploadTest, PostsTheRecordAndTheSavedProfileAndShowsTheReply) {
    app.profileManager.getCurrentProfile().careerStats.livesLost.set(42);
    menutest::LoopbackWebService web("HTTP/1.0 200 OK\r\n\r\nRank 12\r\nWell flown\r\n");
    ContextCareerUpload* page = openAndSend();
    ASSERT_NE(page->formPost, nullptr);
    ASSERT_TRUE(menutest::framesUntil(*this, [&] { return !page->nextButton->bDisabled; }));
    const std::vector<std::wstring> shown = lines(page);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[shown.size() - 4], GameText::get(TXT_CONNECTED));
    EXPECT_EQ(shown[shown.size() - 3], L"Rank 12");
    EXPECT_EQ(shown[shown.size() - 2], L"Well flown");
    EXPECT_EQ(shown[shown.size() - 1], GameText::get(TXT_DONEDOT));
    EXPECT_EQ(page->nextButton->caption, GameText::get(TXT_FINISH));

    const std::string request = web.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST http://www.brindlemark.example/kr7/careerupload.php HTTP/1.0");
    const auto record = CareerUploadData::build(app.profileManager.getCurrentProfile(), app.configuration).bytes();
    EXPECT_NE(request.find("name=\"PROfile\""), std::string::npos);
    EXPECT_NE(request.find(std::string(reinterpret_cast<const char*>(record.data()), record.size())), std::string::npos)
        << "the 520 bytes go out as built";
    // The disk part is the profile file as the save before the post left it.
    std::vector<uint8_t> disk;
    ASSERT_TRUE(ContextCareerUpload::readProfileFile(ProfileData::getSavegamePath(), disk));
    ASSERT_FALSE(disk.empty());
    EXPECT_NE(request.find("name=\"PROdiskfile\""), std::string::npos);
    EXPECT_NE(request.find(std::string(disk.begin(), disk.end())), std::string::npos);
    // FINISH closes the page.
    click(page->nextButton->getPointerTarget(0));
    frames(2);
    EXPECT_NE(stack->getTop(), page);
}

TEST_F(CareerUploadTest, AFailingServiceOrAnUnreadableFileEndsWithTheFailureLines) {
    {
        menutest::LoopbackWebService web("HTTP/1.0 500 Internal Server Error\r\n\r\n");
        ContextCareerUpload* page = openAndSend();
        ASSERT_TRUE(menutest::framesUntil(*this, [&] { return has(lines(page), GameText::get(TXT_FAILED)); }));
        EXPECT_TRUE(has(lines(page), GameText::get(TXT_CHECKCONNECTION)));
        EXPECT_EQ(page->nextButton->bDisabled, 1) << "no FINISH after a failure";
        page->bDone = 1;
        frames(2);
    }
    // A folder where the file should be: not readable, logged, never fatal.
    std::vector<uint8_t> bytes{1, 2, 3};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "career-upload-folder";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(ContextCareerUpload::readProfileFile(folder.wstring(), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ContextCareerUpload::readProfileFile((folder / "missing").wstring(), bytes));
    std::filesystem::remove_all(folder);
}

// Whatever the service answers is shown as text lines, never read past its end.
TEST(CareerUploadReply, OddRepliesBecomeLines) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"lines ended by CR LF", "Rank 3\r\nWell done\r\n", {L"Rank 3", L"Well done"}},
        {"no last line feed", "a\nb", {L"a", L"b"}},
        {"a UTF-8 mark", "\xEF\xBB\xBFhi\n", {L"hi"}},
        {"32-bit characters", std::string("\xFF\xFE" "A\0\0\0" "\n\0\0\0" "B\0\0\0", 14), {L"A", L"B"}},
        {"32-bit characters cut short", std::string("\xFF\xFE" "A\0\0\0" "B\0\0", 9), {L"A"}},
        {"the mark alone", "\xFF\xFE", {}},
    };
    for (const Case& c : cases) {
        const ByteBuffer reply(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(UploadScreen::replyLines(reply), c.lines) << c.what;
    }
}

}  // namespace careeruploadtest
