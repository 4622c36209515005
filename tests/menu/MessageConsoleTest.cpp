// The message console: the most recent lines, wrapping, the fade after the last message.
#include "Logger.h"
#include "MessageConsole.h"
#include "MenuTestSupport.h"
#include "TestSupport.h"

namespace {

TEST(MessageConsole, KeepsTheLatestLinesAndWrapsLongMessages) {
    menutest::MenuFixture f;
    MessageConsole console;
    for (int i = 1; i <= 10; ++i) console.addMessage(formatString(L"line %d", i));
    ASSERT_EQ(console.lines.size(), 9u);
    EXPECT_EQ(console.lines.front(), L"line 2");
    EXPECT_EQ(console.lines.back(), L"line 10");
    console.addMessage(L"one|two");
    EXPECT_EQ(console.lines.back(), L"two");
    EXPECT_EQ(console.lines[console.lines.size() - 2], L"one");
    UString longText;
    for (int i = 0; i < 80; ++i) longText += L"word ";
    MessageConsole wide;
    wide.addMessage(longText);
    EXPECT_GE(wide.lines.size(), 2u) << "wider than the screen: wrapped";
    MessageConsole none;
    // With maxLines 0, neither a real message nor an empty one leaves a line.
    none.maxLines = 0;
    none.addMessage(L"logged only");
    EXPECT_TRUE(none.lines.empty());
    none.addMessage(L"");
    EXPECT_TRUE(none.lines.empty());
}

// A message that carries a peer's text (a chat line, a name) cannot forge a line of the log.
TEST(MessageConsole, LogsWhatPeersWroteEscaped) {
    // Fonts are skipped because only the log file is read. The console line keeps the raw text,
    // but in the log the newline and tab become \x0A and \x09, so no log line can start with the
    // forged "+5<tab>GameServer" prefix.
    menutest::MenuFixture f(false);
    MessageConsole console;
    console.addMessage(L"Ann: hi\n+5\tGameServer(): \x1B[2Jcheat");
    EXPECT_EQ(console.lines.back(), L"Ann: hi\n+5\tGameServer(): \x1B[2Jcheat");
    // The log is buffered, so it is flushed before the file is read.
    theEngine->logger->stream->flush();
    const std::string log = qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    EXPECT_NE(log.find("> Ann: hi\\x0A+5\\x09GameServer(): \\x1B[2Jcheat\n"), std::string::npos);
    EXPECT_EQ(log.find("\n+5\tGameServer"), std::string::npos);
}

TEST(MessageConsole, FadesOutInTheLastSecondBeforeItsTime) {
    menutest::MenuFixture f;
    MessageConsole console;
    console.fadeTime = 4.0;
    theEngine->frameTimer.tickTime = 10.0;
    // The message is stamped at tick 10 and its time is 4 seconds, so it ends at 14 and fades over
    // 13 to 14; at 13.5 alpha is 0.5.
    console.addMessage(L"hello");
    struct Case { double now; float alpha; };
    for (const Case& c : {Case{10.0, 1.0f}, {13.0, 1.0f}, {13.5, 0.5f}, {14.0, 0.0f}, {20.0, 0.0f}}) {
        theEngine->frameTimer.tickTime = c.now;
        console.tick(0.0, 0.0);
        EXPECT_NEAR(console.alpha, c.alpha, 1e-5) << c.now;
    }
    // A new message at tick 20 restarts the fade from full alpha.
    console.addMessage(L"again");
    console.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(console.alpha, 1.0f);
    // A fade time of 0 leaves alpha at 1 however far the clock runs.
    console.fadeTime = 0.0;
    theEngine->frameTimer.tickTime = 1000.0;
    console.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(console.alpha, 1.0f) << "no fade time: never fades";
}

}  // namespace
