// The developer console without a display: printing and scrolling, the toggle keys and release
// mode, line editing, every command and the crash report.
#include <gtest/gtest.h>

#include <cmath>

#include "Console.h"
#include "KeyCodes.h"
#include "Qel.h"
#include "QelInput.h"
#include "TestSupport.h"

namespace {

// Each test gets a bare engine, a fresh input object whose key arrays the frame helper writes
// directly, release mode off, and a new console. The console is made after the input, so its
// constructor runs with both in place.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        theEngine->input = new QelInput();
        theEngine->bReleaseMode = false;
        console = new Console();
    }
    void TearDown() override {
        // These checks let teardown run twice, once from shutDownAndReadLog and once from gtest,
        // without destroying anything a second time.
        if (!theEngine) return;
        if (console) console->destroy();
        console = nullptr;
        delete theEngine->input;
        theEngine->input = nullptr;
    }
    // One frame with the given keys held (and the keys held the frame before) and a typed character.
    void frame(std::initializer_list<int> held, std::initializer_list<int> before = {}, int32_t typed = 0) {
        QelInput* in = theEngine->input;
        std::fill(std::begin(in->keys), std::end(in->keys), 0);
        std::fill(std::begin(in->previousKeys), std::end(in->previousKeys), 0);
        for (int k : held) in->keys[k] = 1;
        for (int k : before) in->previousKeys[k] = 1;
        in->typedChar = typed;
        console->tickContents(0.0, 0.0);
    }
    void type(const UString& text) {
        // Each character gets one frame of its own, with no keys held.
        for (wchar_t c : text) frame({}, {}, static_cast<int32_t>(c));
    }
    std::string shutDownAndReadLog() {
        // The console is destroyed before the engine shuts down, and the log is read only
        // afterwards.
        TearDown();
        engine.shutDown();
        return qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    }

    qeltest::BareEngine engine;
    Console* console = nullptr;
};

}  // namespace

TEST_F(ConsoleTest, PrintedLinesAreLoggedAndFollowedUnlessScrolledBack) {
    // -1 marks an empty console. After printing, scrollLine follows the newest index, here 2.
    EXPECT_EQ(console->scrollLine, -1);
    EXPECT_EQ(console->maxLines, 40);
    for (int i = 0; i < 3; ++i) console->print(L"line %d", i);
    EXPECT_EQ(console->scrollLine, 2);
    EXPECT_EQ(console->lines[1], L"line 1");
    console->bOpen = true;
    // With both keys held, scrollLine moves from 2 to 1.
    frame({DIK_PRIOR, DIK_NEXT});   // Page Up wins; Page Down is not looked at
    EXPECT_EQ(console->scrollLine, 1);
    console->print(L"more");
    EXPECT_EQ(console->scrollLine, 1);
    // Four lines exist now, so the three Page Down frames go 1, 2, 3 and then stop; the five Page
    // Up frames go 3, 2, 1, 0, 0.
    frame({DIK_NEXT});
    frame({DIK_NEXT});
    frame({DIK_NEXT});
    EXPECT_EQ(console->scrollLine, 3) << "stops at the newest line";
    for (int i = 0; i < 5; ++i) frame({DIK_PRIOR});
    EXPECT_EQ(console->scrollLine, 0);
    const std::string log = shutDownAndReadLog();
    EXPECT_NE(log.find("Console(): Starting console..."), std::string::npos);
    // Each printed line reaches the log behind a tab and "> ".
    EXPECT_NE(log.find("\t> line 2\n"), std::string::npos);
}

// Lines printed by a flood (connection attempts from outside) do not pile up without end: the
// oldest drop out, the view follows the newest or keeps its place when scrolled back.
TEST_F(ConsoleTest, KeptLinesAreBounded) {
    const int32_t kept = static_cast<int32_t>(Console::MAX_KEPT_LINES);
    for (int32_t i = 0; i < kept + 5; ++i) console->print(L"line %d", i);
    ASSERT_EQ(console->lines.size(), Console::MAX_KEPT_LINES);
    EXPECT_EQ(console->lines.front(), L"line 5");
    EXPECT_EQ(console->scrollLine, kept - 1);
    console->scrollLine = 10;   // scrolled back to "line 15"
    console->print(L"newer");
    EXPECT_EQ(console->lines[console->scrollLine], L"line 15");
}

