/*
 * Checks that the colour commands change the swatch pair of the current edit target, tell the main
 * window and leave no undo step. The fixture sets known colours for pixels and mask, and installs
 * a main window that records each colour message. Since that window is a real widget, a global
 * test environment creates the Qt application before the first test and removes it after the last.
 */
#include "src/commands/edit/paint/ColourCmds.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "src/commands/edit/paint/tests/PaintTestDoc.h"
#include "src/settings/Preferences.h"

#include <QApplication>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

class ColourWidgetsApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static rather than locals of SetUp.
        static int argc = 1;
        static char name[] = "paint_commands_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};
// Initialising this constant registers the environment before the tests are run. The framework
// takes ownership of the object, so nothing here deletes it.
const auto* const kColourWidgetsApp = ::testing::AddGlobalTestEnvironment(new ColourWidgetsApp);

// The main window, noting the colour messages it hears.
class ColourMainWnd : public QWidget, public CWnd {
public:
    ColourMainWnd() : CWnd(this) {}
    std::vector<std::pair<DWORD, int>> heard;

private:
    LRESULT OnColour(WPARAM colour, LPARAM which)
    {
        // Notes the colour with its selector; the test below expects 0 for the foreground and 1
        // for the background.
        heard.emplace_back(DWORD(colour), int(which));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourMainWnd, CWnd)
    ON_MESSAGE(WM_COLOUR_CHANGED, &ColourMainWnd::OnColour)
END_MESSAGE_MAP()

struct ColourCmdsTest : PaintDocTest {
    CWinApp app{"ColourTest"};
    ColourMainWnd main;

    ColourCmdsTest()
    {
        app.m_pMainWnd = &main;
        // Four different colours, so a command that touched the wrong pair or the wrong swatch
        // would show.
        GetPreferences().SetForeColour(0x111111, EditTarget::LayerPixels);
        GetPreferences().SetBackColour(0x222222, EditTarget::LayerPixels);
        GetPreferences().SetForeColour(0x000000, EditTarget::LayerMask);
        GetPreferences().SetBackColour(0xFFFFFF, EditTarget::LayerMask);
    }
    // The window pointer is cleared before the members are destroyed, so the application object is
    // not left pointing at a dead window.
    ~ColourCmdsTest() override { app.m_pMainWnd = nullptr; }
};

TEST_F(ColourCmdsTest, WithAMaskTargetTheMaskPairChangesAndTheMainWindowHears)
{
    doc.SetEditTarget(EditTarget::LayerMask);
    EXPECT_EQ(Run(new CSetForegroundColourCmd(0x808080)), CmdResult::Done);
    EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerMask), 0x808080u);
    // The pixel pair keeps its starting value, which shows that the edit target chose the pair.
    EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerPixels), 0x111111u);
    EXPECT_EQ(Run(new CSetBackgroundColourCmd(0x404040)), CmdResult::Done);
    EXPECT_EQ(main.heard, (std::vector<std::pair<DWORD, int>>{{0x808080, 0}, {0x404040, 1}}));
    EXPECT_EQ(Steps(), 0); // colours are no document content
}

TEST_F(ColourCmdsTest, TwoSwapsRestoreThePairAndResetGivesBlackOnWhite)
{
    // Starting from 0x111111 over 0x222222, one swap exchanges the two values and the second
    // brings them back.
    Run(new CSwapColourSwatchesCmd);
    EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerPixels), 0x222222u);
    EXPECT_EQ(GetPreferences().GetBackColour(EditTarget::LayerPixels), 0x111111u);
    Run(new CSwapColourSwatchesCmd);
    EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerPixels), 0x111111u);
    EXPECT_EQ(GetPreferences().GetBackColour(EditTarget::LayerPixels), 0x222222u);
    Run(new CResetColourSwatchesCmd);
    EXPECT_EQ(GetPreferences().GetForeColour(EditTarget::LayerPixels), 0x000000u);
    EXPECT_EQ(GetPreferences().GetBackColour(EditTarget::LayerPixels), 0xFFFFFFu);
}

} // namespace
