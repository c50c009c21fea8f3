// Closing the last document in the running program, offscreen: the tabs that show the active
// document let go of it and draw nothing of it any more.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "src/commands/layers/target/LayersTab.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/controls/LXTreeCtrl.h"
#include "src/panels/histogram/HistogramCt.h"
#include "src/panels/histogram/HistogramTabDlg.h"
#include "src/panels/layers/LayerPropertiesDlg.h"

#include <QImage>
#include <QTest>

#include <set>

namespace {

// The number of different colours in the middle row of what the window draws.
int ColoursInMiddleRow(QWidget& widget)
{
    const QImage shown = widget.grab().toImage();
    std::set<QRgb> colours;
    for (int x = 0; x < shown.width(); ++x) colours.insert(shown.pixel(x, shown.height() / 2));
    return int(colours.size());
}

} // namespace

TEST_F(StudioTabProgram, ClosingTheLastDocumentEmptiesTheHistogramAndLayersTabs)
{
    Start(QSize(40, 30), qRgb(200, 100, 50));
    auto& histogram = StudioTab<CHistogramTabDlg>(CHistogramTabDlg::kPaneId);
    Frame().ShowStudioTab(CHistogramTabDlg::kPaneId, true);
    auto& layers = StudioTab<CLayerPropertiesDlg>(ILayersTab::kPaneId);
    CLXTreeCtrl& tree = layers.GetTree();
    tree.resize(240, 200);
    Document().SetModifiedAndUpdateAll(2);
    Document().SetModifiedFlag(false);
    QTest::qWait(CHistogramCt::kRecomputePauseMs + 200); // the tab counts once the changes pause
    ASSERT_GT(histogram.GetGraph().GetHistogramCount(), 0);
    ASSERT_GT(ColoursInMiddleRow(histogram.GetGraph()), 1) << "the picture's levels are drawn";
    ASSERT_EQ(tree.Model().GetRoot().GetChildren().size(), 1u);

    Command(ID_FILE_CLOSE);
    ASSERT_EQ(app.GetDocumentWindows()->GetActiveDocument(), nullptr);
    EXPECT_EQ(ColoursInMiddleRow(histogram.GetGraph()), 1) << "the histogram of the closed picture stays drawn";
    EXPECT_TRUE(tree.Model().GetRoot().GetChildren().empty()) << "the closed picture's layer stays listed";
    EXPECT_EQ(ColoursInMiddleRow(tree), 1);
}