TEST_F(ConsoleTest, LeftShiftAndGraveToggleOutsideReleaseMode) {
    struct Step { std::initializer_list<int> held; std::initializer_list<int> before; bool open; };
    const Step steps[] = {
        {{DIK_GRAVE}, {}, false},                                 // grave alone
        {{DIK_RSHIFT, DIK_GRAVE}, {}, false},                     // the right Shift does not count
        {{DIK_LSHIFT, DIK_GRAVE}, {}, true},
        {{DIK_LSHIFT, DIK_GRAVE}, {DIK_LSHIFT, DIK_GRAVE}, true}, // held: no second flip
        {{DIK_LSHIFT, DIK_GRAVE}, {DIK_LSHIFT}, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Step four holds both keys in both frames, so nothing flips. Step five has grave newly
        // pressed with Left Shift already held, which closes the console again.
        frame(s.held, s.before);
        EXPECT_EQ(console->bOpen, s.open) << "step " << n++;
    }
    theEngine->bReleaseMode = true;
    frame({DIK_LSHIFT, DIK_GRAVE});
    EXPECT_FALSE(console->bOpen) << "release mode never opens it";
}

TEST_F(ConsoleTest, TheInputLineIsEditedAndRun) {
    // Backspace on an empty line leaves it empty. Typing debuh, one Backspace, then g 5 gives
    // debug 5, and Enter runs the line and clears it without printing anything.
    frame({DIK_LSHIFT, DIK_GRAVE}, {}, '~');
    ASSERT_TRUE(console->bOpen);
    EXPECT_TRUE(console->inputLine.empty()) << "the character typed with the toggle is not taken";
    frame({}, {}, 8);
    EXPECT_TRUE(console->inputLine.empty());
    type(L"debuh");
    frame({}, {}, 8);
    type(L"g 5");
    EXPECT_EQ(console->inputLine, L"debug 5");
    frame({}, {}, 13);
    EXPECT_EQ(theEngine->debugLevel, 5);
    EXPECT_TRUE(console->inputLine.empty());
    frame({}, {}, 13);   // an empty line does nothing
    EXPECT_TRUE(console->lines.empty());
    console->bOpen = false;
    type(L"x");
    EXPECT_TRUE(console->inputLine.empty()) << "a closed console takes no typing";
}

TEST_F(ConsoleTest, CommandsChangeTheDebugSettings) {
    struct Case { const wchar_t* line; int32_t debugLevel; bool release; const wchar_t* printed; };
    // debugLevel carries over from case to case, so 7 stays after the rejected lines. Only the
    // first number after debug is read; debug with no number and crash with extra words are
    // unknown commands, and an empty line prints nothing.
    const Case cases[] = {
        {L"debug 3", 3, false, nullptr},
        {L"debug 7 and more words", 7, false, nullptr},
        {L"debug", 7, false, L"Unknown command: debug"},
        {L"fps x", 7, false, L"Unknown command: fps x"},
        {L"hello", 7, false, L"Unknown command: hello"},
        {L"crash now", 7, false, L"Unknown command: crash now"},
        {L"rel 1", 7, true, nullptr},
        {L"rel 0", 7, false, nullptr},
        {L"", 7, false, nullptr},
    };
    for (const Case& c : cases) {
        const size_t before = console->lines.size();
        console->executeCommand(c.line);
        EXPECT_EQ(theEngine->debugLevel, c.debugLevel) << wideToUtf8(c.line);
        EXPECT_EQ(theEngine->bReleaseMode, c.release) << wideToUtf8(c.line);
        if (c.printed) {
            ASSERT_EQ(console->lines.size(), before + 1) << wideToUtf8(c.line);
            EXPECT_EQ(console->lines.back(), c.printed);
        } else {
            EXPECT_EQ(console->lines.size(), before) << wideToUtf8(c.line);
        }
    }
    // In release mode an open console stays open and keeps taking commands.
    console->bOpen = true;
    console->executeCommand(L"rel 1");
    frame({DIK_LSHIFT, DIK_GRAVE});
    EXPECT_TRUE(console->bOpen);
    type(L"debug 2");
    frame({}, {}, 13);
    EXPECT_EQ(theEngine->debugLevel, 2);
}

TEST_F(ConsoleTest, FpsRestartsTheFrameTimerWithSaneIntervalsOnly) {
    console->executeCommand(L"fps 0.02");
    EXPECT_DOUBLE_EQ(theEngine->frameTimer.tickInterval, 0.02);
    // Zero, negative, non-finite and huge intervals are all refused. Nothing is printed to the
    // console, only to the log, where %f formatting gives 0.000000 for zero.
    for (const wchar_t* bad : {L"fps 0", L"fps -1", L"fps nan", L"fps inf", L"fps 1e300", L"fps -inf"}) {
        console->executeCommand(bad);
        EXPECT_DOUBLE_EQ(theEngine->frameTimer.tickInterval, 0.02) << wideToUtf8(bad);
    }
    EXPECT_TRUE(console->lines.empty());
    const std::string log = shutDownAndReadLog();
    EXPECT_NE(log.find("Ignoring frame interval 0.000000."), std::string::npos);
    EXPECT_NE(log.find("Ignoring frame interval nan."), std::string::npos);
}

TEST_F(ConsoleTest, CrashEndsTheProgramThroughTheErrorReport) {
    // Each expectation runs the command once more and checks one part of the fatal report: the
    // message, the function and the source line.
    EXPECT_QEL_FATAL(console->executeCommand(L"crash"), "Crash requested.");
    EXPECT_QEL_FATAL(console->executeCommand(L"crash"), "Function: executeCommand()");
    EXPECT_QEL_FATAL(console->executeCommand(L"crash"), "Line: 139");
}
