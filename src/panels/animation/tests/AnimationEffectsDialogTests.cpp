// The Animation Effects dialog: its rules (frame range, bounded count and delay, zoom, preview
// playback) and the dialog itself over a small animation: panels per effect, previews that
// show each panel's values, and OK rendering the effect into the frames.
#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/common/ImagePreviewWnd.h"
#include "src/filterdialogs/panels/FilterPanels.h"
#include "src/panels/animation/AnimationEffectsDlg.h"
#include "src/panels/animation/FilterParamsTween.h"
#include "src/undo/core/Cmd.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Checks the effects dialog on two levels: first the model alone, for ranges, zoom and playback
// positions, then the real dialog, created over a small document and driven through its controls.
// The dialog tests set parameters on the panels, read the preview bitmaps or the rendered layers,
// and compare them with the background filtered here with the same parameters. Playback is stepped
// by calling the tick directly, so no test waits for a timer. The undo records go into a list
// owned by the fixture, which outlives each dialog.
std::vector<int> PlaybackPositions(int count, bool pingPong)
{
    CAnimationEffectsModel model;
    model.SetFrameCount(count);
    model.SetPingPong(pingPong);
    model.StartPlayback();
    std::vector<int> positions{model.GetPlaybackPosition()};
    // The position is read after each successful advance, so the value at the stop is not recorded
    // twice. The guard ends the loop if playback never finishes; a walk in steps of 1 needs 100
    // advances, well below 300.
    for (int guard = 0; model.AdvancePlayback() && guard < 300; ++guard) positions.push_back(model.GetPlaybackPosition());
    return positions;
}

bool SameAeImages(const LockedBitmap& a, const LockedBitmap& b)
{
    // Stops at the first differing colour. The limits come from a, so b must cover at least the
    // same area.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixelColour(CPoint(x, y)) != b.GetPixelColour(CPoint(x, y))) return false;
    return true;
}

} // namespace

TEST(AnimationEffectsModel, TheFrameRangeChoosesNewFramesOrFillsTheRange)
{
    CAnimationEffectsModel model;
    // Several frames are filled in place, 5 - 3 + 1 = 3 of them. A single frame leaves no room for
    // a change, so the model switches to new frames and offers ten.
    model.SetFrameRange(3, 5);
    EXPECT_FALSE(model.IsCreateAsNewFrames());
    EXPECT_EQ(model.GetFrameCount(), 3);
    model.SetFrameRange(2, 2);
    EXPECT_TRUE(model.IsCreateAsNewFrames());
    EXPECT_EQ(model.GetFrameCount(), 10);
    EXPECT_EQ(CAnimationEffectsModel::EffectTypes().size(), 15u);
}

TEST(AnimationEffectsModel, CountsAndDelaysStayInTheirRanges)
{
    // Ping-pong raises the least count from 1 to 2, so a typed 0 becomes 1 without it and 2 with
    // it. The upper limit is 999.
    const struct {
        int typed;
        bool pingPong;
        int used;
    } counts[] = {{0, false, 1}, {0, true, 2}, {1, true, 2}, {7, true, 7}, {100000, false, 999}};
    for (const auto& c : counts) {
        CAnimationEffectsModel model;
        // Set before the count, so that the count is bounded by the least value that ping-pong
        // asks for.
        model.SetPingPong(c.pingPong);
        model.SetFrameCount(c.typed);
        EXPECT_EQ(model.GetFrameCount(), c.used) << c.typed;
    }
    // Text that is no number counts as 0, and the model then bounds the value to 0 to 999999.
    const struct {
        const char* typed;
        int delay;
    } delays[] = {{"-5", 0}, {"1000000", 999999}, {"abc", 0}, {"250", 250}};
    for (const auto& c : delays) {
        CAnimationEffectsModel model;
        model.SetDelay(CAnimationEffectsModel::NumberFromText(c.typed));
        EXPECT_EQ(model.GetDelay(), c.delay) << c.typed;
    }
}

