// The Custom filter's panel, hosted as the common filter dialog hosts it, over a registry in
// a scratch folder: the kernel list, the divisor and bias rules, the names Add offers and the
// stored form of the user's kernels.
#include "src/filterdialogs/custom/CustomDialog.h"
#include "src/filterdialogs/custom/UserKernels.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/raster/filters/SpatialParams.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"
#include "src/filterdialogs/panels/tests/PanelHost.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <cstdlib>

namespace {

// Gives each test its own scratch folder and registry, so kernels kept by one test are not seen by
// another. The panel is opened with params, a default CCustomParams.
struct CustomPanel : ::testing::Test {
    void SetUp() override
    {
        // The folder has to be named before InitInstance, so that the registry is opened there and
        // not in the user's own configuration.
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        OCAppRegistry::InitInstance("Ondix", "Common", "Lumivex", "16.0", "Misc");
        CCustomDialog::InstallTemplate();
        CNameDlg::InstallTemplates();
    }
    void TearDown() override
    {
        // A hook stays installed after the call that set it, and the one from Add refers to a
        // local of that call, so it is cleared before the next test.
        CDialog::SetRunHook({});
        OCAppRegistry::ExitInstance();
    }
    OCRegistry& Registry() { return *OCAppRegistry::UserRegistry(); }
    CCustomDialog& Open(PanelHost& host) { return host.Host<CCustomDialog>(RUNTIME_CLASS(CCustomDialog), &params); }
    static CComboBox& List(CCustomDialog& panel) { return *dynamic_cast<CComboBox*>(panel.GetDlgItem(CCustomDialog::IDC_KERNELS)); }
    static CWnd& Delete(CCustomDialog& panel) { return *panel.GetDlgItem(CCustomDialog::IDC_DELETE); }
    // Clicks Add and answers the name dialog with OK; answers the name it offered.
    static std::string Add(CCustomDialog& panel)
    {
        std::string offered;
        // The hook must be in place before the click, because the click runs the name dialog to
        // its end. The offered name is read before EndDialog, and is filled in by the time click
        // returns.
        CDialog::SetRunHook([&](CDialog& dialog) {
            offered = dynamic_cast<CNameDlg&>(dialog).m_name;
            dialog.EndDialog(IDOK);
        });
        dynamic_cast<CButton*>(panel.GetDlgItem(CCustomDialog::IDC_ADD))->click();
        return offered;
    }

    ScratchFolder folder;
    CCustomParams params;
};

} // namespace

