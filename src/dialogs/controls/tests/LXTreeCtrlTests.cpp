// The tree's window, offscreen: mouse input reaches the model, and a drag shows the hollow
// blue frame one row high at the pointer with the red drop bar.
#include "src/dialogs/controls/LXTreeCtrl.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST(LXTreeCtrl, ADragDrawsAHollowBlueFrameAtThePointer)
{
    CLXTreeCtrl tree(std::make_unique<CLXTreeModel>(1), nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* row = new CLXTreeCtrlItem;
        row->SetTree(&tree.Model());
        tree.Model().AddItem(row, true);
    }
    tree.resize(200, 200);
    SendMouse(tree, QEvent::MouseButtonPress, QPoint(50, 10), Qt::LeftButton);
    SendMouse(tree, QEvent::MouseMove, QPoint(50, 60), Qt::LeftButton);
    ASSERT_TRUE(tree.Model().IsDragging());
    const QImage shown = tree.grab().toImage();
    // The frame's top edge runs 5 pixels wide from y = 60 - 16; inside it the rows show through.
    EXPECT_EQ(shown.pixelColor(40, 46), QColor(Qt::blue));
    EXPECT_NE(shown.pixelColor(40, 60), QColor(Qt::blue));
    // The second row's lower half: the red bar at its bottom edge.
    EXPECT_EQ(shown.pixelColor(100, 71), QColor(255, 0, 0));
    SendMouse(tree, QEvent::MouseButtonRelease, QPoint(50, 60), Qt::NoButton);
    EXPECT_FALSE(tree.Model().IsDragging());
}

} // namespace
