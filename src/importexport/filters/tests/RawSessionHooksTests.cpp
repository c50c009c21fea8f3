// The filter manager's hooks around a camera raw file's development session: the keyboard
// context it switches and restores, and the session settings it writes.
#include "src/importexport/filters/LumivexFilterManager.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/core/Accelerators.h"
#include "src/corvane/engine/CorvaneContexts.h"
#include "src/corvane/engine/FilterRAW.h"
#include "src/corvane/engine/Session.h"
#include "src/settings/Preferences.h"

#include <gtest/gtest.h>

namespace {

// A session that only counts the requests for its window.
class WindowCountingSession : public OndixCorvane::Session {
public:
    int windowsAsked = 0;
    void SetDefaultParams(const CFilterParams&) override {}
    void AddImage(Kernel::CPtr<LockedBitmap>, const CFilterParams*) override {}
    void SetMask(const LockedBitmap&) override {}
    // Counts the request and returns null, so Begin is also shown to cope with a session that has
    // no window.
    CWnd* GetWindow() override { return ++windowsAsked, nullptr; }
    bool Do() override { return false; }
    std::optional<OndixCorvane::SessionCrop> GetCrop() const override { return std::nullopt; }
    std::unique_ptr<CFilterParams> GetFilterParams() const override { return nullptr; }
};

// SetContext returns the context it replaces, so the current one is read by putting -1 in its
// place and setting the old one back at once.
int CurrentKeyboardContext()
{
    const int current = OndixACC::SetContext(-1);
    OndixACC::SetContext(current);
    return current;
}

} // namespace

TEST(RawSessionHooks, BeginSwitchesToTheSessionContextAndShapesTheSessionEndRestoresTheContext)
{
    CLumivexFilterManager& manager = *CLumivexFilterManager::GetInstance();
    constexpr int kOwnContext = 7;
    // Preferences outlive the test, so the earlier value is kept and put back at the end.
    const int recentFiles = GetPreferences().GetMRUFiles();
    // A known count, so that the 11 found in the session settings below can be traced to the
    // preferences.
    GetPreferences().SetMRUFiles(11);
    OndixACC::SetContext(kOwnContext);

    WindowCountingSession session;
    manager.BeginCorvaneSession(session, OndixCorvane::kRawImportFilter);
    EXPECT_EQ(CurrentKeyboardContext(), kQuenvelContext);
    EXPECT_EQ(session.windowsAsked, 1);
    const OndixCorvane::UISettings& settings = session.GetUISettings();
    EXPECT_EQ(settings.m_nHelpId, 232);
    EXPECT_EQ(settings.m_nRecentFiles, 11);
    EXPECT_TRUE(settings.m_bHistogramPanel);
    EXPECT_FALSE(settings.m_bShortcutsInTooltips) << "no main window: the default stays";
    manager.EndCorvaneSession(session, OndixCorvane::kRawImportFilter, false);
    EXPECT_EQ(CurrentKeyboardContext(), kOwnContext);

    // One context is kept: a second Begin before the End replaces it.
    manager.BeginCorvaneSession(session, OndixCorvane::kRawImportFilter);
    // The first Begin remembered 7; this one remembers the session context that is now current, so
    // the End below goes back to that context and not to 7.
    manager.BeginCorvaneSession(session, OndixCorvane::kRawImportFilter);
    manager.EndCorvaneSession(session, OndixCorvane::kRawImportFilter, true);
    EXPECT_EQ(CurrentKeyboardContext(), kQuenvelContext);

    // The last End left the session context current, and the context is global state that later
    // tests would inherit.
    OndixACC::SetContext(0);
    GetPreferences().SetMRUFiles(recentFiles);
}