TEST(AnimationEffectsModel, ZoomStopsAtEightAndAnEighth)
{
    CAnimationEffectsModel in, out;
    EXPECT_EQ(in.GetZoomText(), "1:1");
    // Each step doubles or halves: 1, 2, 4, 8 one way and 1, 1/2, 1/4, 1/8 the other, so three
    // steps reach both limits.
    for (int i = 0; i < 3; ++i) {
        in.ZoomIn();
        out.ZoomOut();
    }
    EXPECT_EQ(in.GetZoomText(), "8:1");
    EXPECT_FALSE(in.CanZoomIn());
    EXPECT_EQ(out.GetZoomText(), "1:8");
    EXPECT_FALSE(out.CanZoomOut());
    // One step past the limit must leave the zoom where it is.
    in.ZoomIn();
    EXPECT_EQ(in.GetZoom(), 8.0);
}

TEST(AnimationEffectsModel, PlaybackShowsBothEndsOnceAndNeverStepsByZero)
{
    EXPECT_EQ(PlaybackPositions(5, true), (std::vector<int>{0, 50, 100, 50, 0}));
    // The step is 100 / 3 = 33 in whole numbers, so the walk reaches 99 and the end is added as a
    // last position of its own.
    EXPECT_EQ(PlaybackPositions(3, false), (std::vector<int>{0, 33, 66, 99, 100}));
    // A count of 0 is raised to 1, or to 2 with ping-pong, which gives a step of 100 in both
    // cases.
    EXPECT_EQ(PlaybackPositions(0, false), (std::vector<int>{0, 100}));
    EXPECT_EQ(PlaybackPositions(0, true), (std::vector<int>{0, 100, 0}));
    // 100 / 500 is 0 in whole numbers, so without a least step the position would never reach 100.
    EXPECT_EQ(PlaybackPositions(500, false).back(), 100);
}

namespace {

// Holds the document and the list that the effects command would otherwise pass in. A dialog gets
// a pointer to records, so the list has to live longer than the dialog, which it does as a member
// of the fixture.
struct AnimationEffectsDialogTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* background = nullptr;
    std::vector<Kernel::CPtr<CUndoEvent>> records;

    // Four frames of one 12 x 12 layer with a gradient.
    AnimationEffectsDialogTest()
    {
        // The panels and the dialog template have to be in place before a test creates the dialog
        // by its IDD.
        RegisterFilterPanels();
        CAnimationEffectsDlg::InstallTemplates();
        doc.SetSize(CSize(12, 12));
        auto layer = std::make_unique<CLayer>();
        layer->SetName("Background");
        layer->CreateBitmap(CSize(12, 12), ColourMode::RGB, 8, false);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                BYTE* p = layer->GetBitmap()->GetBits(CPoint(x, y));
                // The largest values are 11 * 20 = 220 and 11 * 11 = 121, so no channel wraps and
                // the gradient stays smooth.
                p[0] = BYTE(x * 20);
                p[1] = BYTE(y * 20);
                p[2] = BYTE((x * y) % 256);
            }
        background = layer.get();
        doc.AddLayer(std::move(layer), true);
        doc.SetAnimated(true);
        for (int i = 0; i < 4; ++i) {
            auto frame = std::make_unique<CFrame>();
            frame->SetDelay(100);
            frame->AddItem(*background, 0, 0, 100, 0, nullptr, true, true, CPoint());
            doc.AddFrame(std::move(frame));
        }
        doc.SetCurrentFrame(doc.GetFrame(1));
    }
    // Twirl's start panel at 0 degrees, its end panel at the angle.
    static std::pair<CTwirlParams, CTwirlParams> TwirlFromNothingTo(CAnimationEffectsDlg& dialog, int angle)
    {
        // Both sets differ in the angle alone. They are returned so that a test can tween the very
        // values it put into the panels.
        CTwirlParams start, end;
        start.m_angle = 0;
        end.m_angle = angle;
        // Effect 0 is Twirl; a different order of the effects would hand these parameters to the
        // wrong panel.
        dialog.SetParams(0, true, start);
        dialog.SetParams(0, false, end);
        return {start, end};
    }
    Kernel::CPtr<LockedBitmap> Filtered(const CFilterParams& params)
    {
        // Filters a clone in place, so the document's own layer stays unfiltered.
        Kernel::CPtr<LockedBitmap> copy = background->GetBitmap()->Clone();
        RunFilter(params, *copy, *copy);
        return copy;
    }
};

} // namespace

