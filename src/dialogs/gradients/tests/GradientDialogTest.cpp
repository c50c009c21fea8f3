// The gradient dialog run from a swatch, offscreen: hand-overs in automatic and manual mode,
// Cancel, and the solid page's fields driving the stop bar.
#include "platform/kernel/Gradient.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/dialogs/galleries/GalleryDialogPrompts.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/dialogs/gradients/GradientGalleryWnd.h"
#include "src/galleries/testing/GalleryTestSupport.h"
#include "src/dialogs/gradients/GradientPages.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/view/gradients/GradientRect.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records the gradient's end colour at each change notification of its swatch.
class SwatchParent : public QWidget, public CWnd {
public:
    SwatchParent() : CWnd(this) {}
    CGradientRect* swatch = new CGradientRect(this);
    std::vector<DWORD> ends;

protected:
    bool OnCommand(WPARAM wParam, LPARAM) override
    {
        // The notification code is the high word of wParam. Values are 0xAABBGGRR, so opaque red
        // is recorded as 0xFF0000FF.
        if (HIWORD(DWORD(wParam)) == EN_CHANGE) ends.push_back(swatch->GetGradient()->GetQuadValueDword(1));
        return true;
    }
};

// Each test starts from a swatch with an opaque black to white gradient; its white end is what
// Cancel has to bring back.
struct GradientDialogTest : ::testing::Test {
    GalleryFolders folders;
    SwatchParent parent;
    GradientDialogTest()
    {
        RegisterGradientDialog();
        parent.swatch->resize(100, 16);
        const Kernel::CGradientSolid initial(0xFF000000, 0xFFFFFFFF);
        parent.swatch->SetGradient(&initial);
    }
    // The hook is shared by all dialogs and may refer to a test's locals, so it must not outlive
    // the test.
    ~GradientDialogTest() override { CDialog::SetRunHook({}); }

    // Clicks the swatch and runs the steps inside the dialog. The steps have to close it with OK
    // or Cancel themselves.
    void Open(const std::function<void(CGradientDlg&)>& steps)
    {
        // The hook is called for other dialogs too, so the cast lets the steps run only for the
        // gradient dialog. Capturing by reference is enough because the click returns after the
        // dialog has closed.
        CDialog::SetRunHook([&](CDialog& d) {
            if (auto* dialog = dynamic_cast<CGradientDlg*>(&d)) steps(*dialog);
        });
        EXPECT_FALSE(GradientDialogOpen);
        QTest::mouseClick(parent.swatch, Qt::LeftButton);
        EXPECT_FALSE(GradientDialogOpen);
        CDialog::SetRunHook({});
    }
    // A click on the bar, as the user makes it.
    static void Click(CGradientStopsWnd& bar, const CRect& target)
    {
        // Three pixels in from the left at half height hits a marker as well as a diamond.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(target.left + 3, (target.top + target.bottom) / 2));
    }
    // Edits the end colour through the user's path: a click selects the second colour stop, then
    // the page's colour well changes it. The gradient must have at least two colour stops.
    static void SetEndColour(CGradientDlg& dialog, COLORREF colour)
    {
        CGradientSolidDlg& page = dialog.GetSolidPage();
        CGradientStopsWnd& bar = *page.GetStopBar();
        Click(bar, bar.GetModel().GetMarkerRect(CGradientStopsModel::kColourBand, 1));
        page.GetColourWell()->SetColour(colour, true);
    }
};

