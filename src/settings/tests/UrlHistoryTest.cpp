// The URL history's registry form: numbered values read to the first gap, empty entries
// skipped when saving, and numbers left from a longer earlier history removed.
#include "src/settings/UrlHistory.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The folder is made before the registry opens, and the destructor body closes the registry before
// the folder goes.
struct UrlHistoryTest : ::testing::Test {
    ScratchFolder folder{"urlhistory"};
    CUrlHistory history;

    UrlHistoryTest()
    {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
    }
    ~UrlHistoryTest() override { OCAppRegistry::ExitInstance(); }
    OCRegistry* User() { return OCAppRegistry::UserRegistry(); }
};

} // namespace

TEST_F(UrlHistoryTest, LoadingStopsAtTheFirstMissingNumber)
{
    // The stale entry shows that loading replaces the list even when it finds nothing: with only
    // URL1 stored, the search ends at URL0. Once URL0 exists, both are read.
    history.GetUrls() = {"stale"};
    User()->Set("Url History", "URL1", "b");
    history.LoadDefaultConfiguration();
    EXPECT_TRUE(history.GetUrls().empty());
    User()->Set("Url History", "URL0", "a");
    history.LoadDefaultConfiguration();
    EXPECT_EQ(history.GetUrls(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(UrlHistoryTest, SavingSkipsEmptyEntriesAndRemovesNumbersLeftFromEarlierSaves)
{
    // These stand for the tail of a longer earlier history. The two non-empty entries are saved as
    // URL0 and URL1, closing the gap left by the empty one. If URL2 stayed, the next load would
    // run on and bring back "old".
    User()->Set("Url History", "URL2", "old");
    User()->Set("Url History", "URL3", "older");
    history.GetUrls() = {"a", "", "b"};
    history.SaveDefaultConfiguration();
    EXPECT_EQ(User()->GetValueNameList("Url History"), (std::vector<std::string>{"URL0", "URL1"}));
    EXPECT_EQ(User()->GetString("Url History", "URL1"), "b");
    history.LoadDefaultConfiguration();
    EXPECT_EQ(history.GetUrls(), (std::vector<std::string>{"a", "b"}));
}
