// The mask chooser in the running program, offscreen: Effects > Quenvel... on a grey picture
// whose stack holds a global group and a group masked to the left half; the "Filters:" strip's
// menu shows the masked group alone, "Manage..." deletes it, OK: the document is brightened
// evenly, as one step that Edit > Undo takes back.
#include "src/app/shell/tests/PicturePixels.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/edit/EditCommandIds.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/ManageAreasDlg.h"
#include "src/corvane/workspace/MaskComboDialog.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

using MaskChooserEndToEnd = RunningProgram;

// Builds a group of one panel. SetFirstInGroup makes each panel start a group of its own, so two
// calls give two groups. A null area leaves the panel without a mask, which makes its group the
// global one; otherwise the mask covers the left half, x from 0 to 60 for a width of 120.
std::unique_ptr<CvnPlugin> Brighten(int amount, const char* area, int width, int height)
{
    auto params = std::make_unique<CBrightnessContrastParams>();
    params->m_brightness = amount;
    auto panel = std::make_unique<CvnPlugin>(0, std::move(params));
    panel->SetFirstInGroup(true);
    if (area) {
        auto* mask = new CFilterParamsMask(area);
        mask->SetOutline(O2DPolyPolygon(O2DArrayPoint({CPoint(0, 0), CPoint(width / 2, 0), CPoint(width / 2, height), CPoint(0, height)})));
        panel->SetMask(mask, false);
    }
    return panel;
}

// Picks the chooser's menu entry of that text.
void Choose(MaskComboDialog& chooser, const std::string& entry)
{
    // The hook takes the place of the menu on screen: it receives the filled QMenu and answers
    // with the data of the entry whose text matches, as if that entry had been picked.
    MaskComboDialog::GroupMenu() = [&](QMenu& menu, const QPoint&) {
        for (const QAction* action : menu.actions())
            if (action->text().toStdString() == entry) return action->data().toInt();
        // No entry has that text. Nothing is reported here, so the caller's checks have to notice
        // it.
        return 0;
    };
    QTest::mouseClick(&chooser.GetButton(MaskComboDialog::IDC_CHOOSER), Qt::LeftButton);
    QApplication::processEvents();
    // The hook holds entry by reference and outlives this call, so it must be cleared before
    // returning.
    MaskComboDialog::GroupMenu() = {};
}

} // namespace

TEST_F(MaskChooserEndToEnd, AnAreaDeletedInTheManagerLeavesTheDocumentEvenlyBrightenedAsOneStep)
{
    Start(QSize(120, 80), qRgb(90, 90, 90));
    CTavrinDoc* doc = Active();
    // A copy, because the command changes the layer's own bitmap; the undo at the end is compared
    // with it.
    const Kernel::CPtr<LockedBitmap> before = doc->GetActiveLayer()->GetBitmap()->Clone();
    CDialog::SetRunHook([&](CDialog& dialog) {
        // This branch runs nested: choosing "Manage..." below opens the manager while the hook's
        // call for the main window is still under way. Row 1 is "Left", the second of the group
        // names.
        if (dynamic_cast<ManageAreasDlg*>(&dialog)) {
            // "Manage...": the second row deleted, OK.
            dynamic_cast<CListBox*>(dialog.GetDlgItem(ManageAreasDlg::IDC_LIST))->SetCurSel(1);
            QTest::mouseClick(dialog.GetDlgItem(ManageAreasDlg::IDC_DELETE)->GetWidget(), Qt::LeftButton);
            QTest::mouseClick(dialog.GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
            return;
        }
        auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
        // A failed ASSERT leaves only this lambda; the test body goes on after Command.
        ASSERT_NE(window, nullptr);
        window->resize(1000, 700);
        QApplication::processEvents();
        ASSERT_NE(window->GetMaskChooser(), nullptr) << "Quenvel groups panels under masks";
        MaskComboDialog& chooser = *window->GetMaskChooser();
        Profile areas;
        // The panels go in the order of the group names below: the first group is "Global", the
        // second "Left".
        areas.AddPlugin(Brighten(10, nullptr, 120, 80));
        areas.AddPlugin(Brighten(50, "Left", 120, 80));
        areas.SetGroupNames({"Global", "Left"});
        window->GetControlDialog()->GetStack().OnSetProfile(areas, false, true);
        Choose(chooser, "Left");
        EXPECT_EQ(chooser.GetChooserText(), "Left");
        ASSERT_EQ(window->GetControlDialog()->GetHosts().size(), 1u) << "the masked group alone";
        Choose(chooser, "Manage...");
        // One panel is shown before and after the deletion, so the remaining group name is what
        // tells the two states apart.
        EXPECT_EQ(window->GetControlDialog()->GetStack().GetProfile()->GetGroupNames(), std::vector<std::string>{"Global"});
        EXPECT_EQ(window->GetControlDialog()->GetHosts().size(), 1u) << "the global group's panel";
        QTest::mouseClick(window->GetDlgItem(IDOK)->GetWidget(), Qt::LeftButton);
    });
    Command(ID_FIX_PHOTO);
    CDialog::SetRunHook({});
    const LockedBitmap& after = *doc->GetActiveLayer()->GetBitmap();
    // Reads one channel of a four-byte pixel in the middle row, which is enough for a grey
    // picture. Column 30 lies in the left half and column 90 in the right, so a surviving "Left"
    // filter would make them differ.
    const auto grey = [](const LockedBitmap& pixels, int x) { return int(pixels.GetRow(40)[4 * x]); };
    EXPECT_GT(grey(after, 30), 90) << "the global group brightens";
    EXPECT_EQ(grey(after, 30), grey(after, 90)) << "the deleted area's filter is gone";
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(SamePixels(*doc->GetActiveLayer()->GetBitmap(), *before));
}
