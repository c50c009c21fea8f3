// The customise commands on a toolbar's buttons: which are enabled and checked for which
// button, and what they change.
#include "platform/ui/bars/XTPCommandBars.h"
#include "platform/ui/bars/XTPControls.h"
#include "platform/ui/bars/XTPCustomizeCommands.h"
#include "platform/ui/bars/XTPCustomizeSession.h"
#include "platform/ui/bars/XTPImageEditorDlg.h"
#include "platform/ui/bars/XTPToolBar.h"

#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Members are built in the order they are declared, so the frame comes before the bars and the
// bars before the toolbar and its controls. That order also makes plain the first button on the
// bar, which the begin-a-group row of the table depends on.
struct CustomizeCommands : ::testing::Test {
    QMainWindow frame;
    CXTPCommandBars bars{&frame, nullptr};
    CXTPToolBar* bar = bars.Add("Bar", 0);
    CXTPControl* plain = bar->GetControls()->Add(xtpControlButton, 9401);
    CXTPControl* pictured = bar->GetControls()->Add(xtpControlButton, 9402);
    CXTPControl* edit = bar->GetControls()->Add(xtpControlEdit, 9403);

    // The image goes to whichever control is the drag control, so pictured holds that role for one
    // call. It is cleared again so that each test starts without a drag control.
    CustomizeCommands()
    {
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        bars.SetDragControl(pictured);
        SetDragControlImage(bars, QIcon(picture));
        bars.SetDragControl(nullptr);
    }
    static XTPCustomizeCommandState S(bool enabled, bool checked = false) { return {enabled, checked}; }
};

} // namespace

// Each row gives the expected state of one command for the three controls, with the last argument
// true. That argument matters to pasting: with false, the paste command that the table shows
// enabled for plain is disabled.
TEST_F(CustomizeCommands, EnablingFollowsTheButtonKindItsImageAndWhatTheUserChanged)
{
    struct Row {
        UINT id;
        XTPCustomizeCommandState plain, pictured, edit;
    };
    const Row rows[] = {
        {XTP_ID_CUSTOMIZE_RESET, S(false), S(true), S(false)}, // the pictured one has a custom image
        {XTP_ID_CUSTOMIZE_DELETE, S(true), S(true), S(true)},
        {XTP_ID_CUSTOMIZE_NAME, S(true), S(true), S(true)},
        {XTP_ID_CUSTOMIZE_COPYBUTTONIMAGE, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE, S(true), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_RESETBUTTONIMAGE, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_EDITBUTTONIMAGE, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_CHANGEBUTTONIMAGE, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_DEFAULTSTYLE, S(false, true), S(true, true), S(false, true)},
        {XTP_ID_CUSTOMIZE_IMAGEANDTEXT, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_TEXTONLY, S(false), S(true), S(false)},
        {XTP_ID_CUSTOMIZE_BEGINAGROUP, S(false), S(true), S(true)}, // not at the first button
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(GetCustomizeCommandState(row.id, plain, true), row.plain);
        EXPECT_EQ(GetCustomizeCommandState(row.id, pictured, true), row.pictured);
        EXPECT_EQ(GetCustomizeCommandState(row.id, edit, true), row.edit);
    }
    EXPECT_FALSE(GetCustomizeCommandState(XTP_ID_CUSTOMIZE_PASTEBUTTONIMAGE, plain, false).enabled);
    // Delete is enabled for all three controls in the table, so the disabled state here comes from
    // the null control alone.
    EXPECT_EQ(GetCustomizeCommandState(XTP_ID_CUSTOMIZE_DELETE, nullptr, true), S(false));
}

