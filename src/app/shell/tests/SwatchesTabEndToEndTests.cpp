// The Swatches tab in the running program, offscreen: a click on a swatch sets a painting
// colour, and the cell size commands store the size.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/document/doc/EditTarget.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/panels/galleries/SwatchesTabDlg.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/LumivexCmdStack.h"

#include <QTest>

namespace {

// Fills a new category with two swatches made from the foreground colour, then clicks them and
// reads the painting colours back from the preferences. The same preferences hold the cell size
// that the size commands change. The document serves to show that its undo stack stays untouched
// by the clicks.
struct SwatchesTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
};

} // namespace

TEST_F(SwatchesTabEndToEnd, ASwatchClickSetsTheForegroundAndWithCtrlOnlyTheBackground)
{
    auto& tab = StudioTab<CSwatchesTabDlg>(CSwatchesTabDlg::kPaneId);
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Mine");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CSwatchesCt::ID_SWATCH_ADD_CATEGORY);
    CPreferences& preferences = GetPreferences();
    // A swatch takes the foreground colour current at the time, so the colour is set before each
    // create command. Item 0 becomes 0x0000FF and item 1 becomes 0x00FF00, the order the clicks
    // rely on.
    for (COLORREF colour : {0x0000FFu, 0x00FF00u}) {
        preferences.SetForeColour(colour, EditTarget::LayerPixels);
        Command(CSwatchesCt::ID_SWATCH_CREATE);
    }
    CGalleryWnd& gallery = tab.GetGalleryWnd();
    ASSERT_EQ(gallery.GetItemCount(), 2);
    // The loop leaves the foreground at the second swatch's colour. Resetting both colours to
    // values that no swatch has makes each later change traceable to a click.
    preferences.SetForeColour(0x000000, EditTarget::LayerPixels);
    preferences.SetBackColour(0xFFFFFF, EditTarget::LayerPixels);
    const int steps = GetCommandStack(&Document())->UndoSize();

    const CRect first = gallery.GetItemRect(0), second = gallery.GetItemRect(1);
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(first.left + 2, first.top + 2));
    EXPECT_EQ(preferences.GetForeColour(EditTarget::LayerPixels), 0x0000FFu);
    EXPECT_EQ(preferences.GetBackColour(EditTarget::LayerPixels), 0xFFFFFFu);
    // Ctrl is held on the other swatch, so a foreground wrongly set here would show as 0x00FF00
    // instead of the first click's 0x0000FF.
    QTest::mouseClick(&gallery, Qt::LeftButton, Qt::ControlModifier, QPoint(second.left + 2, second.top + 2));
    EXPECT_EQ(preferences.GetForeColour(EditTarget::LayerPixels), 0x0000FFu);
    EXPECT_EQ(preferences.GetBackColour(EditTarget::LayerPixels), 0x00FF00u);
    EXPECT_EQ(GetCommandStack(&Document())->UndoSize(), steps) << "colours are no document's steps";

    Command(CSwatchesCt::ID_SWATCH_LARGE);
    EXPECT_EQ(preferences.GetDocumentsTabItemHeight(), CSwatchesCt::kLargeCell);
    EXPECT_EQ(gallery.GetFirstVisibleRow(), 0);
    Command(CSwatchesCt::ID_SWATCH_SMALL);
    EXPECT_EQ(preferences.GetDocumentsTabItemHeight(), CSwatchesCt::kSmallCell);
}
