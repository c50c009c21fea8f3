// The About box: its version line and the left click that closes it.
#include "platform/ui/tests/QtTestApp.h"

#include "src/dialogs/about/AboutDlg.h"

#include <QTest>

// Initialised before main runs, so the Qt application environment is registered before any test
// starts; GoogleTest takes ownership of it.
const auto* const kAboutEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

TEST(AboutDlg, ShowsTheVersionLineWithoutTheBuildYearAndALeftClickClosesItWithOk)
{
    const std::string line = CAboutDlg::GetVersionLine();
    EXPECT_EQ(line.find("%s"), std::string::npos);
    const std::string date = __DATE__;
    EXPECT_NE(line.find(date.substr(0, date.rfind(' '))), std::string::npos);
    EXPECT_EQ(line.find(date), std::string::npos) << "the year is left out";

    bool frameless = false;
    // The hook acts on the dialog while DoModal is running. The right click comes first, because
    // the left click ends the dialog.
    CDialog::SetRunHook([&](CDialog& dialog) {
        frameless = dialog.windowFlags().testFlag(Qt::FramelessWindowHint);
        QTest::mouseClick(&dialog, Qt::RightButton);
        ASSERT_TRUE(dialog.isVisible()) << "a right click does not close it";
        QTest::mouseClick(&dialog, Qt::LeftButton);
    });
    CAboutDlg about;
    EXPECT_EQ(about.DoModal(), IDOK);
    // The hook captures a local by reference, so it is removed before that local goes away.
    CDialog::SetRunHook({});
    EXPECT_TRUE(frameless);
}
