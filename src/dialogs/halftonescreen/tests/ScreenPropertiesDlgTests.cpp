// The halftone screen's properties dialog offscreen: it shows the values it was given, OK
// gives back what was typed, and a value outside 1 to 2147483647 keeps it open with a message.
#include "src/dialogs/halftonescreen/ScreenPropertiesDlg.h"

#include "platform/common/OCMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using D = CScreenPropertiesDlg;

// Installs the template and collects the messages shown, so that tests can count them.
struct ScreenPropertiesDlgTest : ::testing::Test {
    std::vector<std::string> messages;

    ScreenPropertiesDlgTest()
    {
        D::InstallTemplates();
        OCSetMessageHandler([this](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    }
    ~ScreenPropertiesDlgTest() override
    {
        // Both hooks outlast the test, and the message handler holds this fixture's address, so
        // they are cleared before the fixture goes.
        CDialog::SetRunHook({});
        OCSetMessageHandler({});
    }
};

} // namespace

TEST_F(ScreenPropertiesDlgTest, OkGivesBackTheTypedAngleAndFrequency)
{
    D dialog(75, 133);
    std::string shownAngle, shownFrequency;
    // The hook plays the user: it runs during DoModal, reads the texts shown, types new ones and
    // presses OK.
    CDialog::SetRunHook([&](CDialog& d) {
        shownAngle = d.GetDlgItemText(D::IDC_ANGLE);
        shownFrequency = d.GetDlgItemText(D::IDC_FREQUENCY);
        d.SetDlgItemText(D::IDC_ANGLE, "45");
        d.SetDlgItemText(D::IDC_FREQUENCY, "150");
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownAngle, "75");
    EXPECT_EQ(shownFrequency, "133");
    EXPECT_EQ(dialog.m_angle, 45.0);
    EXPECT_EQ(dialog.m_frequency, 150.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScreenPropertiesDlgTest, AValueOutOfRangeKeepsTheDialogOpen)
{
    struct Case {
        const char* angle;
        const char* frequency;
    };
    // One value is wrong in each case: angle 0 is below 1, frequency 2147483648 is one above the
    // upper limit, and angle -15 is negative.
    for (const Case c : {Case{"0", "150"}, Case{"45", "2147483648"}, Case{"-15", "60"}}) {
        SCOPED_TRACE(std::string(c.angle) + " " + c.frequency);
        // Messages from the case before would spoil the count.
        messages.clear();
        D dialog(75, 133);
        bool stayedOpen = false;
        CDialog::SetRunHook([&](CDialog& d) {
            d.SetDlgItemText(D::IDC_ANGLE, c.angle);
            d.SetDlgItemText(D::IDC_FREQUENCY, c.frequency);
            d.SendMessage(WM_COMMAND, IDOK, 0);
            stayedOpen = d.isVisible();
            // OK was refused, so Cancel is needed to end DoModal.
            d.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        // One bad value gives one message.
        EXPECT_EQ(messages.size(), 1u);
    }
}
