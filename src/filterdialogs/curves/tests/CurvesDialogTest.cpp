// The Curves window shows the knot edits only while a knot is selected.
#include "src/dialogs/controls/SplineWnd.h"
#include "src/filterdialogs/curves/CurvesDialog.h"

#include <QTest>

#include <gtest/gtest.h>

TEST(CurvesDialog, TheKnotEditsShowOnlyWhileAKnotIsSelected)
{
    CCurvesDialog::InstallTemplates();
    CCurvesDialog dialog;
    ASSERT_TRUE(dialog.Create(CCurvesDialog::IDD, nullptr));
    dialog.show();
    QWidget* input = dialog.GetDlgItem(CCurvesDialog::IDC_INPUT)->GetWidget();
    EXPECT_TRUE(input->isHidden());
    CSplineWnd* editor = dialog.GetEditor();
    ASSERT_TRUE(editor);
    // An end knot sits in a corner of the editor.
    QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 2, 1));
    int curve = 0;
    const int node = editor->Editor().GetSelectedNode(curve);
    ASSERT_GE(node, 0);
    EXPECT_FALSE(input->isHidden());
    const double x = editor->Editor().Curves().at(size_t(curve)).spline.GetKnots().at(size_t(node)).x;
    EXPECT_EQ(dialog.GetDlgItemText(CCurvesDialog::IDC_INPUT), std::to_string(int(x * 255 + 0.5)));
}
