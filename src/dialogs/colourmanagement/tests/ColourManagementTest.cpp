// The Colour Management dialog: what it offers and selects, what OK stores, and the dialog's
// enabling and hints.
#include "platform/ui/tests/QtTestApp.h"

#include "platform/common/OCRegistry.h"
#include "platform/testing/ScratchFolder.h"
#include "src/dialogs/colourmanagement/ColourManagementDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

#include <lcms2.h>

// The variable exists so that the environment is registered during static initialisation, before
// the tests run. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const kColourEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

namespace {

// Gives each test its own folder and settings. The members depend on their order: the registry
// file lies in the folder and the settings use the registry, so they are built in this order and
// destroyed in reverse.
struct ColourManagement : ::testing::Test {
    ScratchFolder folder{"colour"};
    OCRegistry registry{folder / "user.xml", false};
    CColourSettings settings{&registry};

    // Writes lcms2's built-in sRGB profile under another device class, which decides whether the
    // model offers it as a monitor or a printer profile. It returns void because ASSERT_TRUE
    // leaves the function with a plain return.
    void SaveProfile(const char* name, cmsProfileClassSignature kind)
    {
        cmsHPROFILE profile = cmsCreate_sRGBProfile();
        cmsSetDeviceClass(profile, kind);
        ASSERT_TRUE(cmsSaveProfileToFile(profile, (folder / name).c_str()));
        cmsCloseProfile(profile);
    }
    // The model uses the enumerator only while it is being constructed, so tests can pass this
    // result as a temporary.
    CColourProfileEnumerator Installed() { return CColourProfileEnumerator({folder.Path()}); }
    std::string Profile(int kind)
    {
        std::string name;
        settings.GetColourProfile(kind, name);
        return name;
    }
};

} // namespace

// Checks the list contents and the first selections with a single display profile installed.
TEST_F(ColourManagement, ListsStartWithTheDefaultEntryAndTheStoredMonitorIsFoundWhateverItsCase)
{
    SaveProfile("Screen.icc", cmsSigDisplayClass);
    // Differs from the saved "Screen.icc" only in case, so FindProfile has to return 1, the place
    // behind the default entry.
    settings.SetColourProfile(CColourSettings::kScreen, "SCREEN.ICC");
    CColourManagementModel model(settings, Installed(), false);
    ASSERT_EQ(model.GetMonitorList().size(), 2u);
    EXPECT_EQ(model.GetMonitorList()[0].displayName, "sRGB Logical Color Space");
    EXPECT_EQ(model.GetMonitorList()[0].fileName, "");
    EXPECT_EQ(model.m_monitorSelection, 1);
    EXPECT_EQ(model.m_rgbSelection, 0) << "the stored RGB profile is not installed";
    EXPECT_FALSE(model.ArePrinterProfilesInstalled());
    ASSERT_EQ(model.GetPrinterList().size(), 1u);
    EXPECT_EQ(model.GetPrinterList()[0].displayName, "NO CMYK FILES (internal)");
}

// Runs OnOK twice on one model, first with management off and then on, to show that only the
// second run writes profile names.
TEST_F(ColourManagement, ManagementOffStoresTheSwitchesOffAndKeepsTheProfileNames)
{
    SaveProfile("screen.icc", cmsSigDisplayClass);
    settings.SetDcsMethod(1);
    settings.SetColourProfileEnabled(CColourSettings::kScreen, true);
    settings.SetColourProfileEnabled(CColourSettings::kBitmapRgb, true);
    settings.SetColourProfile(CColourSettings::kScreen, "old.icc");
    CColourManagementModel model(settings, Installed(), false);
    EXPECT_TRUE(model.m_management);
    model.m_management = false;
    // Entry 1 is "screen.icc". Choosing it while the setting holds "old.icc" makes an unwanted
    // write visible.
    model.m_monitorSelection = 1;
    model.OnOK();
    EXPECT_EQ(settings.GetDcsMethod(), 0);
    EXPECT_FALSE(settings.IsColourProfileEnabled(CColourSettings::kScreen));
    EXPECT_FALSE(settings.IsColourProfileEnabled(CColourSettings::kBitmapRgb));
    EXPECT_EQ(Profile(CColourSettings::kScreen), "old.icc");

    // The selections survive the first OnOK, so switching management on is enough to store
    // "screen.icc" now.
    model.m_management = true;
    model.OnOK();
    EXPECT_EQ(Profile(CColourSettings::kScreen), "screen.icc");
    EXPECT_EQ(Profile(CColourSettings::kBitmapRgb), "") << "the default entry is no file";
}