TEST_F(CustomizeCommands, RenameStyleGroupAndResetChangeTheDragControlOnly)
{
    EXPECT_FALSE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_NAME, bars, "Mine")) << "no drag control";
    bars.SetDragControl(pictured);
    // The caption is kept before the rename, since the reset further down has to bring back
    // exactly this text.
    const std::string own = pictured->GetCaption();
    EXPECT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_NAME, bars, "Mine"));
    EXPECT_EQ(pictured->GetCaption(), "Mine");
    EXPECT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_IMAGEANDTEXT, bars));
    // The styles exclude each other: choosing image and text checks that command and takes the
    // check from the default style, while both stay enabled.
    EXPECT_EQ(GetCustomizeCommandState(XTP_ID_CUSTOMIZE_IMAGEANDTEXT, pictured, false), S(true, true));
    EXPECT_EQ(GetCustomizeCommandState(XTP_ID_CUSTOMIZE_DEFAULTSTYLE, pictured, false), S(true, false));
    EXPECT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_BEGINAGROUP, bars));
    EXPECT_TRUE(pictured->GetBeginGroup());

    // One reset undoes the rename, the custom image and the style together.
    EXPECT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_RESET, bars));
    EXPECT_EQ(pictured->GetCaption(), own);
    EXPECT_EQ(pictured->GetCustomIconId(), 0);
    EXPECT_EQ(pictured->GetStyle(), xtpButtonAutomatic);
    // Delete comes last because it clears the drag control, which the commands before it act on.
    // The bar goes from three controls to two.
    EXPECT_TRUE(RunCustomizeCommand(XTP_ID_CUSTOMIZE_DELETE, bars));
    EXPECT_EQ(bar->GetControls()->GetCount(), 2);
    EXPECT_EQ(bars.GetDragControl(), nullptr);
}

TEST_F(CustomizeCommands, TheContextMenuOffersTheCommandsForTheDragControlAndRunsThem)
{
    CXTPCustomizeSession session(bars, &frame);
    EXPECT_EQ(session.MakeContextMenu(&frame), nullptr) << "no button selected";
    bars.SetDragControl(pictured);
    // The test holds the menu in a unique_ptr, so it is deleted at the end of the test body,
    // before the fixture's frame that was passed as its parent.
    std::unique_ptr<QMenu> menu(session.MakeContextMenu(&frame));
    ASSERT_TRUE(menu);
    // Separators are left out so that the indexes below count commands only. They then follow the
    // row order of the enabling table: 6 is edit image, 7 change image, 10 text only and 11 begin
    // a group.
    std::vector<QAction*> commands;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) commands.push_back(action);
    // This has to be an ASSERT: with fewer commands the indexing below, up to 11, would read past
    // the end of the vector.
    ASSERT_EQ(commands.size(), 12u);
    EXPECT_TRUE(commands[6]->isEnabled()) << "edit image";
    // The enabling table has this command enabled for the same button, so the menu adds a
    // condition of its own here.
    EXPECT_FALSE(commands[7]->isEnabled()) << "change image: there is no gallery";
    QAction* textOnly = commands[10];
    EXPECT_TRUE(textOnly->isEnabled());
    textOnly->trigger();
    EXPECT_EQ(pictured->GetStyle(), xtpButtonCaption);
    commands[11]->trigger(); // begin a group
    EXPECT_TRUE(pictured->GetBeginGroup());
}

TEST(ImageEditor, ALeftClickPaintsAPixelAndARightClickClearsIt)
{
    // The braces matter, because with parentheses this line would declare a function. A null image
    // gives an editor with a 16 x 16 picture that starts transparent.
    CXTPImageEditorDlg editor{QImage()};
    EXPECT_EQ(editor.GetImage().size(), QSize(16, 16));
    EXPECT_EQ(editor.GetImage().pixelColor(3, 2).alpha(), 0);
    editor.SetColour(Qt::red);
    // A cell covers kCell grid pixels each way, so column 3, row 2 starts at (3 * kCell, 2 *
    // kCell). The two extra pixels put the click inside the cell and not on its corner.
    const QPoint inCell(3 * CXTPImageEditorDlg::kCell + 2, 2 * CXTPImageEditorDlg::kCell + 2);
    QTest::mouseClick(editor.GetGrid(), Qt::LeftButton, {}, inCell);
    EXPECT_EQ(editor.GetImage().pixelColor(3, 2), QColor(Qt::red));
    QTest::mouseClick(editor.GetGrid(), Qt::RightButton, {}, inCell);
    EXPECT_EQ(editor.GetImage().pixelColor(3, 2).alpha(), 0);
    QPoint cell;
    // The columns run from 0 to 15, so x = 16 * kCell is the first position to the right of the
    // grid.
    EXPECT_FALSE(CXTPImageEditorDlg::CellAt({16 * CXTPImageEditorDlg::kCell, 0}, cell));
}
