// The pan and zoom tools driven through shown views.
#include "ViewToolFixture.h"

#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/ZoomToolPreset.h"
#include "src/tools/view/PanMt.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/docview/ViewZoom.h"

TEST_F(ViewToolTest, AZoomClickStepsInAboutThePointAndShiftStepsOut)
{
    CTavrinView& view = AddView({1000, 800});
    auto& zoom = Use<CZoomMt>(ID_TOOL_ZOOM);
    view.SetZoom(1, 1);
    const CPoint point(120, 90);
    // Taken before the click, because the zoom changes which document point lies under the
    // pointer.
    const CPoint underPointer = view.ViewToDoc(point);
    Drag(view, point, point); // a press and release in one place is a click
    EXPECT_EQ(view.ScaleByZoom(1000), GetNextZoomLevel(1000, true));
    EXPECT_EQ(view.ViewToDoc(view.GetViewRect().CenterPoint()), underPointer) << "centred on the clicked point";

    const LONG zoomedIn = view.ScaleByZoom(1000);
    // The pointer moves 40 pixels down but none across, so the rectangle is empty and the release
    // zooms out by one step from the level just reached.
    Drag(view, {200, 150}, {200, 190}, Qt::ShiftModifier); // no width: still a click
    EXPECT_EQ(view.ScaleByZoom(1000), GetNextZoomLevel(int(zoomedIn), false));
    EXPECT_FALSE(zoom.IsTracking());
}

TEST_F(ViewToolTest, AZoomDragFitsTheRectangleAndATinyOneIsCappedAndCentred)
{
    CTavrinView& view = AddView({1000, 800});
    Use<CZoomMt>(ID_TOOL_ZOOM);
    view.SetZoom(1, 1);
    const CPoint from(10, 10), to(210, 110);
    // The rectangle and its fitting scale are worked out before the drag, while the view still has
    // the mapping in which the drag is made.
    const CRect wanted(view.ViewToDoc(from), view.ViewToDoc(to));
    const LONG fit = view.ScaleForFit(wanted, true, 1000);
    Drag(view, from, to);
    EXPECT_EQ(view.ScaleByZoom(1000), fit);

    auto& zoom = *dynamic_cast<CZoomMt*>(manager.GetTool(ID_TOOL_ZOOM));
    // Three by two pixels would need a zoom of more than a hundred times to fill a view 400 wide,
    // far above the cap of 32. The centre is halved in whole numbers: (500 + 503) / 2 is 501 and
    // (400 + 402) / 2 is 401.
    zoom.ZoomToRect(view, CRect(500, 400, 503, 402));
    EXPECT_EQ(view.ScaleByZoom(1000), CZoomMt::kMaxZoom);
    EXPECT_EQ(view.ViewToDoc(view.GetViewRect().CenterPoint()), CPoint(501, 401));
}

// Three documents of different sizes: the second starts at 500 thousandths and must follow by the
// first one's ratio, while the third starts at 31000, where any step of more than about 3 % passes
// the cap.
TEST_F(ViewToolTest, ZoomAllWindowsKeepsTheOthersWithinTheirRange)
{
    CTavrinView& view = AddView({1000, 800});
    CTavrinView& twice = AddView({2000, 1600});
    CTavrinView& nearTop = AddView({100, 100});
    auto& zoom = Use<CZoomMt>(ID_TOOL_ZOOM);
    zoom.SetZoomAllWindows(true);
    view.SetZoom(1, 1);
    twice.SetZoom(1, 2);
    nearTop.SetZoom(31, 1);
    // Called directly, so no pointer input is involved. The point is a quarter of the way across
    // and down the first image, which is (500, 400) in the second.
    zoom.ZoomAtPoint(view, {250, 200}, true);
    const double ratio = view.ScaleByZoom(1000) / 1000.0;
    EXPECT_EQ(twice.ScaleByZoom(1000), LONG(std::floor(500 * ratio + 0.5)));
    EXPECT_EQ(twice.ViewToDoc(twice.GetViewRect().CenterPoint()), CPoint(500, 400)) << "the same place of its own image";
    EXPECT_EQ(nearTop.ScaleByZoom(1000), CZoomMt::kMaxZoom);
}

// The image moves by exactly the pointer's way, here 30 left and 50 up. The second window stays
// put until the switch is on, so its starting place still serves for the second drag, which moves
// it 10 left and 20 up.
TEST_F(ViewToolTest, APanDragScrollsTheImageWithThePointerInEveryWindowAskedFor)
{
    CTavrinView& view = AddView({2000, 2000});
    CTavrinView& other = AddView({2000, 2000});
    auto& pan = Use<CPanMt>(ID_TOOL_PAN);
    for (CTavrinView* v : {&view, &other}) v->SetZoom(1, 1);
    const CPoint before = view.GetDocumentPlacement().TopLeft();
    const CPoint otherBefore = other.GetDocumentPlacement().TopLeft();
    Drag(view, {200, 200}, {170, 150});
    EXPECT_EQ(view.GetDocumentPlacement().TopLeft(), CPoint(before.x - 30, before.y - 50));
    EXPECT_EQ(other.GetDocumentPlacement().TopLeft(), otherBefore);

    pan.SetScrollAllWindows(true);
    Drag(view, {200, 200}, {190, 180});
    EXPECT_EQ(other.GetDocumentPlacement().TopLeft(), CPoint(otherBefore.x - 10, otherBefore.y - 20));
}

TEST_F(ViewToolTest, ZoomPresetsCarryTheTwoSwitches)
{
    // These tools are locals that are not added to the manager; presets need no view.
    CZoomMt zoom(ID_TOOL_ZOOM);
    zoom.SetZoomAllWindows(true);
    const std::unique_ptr<CToolPreset> preset = zoom.CreatePreset();
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->GetToolId(), int(ID_TOOL_ZOOM));
    CZoomMt other(ID_TOOL_ZOOM);
    other.ApplyPreset(*preset);
    EXPECT_TRUE(other.GetZoomAllWindows());
    // Only one switch was set, so a preset that swapped or merged the two would show here.
    EXPECT_FALSE(other.GetResizeWindowsToFit());
    // A plain base preset fails the tool's cast, so the earlier settings must survive it.
    other.ApplyPreset(CToolPreset()); // another class: ignored
    EXPECT_TRUE(other.GetZoomAllWindows());
}
