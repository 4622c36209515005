// The screen stack: finished screens leave (and are deleted when they ask for it), screens hear
// when they become or stop being the top, and only the top screen ticks.
#include <string>
#include <vector>

#include "ContextManager.h"
#include "MenuTestSupport.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

class Screen : public Context {
public:
    Screen(std::vector<std::string>* log_, std::string name_) : log(log_), name(std::move(name_)) {}
    void activate(bool first) override { log->push_back(name + (first ? " activate first" : " activate")); }
    void deactivate(bool closing) override { log->push_back(name + (closing ? " close" : " cover")); }
    void tickFrame() override { log->push_back(name + " tick"); }
    std::vector<std::string>* log;
    std::string name;
};

TEST(ContextManager, RunsTheTopScreenAndDropsFinishedOnes) {
    menutest::MenuFixture fixture(false);
    std::vector<std::string> log;
    ContextManager stack;
    Screen* a = new Screen(&log, "a");
    stack.push(a);
    stack.tickFrame();
    Screen* b = new Screen(&log, "b");
    b->bDeleteOnClose = 1;
    stack.push(b);
    stack.tickFrame();
    b->bDone = 1;
    stack.tickFrame();
    EXPECT_EQ(stack.getTop(), a);
    const std::vector<std::string> expected = {"a activate first", "a tick", "a cover", "b activate first", "b tick",
                                               "b close", "a activate", "a tick"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(stack.bQuit);
}

TEST(ContextManager, EmptyStackTicksNothingAndQuits) {
    menutest::MenuFixture fixture(false);
    ContextManager stack;
    stack.tickFrame();
    EXPECT_EQ(stack.getTop(), nullptr);
    EXPECT_TRUE(stack.bQuit);
}

}  // namespace