TEST_F(AnimationEffectsDialogTest, EachEffectHasTwoPanelsAndThePreviewsShowTheirValues)
{
    CAnimationEffectsDlg dialog(doc, 1, 3, &records);
    ASSERT_TRUE(dialog.Create(CAnimationEffectsDlg::IDD, nullptr));
    ASSERT_EQ(dialog.GetEffectCount(), 15);
    auto& list = dynamic_cast<CListBox&>(*dialog.GetDlgItem(CAnimationEffectsDlg::IDC_EFFECTS));
    EXPECT_EQ(list.GetCount(), 15);
    // Frames 1 to 3 are a range of three, so the box shows 3 and the box for new frames is clear.
    EXPECT_EQ(dialog.GetDlgItemText(CAnimationEffectsDlg::IDC_FRAME_COUNT), "3");
    EXPECT_EQ(dynamic_cast<CButton&>(*dialog.GetDlgItem(CAnimationEffectsDlg::IDC_CREATE_NEW)).GetCheck(), BST_UNCHECKED);
    for (int e = 0; e < 15; ++e) {
        EXPECT_NE(dialog.GetParams(e, true), nullptr) << e;
        EXPECT_NE(dialog.GetPanel(e, true), dialog.GetPanel(e, false)) << e;
    }
    ASSERT_EQ(dialog.GetParams(0, true)->GetType(), FilterType::Twirl);
    // Whichever side is selected at the start, one of the two panels must show. isHidden asks for
    // the panel's own state and does not depend on the dialog being on screen, as isVisible would.
    EXPECT_FALSE(dialog.GetPanel(0, true)->isHidden() && dialog.GetPanel(0, false)->isHidden());

    CTwirlParams end;
    end.m_angle = 270;
    dialog.SetParams(0, false, end);
    // The end preview must follow the new values at once, while the start preview still shows its
    // own.
    EXPECT_TRUE(SameAeImages(*dialog.GetResult(false), *Filtered(end)));
    EXPECT_TRUE(SameAeImages(*dialog.GetResult(true), *Filtered(*dialog.GetParams(0, true))));

    dialog.SelectPreview(true);
    EXPECT_FALSE(dialog.GetPanel(0, true)->isHidden());
    EXPECT_TRUE(dialog.GetPanel(0, false)->isHidden());
    // Choosing another effect keeps the side: the start panel of 13 replaces the start panel of 0.
    list.SetCurSel(13);
    EXPECT_EQ(dialog.GetSelectedEffect(), 13);
    EXPECT_FALSE(dialog.GetPanel(13, true)->isHidden());
    EXPECT_TRUE(dialog.GetPanel(0, true)->isHidden());
}

TEST_F(AnimationEffectsDialogTest, TheBoxesKeepTheirRangesAndZoomButtonsStopAtTheLimits)
{
    CAnimationEffectsDlg dialog(doc, 2, 2, &records);
    ASSERT_TRUE(dialog.Create(CAnimationEffectsDlg::IDD, nullptr));
    EXPECT_EQ(dialog.GetDlgItemText(CAnimationEffectsDlg::IDC_FRAME_COUNT), "10");
    // Text set in the box is corrected in the box itself, not just in the value used.
    dialog.SetDlgItemText(CAnimationEffectsDlg::IDC_DELAY, "-5");
    EXPECT_EQ(dialog.GetDlgItemText(CAnimationEffectsDlg::IDC_DELAY), "0");
    dialog.SetDlgItemText(CAnimationEffectsDlg::IDC_DELAY, "1000000");
    EXPECT_EQ(dialog.GetDlgItemText(CAnimationEffectsDlg::IDC_DELAY), "999999");
    FlexiDlgButton* zoomIn = dialog.GetImageButton(CAnimationEffectsDlg::IDC_ZOOM_IN);
    // 2:1, 4:1, 8:1: the third click reaches the limit, which disables the button.
    for (int i = 0; i < 3; ++i) zoomIn->click();
    EXPECT_EQ(dialog.GetDlgItemText(CAnimationEffectsDlg::IDC_ZOOM_TEXT), "8:1");
    EXPECT_FALSE(zoomIn->isEnabled());
}