TEST_F(GradientDialogTest, AutomaticHandsOverEachEditAndCancelHandsBackTheInitialGradient)
{
    Open([](CGradientDlg& dialog) {
        EXPECT_TRUE(GradientDialogOpen);
        EXPECT_TRUE(dialog.IsAutomatic());
        SetEndColour(dialog, RGB(255, 0, 0));
        SetEndColour(dialog, RGB(0, 255, 0));
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // One entry for each of the two edits, then the initial white from Cancel. The clicks that
    // only select a stop add no entry.
    const std::vector<DWORD> expected{0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF};
    EXPECT_EQ(parent.ends, expected);
    EXPECT_EQ(parent.swatch->GetGradient()->GetQuadValueDword(1), 0xFFFFFFFFu);
}

TEST_F(GradientDialogTest, ManualModeHoldsEditsUntilManualOrOk)
{
    Open([&](CGradientDlg& dialog) {
        auto* automatic = dynamic_cast<CButton*>(dialog.GetDlgItem(CGradientDlg::IDC_AUTOMATIC));
        // The dialog opens in automatic mode, so one click switches to manual.
        automatic->click();
        // A failed ASSERT leaves only this lambda; the checks after Open still run.
        ASSERT_FALSE(dialog.IsAutomatic());
        SetEndColour(dialog, RGB(255, 0, 0));
        // The edit stays in the dialog: the owner hears nothing, the change is pending and the
        // Manual button is enabled.
        EXPECT_TRUE(parent.ends.empty());
        EXPECT_TRUE(dialog.IsPending());
        EXPECT_TRUE(dialog.GetDlgItem(CGradientDlg::IDC_MANUAL)->GetWidget()->isEnabled());
        dialog.SendMessage(WM_COMMAND, MAKELONG(CGradientDlg::IDC_MANUAL, BN_CLICKED));
        EXPECT_EQ(parent.ends.size(), 1u);
        SetEndColour(dialog, RGB(0, 0, 255));
        automatic->click(); // switching on applies what is pending
        EXPECT_EQ(parent.ends.size(), 2u);
        // Back to manual, so the green edit below waits for OK.
        automatic->click();
        SetEndColour(dialog, RGB(0, 255, 0));
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // One hand-over each from the Manual button, from switching to automatic and from OK. RGB(0,
    // 0, 255) has blue in the third byte and so reads 0xFFFF0000.
    const std::vector<DWORD> expected{0xFF0000FF, 0xFFFF0000, 0xFF00FF00};
    EXPECT_EQ(parent.ends, expected);
}

TEST_F(GradientDialogTest, TheSolidPageFieldsEditTheSelectedStopOrMidpoint)
{
    Open([](CGradientDlg& dialog) {
        CGradientSolidDlg& page = dialog.GetSolidPage();
        CGradientStopsModel& bar = page.GetStopBar()->GetModel();
        // A reference into the dialog's own gradient, so the checks below see each edit without
        // fetching the list again.
        const auto& alpha = static_cast<const Kernel::CGradientSolid*>(dialog.GetGradient())->GetAlphaStops();
        Click(*page.GetStopBar(), bar.GetMarkerRect(CGradientStopsModel::kOpacityBand, 1));
        EXPECT_EQ(page.GetDlgItemText(CGradientSolidDlg::IDC_OPACITY), "100");
        // With an opacity stop selected, the colour band's location field is disabled.
        EXPECT_FALSE(page.GetDlgItem(CGradientSolidDlg::IDC_COLOUR_LOCATION)->GetWidget()->isEnabled());

        page.SetDlgItemText(CGradientSolidDlg::IDC_OPACITY, "150");
        EXPECT_EQ(page.GetDlgItemText(CGradientSolidDlg::IDC_OPACITY), "100") << "clamped";
        page.SetDlgItemText(CGradientSolidDlg::IDC_OPACITY, "50");
        // 50 % of 255 is 127.5, stored as 128.
        EXPECT_EQ(alpha[1].colour & 0xFF, 128u);
        page.SetDlgItemText(CGradientSolidDlg::IDC_OPACITY_LOCATION, "40");
        EXPECT_DOUBLE_EQ(alpha[1].position, 0.4);

        // The midpoint before the selected stop keeps within 1..99 %.
        Click(*page.GetStopBar(), bar.GetDiamondRect(CGradientStopsModel::kOpacityBand, 0));
        ASSERT_TRUE(bar.IsMidpoint());
        page.SetDlgItemText(CGradientSolidDlg::IDC_OPACITY_LOCATION, "0");
        // A typed 0 is raised to 1 %, in the gradient and in the field's text alike.
        EXPECT_DOUBLE_EQ(alpha[0].midpoint, 0.01);
        EXPECT_EQ(page.GetDlgItemText(CGradientSolidDlg::IDC_OPACITY_LOCATION), "1");

        page.SetDlgItemText(CGradientSolidDlg::IDC_SMOOTH_EDIT, "70");
        EXPECT_EQ(static_cast<const Kernel::CGradientSolid*>(dialog.GetGradient())->GetSmoothness(), 70);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_FALSE(parent.ends.empty());
    // The top byte is the opacity, here the 128 set on the last opacity stop, which reached the
    // owner even though that stop was moved to 40 %.
    EXPECT_EQ(parent.ends.back() >> 24, 128u);
}

TEST_F(GradientDialogTest, TheGalleryAddsTheEditedGradientAndAChosenItemReplacesIt)
{
    folders.prompts.names = {"Mine"};
    Open([](CGradientDlg& dialog) {
        CGradientGalleryWnd& gallery = *dialog.GetGallery();
        gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_CATEGORY);
        // The new category is shown at once and is the only entry in the group list.
        ASSERT_EQ(gallery.GetShownGroup(), 0);
        const auto* groups = dynamic_cast<const CComboBox*>(dialog.GetDlgItem(CGradientDlg::IDC_GROUPS));
        ASSERT_EQ(groups->GetCount(), 1);
        EXPECT_EQ(groups->GetCurSel(), 0);
        SetEndColour(dialog, RGB(255, 0, 0));
        gallery.SendMessage(WM_COMMAND, CGalleryWnd::ID_ADD_ITEM);
        ASSERT_EQ(gallery.GetItemCount(), 1);
        // Changes the edited gradient after the item was stored, so choosing the item has
        // something to replace.
        SetEndColour(dialog, RGB(0, 255, 0));
        gallery.SelectItem(0, 0, {1, 1});
        EXPECT_EQ(dialog.GetGradient()->GetQuadValueDword(1), 0xFF0000FFu);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // Red edit, green edit, then the red item. Adding the category and the item hands nothing
    // over, and OK adds no fourth entry.
    const std::vector<DWORD> expected{0xFF0000FF, 0xFF00FF00, 0xFF0000FF};
    EXPECT_EQ(parent.ends, expected) << "the chosen item reaches the owner at once";
}

TEST_F(GradientDialogTest, ADoubleClickedColourStopFollowsTheSelectorAndCancelRestoresIt)
{
    RegisterGalleryWindows();
    Kernel::CGradientSolid gradient(0xFF000000, 0xFFFFFFFF);
    // Declared after the gradient it edits but does not own, so the bar is destroyed first.
    CGradientStopsWnd bar(&parent);
    // Sized before SetGradient, which passes the current size to the model that GetMarkerRect
    // relies on.
    bar.resize(213, 60);
    bar.SetGradient(&gradient);
    const CRect marker = bar.GetModel().GetMarkerRect(CGradientStopsModel::kColourBand, 1);
    const QPoint at(marker.left + 3, 50);
    struct Case {
        int button;
        DWORD colour;
    };
    // Cancel runs first and restores white, so the OK case starts from the same colour.
    for (const Case& c : {Case{IDCANCEL, 0xFFFFFF}, Case{IDOK, 0x0080FF}}) {
        DWORD whileOpen = 0;
        CDialog::SetRunHook([&](CDialog& d) {
            // The hex field reads RRGGBB while a stop holds 0x00BBGGRR, so ff8000 becomes
            // 0x0080FF.
            d.SetDlgItemText(ColourSelectorDlg::IDC_HEX, "ff8000");
            // Read while the selector is open, because Cancel has put the old colour back by the
            // time it returns.
            whileOpen = gradient.GetRGBStops()[1].colour;
            d.SendMessage(WM_COMMAND, WPARAM(c.button));
        });
        // Selects the stop, which the double click handler requires.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&bar, Qt::LeftButton, {}, at);
        CDialog::SetRunHook({});
        EXPECT_EQ(whileOpen, 0x0080FFu) << "the stop follows the selector";
        EXPECT_EQ(gradient.GetRGBStops()[1].colour, c.colour) << c.button;
    }
}

TEST_F(GradientDialogTest, ASplineGradientOpensTheEmptyPage)
{
    const Kernel::CGradientSpline spline(0xFF000000, 0xFF00FF00);
    parent.swatch->SetGradient(&spline);
    Open([](CGradientDlg& dialog) {
        // The cast makes both sides the same base pointer type for the comparison.
        EXPECT_EQ(dialog.GetShownPage(), static_cast<CGradientSubDlg*>(&dialog.GetSplinePage()));
        EXPECT_EQ(dialog.GetGradient()->GetQuadValueDword(1), 0xFF00FF00u);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
}

} // namespace
