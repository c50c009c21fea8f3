// Undo and Redo from the keyboard in the running program: the keys go through the message
// pump and the main keyboard context as a user's do.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/ImageCommandIds.h"

#include <QApplication>
#include <QtTest/QTest>

struct UndoKeys : RunningProgram {};

TEST_F(UndoKeys, RedoAnswersCtrlYAndTheDesktopsRedoKey)
{
    Start(QSize(8, 8), qRgb(10, 20, 30));
    AfxInstallMessagePump(); // as AfxWinMain does
    QWidget* frame = app.m_pMainWnd->GetWidget();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != frame && window->isVisible()) window->close(); // the splash
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    Command(ID_IMAGE_ADJUST_NEGATIVE);
    ASSERT_EQ(Shown(CPoint(2, 2)), 0xF5EBE1u);
    const QKeySequence redo(QKeySequence::Redo);
    ASSERT_FALSE(redo.isEmpty());
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Key key : {Key{Qt::Key_Y, Qt::ControlModifier}, Key{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                          Key{Qt::Key(redo[0].key()), redo[0].keyboardModifiers()}}) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(key.modifiers, key.key)).toString().toStdString());
        // Keys go where the user's would: to the widget with the focus.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : frame;
        QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Shown(CPoint(2, 2)), 0x0A141Eu) << "undone";
        QTest::keyClick(focus, key.key, key.modifiers);
        EXPECT_EQ(Shown(CPoint(2, 2)), 0xF5EBE1u) << "redone";
    }
}
