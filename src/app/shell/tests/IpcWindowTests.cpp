/*
 * Exercises the hand-over of files from a second start of the program to the one already running.
 * The fixture's guard claims an instance name first, and its window turns requests into callbacks
 * that record paths in opened and printed. One test calls the window directly; the other sends
 * paths from a second guard of the same name.
 */
#include "platform/ui/tests/QtTestApp.h"

#include "src/app/shell/IpcWindow.h"

#include <QTemporaryDir>

#include <future>

namespace {

struct HandOver : ::testing::Test {
    QTemporaryDir runtime;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    OCSingleInstance guard{name};
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> printed;
    Kernel::CPtr<IpcWindow> window;

    void SetUp() override
    {
        setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
        ASSERT_EQ(guard.Create(128, 1, 0), 1);
        window = new IpcWindow({[this](const std::string& path) { opened.push_back(path); },
                                [this](const std::vector<std::string>& paths) { printed.push_back(paths); }},
                               guard);
    }
};

} // namespace

TEST_F(HandOver, OpenRunsOnceForEachPathInOrderAndPrintOnceForAll)
{
    EXPECT_TRUE(window->OnRequest(OUIOPMsgWnd::Add, {"/a.png", "/b.png", "/c.png"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"/a.png", "/b.png", "/c.png"}));
    EXPECT_TRUE(window->OnRequest(OUIOPMsgWnd::Print, {}));
    EXPECT_EQ(printed, std::vector<std::vector<std::string>>{{}});
    // An unknown request is refused and opens nothing.
    EXPECT_FALSE(window->OnRequest(GUID::Create(), {"/d.png"}));
    EXPECT_EQ(opened.size(), 3u);
}

TEST_F(HandOver, ASecondStartsFilesReachTheRunningInstance)
{
    OCSingleInstance second(name);
    second.SetArguments({"Lumvex", "/pictures/one.png", "/pictures/two.vxd"});
    // Create waits for the first instance's answer, so it runs on another thread while this one
    // processes events.
    auto result = std::async(std::launch::async, [&] { return second.Create(128, 1, 5); });
    ProcessEventsUntil([&] { return opened.size() == 2; });
    EXPECT_EQ(result.get(), 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"/pictures/one.png", "/pictures/two.vxd"}));
}
