// The Histogram tab in the running program, offscreen: its menu commands count the active
// document's pixels, its statistics panel reads them, its graph draws them within the tab, and
// a right click on the graph opens the tab's menu.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/panels/histogram/HistogramCt.h"
#include "src/panels/histogram/HistogramTabDlg.h"
#include "src/panels/histogram/StatisticsDlg.h"
#include "src/util/region/Region.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <numeric>

namespace {

struct HistogramTabEndToEnd : StudioTabProgram {
    CHistogramCt& Target() { return CommandTarget<CHistogramCt>(); }
    CHistogramTabDlg& Tab() { return *dynamic_cast<CHistogramTabDlg*>(Frame().GetStudioTab(CHistogramTabDlg::kPaneId)); }
    std::string Readout(UINT control) { return Tab().GetStatistics().GetReadout(control); }
    unsigned long long Total()
    {
        const auto& bins = Target().GetBins();
        return std::accumulate(bins.begin(), bins.end(), 0ull);
    }
    // Lets the changes of the document pause long enough for the tab to count them.
    static void PauseForTheCount() { QTest::qWait(CHistogramCt::kRecomputePauseMs + 200); }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        Frame().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.IsEnabled();
    }
    // Sets a pixel of a layer, bytes blue, green, red, alpha.
    static void SetPixel(CLayer& layer, CPoint at, std::array<BYTE, 4> bgra)
    {
        LockedBitmap& bitmap = *layer.GetBitmap();
        BYTE* pixel = bitmap.GetRow(at.y) + at.x * 4;
        std::copy(bgra.begin(), bgra.end(), pixel);
    }
};

constexpr UINT kMean = 1086, kPixels = 1092;

} // namespace

TEST_F(HistogramTabEndToEnd, TheRedChannelOfOneRedAndOneBlackPixelFillsTheEndBins)
{
    Start(QSize(2, 1), qRgb(255, 0, 0));
    SetPixel(*Document().GetLayer(0), CPoint(1, 0), {0, 0, 0, 255});
    Document().SetModifiedAndUpdateAll(2);
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    EXPECT_EQ(Target().GetBins()[0], 1u);
    EXPECT_EQ(Target().GetBins()[255], 1u);
    EXPECT_EQ(Total(), 2u);
    EXPECT_EQ(Readout(kMean), "127.50");
    EXPECT_FALSE(Enabled(CHistogramCt::ID_HISTOGRAM_REFRESH));
}

TEST_F(HistogramTabEndToEnd, HalfAMillionPixelsAreSampledUntilRefresh)
{
    Start(QSize(1000, 500), qRgb(255, 0, 0));
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    EXPECT_EQ(Total(), 500u * 250u);
    ASSERT_TRUE(Enabled(CHistogramCt::ID_HISTOGRAM_REFRESH));
    Command(CHistogramCt::ID_HISTOGRAM_REFRESH);
    EXPECT_EQ(Total(), 1000u * 500u);
    EXPECT_FALSE(Enabled(CHistogramCt::ID_HISTOGRAM_REFRESH));
}

TEST_F(HistogramTabEndToEnd, JustBelowHalfAMillionPixelsAreCountedInFull)
{
    Start(QSize(999, 500), qRgb(255, 0, 0));
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    EXPECT_EQ(Total(), 999u * 500u);
    EXPECT_FALSE(Enabled(CHistogramCt::ID_HISTOGRAM_REFRESH));
}

TEST_F(HistogramTabEndToEnd, OnlyOpaquePixelsInsideTheSelectionOfTheCurrentLayerCount)
{
    Start(QSize(4, 3), qRgb(255, 0, 0));
    EXPECT_FALSE(Enabled(CHistogramCt::ID_HISTOGRAM_IMAGE)) << "one top-level layer";
    EXPECT_FALSE(Enabled(CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER));
    CommandAccepted(ID_LAYER_DUPLICATE);
    ASSERT_EQ(Document().GetLayerCount(), 2);
    CLayer& copy = *Document().GetTopLayer();
    ASSERT_TRUE(copy.IsTransparent());
    SetPixel(copy, CPoint(0, 0), {0, 0, 255, 0});
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(0, 0, 2, 2), 255, 8);
    Document().SetSelectionRegion(std::move(selection));
    ASSERT_TRUE(Enabled(CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER));
    Command(CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER);
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    EXPECT_EQ(Target().GetBins()[255], 3u);
    EXPECT_EQ(Total(), 3u);
}

TEST_F(HistogramTabEndToEnd, RgbAndAllColoursCountEachPixelOnce)
{
    Start(QSize(4, 3), qRgb(255, 0, 0));
    Command(CHistogramCt::ID_HISTOGRAM_RGB);
    EXPECT_EQ(Total(), 36u);
    EXPECT_EQ(Readout(kPixels), "12");
    Command(CHistogramCt::ID_HISTOGRAM_ALL_COLOURS);
    EXPECT_EQ(Total(), 36u);
    EXPECT_EQ(Readout(kPixels), "12");
}

