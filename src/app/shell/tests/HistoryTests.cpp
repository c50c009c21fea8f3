/*
 * Checks the list of recently opened files: what is recorded, how the menu captions are built from
 * it, and how it survives in a file. Each test has its own scratch folder, and its histories read
 * the time from the fixture's clock, so a test moves to another day by adding to that clock. The
 * time zone is set far from UTC because the rule of one entry per day goes by the local day.
 * Histories made in the same test share one file, which is how a second one can read what the
 * first left.
 */
#include "src/app/recentfiles/History.h"
#include "src/app/shell/MenuListItems.h"

#include "platform/afx/Archive.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

constexpr std::uint64_t kTicksPerSecond = 10000000ULL;
constexpr std::uint64_t kHour = 3600 * kTicksPerSecond;

// The item time of a UTC calendar time.
std::uint64_t UtcTime(int year, int month, int day, int hour)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    // timegm takes the fields as UTC whatever TZ says, so the result does not depend on the zone
    // the fixture sets. The seconds are moved to the item time's earlier starting point before
    // they are scaled to ticks.
    return (std::uint64_t(timegm(&fields)) + 11644473600ULL) * kTicksPerSecond;
}

// Runs the test in a time zone ten hours east of UTC.
struct History : ::testing::Test {
    ScratchFolder folder;
    std::string savedZone;
    std::uint64_t now = UtcTime(2024, 3, 4, 22); // 08:00 on 5 March in the test's zone

    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        // The sign in a POSIX zone runs the other way: UTC-10 means that local time is ten hours
        // ahead of UTC. The change takes effect with tzset.
        setenv("TZ", "UTC-10", 1);
        tzset();
    }
    void TearDown() override
    {
        // A zone that was not set must be removed again, since an empty TZ is not the same as
        // none.
        if (savedZone.empty())
            unsetenv("TZ");
        else
            setenv("TZ", savedZone.c_str(), 1);
        tzset();
    }
    std::filesystem::path File() const { return folder / "recent.dat"; }
    CHistory Make()
    {
        CHistory history(File(), 16);
        // The clock reads the fixture's member at each call, so advancing now also affects
        // histories already made. They must not outlive the fixture.
        history.SetClock([this] { return now; });
        return history;
    }
    // The default folder matches none of the tests' paths except the one under /elsewhere/, so the
    // other captions keep their folders.
    static std::vector<std::string> Captions(const CHistory& history, std::string_view folder = "/elsewhere/")
    {
        std::vector<std::string> captions;
        for (const MenuListItem& item : BuildRecentFileItems(history, 16, folder)) captions.push_back(item.caption);
        return captions;
    }
};

} // namespace

TEST_F(History, AFileIsKeptOncePerLocalDay)
{
    CHistory history = Make();
    history.Add("/pictures/a.png");
    history.Add("/pictures/b.png");
    now += 3 * kHour; // 11:00 on 5 March locally: the same day, though the first adding was on 4 March in UTC
    // Paths are compared without regard to case: this replaces the entry of the same day, takes
    // the new spelling and moves to the front.
    history.Add("/Pictures/A.png");
    ASSERT_EQ(history.GetSize(), 2);
    EXPECT_EQ(history[0], "/Pictures/A.png");
    EXPECT_EQ(history[1], "/pictures/b.png");

    now += 24 * kHour; // the next day
    history.Add("/pictures/a.png");
    EXPECT_EQ(history.GetSize(), 3);
    // The list holds a.png for two days, but the menu shows each path once, so three items give
    // two captions.
    EXPECT_EQ(Captions(history), (std::vector<std::string>{"&1 /pictures/a.png", "&2 /pictures/b.png"}));
    EXPECT_EQ(history.GetUniqueItem(1)->m_path, "/pictures/b.png");
    EXPECT_EQ(history.GetUniqueItem(2), nullptr);
}

TEST_F(History, TemporaryFilesAndEmptyPathsAreNotRecorded)
{
    CHistory history = Make();
    history.Add("/work/X.TMP");
    history.Add("/work/saving.tmp");
    EXPECT_TRUE(history.IsEmpty());
    EXPECT_THROW(history.AddWithTime("", now), CFileException);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(History, TheMenuNumbersSixteenEntriesAndShowsAmpersands)
{
    CHistory history = Make();
    // Added from 20 down to 1, so 1.png is the newest of these. With a&b.png in front, the caption
    // at index n names n.png.
    for (int i = 20; i >= 1; --i) history.Add("/p/" + std::to_string(i) + ".png");
    history.Add("/p/a&b.png");
    std::vector<std::string> captions = Captions(history);
    ASSERT_EQ(captions.size(), 16u);
    EXPECT_EQ(captions[0], "&1 /p/a&&b.png");
    EXPECT_EQ(captions[8], "&9 /p/8.png");
    // The tenth entry has its mnemonic on the 0, and later ones have none. A doubled ampersand in
    // a caption shows as a single one.
    EXPECT_EQ(captions[9], "1&0 /p/9.png");
    EXPECT_EQ(captions[10], "11 /p/10.png");
    EXPECT_EQ(captions[15], "16 /p/15.png");
}

TEST_F(History, LongPathsAreShortenedAndTheCurrentFolderShowsTitlesOnly)
{
    CHistory history = Make();
    history.Add("/root/first/second/third/fourth/fifth/sixth/pic.png");
    history.Add("/elsewhere/here.png");
    EXPECT_EQ(Captions(history),
              (std::vector<std::string>{"&1 here.png", "&2 /root/.../fifth/sixth/pic.png"}));
}

TEST_F(History, TheFileKeepsTheHistoryAndRemovingAPathRemovesAllItsDays)
{
    {
        CHistory history = Make();
        history.Add("/p/gone.png");
        now += 24 * kHour;
        history.Add("/p/kept.png");
        history.Add("/p/gone.png");
        ASSERT_EQ(history.GetSize(), 3);
        // Removes the entries of both days, again without regard to case.
        history.RemovePath("/p/GONE.png");
    }
    CHistory reread = Make();
    reread.ReadList();
    ASSERT_EQ(reread.GetSize(), 1);
    EXPECT_EQ(reread[0], "/p/kept.png");
    // The clock has not moved since kept.png was added, so its stored time must equal now to the
    // tick.
    EXPECT_EQ(reread.GetItems()[0]->m_time, now);
}

TEST_F(History, ADamagedOrHugeFileStartsEmpty)
{
    auto write = [&](const std::vector<BYTE>& bytes) {
        std::ofstream(File(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    {
        CHistory history = Make();
        history.Add("/p/one.png");
    }
    std::ifstream in(File(), std::ios::binary);
    std::vector<BYTE> good{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::vector<BYTE>> damaged = {
        {0xFF, 0xFF, 0xFF, 0x7F},                                  // two thousand million items, no bytes
        std::vector<BYTE>(good.begin(), good.end() - 3),           // cut short
        {0x02, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, // not items
    };
    for (const std::vector<BYTE>& bytes : damaged) {
        write(bytes);
        CHistory history = Make();
        // Comes after the damaged bytes are written and relies on AddWithTime leaving the file
        // alone; otherwise ReadList would find a good list.
        history.AddWithTime("/p/before.png", now); // the read replaces what was there
        history.ReadList();
        EXPECT_TRUE(history.IsEmpty()) << bytes.size() << " bytes";
    }
}
