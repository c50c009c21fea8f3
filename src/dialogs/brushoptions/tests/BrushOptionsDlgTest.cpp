// The brush options dialog offscreen: its list and pages follow the tip, and a typed value
// reaches the tip only when it is in range.
#include "src/dialogs/brushoptions/BrushOptionsDlg.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/bitmap/LockedLTB.h"

#include <QListWidget>
#include <QSpinBox>

#include <gtest/gtest.h>

TEST(BrushOptionsDlg, TheDialogShowsTheSizePageAndWritesAcceptedValuesIntoTheTip)
{
    CBrushOptionsDlg::InstallTemplate();
    // The tip stays shared with the dialog, so the test can watch edits arrive in it while the
    // dialog is still open.
    Kernel::CPtr<VirUVBrushTip> tip = new VirUVRoundBrushTip(20, 100, 25);
    tip->m_ColourVariationEnabled = true;
    CBrushOptionsDlg dialog(tip);
    // The hook acts as the user during DoModal. A failed ASSERT leaves only this lambda, not the
    // whole test.
    CDialog::SetRunHook([&](CDialog&) {
        QListWidget& list = *dialog.GetAttributeList();
        ASSERT_EQ(list.count(), 7);
        EXPECT_EQ(dialog.GetShownPage(), 0);
        EXPECT_EQ(dialog.GetDlgItemText(CBrushOptionsDlg::IDC_PAGE_BOX), "Size");
        EXPECT_EQ(list.item(5)->text(), "Colour");
        EXPECT_EQ(list.item(5)->checkState(), Qt::Checked);
        EXPECT_EQ(list.item(6)->checkState(), Qt::Unchecked);
        auto* diameter = dialog.findChild<QSpinBox*>(QStringLiteral("1119"));
        ASSERT_NE(diameter, nullptr);
        EXPECT_EQ(diameter->value(), 20);
        // The edit itself accepts 0, but the model refuses it, so the tip keeps 20; 33 then goes
        // through.
        diameter->setValue(0);
        EXPECT_EQ(tip->GetDiameter(), 20);
        diameter->setValue(33);
        EXPECT_EQ(tip->GetDiameter(), 33);
        list.item(6)->setCheckState(Qt::Checked);
        EXPECT_TRUE(tip->m_TextureEnabled);
        // A pattern picked in the texture page's swatch becomes the tip's texture.
        CPatternRect* swatch = nullptr;
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (auto* found = dynamic_cast<CPatternRect*>(child)) swatch = found;
        ASSERT_NE(swatch, nullptr);
        Kernel::CPtr<LockedBitmap> pattern = new LockedLTB;
        pattern->CreateBitmap(4, 4, 32, 1, 0, true, 0xFF808080);
        swatch->SetBitmap(pattern);
        // The message goes to the swatch's parent, the page, whose OnCommand unpacks the id and
        // code and passes them to the dialog's lambda.
        swatch->GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(1659, kSwatchChanged), 0);
        EXPECT_EQ(tip->GetTexture(), pattern.get());
        // Ends the dialog with OK, the result expected below.
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The hook is shared by all dialogs and refers to this test's locals, so it must be cleared
    // before they go.
    CDialog::SetRunHook({});
}