// Covers the internal printer entry first, then the same stored name once its profile exists.
TEST_F(ColourManagement, WithoutAPrinterProfileProofingIsStoredOffAndThePrinterProfileLeftAsItWas)
{
    settings.SetColourProfile(CColourSettings::kPrinting, "press.icc");
    CColourManagementModel model(settings, Installed(), false);
    model.m_management = true;
    model.m_proofing = true;
    // Both switches are on, so it is the missing printer profile alone that keeps the combo
    // disabled.
    EXPECT_FALSE(model.IsPrinterComboEnabled());
    model.OnOK();
    EXPECT_FALSE(settings.IsColourProfileEnabled(CColourSettings::kScreenProofing));
    EXPECT_EQ(Profile(CColourSettings::kPrinting), "press.icc");

    // A second model is needed because the lists are read only in the constructor. Now "press.icc"
    // is entry 0, as the printer list has no default entry in front.
    SaveProfile("press.icc", cmsSigOutputClass);
    CColourManagementModel installed(settings, Installed(), false);
    installed.m_management = installed.m_proofing = true;
    EXPECT_TRUE(installed.IsPrinterComboEnabled());
    installed.OnOK();
    EXPECT_TRUE(settings.IsColourProfileEnabled(CColourSettings::kScreenProofing));
}

// Drives the real dialog from a run hook: the switches enable the controls step by step, then
// hints are requested by point and by focus, and finally OK is sent.
TEST_F(ColourManagement, TheDialogFollowsTheSwitchesAndKeepsItsHintWhileAListIsOpen)
{
    SaveProfile("press.icc", cmsSigOutputClass);
    const CColourProfileEnumerator profiles = Installed();
    CColourManagementDlg dialog(settings, profiles);
    // Installed before DoModal, which does not return until the dialog closes. The hook captures
    // locals by reference, so it is reset below before they go out of scope.
    CDialog::SetRunHook([&](CDialog& shown) {
        shown.activateWindow();
        // Qt gives the keyboard focus only within the active window, and the setFocus() step below
        // depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
        auto widget = [&](UINT id) { return shown.GetDlgItem(id)->GetWidget(); };
        EXPECT_FALSE(widget(CColourManagementModel::kRgbCombo)->isEnabled());
        EXPECT_EQ(dialog.GetShownHint(), 949u);
        static_cast<QAbstractButton*>(widget(CColourManagementModel::kEnableCheck))->click();
        EXPECT_TRUE(widget(CColourManagementModel::kRgbCombo)->isEnabled());
        EXPECT_TRUE(widget(CColourManagementModel::kProofingCheck)->isEnabled());
        // Management alone is not enough for the printer combo; proofing must be switched on as
        // well.
        EXPECT_FALSE(widget(CColourManagementModel::kPrinterCombo)->isEnabled());
        static_cast<QAbstractButton*>(widget(CColourManagementModel::kProofingCheck))->click();
        EXPECT_TRUE(widget(CColourManagementModel::kPrinterCombo)->isEnabled());

        QWidget* monitor = widget(CColourManagementModel::kMonitorCombo);
        // geometry() is relative to the parent widget, which suits ShowHintAt because it takes a
        // point of the dialog.
        dialog.ShowHintAt(monitor->geometry().center());
        EXPECT_EQ(dialog.GetShownHint(), 951u);
        auto* rgb = static_cast<QComboBox*>(widget(CColourManagementModel::kRgbCombo));
        rgb->setFocus(); // a combo taking the focus shows its hint
        EXPECT_EQ(dialog.GetShownHint(), 950u);
        rgb->showPopup();
        // The point lies on the printer combo, whose hint is 952, yet 950 must stay until the list
        // is closed.
        dialog.ShowHintAt(widget(CColourManagementModel::kPrinterCombo)->geometry().center());
        EXPECT_EQ(dialog.GetShownHint(), 950u) << "no change while a list is open";
        rgb->hidePopup();
        dialog.ShowHintAt(widget(CColourManagementModel::kPrinterCombo)->geometry().center());
        EXPECT_EQ(dialog.GetShownHint(), 952u);
        // Ends the modal run with IDOK, the value DoModal is expected to return.
        shown.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetRunHook({});
    EXPECT_EQ(settings.GetDcsMethod(), 1);
    EXPECT_TRUE(settings.IsColourProfileEnabled(CColourSettings::kScreenProofing));
    // No printer was picked by hand: with one profile installed the selection is already 0, and OK
    // stores that entry.
    EXPECT_EQ(Profile(CColourSettings::kPrinting), "press.icc");
}
