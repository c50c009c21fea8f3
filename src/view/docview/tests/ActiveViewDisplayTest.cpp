/*
 * Checks how the display object answers for whichever view is active in the MDI area. The
 * reference is taken before a view exists and asked again after one is activated, so each answer
 * must come from the view active at the time of the call. An empty answer equals neither true nor
 * false, so the later comparisons also prove that a view was found.
 */
#include "ViewTestSupport.h"
#include "src/view/docview/ActiveViewDisplay.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

TEST(ActiveViewDisplay, AnswersTheActiveViewsSwitchesOnly)
{
    const IActiveViewDisplay& display = GetActiveViewDisplay();
    TestMainWindow main;
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::Snapping), std::nullopt) << "no active view";

    auto* area = new QMdiArea(&main);
    main.resize(640, 480);
    area->resize(640, 480);
    auto document = MakeViewDocument({300, 200});
    auto* view = new CTavrinView;
    view->SetDocument(document.get());
    QMdiSubWindow* frame = area->addSubWindow(view);
    main.show();
    frame->show();
    area->setActiveSubWindow(frame);
    ASSERT_EQ(CTavrinView::GetMDIActiveView(), view);

    view->SetSnapping(false);
    view->SetPixelGridShown(false);
    view->SetSnapToGuides(false);
    view->ShowRulers(true);
    view->ShowGrid(false);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::Snapping), false);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::PixelGrid), false);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::SnapToGuides), false);
    // Not set above: this switch and the next keep the values the view was created with.
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::SnapToGrid), true);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::SnapToDocument), true);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::Rulers), true);
    EXPECT_EQ(display.GetActiveViewSwitch(ViewDisplaySwitch::Grid), false);
    // Deletes the view along with its frame. Left to the main window, the view would outlive the
    // document, which is declared later and so destroyed first.
    delete frame;
}
