// The raw development worker: the newest request wins, what each kind of request posts, and
// requests that never mix the dialog of one with the profile of another.
#include "src/corvane/engine/RawLoadThread.h"

#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/MessageLog.h"

#include <gtest/gtest.h>

#include <map>

using namespace OndixCorvane;

namespace {

class Percentages : public RawLoadProgress {
public:
    void SetPercent(int percent) override
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(percent);
    }
    std::vector<int> Seen()
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_seen;
};

// Develops in four steps of 25 %, stopping when asked; an image with a door waits there first.
// Keeps, per image, the profile name it was developed with ("" for none) and how it ended.
struct RawLoadThreadTest : ::testing::Test {
    RawLoadThread thread{[this](PhotoResource& image, const Profile* profile, const std::function<bool(int)>& progress) {
        if (const auto door = doors.find(&image); door != doors.end()) door->second->Arrive();
        bool stopped = false;
        for (int percent = 0; percent <= 100 && !stopped; percent += 25) stopped = progress(percent);
        std::lock_guard lock(mutex);
        developed[&image] = {profile ? profile->GetName() : "", !stopped};
        return !stopped;
    }};
    void SetUp() override { thread.SetOwner(&log); }

    PhotoResource first{"first.dng", nullptr};
    PhotoResource second{"second.dng", nullptr};
    std::map<const PhotoResource*, Door*> doors;
    std::mutex mutex;
    std::map<const PhotoResource*, std::pair<std::string, bool>> developed;
    MessageLog log;
};

std::vector<UINT> MessagesOf(MessageLog& log)
{
    std::vector<UINT> messages;
    for (const auto& [message, l] : log.Messages()) messages.push_back(message);
    return messages;
}

} // namespace

TEST_F(RawLoadThreadTest, ASecondQuickRequestCancelsTheFirstAndAloneTellsItsImageIsReady)
{
    Door door;
    doors[&first] = &door;
    const Profile older("older"), newer("newer");
    thread.Request(&first, &older, false);
    door.WaitForArrivals(1);
    thread.Request(&second, &newer, false);
    door.Open();
    thread.WaitIdle();
    EXPECT_FALSE(developed[&first].second) << "stopped through its progress";
    EXPECT_EQ(developed[&second], (std::pair<std::string, bool>{"newer", true}));
    EXPECT_EQ(MessagesOf(log), (std::vector<UINT>{WM_CVN_RAW_BUSY, WM_CVN_RAW_IDLE, WM_CVN_RAW_BUSY, WM_CVN_RAW_LOADED,
                                                  WM_CVN_RAW_IDLE}));
    EXPECT_EQ(thread.PopLoaded(), &second);
    EXPECT_EQ(thread.PopLoaded(), nullptr);
}

TEST_F(RawLoadThreadTest, AQuietJobOrADialogJobPostsLessAndADialogGetsThePercentages)
{
    Percentages session;
    thread.SetProgress(&session);
    thread.Request(&first, nullptr, true);
    thread.WaitIdle();
    EXPECT_EQ(MessagesOf(log), (std::vector<UINT>{WM_CVN_RAW_BUSY, WM_CVN_RAW_IDLE}));
    EXPECT_EQ(thread.PopLoaded(), &first);
    EXPECT_EQ(session.Seen(), (std::vector<int>{0, 25, 50, 75, 100}));

    Percentages dialog;
    thread.RequestWithProgress(&dialog, &second);
    thread.WaitIdle();
    EXPECT_EQ(MessagesOf(log).size(), 2u) << "nothing more";
    EXPECT_EQ(dialog.Seen(), (std::vector<int>{0, 25, 50, 75, 100}));
    EXPECT_EQ(session.Seen().size(), 5u);
    EXPECT_EQ(thread.PopLoaded(), &second);
}

// Each request replaces the whole pending job: a plain request does not report to the dialog of
// one before it, and a dialog request does not develop with the profile of one before it.
TEST_F(RawLoadThreadTest, ARequestCarriesNothingOfTheOneItReplaced)
{
    Door door;
    PhotoResource busy("busy.dng", nullptr);
    doors[&busy] = &door;
    thread.Request(&busy, nullptr, true);
    door.WaitForArrivals(1);
    Percentages dialog;
    const Profile stale("stale");
    thread.RequestWithProgress(&dialog, &first);
    thread.Request(&second, nullptr, false);
    door.Open();
    thread.WaitIdle();
    EXPECT_TRUE(dialog.Seen().empty()) << "the dialog's job was replaced before it ran";
    EXPECT_EQ(log.Count(WM_CVN_RAW_LOADED), 1) << "the plain job reports as one";
    EXPECT_EQ(developed.count(&first), 0u);

    thread.Request(&first, &stale, false);
    thread.RequestWithProgress(&dialog, &first);
    thread.WaitIdle();
    EXPECT_EQ(developed[&first].first, "") << "developed with its own settings";
}
