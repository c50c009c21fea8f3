// The link dialogs' Help button opens each dialog's own help topic.
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/weblinks/WebLinkDlg.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest takes ownership of the environment and sets it up before the first test runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

// Records the topics asked for instead of opening any help.
struct HelpRecordingApp : CWinApp {
    HelpRecordingApp() : CWinApp("WebLinkDlgTest") {}
    void WinHelp(DWORD_PTR data, UINT) override { topics.push_back(data); }
    std::vector<DWORD_PTR> topics;
};

// The topic Help opens in the dialog, which is then cancelled.
template <class Dialog> std::vector<DWORD_PTR> HelpTopicsOf()
{
    // The Help button calls whatever AfxGetApp returns, so the recording app is created before the
    // dialog runs.
    HelpRecordingApp app;
    // The hook plays the user: it clicks Help, then sends Cancel so that DoModal can return.
    CDialog::SetRunHook([](CDialog& shown) {
        auto* help = dynamic_cast<CButton*>(shown.GetDlgItem(CWebLinkDlg::IDC_HELP_BUTTON));
        ASSERT_NE(help, nullptr);
        help->click();
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    });
    Dialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Clears the hook so that it doesn't act on dialogs run later.
    CDialog::SetRunHook({});
    return app.topics;
}

} // namespace

TEST(WebLinkDlg, HelpOpensTheImageMapAndImageSliceTopics)
{
    RegisterWebLinkDialogs();
    EXPECT_EQ(HelpTopicsOf<CImageMapDlg>(), std::vector<DWORD_PTR>{80});
    EXPECT_EQ(HelpTopicsOf<CImageSliceDlg>(), std::vector<DWORD_PTR>{54});
}
