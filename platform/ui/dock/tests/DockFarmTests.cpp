/*
 * Tests the farm through a real QMainWindow with two fields and four panes. Most tests ask the
 * farm directly and never show the frame; those on dragging and locking show it first and send
 * mouse events to it, because separators move only in a laid-out window. The saving tests take a
 * snapshot, change the arrangement, read the snapshot back and compare. Sheds are addressed
 * through any pane in them, so different members of panes may stand for the same shed.
 */
#include "platform/ui/dock/DockFarm.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace OUI::Dock;

namespace {

// Shared setting: the right field holds panes 1, 2 and 3 as tabs with 2 active, and the bottom
// field holds pane 4 alone. The vector is zero-based, so panes[3] has id 4.
struct DockFarmTest : ::testing::Test {
    QMainWindow frame;
    // Declared after the frame it refers to, so it is built after it and destroyed before it.
    Farm farm{frame};
    std::vector<Pane*> panes;

    DockFarmTest()
    {
        frame.setCentralWidget(new QLabel("centre"));
        // SetFieldHeight names no field, so each call stands ahead of the CreateField it is meant
        // for. The order of creation also gives the indexes used later: 0 is the right field, 1
        // the bottom one.
        farm.SetFieldHeight(250);
        farm.CreateField(kFieldRight);
        farm.SetFieldHeight(175);
        farm.CreateField(kFieldBottom);
        for (int id : {1, 2, 3, 4}) {
            auto* pane = new Pane(id, -1, {250, 100}, {250, 150}, {1000, 1000}, &frame);
            pane->setWidget(new QLabel(QString::number(id)));
            farm.RegisterPane(pane);
            panes.push_back(pane);
        }
        farm.AddShed(0, {250, 200}, {panes[0], panes[1], panes[2]}, panes[1]);
        farm.AddShed(1, {500, 175}, {panes[3]}, panes[3]);
    }
    // The ids in the shed of panes[index], in the order the farm lists them, so a comparison also
    // checks the tab order.
    std::vector<int> ShedIds(int index) const
    {
        std::vector<int> ids;
        for (Pane* pane : farm.GetShed(panes[index])) ids.push_back(pane->GetId());
        return ids;
    }
    // Drags the separator between the centre and the bottom field upwards by 40 pixels.
    void DragBottomSeparator()
    {
        // Needs a shown frame with panes[3] docked at the bottom, as the grip is taken from live
        // geometry: halfway between the centre's last line and the pane's top, which falls on the
        // separator.
        const QRect centre = frame.centralWidget()->geometry();
        const QRect bottom = panes[3]->geometry();
        const QPoint grip(bottom.center().x(), (centre.bottom() + bottom.top()) / 2);
        auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, frame.mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(&frame, &event);
        };
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        // The window moves the separator on a timer after each move.
        for (int step = 1; step <= 4; ++step) {
            // Offsets count from the first grip, not from the last move, so the four steps reach
            // 10, 20, 30 and 40 pixels. A move reports no button of its own, only the held one.
            send(QEvent::MouseMove, grip - QPoint(0, 10 * step), Qt::NoButton, Qt::LeftButton);
            QApplication::processEvents();
        }
        send(QEvent::MouseButtonRelease, grip - QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    // The window shown and laid out by the farm.
    void ShowFrame()
    {
        frame.resize(800, 600);
        frame.show();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        farm.UpdateLayout();
        QApplication::processEvents();
    }
    std::unique_ptr<IClassProperty> Saved() const
    {
        auto list = std::make_unique<IClassProperty>("Farm");
        farm.GetProperties(*list);
        return list;
    }
};

} // namespace

TEST_F(DockFarmTest, ShedsAreTabbedGroupsInTheirFieldsWithOneActivePane)
{
    EXPECT_EQ(ShedIds(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(farm.GetActivePane(panes[0])->GetId(), 2);
    EXPECT_EQ(farm.GetPaneField(panes[2]), kFieldRight);
    EXPECT_EQ(farm.GetPaneField(panes[3]), kFieldBottom);
    // This call takes the index of a field, not its id; index 2 lies past the two fields and gives
    // 0.
    EXPECT_EQ(farm.GetFixedFieldId(1), kFieldBottom);
    EXPECT_EQ(farm.GetFixedFieldId(2), 0);
}

TEST_F(DockFarmTest, ACollapsedFieldIsBelowTitleHeightPlusThree)
{
    EXPECT_FALSE(farm.IsFieldCollapsed(kFieldBottom));
    // The collapsed height itself must already count as collapsed.
    farm.SetFieldHeightOf(kFieldBottom, farm.GetCollapsedHeight(), true);
    EXPECT_TRUE(farm.IsFieldCollapsed(kFieldBottom));
    // isHidden tells the widget's own state. isVisible would be false here either way, because the
    // frame is never shown.
    EXPECT_TRUE(panes[3]->widget()->isHidden());
    farm.SetFieldHeightOf(kFieldBottom, 175, true);
    EXPECT_FALSE(panes[3]->widget()->isHidden());
}

TEST_F(DockFarmTest, PropertiesBringBackVisibilityTabOrderActivePaneOrderAndHeights)
{
    panes[2]->m_nTabOrder = 7;
    farm.SetFieldHeightOf(kFieldBottom, 90, false);
    // The snapshot holds order 7 and height 90, both unlike the fixture's values, so restoring
    // defaults could not pass for restoring the snapshot.
    auto saved = Saved();

    // Rearrange everything.
    for (Pane* pane : panes) farm.DetachPane(pane);
    // The sheds change fields and members: panes 3 and 1 go to the bottom, 4 and 2 to the right.
    farm.AddShed(1, {500, 175}, {panes[2], panes[0]}, panes[0]);
    farm.AddShed(0, {250, 200}, {panes[3], panes[1]}, panes[3]);
    farm.SetPaneVisible(panes[1], false);
    panes[2]->m_nTabOrder = 0;
    farm.SetFieldHeightOf(kFieldBottom, 300, false);

    ASSERT_TRUE(farm.SetProperties(*saved));
    EXPECT_EQ(ShedIds(0), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(farm.GetActivePane(panes[0])->GetId(), 2);
    EXPECT_TRUE(farm.IsPaneVisible(panes[1]));
    EXPECT_EQ(farm.GetPaneField(panes[3]), kFieldBottom);
    EXPECT_EQ(panes[2]->m_nTabOrder, 7);
    EXPECT_EQ(farm.GetFieldHeight(kFieldBottom), 90);
}

TEST_F(DockFarmTest, UnusableValuesChangeNothingAndUnknownPanesAreSkipped)
{
    // Taken while pane 1 is still visible. Hiding it next gives a difference that shows whether a
    // later call applied anything.
    auto saved = Saved();
    farm.SetPaneVisible(panes[0], false);

    auto broken = Saved();
    // One value out of range must refuse the whole list, even though the rest is as the farm saved
    // it.
    broken->GetChild("Fields")->GetItems()[0]->SetValue("Height", 20000);
    EXPECT_FALSE(farm.SetProperties(*broken));
    IClassProperty garbage("Farm");
    // Three bytes cannot hold even the first 32-bit number of a window layout. Both child lists
    // are present, so the refusal is not for want of them.
    CP_SaveBlob(garbage, "Layout", {1, 2, 3}, "bin");
    garbage.AddChild("Fields");
    garbage.AddChild("Panes");
    EXPECT_FALSE(farm.SetProperties(garbage));
    // Still hidden, so neither refused list was applied in part.
    EXPECT_FALSE(farm.IsPaneVisible(panes[0]));

    // An entry for a pane the farm does not have must not spoil the others: the list is accepted
    // and pane 1 comes back.
    IClassProperty* stranger = saved->GetChild("Panes")->AddChild(IClassProperty::ITEM_TAG);
    stranger->SetValue("Id", 9999);
    stranger->SetValue("Visible", false);
    stranger->SetValue("Order", 1);
    stranger->SetValue("Active", false);
    EXPECT_TRUE(farm.SetProperties(*saved));
    EXPECT_TRUE(farm.IsPaneVisible(panes[0]));
}

TEST_F(DockFarmTest, AProfileFileBringsTheLayoutBackAndAnUnreadableOneChangesNothing)
{
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    const std::filesystem::path profile = folder / "profile.wtb", garbage = folder / "garbage.wtb";
    // The text breaks off inside a tag, so it cannot be parsed. The temporary stream closes the
    // file at the end of the statement, before anything reads it.
    std::ofstream(garbage) << "<?xml version=\"1.0\"?><DockFarm><Layout";
    farm.SetFieldHeightOf(kFieldBottom, 90, false);
    ASSERT_TRUE(farm.WriteProfile(profile));

    farm.SetPaneVisible(panes[1], false);
    farm.SetFieldHeightOf(kFieldBottom, 300, false);
    // A damaged file and an absent one must fail alike, leaving the hidden pane and the height of
    // 300 as they were.
    for (const std::filesystem::path& unreadable : {garbage, folder / "missing.wtb"}) {
        EXPECT_FALSE(farm.ReadProfile(unreadable)) << unreadable;
        EXPECT_FALSE(farm.IsPaneVisible(panes[1]));
        EXPECT_EQ(farm.GetFieldHeight(kFieldBottom), 300);
    }
    ASSERT_TRUE(farm.ReadProfile(profile));
    EXPECT_TRUE(farm.IsPaneVisible(panes[1]));
    EXPECT_EQ(farm.GetFieldHeight(kFieldBottom), 90);
    // The folder does not exist, and the failure has to come back as false.
    EXPECT_FALSE(farm.WriteProfile(folder / "missing-folder" / "profile.wtb"));
}

TEST_F(DockFarmTest, ShedsThatDoNotFitCollapseHighestCollapseOrderFirst)
{
    // A second shed beside the first in the right field.
    auto* extra = new Pane(5, -1, {250, 100}, {250, 150}, {1000, 1000}, &frame);
    extra->setWidget(new QLabel("5"));
    farm.RegisterPane(extra);
    // Index 0 again, so this shed joins the right field beside the first one.
    farm.AddShed(0, {250, 200}, {extra}, extra);
    panes[1]->m_nTabOrder = 3; // the active pane of the first shed
    extra->m_nTabOrder = 8;
    // A shed needs its active pane's minimum height and a title bar.
    const int shed = 100 + farm.GetCollapsedHeight();

    // Exactly enough for both sheds, so neither folds. One pixel less, in the next call, folds the
    // shed whose active pane has the higher order: 8 against 3.
    farm.FitSheds(kFieldRight, 2 * shed);
    EXPECT_FALSE(farm.IsShedCollapsed(panes[0]));
    EXPECT_FALSE(farm.IsShedCollapsed(extra));

    farm.FitSheds(kFieldRight, 2 * shed - 1);
    EXPECT_FALSE(farm.IsShedCollapsed(panes[1]));
    EXPECT_TRUE(farm.IsShedCollapsed(extra));

    // Room for just one open shed folds both, so the folded one must still take up some height.
    farm.FitSheds(kFieldRight, shed);
    EXPECT_TRUE(farm.IsShedCollapsed(panes[2]));
    EXPECT_TRUE(farm.IsShedCollapsed(extra));
}

TEST_F(DockFarmTest, TheUserCannotDragALockedFieldWhileTheProgramStillSizesIt)
{
    ShowFrame();
    const int start = panes[3]->height();

    // Unlocked, the drag moves the separator: the fault a lock must stop.
    DragBottomSeparator();
    ASSERT_GT(panes[3]->height(), start);

    // The lock takes the field's index, while the query below takes its id; index 1 is the bottom
    // field.
    farm.SetFieldSizeLocked(1, true);
    EXPECT_TRUE(farm.IsFieldSizeLocked(kFieldBottom));
    EXPECT_FALSE(farm.IsFieldSizeLocked(kFieldRight));
    // The program's own sizing must pass the lock, both before and after the blocked drag, hence
    // 150 here and 120 below.
    farm.SetFieldHeightOf(kFieldBottom, 150, true);
    QApplication::processEvents();
    EXPECT_EQ(panes[3]->height(), 150);
    DragBottomSeparator();
    EXPECT_EQ(panes[3]->height(), 150);
    farm.SetFieldHeightOf(kFieldBottom, 120, true);
    QApplication::processEvents();
    EXPECT_EQ(panes[3]->height(), 120);
    // The other field's panes stay free.
    EXPECT_EQ(panes[0]->minimumWidth(), 0);
    EXPECT_EQ(panes[0]->maximumWidth(), QWIDGETSIZE_MAX);

    // A pane taken out of the locked field loses the lock.
    panes[3]->setFloating(true);
    // Floating the pane emits topLevelChanged, whose handler in Pane has the farm apply the limits
    // anew, so the change is already there without running the event loop.
    EXPECT_EQ(panes[3]->minimumHeight(), 0);
    EXPECT_EQ(panes[3]->maximumHeight(), QWIDGETSIZE_MAX);
}

// A separator the user dragged stays where it was left at the farm's next layout; a collapsed
// field keeps its collapsed height whatever width the window gives its panes.
TEST_F(DockFarmTest, ADraggedFieldKeepsItsSizeAtTheNextLayout)
{
    ShowFrame();
    const int start = panes[3]->height();
    DragBottomSeparator();
    const int dragged = panes[3]->height();
    ASSERT_GT(dragged, start);
    // The drag resizes the pane, and its resizeEvent reports that to the farm through
    // KeepFieldSize. Without this record the next UpdateLayout would bring back the old height.
    EXPECT_EQ(farm.GetFieldHeight(kFieldBottom), dragged);
    farm.UpdateLayout();
    QApplication::processEvents();
    EXPECT_EQ(panes[3]->height(), dragged);

    // The window may lay the panes out wider than the collapsed height. The resulting resize
    // events must not be taken for a new field size, or the field would count as open again.
    farm.SetFieldHeightOf(kFieldRight, farm.GetCollapsedHeight(), true);
    QApplication::processEvents();
    EXPECT_TRUE(farm.IsFieldCollapsed(kFieldRight));
}
