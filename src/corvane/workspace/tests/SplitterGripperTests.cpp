/*
 * Drives the splitter and the gripper with synthetic mouse events and checks positions, posted
 * messages and drawn pixels. Both tests first build a Themed, so that a known face colour can be
 * looked for in the grabbed pictures. The splitter changes its pane size directly while it handles
 * the events. The gripper only posts a message to its parent, so that test has to run the event
 * loop before it reads what GripperParent recorded.
 */
#include "src/corvane/workspace/Gripper.h"
#include "src/corvane/workspace/SplitterWnd.h"
#include "src/corvane/workspace/Theme.h"

#include "platform/common/OCStyleClass.h"
#include "platform/ui/tests/QtTestApp.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

using namespace OndixCorvane;

namespace {

constexpr COLORREF kFace = RGB(60, 90, 120);

// A theme whose colour 0 is kFace.
struct Themed {
    // The manager is given a pointer to the sheet, so the sheet is declared first and destroyed
    // last.
    OCStyleClass sheet;
    std::unique_ptr<ThemeManager> manager;
    Themed()
    {
        sheet["Corvane"].SetBackgroundColour(kFace);
        manager = std::make_unique<ThemeManager>(ThemeSources{false, nullptr, &sheet});
    }
};

class GripperParent : public QWidget, public CWnd {
public:
    // QWidget is the first base, so the widget part is already built when CWnd receives it.
    GripperParent() : CWnd(this) {}
    std::vector<int> positions;

private:
    LRESULT OnDragged(WPARAM wParam, LPARAM)
    {
        positions.push_back(int(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(GripperParent, CWnd)
    ON_MESSAGE(WM_GRIPPER_DRAGGED, &GripperParent::OnDragged)
END_MESSAGE_MAP()

void Mouse(QWidget& target, QEvent::Type type, QPoint at)
{
    // Qt reports no button as the cause of a move, and a release no longer lists its button among
    // those held. A move here has the left button held even if no press came before.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

} // namespace

TEST(SplitterWnd, PanesOnePixelApartInTheThemeColourAndLockedAgainstDrags)
{
    Themed themed;
    SplitterWnd splitter;
    splitter.resize(300, 200);
    auto* bar = new QWidget;
    auto* view = new QWidget;
    for (QWidget* pane : {bar, view}) {
        pane->setAutoFillBackground(true);
        // Green panes make the single row of theme colour between them stand out.
        pane->setPalette(QPalette(Qt::green));
    }
    splitter.SetPanes(bar, view, false);
    splitter.SetPaneSize(40);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 40));
    // Of 200 rows the bar takes 40 and the gap one, which leaves 159 from row 41 on.
    EXPECT_EQ(view->geometry(), QRect(0, 41, 300, 159));
    const QImage picture = splitter.grab().toImage();
    EXPECT_EQ(picture.pixelColor(150, 40), QColor(60, 90, 120));
    EXPECT_NE(picture.pixelColor(150, 39), QColor(60, 90, 120));
    EXPECT_NE(picture.pixelColor(150, 41), QColor(60, 90, 120));

    splitter.SetLocked(true);
    Mouse(splitter, QEvent::MouseButtonPress, QPoint(150, 40));
    Mouse(splitter, QEvent::MouseMove, QPoint(150, 120));
    Mouse(splitter, QEvent::MouseButtonRelease, QPoint(150, 120));
    EXPECT_EQ(splitter.GetPaneSize(), 40);
    splitter.SetLocked(false);
    Mouse(splitter, QEvent::MouseButtonPress, QPoint(150, 40));
    // The size follows the move itself; no release is needed.
    Mouse(splitter, QEvent::MouseMove, QPoint(150, 120));
    EXPECT_EQ(splitter.GetPaneSize(), 120);
}

TEST(Gripper, DragPostsWhereItsTopShouldLieAndDrawsRaisedDots)
{
    Themed themed;
    GripperParent parent;
    parent.resize(200, 400);
    auto* gripper = new Gripper;
    gripper->Create(CRect(0, 100, 200, 108), &parent, 1360);

    // A release without a press does nothing.
    Mouse(*gripper, QEvent::MouseButtonRelease, QPoint(50, 3));
    Mouse(*gripper, QEvent::MouseMove, QPoint(50, 20));
    // Posted messages arrive only now, so without this the list would be empty in any case.
    QCoreApplication::processEvents();
    EXPECT_TRUE(parent.positions.empty());

    // The press lies 3 pixels below the gripper's top. The move to parent y 200 therefore reports
    // 200 - 3 = 197, and the move after the release reports nothing.
    Mouse(*gripper, QEvent::MouseButtonPress, QPoint(50, 3));
    Mouse(*gripper, QEvent::MouseMove, QPoint(50, 100)); // parent y 200
    Mouse(*gripper, QEvent::MouseButtonRelease, QPoint(50, 100));
    Mouse(*gripper, QEvent::MouseMove, QPoint(50, 120));
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.positions, std::vector<int>{197});

    const QImage picture = gripper->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(60, 90, 120));
    for (const int x : {92, 96, 100, 104}) {
        EXPECT_EQ(picture.pixelColor(x, 3), QColor(Qt::white)) << x;
        EXPECT_EQ(picture.pixelColor(x + 1, 2), QColor(Qt::black)) << x;
    }
}
