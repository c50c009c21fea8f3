// The frame around the image view: its bar, the zoom box, the media list's stored state and
// the flight of a thumbnail.
#include "platform/common/OCRegistry.h"
#include "src/corvane/workspace/CorvaneFrame.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/workspace/ZoomCombo.h"
#include "src/corvane/workspace/tests/FakeViewSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace OndixCorvane {
namespace {

// The constructor names only the frame, but members are built in the order of their declaration,
// so the session exists before the frame that receives it. Putting the frame first would hand it a
// session not yet constructed.
struct FrameFixture {
    explicit FrameFixture(bool vertical = false) : frame(session, vertical)
    {
        // The frame gets its size and is shown before the bitmap is set, so that the view has its
        // real extent when the zoom is fitted.
        frame.resize(500, 400);
        frame.show();
        QApplication::processEvents();
        frame.GetView()->SetBitmap(session.GetCurrentBitmap(true), true);
        frame.GetToolsAndViews()->UpdateControls();
    }
    FakeViewSession session{300, 200};
    CCorvaneFrame frame;
};

TEST(ToolsAndViews, ZoomBoxReadsPercentsAndFullImage)
{
    FrameFixture f;
    CToolsAndViews& bar = *f.frame.GetToolsAndViews();
    CCorvaneScrollView& view = *f.frame.GetView();
    const int fit = view.GetFitZoom();
    const struct {
        const char* typed;
        int zoom;
    } cases[] = {{"250", 250}, {"12.5", 13}, {"9000", 5000}, {"garbage", 5000}, {"fULL iMAGE", fit}, {"", fit}};
    // The cases build on each other. 12.5 is rounded to 13 and 9000 is limited to 5000; "garbage"
    // changes nothing and so still finds 5000. The name of the full image is matched regardless of
    // case, and an empty text also means fit. The box is rewritten with the zoom in force each
    // time.
    for (const auto& c : cases) {
        bar.SetZoom(c.typed);
        EXPECT_EQ(view.GetZoomPercent(), c.zoom) << c.typed;
        EXPECT_EQ(bar.GetZoomCombo()->GetEditText(), std::to_string(c.zoom) + "%") << c.typed;
    }
}

TEST(ToolsAndViews, ButtonsSwitchViewsAndASecondCropPressLeavesTheTool)
{
    FrameFixture f;
    CToolsAndViews& bar = *f.frame.GetToolsAndViews();
    CCorvaneScrollView& view = *f.frame.GetView();
    // Leaves the default display mode first, so that the end of the test can show that the crop
    // tool returns to the mode before it and not to a fixed one.
    ASSERT_TRUE(bar.OnCommand(1062)) << "through the views split button";
    EXPECT_EQ(view.GetDisplayMode(), CCorvaneScrollView::TileH);
    EXPECT_TRUE(bar.GetButton(1051)->isEnabled());
    EXPECT_FALSE(bar.GetButton(1051)->isChecked());
    bar.GetButton(1067)->click();
    EXPECT_EQ(view.GetDisplayMode(), CCorvaneScrollView::Crop);
    EXPECT_TRUE(bar.GetButton(1067)->isChecked());
    EXPECT_FALSE(bar.GetButton(1053)->isEnabled()) << "no zoom in the crop tool";
    EXPECT_FALSE(bar.GetZoomCombo()->GetEnabled()) << "nor in the zoom box";
    bar.GetButton(1067)->click();
    EXPECT_EQ(view.GetDisplayMode(), CCorvaneScrollView::TileH);
}

TEST(CorvaneFrame, VerticalBarColumnIs28PixelsWide)
{
    FrameFixture f(true);
    EXPECT_EQ(f.frame.GetToolsAndViews()->width(), 28);
    // The view starts exactly where the bar's column ends, without gap or overlap.
    EXPECT_EQ(f.frame.GetView()->x(), 28);
}

TEST(CorvaneFrame, MediaPaneStateFollowsTheUserOrTheImageCount)
{
    const struct {
        int stored;
        size_t images;
        CCorvaneFrame::PaneState state;
    } cases[] = {{2, 3, CCorvaneFrame::MinimisedByUser}, {2, 1, CCorvaneFrame::MinimisedByUser}, {3, 1, CCorvaneFrame::OpenedByUser},
                 {0, 3, CCorvaneFrame::OpenSeveral}, {0, 1, CCorvaneFrame::MinimisedOne}, {1, 1, CCorvaneFrame::MinimisedOne}};
    // A stored 2 or 3 is the user's choice and wins over the number of images. With 0 or 1 the
    // number decides: three images open the list and a single one minimises it, even if 1 was
    // stored.
    for (const auto& c : cases) EXPECT_EQ(CCorvaneFrame::MediaPaneStateFor(c.stored, c.images), c.state) << c.stored;

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "corvane-frame-test.reg";
    std::filesystem::remove(file);
    FakeViewSession session(10, 10);
    {
        // The inner block destroys the frame and the registry before the file is removed.
        OCRegistry registry(file, false);
        CCorvaneFrame frame(session, false);
        frame.LoadConfiguration(&registry, 3);
        EXPECT_FALSE(frame.IsMediaPaneMinimised());
        frame.SaveConfiguration(&registry);
        // Nothing was stored, so three images gave the open state, which is saved as 1 and leaves
        // the next session free to decide by its own count.
        EXPECT_EQ(registry.GetInt("Corvane", "MediaPaneState", -1), 1);
        registry.Set("Corvane", "MediaPaneState", DWORD(2));
        frame.LoadConfiguration(&registry, 3);
        EXPECT_TRUE(frame.IsMediaPaneMinimised());
    }
    std::filesystem::remove(file);
}

TEST(CorvaneFrame, ASecondFlightLetsTheFirstLand)
{
    FakeViewSession session(10, 10);
    CCorvaneFrame frame(session, false);
    frame.resize(300, 300);
    std::vector<int> landed;
    auto* first = new QWidget(&frame);
    frame.DoWindowMove(std::unique_ptr<QWidget>(first), QPoint(0, 0), QPoint(200, 100), [&] { landed.push_back(1); });
    // Long enough for the first flight to be under way, but too short for it to arrive.
    QTest::qWait(30);
    frame.DoWindowMove(std::make_unique<QWidget>(&frame), QPoint(0, 0), QPoint(100, 200), [&] { landed.push_back(2); });
    // No events run between the second call and this check, so the call itself must have landed
    // the first flight.
    EXPECT_EQ(landed, std::vector<int>{1}) << "the first profile still arrives";
    // The second flight ends through the event loop, so the test keeps that running, for five
    // seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.IsFlying(); }, 5000));
    EXPECT_EQ(landed, (std::vector<int>{1, 2}));
}

} // namespace
} // namespace OndixCorvane
