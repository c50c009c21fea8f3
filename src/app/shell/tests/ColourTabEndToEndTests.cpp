// The Colour tab in the running program, offscreen: its command target keeps the tab showing
// the colours and colour model of the active document's edit target, the foreground well
// opens the Colour Selector, and the colour bar sets the background.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/EditTarget.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/colour/ColourCt.h"
#include "src/panels/colour/ColourPane.h"
#include "src/panels/colour/ColourPropertiesDlg.h"
#include "src/panels/colour/ColourSwatchWnd.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <QTest>
#include "src/settings/Preferences.h"

namespace {

// The Colour tab's calls, recorded.
struct FakeColourPane : IColourPane {
    int model = 0, bar = 0;
    // Both start at 1, a colour that no case expects, so the comparison fails if ShowColours is
    // never called.
    COLORREF foreground = 1, background = 1;
    int GetColourModel() const override { return model; }
    void SetColourModel(int m) override { model = m; }
    COLORREF GetForeground() const override { return foreground; }
    COLORREF GetBackground() const override { return background; }
    void ShowColours(COLORREF f, COLORREF b) override { foreground = f, background = b; }
    int GetBarKind() const override { return bar; }
    void SetBarKind(int kind) override { bar = kind; }
};

struct ColourTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
};

} // namespace

// Puts a recording pane in place of the real tab, so the test sees exactly what the command target
// passes on after a document update.
TEST_F(ColourTabEndToEnd, TheColourTabFollowsTheEditTargetAndTheColourMode)
{
    FakeColourPane pane;
    CColourCt& target = CommandTarget<CColourCt>();
    target.SetPane(&pane);
    // This preferred model is what the RGB layer case expects back. A mask or a greyscale document
    // overrides it with the grey model.
    GetPreferences().SetColourMode(2);
    struct Case {
        int editTarget, colourMode;
        COLORREF foreground, background;
        int model;
    };
    const Case cases[] = {
        {EditTarget::LayerMask, ColourMode::RGB, 0x000000, 0xFFFFFF, CColourCt::kGreyModel},
        {EditTarget::LayerPixels, ColourMode::RGB, 0x000000, 0xFFFFFF, 2},
        {EditTarget::LayerPixels, ColourMode::Greyscale, 0x000000, 0xFFFFFF, CColourCt::kGreyModel},
    };
    for (const Case& c : cases) {
        Document().SetEditTarget(c.editTarget);
        Document().SetColourMode(c.colourMode);
        // The two setters only prepare the state; the pane is read after this update has gone out.
        Document().SetModifiedAndUpdateAll(23);
        EXPECT_EQ(pane.foreground, c.foreground) << c.editTarget;
        EXPECT_EQ(pane.background, c.background) << c.editTarget;
        EXPECT_EQ(pane.model, c.model) << c.editTarget << " " << c.colourMode;
    }
    // The last case left the document in greyscale, so RGB is restored before the bar command is
    // sent.
    Document().SetColourMode(ColourMode::RGB);
    Command(CColourCt::ID_GREYSCALE_BAR);
    EXPECT_EQ(pane.bar, IColourPane::kGreyscaleBar);
    // The pane is a local of this test, so the target must let go of it before it goes out of
    // scope.
    target.SetPane(nullptr);
}

TEST_F(ColourTabEndToEnd, TheForegroundWellOpensTheSelectorAndTheBarSetsTheBackground)
{
    auto& tab = StudioTab<CColourPropertiesDlg>(CColourPropertiesDlg::kPaneId);
    CPreferences& preferences = GetPreferences();
    const int steps = GetCommandStack(&Document())->UndoSize();

    int opened = 0;
    // The hook acts for the user while the selector is open: it types the colour and presses OK.
    // Hex ff8000 is red 255, green 128 and blue 0, the value expected below.
    CDialog::SetRunHook([&](CDialog& dialog) {
        ++opened;
        dialog.SetDlgItemText(ColourSelectorDlg::IDC_HEX, "ff8000");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    QTest::mouseClick(&tab.GetWell(true), Qt::LeftButton, {}, QPoint(3, 3));
    // The hook holds a reference to the local counter, so it is removed as soon as the click has
    // been handled.
    CDialog::SetRunHook({});
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(preferences.GetForeColour(EditTarget::LayerPixels), RGB(255, 128, 0));

    CColourSwatchWnd& bar = tab.GetBar();
    const QPoint point(bar.width() / 2, bar.height() / 2);
    // The right button sets the background. The expected colour is asked of the bar at the same
    // point, so the test does not depend on the bar's size or its colours.
    QTest::mouseClick(&bar, Qt::RightButton, {}, point);
    EXPECT_EQ(preferences.GetBackColour(EditTarget::LayerPixels), bar.ColourAt(point));
    EXPECT_EQ(tab.GetBackground(), bar.ColourAt(point));
    // The foreground chosen in the selector must survive the click on the bar.
    EXPECT_EQ(preferences.GetForeColour(EditTarget::LayerPixels), RGB(255, 128, 0));
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), steps) << "colours are no document's steps";

    // Here the real tab, not the fake pane, has to follow the change of edit target.
    Document().SetEditTarget(EditTarget::LayerMask);
    Document().SetModifiedAndUpdateAll(23);
    EXPECT_EQ(tab.GetChannelModel(), 3) << "masks are edited in grey";
}
