// The open-recent list's entries: each recent path once at its newest place, then the
// installation's samples.
#include "src/app/recentfiles/History.h"
#include "src/app/shell/OpenRecentListCtrl.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/WinApp.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A day in ticks of 100 nanoseconds, ten million to the second: 86,400 seconds make
// 864,000,000,000 ticks. The ull suffix keeps the product in 64 bits, as it would overflow an int.
constexpr std::uint64_t kDay = 24ull * 3600 * 10000000;

// The folder is declared before the application, so it is created first and removed last.
struct OpenRecentList : ::testing::Test {
    ScratchFolder folder;
    CWinApp app{"OpenRecentListTest"};

    void SetUp() override
    {
        // The machine folder is set before the file for the samples is looked up, so they are
        // written to the scratch folder and not to the installation's settings.
        OCRegistry::SetMachineFolder(folder / "machine");
        {
            OCRegistry machine(OCRegistry::FileFor(OCRegistryRoot::LocalMachine, "Software\\Ondix\\Lumivex\\16.0"), false);
            // Sunset is written before Lake on purpose of the check: the list is expected to show
            // Lake first, so its order does not come from the order of writing.
            machine.Set("Samples\\Startup", "Sunset", "/samples/sunset.jpg");
            machine.Set("Samples\\Startup", "Lake", "/samples/lake.jpg");
        }
        // This has to precede InitInstance, so that the user's settings are looked for in the
        // scratch folder; the final 1 replaces a value already in the environment.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    void TearDown() override
    {
        OCAppRegistry::ExitInstance();
        // The machine folder is static and outlives the fixture, so it is pointed back at the
        // program's own folder before the scratch folder goes.
        OCRegistry::SetMachineFolder(QCoreApplication::applicationDirPath().toStdString());
    }
};

// Shows the entries the list would show.
struct ListedFiles : COpenRecentListCtrl {
    using COpenRecentListCtrl::GetFileList;
};

// Path and name are joined into one string, so a single comparison of vectors checks both of them
// and the order of the entries.
std::vector<std::string> Paths(const std::vector<OndixUiGdi::FileInfo>& files)
{
    std::vector<std::string> paths;
    for (const OndixUiGdi::FileInfo& file : files) paths.push_back(file.path.string() + " " + file.name);
    return paths;
}

} // namespace

TEST_F(OpenRecentList, EachRecentPathOnceAtItsNewestPlaceThenTheSamples)
{
    auto history = std::make_unique<CHistory>(folder / "recent.dat", 16);
    const std::uint64_t now = CHistory::SystemTime();
    history->AddWithTime("/p/a.png", now - 3 * kDay);
    // One tick later than the first a.png, so b.png would lead if a path kept its oldest place.
    // The later a.png items, two days and one day old, put a.png in front.
    history->AddWithTime("/p/b.png", now - 3 * kDay + 1);
    history->AddWithTime("/p/a.png", now - 2 * kDay);
    history->AddWithTime("/p/a.png", now - kDay);
    ASSERT_EQ(history->GetSize(), 4) << "one item each day";
    // The application takes the history over, leaving the local pointer empty; the size therefore
    // has to be checked before this line.
    app.m_pRecentFileList = std::move(history);

    ListedFiles list;
    EXPECT_EQ(Paths(list.GetFileList()), (std::vector<std::string>{"/p/a.png a.png", "/p/b.png b.png",
                                                                  "/samples/lake.jpg Lake", "/samples/sunset.jpg Sunset"}));
    EXPECT_TRUE(COpenRecentListCtrl::IsStartupSample("/samples/lake.jpg"));
    // The same path with a capital L is no sample: the comparison heeds case.
    EXPECT_FALSE(COpenRecentListCtrl::IsStartupSample("/samples/Lake.jpg"));
    EXPECT_FALSE(COpenRecentListCtrl::IsStartupSample("/p/a.png"));
}