TEST_F(HistogramTabEndToEnd, NothingIsCountedWhileTheTabIsHiddenOrTheHistoryIsStepped)
{
    Start(QSize(2, 1), qRgb(255, 0, 0));
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    ASSERT_EQ(Target().GetBins()[255], 2u);
    SetPixel(*Document().GetLayer(0), CPoint(1, 0), {0, 0, 0, 255});

    Document().SetBusy(true);
    Document().SetModifiedAndUpdateAll(2);
    PauseForTheCount();
    EXPECT_EQ(Target().GetBins()[255], 2u);
    Document().SetBusy(false);

    Frame().ShowStudioTab(CHistogramTabDlg::kPaneId, false);
    Document().SetModifiedAndUpdateAll(2);
    PauseForTheCount();
    EXPECT_EQ(Target().GetBins()[255], 2u);
    Frame().ShowStudioTab(CHistogramTabDlg::kPaneId, true);
    Document().SetModifiedAndUpdateAll(2);
    PauseForTheCount();
    EXPECT_EQ(Target().GetBins()[255], 1u);
}

// Typing a number or dragging a slider changes the document many times a second: the tab counts
// once the changes pause, not inside each change, so that a count of a large picture does not
// hold up the keys and the mouse.
TEST_F(HistogramTabEndToEnd, ChangesInQuickSuccessionAreCountedOnceTheyPause)
{
    Start(QSize(2, 1), qRgb(255, 0, 0));
    Command(CHistogramCt::ID_HISTOGRAM_RED);
    ASSERT_EQ(Target().GetBins()[255], 2u);
    for (int x : {0, 1}) {
        SetPixel(*Document().GetLayer(0), CPoint(x, 0), {0, 0, 0, 255});
        Document().SetModifiedAndUpdateAll(2);
        EXPECT_EQ(Target().GetBins()[255], 2u) << "counted inside the change";
    }
    PauseForTheCount();
    EXPECT_EQ(Target().GetBins()[0], 2u);
}

TEST_F(HistogramTabEndToEnd, AnOpenPictureDrawsItsChannelsWithinTheTab)
{
    Start(QSize(40, 30), qRgb(200, 100, 50));
    PauseForTheCount();
    CHistogramTabDlg& tab = Tab();
    const QRect graph = tab.GetGraph().geometry();
    ASSERT_GT(graph.height(), 10);
    ASSERT_TRUE(tab.rect().contains(graph)) << "rows of the graph lie below the tab";
    const QImage shown = tab.grab().toImage();
    const QRgb background = qRgb(159, 159, 159);
    const auto columnOf = [&](int level) { return graph.left() + graph.width() * level / 256; };
    // One colour per channel: each is a spike of full height at its level, on the background.
    for (int level : {200, 100, 50})
        for (int y : {graph.top() + 2, graph.center().y(), graph.bottom() - 2})
            EXPECT_NE(shown.pixel(columnOf(level), y), background) << "level " << level << " row " << y;
    EXPECT_EQ(shown.pixel(columnOf(150), graph.center().y()), background);
}

// Green and blue are 0 everywhere and red runs through every level: the empty channels' bin 0,
// which is not drawn, must not set the scale that leaves red's bars under a pixel.
TEST_F(HistogramTabEndToEnd, ChannelsThatAreBlackEverywhereDoNotFlattenTheOthers)
{
    Start(QSize(256, 4), qRgb(0, 0, 0));
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 4; ++y) SetPixel(*Document().GetLayer(0), CPoint(x, y), {0, 0, BYTE(x), 255});
    Document().SetModifiedAndUpdateAll(2);
    Command(CHistogramCt::ID_HISTOGRAM_ALL_COLOURS);
    CHistogramTabDlg& tab = Tab();
    const QRect graph = tab.GetGraph().geometry();
    const QImage shown = tab.grab().toImage();
    const QRgb background = qRgb(159, 159, 159);
    for (int level : {64, 128, 192})
        EXPECT_NE(shown.pixel(graph.left() + graph.width() * level / 256, graph.center().y()), background) << level;
}

TEST_F(HistogramTabEndToEnd, ARightClickOnTheGraphOpensTheTabsMenu)
{
    Start(QSize(2, 1), qRgb(255, 0, 0));
    QStringList entries;
    // The menu runs its own loop: read its entries, then close it.
    QTimer::singleShot(0, [&entries] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible()) {
                for (const QAction* action : menu->actions()) entries << action->text();
                menu->close();
            }
    });
    QWidget& graph = Tab().GetGraph();
    const QPoint at = graph.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, graph.mapToGlobal(at));
    QApplication::sendEvent(&graph, &click);
    EXPECT_TRUE(entries.contains("Red Channel")) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries.contains("Show Statistics"));
}