TEST_F(AnimationEffectsDialogTest, PlaybackTweensTheEndPreviewAndStopsByItself)
{
    CAnimationEffectsDlg dialog(doc, 0, 1, &records);
    ASSERT_TRUE(dialog.Create(CAnimationEffectsDlg::IDD, nullptr));
    const auto [start, end] = TwirlFromNothingTo(dialog, 200);
    FlexiDlgButton* play = dialog.GetImageButton(CAnimationEffectsDlg::IDC_PLAY);
    play->click();
    EXPECT_FALSE(play->isEnabled());
    EXPECT_TRUE(dialog.GetImageButton(CAnimationEffectsDlg::IDC_STOP)->isEnabled());
    dialog.OnPlaybackTick(); // 0 %; two frames step by 50
    dialog.OnPlaybackTick();
    // Halfway from 0 to 200 degrees, so the end preview shows 100 degrees during playback.
    EXPECT_TRUE(SameAeImages(*dialog.GetResult(false), *Filtered(*TweenParams(start, end, 50))));
    dialog.OnPlaybackTick(); // 100 %, the last
    EXPECT_TRUE(play->isEnabled());
    EXPECT_TRUE(SameAeImages(*dialog.GetResult(false), *Filtered(end)));
}

TEST_F(AnimationEffectsDialogTest, OkRendersTheChosenEffectIntoTheRangeAndHandsOverTheRecords)
{
    CAnimationEffectsDlg dialog(doc, 1, 3, &records);
    ASSERT_TRUE(dialog.Create(CAnimationEffectsDlg::IDD, nullptr));
    const auto [start, end] = TwirlFromNothingTo(dialog, 180);
    // If the twirl left the pixels unchanged, the comparisons below would pass without an effect,
    // so this is checked first.
    ASSERT_FALSE(SameAeImages(*Filtered(end), *background->GetBitmap()));
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(doc.GetLayerCount(), 4);
    EXPECT_EQ(doc.GetFrameCount(), 4);
    // Layers 1, 2 and 3 belong to frames 1, 2 and 3 and are turned by 0, 90 and 180 degrees.
    EXPECT_TRUE(SameAeImages(*doc.GetLayer(1)->GetBitmap(), *background->GetBitmap()));
    EXPECT_TRUE(SameAeImages(*doc.GetLayer(2)->GetBitmap(), *Filtered(*TweenParams(start, end, 50))));
    EXPECT_TRUE(SameAeImages(*doc.GetLayer(3)->GetBitmap(), *Filtered(end)));
    EXPECT_TRUE(doc.GetFrame(3)->IsLayerVisible(*doc.GetLayer(3)));
    EXPECT_EQ(records.size(), 6u); // a frame change and an added layer per frame
}

TEST_F(AnimationEffectsDialogTest, ALayerSmallerThanTheCanvasIsPreviewedGrownAndADragScrollsBothPreviews)
{
    // The canvas grows before the dialog is created, which leaves the 12 x 12 layer smaller than
    // it.
    doc.SetSize(CSize(20, 16));
    CAnimationEffectsDlg dialog(doc, 1, 1, &records);
    ASSERT_TRUE(dialog.Create(CAnimationEffectsDlg::IDD, nullptr));
    ASSERT_EQ(dialog.GetResult(true)->GetSize(), CSize(20, 16));
    EXPECT_EQ(background->GetSize(), CSize(12, 12)) << "the document's layer stays as it was";

    for (int i = 0; i < 2; ++i) dialog.GetImageButton(CAnimationEffectsDlg::IDC_ZOOM_IN)->click(); // 4:1
    CImagePreviewWnd* end = dialog.GetPreview(false);
    const QPoint centre = end->GetCentre();
    const auto mouse = [end](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        // The event carries both local and global positions, and sendEvent delivers it before
        // returning, so a local object is enough.
        QMouseEvent event(type, QPointF(at), end->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(end, &event);
    };
    // Other events reach the previews too and are no mouse events: they neither select nor drag.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(end, &key);
    EXPECT_EQ(end->GetCentre(), centre);
    mouse(QEvent::MouseButtonPress, QPoint(40, 40), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(32, 28), Qt::LeftButton);
    // The pointer moves by (-8, -12) and the picture follows it, so the centre goes the other way:
    // 8 / 4 = 2 and 12 / 4 = 3.
    EXPECT_EQ(end->GetCentre(), centre + QPoint(2, 3)) << "eight and twelve screen pixels at 4:1";
    EXPECT_EQ(dialog.GetPreview(true)->GetCentre(), end->GetCentre());
    // Pressing in the end preview also selects that side.
    EXPECT_FALSE(dialog.IsStartSelected());
}
