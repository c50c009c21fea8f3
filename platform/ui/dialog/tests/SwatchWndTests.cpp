// The swatch window: cells wrap at its width, one cell at most is selected and every cell
// whose state changes hears of it, clicks select and right clicks ask for the menu.
#include "platform/ui/dialog/SwatchWnd.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Writes its notifications to a log shared by all cells, so a test can check their order across
// cells as well as their number.
struct LoggingCell : OUISwatchCell {
    std::vector<std::string>& log;
    std::string name;
    LoggingCell(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
    void Draw(QPainter&, const CRect&) override {}
    void Selected(bool selected) override
    {
        // The base keeps the flag that IsSelected and GetSelectedCell read; without this call the
        // window would never see the cell as selected.
        OUISwatchCell::Selected(selected);
        log.push_back(name + (selected ? " on" : " off"));
    }
    void OnContextMenu(QPoint) override { log.push_back(name + " menu"); }
};

struct SwatchWndTest : ::testing::Test {
    OUISwatchWnd window;
    std::vector<std::string> log;
    SwatchWndTest()
    {
        // Leaves 100 pixels beside the scroll bar. With cells of 30 and gaps of 2, 98 / 32 gives 3
        // columns, so the seven cells take 3 rows and 98 pixels of a height of 60: the view can
        // scroll by 38.
        window.resize(100 + window.findChild<QScrollBar*>()->sizeHint().width(), 60);
        window.SetCellSize(30);
        for (const char* name : {"a", "b", "c", "d", "e", "f", "g"}) window.AddCell(std::make_unique<LoggingCell>(log, name));
        window.show();
    }
    void Click(int index, Qt::MouseButton button)
    {
        const CRect rect = window.GetCellRect(index);
        QTest::mouseClick(&window, button, {}, QPoint(rect.CenterPoint().x, rect.CenterPoint().y));
    }
};

TEST_F(SwatchWndTest, CellsWrapAtTheWidthAndOneIsSelectedAtATime)
{
    EXPECT_EQ(window.GetCellRect(2).top, window.GetCellRect(0).top);
    EXPECT_GT(window.GetCellRect(3).top, window.GetCellRect(2).top) << "three 30-pixel cells fit in a row";
    Click(1, Qt::LeftButton);
    Click(2, Qt::LeftButton);
    Click(2, Qt::RightButton);
    window.SelectCell(2, false);
    // Selecting c first turns b off, and the right click asks for the menu without touching the
    // selection.
    EXPECT_EQ(log, (std::vector<std::string>{"b on", "b off", "c on", "c menu", "c off"}));
    EXPECT_EQ(window.GetSelectedCell(), -1);
}

TEST_F(SwatchWndTest, ANewCellSizeScrollsBackToTheFirstCellAndDeletedCellsGo)
{
    // Inside the scroll range of 0 to 38, so the bar accepts it unchanged.
    window.findChild<QScrollBar*>()->setValue(20);
    ASSERT_EQ(window.GetScrollPosition(), 20);
    window.SetCellSize(16);
    EXPECT_EQ(window.GetScrollPosition(), 0);
    window.DelCell(0);
    // An index out of range is ignored, so only one of the seven cells is gone.
    window.DelCell(99);
    EXPECT_EQ(window.GetCellCount(), 6);
    // One pixel inside the corner, since a point in the gap belongs to no cell.
    EXPECT_EQ(window.CellAt(QPoint(window.GetCellRect(0).left + 1, window.GetCellRect(0).top + 1)), 0);
}

struct CountingCell : OUISwatchCell {
    int draws = 0;
    void Draw(QPainter&, const CRect&) override { ++draws; }
};

TEST(SwatchWnd, RepaintingOneCellDrawsOnlyThatCell)
{
    OUISwatchWnd window;
    window.resize(100 + window.findChild<QScrollBar*>()->sizeHint().width(), 60);
    window.SetCellSize(30);
    std::vector<CountingCell*> cells;
    for (int i = 0; i < 4; ++i) {
        auto cell = std::make_unique<CountingCell>();
        // The window takes ownership in the next step; the plain pointer stays valid as long as
        // the window keeps the cell.
        cells.push_back(cell.get());
        window.AddCell(std::move(cell));
    }
    QImage target(window.size(), QImage::Format_RGB32);
    const CRect second = window.GetCellRect(1);
    // The region is exactly the second cell's rectangle. The 2-pixel gaps keep its neighbours out
    // of it, so a draw of one of them would mean the region was not respected.
    window.render(&target, QPoint(), QRegion(second.left, second.top, second.Width(), second.Height()));
    EXPECT_EQ(cells[1]->draws, 1);
    EXPECT_EQ(cells[0]->draws + cells[2]->draws + cells[3]->draws, 0);
}

} // namespace