TEST_F(CustomPanel, AFirstStartListsOnlyCustomWithDeleteDisabledAndShowsTheGivenKernel)
{
    PanelHost host;
    CCustomDialog& panel = Open(host);
    EXPECT_EQ(List(panel).GetCount(), 1);
    EXPECT_EQ(List(panel).GetLBText(0), "Custom");
    EXPECT_FALSE(Delete(panel).GetWidget()->isEnabled());
    // The 3 by 3 starting kernel sits in the middle of the 7 by 7 grid.
    EXPECT_EQ(panel.GetCell(24).GetWindowText(), "7");
    // The first weight of the 3 by 3 kernel lands at row 2, column 2, which is 2 * 7 + 2 = 16.
    // Cell 0 lies outside it and shows the padding.
    EXPECT_EQ(panel.GetCell(16).GetWindowText(), "1");
    EXPECT_EQ(panel.GetCell(0).GetWindowText(), "0");
    EXPECT_EQ(panel.GetDlgItemText(CCustomDialog::IDC_DIVISOR), "15");
    // The panel's OnOK is empty, so the key must not reach the host as an OK.
    QTest::keyClick(panel.GetDlgItem(CCustomDialog::IDC_DIVISOR)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(host.oks, 0) << "Enter stays in the panel";
}

TEST_F(CustomPanel, ADivisorBelowOneShowsOneABiasIsKeptAndALetterInACellStoresZeroAndSelectsCustom)
{
    PanelHost host;
    CCustomDialog& panel = Open(host);
    // Fetches the parameters anew at each call, so the checks see what the panel has handed over
    // and not only what its fields show.
    const auto kernel = [&] { return static_cast<CCustomParams&>(*panel.GetParams()).m_kernel; };
    // Setting the text acts like typing: it sends EN_CHANGE and runs OnDivisorChanged, which
    // raises 0 to 1 and writes that back.
    panel.SetDlgItemText(CCustomDialog::IDC_DIVISOR, "0");
    EXPECT_EQ(panel.GetDlgItemText(CCustomDialog::IDC_DIVISOR), "1");
    EXPECT_EQ(kernel().divisor, 1);
    panel.SetDlgItemText(CCustomDialog::IDC_BIAS, "-3");
    EXPECT_EQ(kernel().offset, -3);

    Add(panel);
    EXPECT_EQ(List(panel).GetCurSel(), 1);
    // The text reads as 0 where the centre held 7, so OnCellChanged sees a change, stores it and
    // leaves the added kernel's item.
    panel.GetCell(24).SetWindowText("x");
    EXPECT_EQ(kernel().weights[24], 0);
    EXPECT_EQ(List(panel).GetCurSel(), 0) << "an edited grid is Custom again";
    EXPECT_TRUE(panel.IsPreviewPending());
}

TEST_F(CustomPanel, AddOffersTheSmallestFreeUntitledNumber)
{
    PanelHost host;
    CCustomDialog& panel = Open(host);
    EXPECT_EQ(Add(panel), "Untitled 1");
    EXPECT_TRUE(Delete(panel).GetWidget()->isEnabled());
    EXPECT_EQ(Add(panel), "Untitled 2");
    // Item 0 is "Custom", so item 1 is "Untitled 1". Once it is deleted, "Untitled 2" moves up to
    // item 1 and the number 1 is free again.
    List(panel).SetCurSel(1);
    dynamic_cast<CButton*>(panel.GetDlgItem(CCustomDialog::IDC_DELETE))->click();
    EXPECT_EQ(List(panel).GetLBText(1), "Untitled 2");
    EXPECT_EQ(Add(panel), "Untitled 1");
}

TEST_F(CustomPanel, KernelsAreStoredAsTextAndANameWithATildeReloadsIntact)
{
    {
        PanelHost host;
        CCustomDialog& panel = Open(host);
        // A known divisor and bias make the start of the stored text predictable.
        panel.SetDlgItemText(CCustomDialog::IDC_DIVISOR, "1");
        panel.SetDlgItemText(CCustomDialog::IDC_BIAS, "0");
        CDialog::SetRunHook([](CDialog& dialog) {
            // OnAdd reads m_name after the dialog has ended, so the name is put there before
            // EndDialog.
            dynamic_cast<CNameDlg&>(dialog).m_name = "Sharp";
            dialog.EndDialog(IDOK);
        });
        dynamic_cast<CButton*>(panel.GetDlgItem(CCustomDialog::IDC_ADD))->click();
        CDialog::SetRunHook([](CDialog& dialog) {
            dynamic_cast<CNameDlg&>(dialog).m_name = "Soft~2\\b";
            dialog.EndDialog(IDOK);
        });
        dynamic_cast<CButton*>(panel.GetDlgItem(CCustomDialog::IDC_ADD))->click();
    } // the panel keeps the kernels as it goes
    std::string sharp;
    ASSERT_TRUE(Registry().Get(UserKernels::kSection, "0", sharp));
    EXPECT_EQ(sharp.rfind("Sharp~1~0~", 0), 0u) << sharp;
    // Three separators follow the name, the divisor and the bias, and one follows each of the 49
    // weights. The plain count works because this name has no "~" of its own.
    EXPECT_EQ(std::count(sharp.begin(), sharp.end(), '~'), 3 + 49);

    // A second panel loads its list from the registry, so the name has gone through Format, as
    // "Soft\~2\\b", and back through Parse.
    PanelHost host;
    CCustomDialog& panel = Open(host);
    ASSERT_EQ(panel.GetUserKernels().size(), 2u);
    EXPECT_EQ(panel.GetUserKernels()[1].name, "Soft~2\\b");
    EXPECT_EQ(panel.GetUserKernels()[1].divisor, 1);
    EXPECT_EQ(List(panel).GetLBText(2), "Soft~2\\b");
}

TEST(UserKernels, StoredTextsLoadAsFarAsTheirFieldsGoWithADivisorOfAtLeastOne)
{
    // The cases cover a divisor of 0, letters in place of numbers, a negative divisor, an empty
    // text and one that stops after the divisor.
    const struct {
        const char* text;
        const char* name;
        int divisor, bias, firstWeight;
    } cases[] = {
        {"Edge~0~5~-1~", "Edge", 1, 5, -1},
        {"Odd~x~y~", "Odd", 1, 0, 0},
        {"Neg~-4~2~3~", "Neg", 1, 2, 3},
        {"", "", 1, 0, 0},
        {"Big~9~", "Big", 9, 0, 0},
    };
    for (const auto& c : cases) {
        const CSpatialFilterKernel kernel = UserKernels::Parse(c.text);
        EXPECT_EQ(kernel.name, c.name) << c.text;
        EXPECT_EQ(kernel.divisor, c.divisor) << c.text;
        EXPECT_EQ(kernel.offset, c.bias) << c.text;
        EXPECT_EQ(kernel.weights.size(), 49u);
        EXPECT_EQ(kernel.weights[0], c.firstWeight) << c.text;
    }
}

TEST_F(CustomPanel, AStoredCountBeyondTheStoredKernelsLoadsOnlyThoseThere)
{
    // The count promises far more than the two texts set below, so Load must stop at the absent
    // "2".
    Registry().Set(UserKernels::kSection, UserKernels::kCount, DWORD(4000000000u));
    Registry().Set(UserKernels::kSection, "0", "First~1~0~");
    Registry().Set(UserKernels::kSection, "1", "Huge~99999999999~-99999999999~");
    const std::vector<CSpatialFilterKernel> kernels = UserKernels::Load(Registry());
    ASSERT_EQ(kernels.size(), 2u);
    EXPECT_EQ(kernels[1].name, "Huge");
    // Numbers too large for an int are held at its limits and do not wrap round.
    EXPECT_EQ(kernels[1].divisor, std::numeric_limits<int>::max());
    EXPECT_EQ(kernels[1].offset, std::numeric_limits<int>::min());
}
