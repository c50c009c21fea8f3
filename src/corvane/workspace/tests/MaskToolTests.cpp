// The mask brush: the selection engine's strokes, growth and outlines, the worker's coalesced
// runs, the tool's work scale, and the mask panel in a session: names, undo records of its
// settings, the mode a loaded mask keeps, and what the view shows.
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/FilterParamsMask.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"
#include "src/corvane/engine/CorvaneCommandIds.h"
#include "src/corvane/engine/EffectFilter.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/MaskDialog.h"
#include "src/corvane/workspace/MaskPictures.h"
#include "src/corvane/workspace/MaskThread.h"
#include "src/corvane/workspace/MaskTool.h"
#include "src/corvane/workspace/SelectionEngine.h"
#include "src/corvane/workspace/ToolColumn.h"
#include "src/corvane/workspace/ToolsAndViews.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>
#include <cmath>

using namespace OndixCorvane;
using OndixCrop::SelectionEngineBase;

namespace {

// An engine over a picture whose left half is black and right half white.
Kernel::CPtr<SelectionEngineBase> HalvesEngine(int width, int height)
{
    // Starts opaque black all over; the loop then turns the columns from width / 2 on white, so in
    // the 80-wide pictures below x = 39 is the last black column and x = 40 the first white one.
    Kernel::CPtr<LockedBitmap> picture = ::Picture(width, height, 0xFF000000);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) reinterpret_cast<DWORD*>(picture->GetRow(y))[x] = 0xFFFFFFFF;
    Kernel::CPtr<SelectionEngineBase> engine = SelectionEngineBase::Create();
    // An EXPECT rather than an ASSERT, because a function that returns a value cannot use the
    // fatal form; after a failure the engine is still returned.
    EXPECT_EQ(engine->SetImage(picture), 0);
    return engine;
}

// The selection holds one entry per pixel, row after row, so width must be the width of the
// engine's picture. There is no range check: an x equal to width would read the first pixel of the
// next row.
bool Selected(const SelectionEngineBase& engine, int width, int x, int y) { return engine.GetSelection()[size_t(y) * size_t(width) + size_t(x)] != 0; }

// Plays a whole stroke: down at the first point, a move to each point including the first, up at
// the last. A list of one point is therefore a dab in place. The list must not be empty, as both
// ends are dereferenced.
void Stroke(SelectionEngineBase& engine, std::initializer_list<CPoint> points)
{
    const CPoint* first = points.begin();
    engine.OnMouseDown(first, 0);
    for (const CPoint& p : points) engine.OnMouseMove(&p, 0);
    engine.OnMouseUp(&*(points.end() - 1), 0);
}

} // namespace

TEST(SelectionEngine, ADabCoversThePixelsWhoseCentresLieWithinTheBrush)
{
    Kernel::CPtr<SelectionEngineBase> engine = HalvesEngine(80, 40);
    engine->SetBrushSize(11); // radius 5.5 about the centre of pixel (20, 20)
    // With growth off, the selection is the brush's own shape, so the distances below decide
    // alone.
    engine->SetGrow(0);
    Stroke(*engine, {CPoint(20, 20)});
    struct Case {
        CPoint at;
        bool covered;
    };
    // Distances from (20, 20) against the radius 5.5: (25, 20) and (15, 20) are 5 away and in,
    // (26, 20) and (20, 14) are 6 away and out. On the diagonals, (23, 24) is exactly 5 away and
    // in, while (24, 24) is about 5.66 away and out, which a square brush would have covered.
    for (const Case& c : {Case{{25, 20}, true}, Case{{26, 20}, false}, Case{{20, 14}, false}, Case{{23, 24}, true},
                          Case{{24, 24}, false}, Case{{15, 20}, true}})
        EXPECT_EQ(Selected(*engine, 80, c.at.x, c.at.y), c.covered) << c.at.x << "," << c.at.y;
    // Remove mode takes pixels out again.
    engine->SetMode(1);
    // Radius 1.5 this time: the centre is taken out, while (23, 20), 3 px away, keeps its place
    // from the first dab.
    engine->SetBrushSize(3);
    Stroke(*engine, {CPoint(20, 20)});
    EXPECT_FALSE(Selected(*engine, 80, 20, 20));
    EXPECT_TRUE(Selected(*engine, 80, 23, 20));
}

TEST(SelectionEngine, GrowSpreadsIntoLikeColoursOnly)
{
    // Each growth value gets a new engine, so nothing selected at one value can satisfy the checks
    // of the next.
    for (const int grow : {0, 50, 100}) {
        Kernel::CPtr<SelectionEngineBase> engine = HalvesEngine(80, 40);
        engine->SetBrushSize(10);
        engine->SetGrow(grow);
        Stroke(*engine, {CPoint(36, 20)}); // black, 4 px from the white half
        // 7 px left of the dab, where a brush of radius 5 does not reach: only growth through the
        // black half can select it, so it is expected at 50 and 100 but not at 0.
        EXPECT_EQ(Selected(*engine, 80, 29, 20), grow > 0) << grow; // black, beyond the brush
        // One column past the last white pixel the brush takes, so growth that crossed into white
        // would show here first, even at 100.
        EXPECT_FALSE(Selected(*engine, 80, 41, 20)) << grow;       // white, within reach
        // Only 4 px from the centre: the brush takes what it covers whatever the colour, and the
        // colour limit applies to growth alone.
        EXPECT_TRUE(Selected(*engine, 80, 40, 20)) << grow;         // white, inside the brush
    }
}

TEST(SelectionEngine, RegionsOutAndBackGiveTheSameSelection)
{
    // A ring (a hole inside), a separate dab, and two squares touching at a corner.
    Kernel::CPtr<SelectionEngineBase> engine = HalvesEngine(80, 40);
    engine->SetBrushSize(9);
    // The path returns to its first point to close the ring. Its sides run 12 px from (20, 20),
    // well beyond the brush radius of 4.5, which leaves the hole open.
    Stroke(*engine, {CPoint(8, 8), CPoint(32, 8), CPoint(32, 32), CPoint(8, 32), CPoint(8, 8)});
    engine->SetBrushSize(5);
    Stroke(*engine, {CPoint(60, 30)});
    O2DPolyPolygon squares;
    // The two squares share the corner (45, 7) and no edge, a place where tracing outlines could
    // easily join or lose pixels.
    squares.AddPolygon(O2DArrayPoint({CPoint(40, 2), CPoint(45, 2), CPoint(45, 7), CPoint(40, 7)}));
    squares.AddPolygon(O2DArrayPoint({CPoint(45, 7), CPoint(50, 7), CPoint(50, 12), CPoint(45, 12)}));
    Kernel::CPtr<SelectionEngineBase> other = HalvesEngine(80, 40);
    other->SetRegions(squares);
    // The painted selection and the one built from polygons make the same trip: selection to
    // regions, regions into an engine with nothing selected, then a comparison of every pixel.
    for (SelectionEngineBase* e : {engine.get(), other.get()}) {
        O2DPolyPolygon regions;
        e->GetRegions(&regions);
        // Only a lower bound, to show that separate pieces stay separate; the exact check is the
        // comparison of the selections below.
        EXPECT_GE(regions.GetPolygonCount(), 2);
        Kernel::CPtr<SelectionEngineBase> copy = HalvesEngine(80, 40);
        copy->SetRegions(regions);
        EXPECT_EQ(copy->GetSelection(), e->GetSelection());
    }
    EXPECT_FALSE(Selected(*engine, 80, 20, 20)) << "the ring's hole";
    // Polygon edges run between pixels: the square from 40 to 45 takes columns 40 to 44 and rows 2
    // to 6. So (44, 6) is the last pixel of the first square, (45, 7) the first of the second, and
    // (45, 6) belongs to neither.
    EXPECT_TRUE(Selected(*other, 80, 44, 6));
    EXPECT_TRUE(Selected(*other, 80, 45, 7));
    EXPECT_FALSE(Selected(*other, 80, 45, 6));
}

TEST(MaskThread, AQuickDragRunsOneAtATimeThenOnceWithTheLastValues)
{
    // All that the callbacks capture by reference is declared before the worker, so it is
    // destroyed after it.
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    int finished = 0;
    std::vector<MaskThread::Values> runs;
    MaskThread worker(
        [&](Kernel::CPtr<LockedBitmap>&, const MaskThread::Values& values) {
            // The wait gives up the lock while it blocks, which lets the test set release. Once
            // that is set it stays set, so the second run passes straight through.
            std::unique_lock guard(lock);
            runs.push_back(values);
            changed.wait(guard, [&] { return release; });
        },
        [&] {
            const std::lock_guard guard(lock);
            ++finished;
            changed.notify_all();
        });
    worker.Request({1, 100, 0});
    // Eight requests arrive while the first run cannot finish. Each replaces the one waiting, so
    // only feather 9 is left, and the values of the run already requested must not change.
    for (int feather = 2; feather <= 9; ++feather) worker.Request({feather, 100, 0});
    {
        std::unique_lock guard(lock);
        release = true;
        changed.notify_all();
        // Waits for exactly 1: the second run must not start by itself when the first ends, but
        // only when RunPending is called.
        changed.wait(guard, [&] { return finished == 1; });
    }
    // The window thread takes the result and starts what waits: the last values only.
    worker.RunPending();
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return finished == 2; });
    }
    // Takes the second result. Nothing waits any more, so this call must not start a third run.
    worker.RunPending();
    // Stopped before runs is read, because the checks below read it without the lock.
    worker.Stop();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].feather, 1);
    EXPECT_EQ(runs[1].feather, 9);
}

TEST(MaskTool, PicturesOverFiveMillionPixelsAreWorkedAtALinearScale)
{
    struct Case {
        int width, height;
        double scale;
    };
    // 2500 x 2000 is exactly 5,000,000 pixels and still worked at full size, so the limit itself
    // is included. 4000 x 2500 is 10,000,000 and gets 0.5.
    for (const Case& c : {Case{2500, 2000, 1.0}, Case{4000, 2500, 0.5}, Case{100, 100, 1.0}})
        EXPECT_DOUBLE_EQ(Mask::WorkScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
    Corvane session(nullptr);
    Mask mask(session, nullptr);
    // A null picture is refused with 1, and the same object must still accept a real picture
    // afterwards.
    EXPECT_EQ(mask.Init(nullptr), 1);
    Kernel::CPtr<LockedBitmap> large = ::Picture(4000, 2500);
    ASSERT_EQ(mask.Init(large.get()), 0);
    ASSERT_TRUE(mask.GetWorkBitmap());
    // The scale applies to each side, so 0.5 leaves 2000 x 1250, a quarter of the pixels rather
    // than half.
    EXPECT_EQ(mask.GetWorkBitmap()->GetSize(), CSize(2000, 1250));
    // Without a loaded mask there are no regions to give.
    O2DPolyPolygon untouched(O2DArrayPoint({CPoint(1, 1), CPoint(2, 1), CPoint(2, 2)}));
    // The argument goes in with one triangle, so a call that cleared it would show as a count of
    // 0.
    mask.GetRegions(&untouched);
    EXPECT_EQ(untouched.GetPolygonCount(), 1);
}

namespace {

// A session over a 200 x 150 picture (grey unless given) with its dialog shown.
struct MaskSession {
    // Declared before the dialog, which is built on a reference to it: members are destroyed in
    // reverse order, so the dialog goes first.
    Corvane session{nullptr};
    std::unique_ptr<CCorvaneDlg> dialog;

    explicit MaskSession(Kernel::CPtr<LockedBitmap> picture = ::Picture(200, 150, 0xFF808080))
    {
        // One Brightness panel, whose mask the sessions edit.
        CBrightnessContrastParams brightness;
        // Any clear change of brightness will do: it makes the masked area visible as a difference
        // in pixel values.
        brightness.m_brightness = 40;
        session.AddImage(picture, &brightness);
        session.PostInit(false);
        RegisterCorvanePanels();
        CCorvaneDlg::InstallTemplates();
        dialog = std::make_unique<CCorvaneDlg>(session, IDD_CORVANE_DIALOG, nullptr);
        BuildShown(*dialog);
    }
    CCorvaneScrollView& View() const { return *dialog->GetView(); }
    CvnPluginHost& Host() const { return *dialog->GetControlDialog()->GetHosts().front(); }
    Profile& GetProfile() const { return session.GetCurrentResource()->GetProfile(); }
    MaskDialog& Panel() const { return dialog->GetToolColumn()->GetMaskDialog(); }
    // A mask session for the first panel, as its mask menu starts one.
    void Start(Corvane::MaskEditMode mode)
    {
        // Hands over the mask the plugin has at this moment, so a test that edits a stored mask
        // must set it on the plugin before calling Start.
        session.SetActiveMaskPlugin(&Host(), mode, Host().GetPlugin()->GetMask());
        View().SetDisplayMode(CCorvaneScrollView::Mask, Corvane::Ask);
        QApplication::processEvents();
    }
    // Strokes take their own pixels alone, without growing over the picture's like colours.
    void NoGrowth() const { Panel().Slider(IDC_MASK_GROW)->setValue(0); }
    // Takes image coordinates and sends real mouse events to the view, so the stroke passes
    // through the same handlers as a user's drag.
    void Drag(CPoint fromImage, CPoint toImage) const
    {
        // Grabbing delivers pending resizes and paints the view, so the two points are mapped with
        // the layout the mouse events will meet.
        View().grab();
        const CPoint from = View().GetPointFromPixel(fromImage), to = View().GetPointFromPixel(toImage);
        QTest::mousePress(&View(), Qt::LeftButton, {}, QPoint(from.x, from.y));
        QTest::mouseMove(&View(), QPoint(to.x, to.y));
        QTest::mouseRelease(&View(), Qt::LeftButton, {}, QPoint(to.x, to.y));
        QApplication::processEvents();
    }
    // Counts the records in the newest entry of the session's undo stack, which belongs to the
    // tool while a mask session runs. After Accept that entry is gone, so call this only during
    // the session.
    size_t ToolRecords() const { return session.GetUndo().back()->GetUndoList().size(); }
    void Accept() const
    {
        // Needs an active tool, so it works only between Start and the end of the mask session.
        dialog->GetToolColumn()->GetActive()->AcceptButton()->click();
        QApplication::processEvents();
    }
};

// Every call builds a new mask with the same square outline, so a test can compare a stored mask
// with a fresh one.
Kernel::CPtr<CFilterParamsMask> Named(const char* name)
{
    Kernel::CPtr<CFilterParamsMask> mask(new CFilterParamsMask(name));
    mask->SetOutline(O2DPolyPolygon(O2DArrayPoint({CPoint(10, 10), CPoint(60, 10), CPoint(60, 60), CPoint(10, 60)})));
    return mask;
}

} // namespace

TEST(MaskPanel, NewMasksTakeTheFirstFreeNumber)
{
    struct Case {
        std::vector<const char*> present;
        const char* name;
        const char* expected;
    };
    // In order: the next number after 1 and 2; a gap at 1 is filled before going on to 3; a wanted
    // name already taken gives way to a numbered one, not to a variant of itself; a wanted name
    // that is free is kept.
    for (const Case& c : {Case{{"Mask 1", "Mask 2"}, "", "Mask 3"}, Case{{"Mask 2"}, "", "Mask 1"},
                          Case{{"Sky"}, "Sky", "Mask 1"}, Case{{"Mask 1"}, "Sky", "Sky"}}) {
        Profile profile;
        for (const char* name : c.present) profile.AddMask(Named(name));
        EXPECT_EQ(MaskDialog::MakeUniqueName(profile, c.name, ""), c.expected) << c.name;
    }
}

TEST(MaskPanel, ChangesOfOneSettingMakeOneRecordAndAStrokeBetweenDoesNotSplitIt)
{
    MaskSession s;
    s.Start(Corvane::MaskNew);
    ASSERT_EQ(s.session.GetMode(), Corvane::ModeMask);
    MaskDialog& panel = s.Panel();
    QSlider* opacity = panel.Slider(IDC_MASK_OPACITY);
    QSlider* feather = panel.Slider(IDC_MASK_FEATHER);
    // Each value differs from the last, so the slider reports three changes. They merge into one
    // record that keeps the first before value, 100, and the latest after value, 70.
    for (const int value : {90, 80, 70}) opacity->setValue(value);
    EXPECT_EQ(s.ToolRecords(), 1u) << "three Opacity changes";
    const auto* record = dynamic_cast<const UndoMaskParameter*>(s.session.GetUndo().back()->GetUndoList().back().get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetBefore(), 100);
    EXPECT_EQ(record->GetAfter(), 70);
    feather->setValue(5);
    EXPECT_EQ(s.ToolRecords(), 2u) << "Opacity then Feather";
    // Opacity after a stroke: the feather record is newest, so a new opacity record.
    s.Drag(CPoint(50, 50), CPoint(80, 50));
    EXPECT_EQ(s.ToolRecords(), 3u) << "the stroke";
    feather->setValue(8);
    // The list is Opacity, Feather, stroke. The change from 5 to 8 skips the stroke and rewrites
    // the Feather record at index 1, so the count stays 3.
    EXPECT_EQ(s.ToolRecords(), 3u) << "Feather again extends its record past the stroke";
    EXPECT_EQ(dynamic_cast<const UndoMaskParameter*>(s.session.GetUndo().back()->GetUndoList()[1].get())->GetAfter(), 8);
    // Undo puts the stroke's regions back, then the feather.
    s.session.Undo();
    EXPECT_TRUE(panel.GetParams()->GetOutline().IsEmpty());
    s.session.Undo();
    // Back to 0 and not 5, because the merged record spans both changes, 0 to 5 and 5 to 8. The
    // slider must follow the parameters.
    EXPECT_EQ(panel.GetParams()->GetFeather(), 0);
    EXPECT_EQ(feather->value(), 0);
}

TEST(MaskPanel, AProtectMaskAcceptedUnchangedStaysProtect)
{
    MaskSession s;
    Kernel::CPtr<CFilterParamsMask> stored = Named("Mask 1");
    stored->SetMode(CFilterParamsMask::Protect);
    s.GetProfile().AddMask(stored);
    s.Host().GetPlugin()->SetMask(s.GetProfile().GetMaskByID("Mask 1"), true);
    s.Start(Corvane::MaskEdit);
    ASSERT_EQ(s.session.GetMode(), Corvane::ModeMask);
    // The box's item for Protect carries the data 0.
    EXPECT_EQ(s.Panel().ModeBox()->currentData().toInt(), 0) << "the panel shows the stored mode";
    s.Accept();
    EXPECT_EQ(s.session.GetMode(), Corvane::ModeNone);
    ASSERT_TRUE(s.GetProfile().GetMaskByID("Mask 1"));
    // Accepting writes the panel's state back, so a panel that opened with its own default mode
    // would turn the mask around here.
    EXPECT_EQ(s.GetProfile().GetMaskByID("Mask 1")->GetMode(), CFilterParamsMask::Protect);
    // Compared with a newly built square rather than with stored, so a change made to the stored
    // mask in place would also be noticed.
    EXPECT_EQ(s.GetProfile().GetMaskByID("Mask 1")->GetOutline(), Named("Mask 1")->GetOutline());
}

TEST(MaskPanel, AnAcceptedStrokeLimitsThePanelInTheSessionsRenderAndItsParameters)
{
    MaskSession s;
    s.Start(Corvane::MaskNew);
    // The picture is one even grey, so growth could spread the stroke over all of it and leave no
    // unmasked pixel to compare.
    s.NoGrowth();
    s.Drag(CPoint(40, 75), CPoint(100, 75));
    s.Accept();
    ASSERT_EQ(s.session.GetMode(), Corvane::ModeNone);
    ASSERT_TRUE(s.Host().GetPlugin()->GetMask());
    EXPECT_EQ(s.Host().GetPlugin()->GetMask()->GetName(), "Mask 1");
    EXPECT_EQ(s.session.GetUndo().size(), 1u) << "the tool session's records are gone";
    EXPECT_TRUE(s.session.GetUndo().front()->CanUndo()) << "one step holds the new mask";
    // Reads byte 1 of the four bytes of a pixel, the green channel; one channel is enough on a
    // grey picture.
    const auto grey = [](const LockedBitmap& pixels, int x, int y) { return int(pixels.GetRow(y)[4 * x + 1]); };
    // The session's own render: brighter under the stroke only.
    for (int i = 0; i < 300 && !s.session.GetTargetBitmap(); ++i) QTest::qWait(10);
    const LockedBitmap* rendered = s.session.GetTargetBitmap();
    ASSERT_TRUE(rendered);
    EXPECT_GT(grey(*rendered, 70, 75), 0x80);
    EXPECT_EQ(grey(*rendered, 170, 20), 0x80);
    // What OK hands the document: the same.
    const std::unique_ptr<CFilterParams> params = s.session.GetFilterParams();
    ASSERT_TRUE(params);
    const std::unique_ptr<CEffectFilter> filter = params->CreateFilter();
    ASSERT_TRUE(filter);
    // A fresh copy of the session's picture, since the filter changes the pixels it is given in
    // place.
    Kernel::CPtr<LockedBitmap> picture = ::Picture(200, 150, 0xFF808080);
    ASSERT_TRUE(filter->Do(picture.get()));
    EXPECT_GT(grey(*picture, 70, 75), 0x80);
    EXPECT_EQ(grey(*picture, 170, 20), 0x80);
    // In the same column as the middle of the stroke but 55 rows higher, so the mask must limit
    // the effect in height too.
    EXPECT_EQ(grey(*picture, 70, 20), 0x80);
}

TEST(MaskPanel, AStrokeShowsInTheViewAndEnablesRemovingUntilNothingIsLeft)
{
    MaskSession s;
    s.Start(Corvane::MaskNew);
    s.NoGrowth();
    MaskDialog& panel = s.Panel();
    EXPECT_FALSE(panel.RemoveButton()->isEnabled());
    s.Drag(CPoint(40, 75), CPoint(100, 75));
    EXPECT_TRUE(panel.RemoveButton()->isEnabled());
    EXPECT_TRUE(panel.IsOutlineShown());
    // Select: the painted band shows at full brightness, the rest dimmed.
    const QImage shown = s.View().grab().toImage();
    const CPoint painted = s.View().GetPointFromPixel(CPoint(70, 75)), away = s.View().GetPointFromPixel(CPoint(170, 20));
    // The painted band must keep the exact grey of the picture, 128, while the rest falls below
    // 96: dimming may touch only what lies outside the regions.
    EXPECT_EQ(qGray(shown.pixel(painted.x, painted.y)), 0x80);
    EXPECT_LT(qGray(shown.pixel(away.x, away.y)), 0x60);
    // Removing every region switches the brush back to adding.
    panel.RemoveButton()->click();
    EXPECT_TRUE(panel.RemoveButton()->isChecked());
    // The slider limits the value to its own range. What counts is a brush much wider than the
    // painted band, so that the same drag removes every pixel and leaves no sliver at the edges.
    panel.Slider(IDC_MASK_BRUSH_SIZE)->setValue(400);
    s.Drag(CPoint(40, 75), CPoint(100, 75));
    EXPECT_TRUE(panel.GetParams()->GetOutline().IsEmpty());
    EXPECT_TRUE(panel.AddButton()->isChecked());
}

TEST(MaskPanel, ThePanelShowsItsHelpThePicturesOfBothModesAndTheBrushImages)
{
    MaskSession s;
    s.Start(Corvane::MaskNew);
    MaskDialog& panel = s.Panel();
    const QImage shown = panel.grab().toImage();
    // Select acts on the painted region, Protect on the rest: in colour where the filters act.
    const auto saturation = [&](UINT frame, QPoint at) {
        const QWidget* picture = panel.findChild<QWidget*>(QString::number(frame));
        EXPECT_TRUE(picture && picture->isVisible()) << frame;
        // -1 fails both kinds of check below, above 60 and equal to 0, so a missing picture cannot
        // pass as a grey one.
        if (!picture) return -1;
        // The point is given within the picture, but the widget may be taller. Half the spare
        // height is added because the picture sits centred; both modes use the height of the
        // Select picture.
        const QPoint where = picture->mapTo(&panel, at + QPoint(0, (picture->height() - MaskPicture(kMaskPictureSelect).height()) / 2));
        return QColor(shown.pixel(where)).hsvSaturation();
    };
    EXPECT_GT(saturation(IDC_MASK_PICTURE_SELECT, MaskPicturePaintedPoint()), 60);
    EXPECT_EQ(saturation(IDC_MASK_PICTURE_SELECT, MaskPictureUnpaintedPoint()), 0);
    EXPECT_EQ(saturation(IDC_MASK_PICTURE_PROTECT, MaskPicturePaintedPoint()), 0);
    EXPECT_GT(saturation(IDC_MASK_PICTURE_PROTECT, MaskPictureUnpaintedPoint()), 60);

    // The help texts, and the brushes' images on their buttons.
    QStringList texts;
    for (const QLabel* label : panel.findChildren<QLabel*>()) texts << label->text();
    // The labels are joined by line breaks, so each of these pieces has to stand whole within one
    // label.
    for (const char* help : {"Paint regions to be masked.", "Use Remove Region brush to fine-tune your painted region",
                             "or Grow to alter selection precision.", "or Opacity for limiting the masking effect."})
        EXPECT_TRUE(texts.join('\n').contains(QString::fromUtf8(help))) << help;
    s.Drag(CPoint(40, 75), CPoint(100, 75)); // Remove Regions works once there are regions
    for (QPushButton* button : {panel.AddButton(), panel.RemoveButton()}) {
        ASSERT_TRUE(button->isEnabled());
        const QImage face = button->grab().toImage();
        // Counts clearly coloured pixels. More than 20 are required, so a few tinted pixels at the
        // edges of the text do not pass for a brush image.
        int coloured = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) coloured += QColor(face.pixel(x, y)).hsvSaturation() > 100;
        EXPECT_GT(coloured, 20) << button->text().toStdString();
    }
}

TEST(MaskThread, AfterStopNothingRendersAgain)
{
    std::atomic<int> runs = 0;
    std::atomic<bool> release = false;
    MaskThread worker(
        [&](Kernel::CPtr<LockedBitmap>&, const MaskThread::Values&) {
            ++runs;
            while (!release) std::this_thread::yield();
        },
        {});
    worker.Request({1, 100, 0});
    worker.Request({2, 100, 0}); // waits behind the busy run
    // Released before Stop, because a Stop that waits for the busy run would otherwise never
    // return.
    release = true;
    worker.Stop();
    // The second request was still waiting when the worker stopped. Neither this call nor a second
    // Stop may start it, so the count stays at the one run that was under way.
    worker.RunPending(); // as a completion posted before the stop would
    worker.Stop();
    EXPECT_EQ(runs, 1);
}

TEST(MaskPanel, AStrokeInsideAnObjectOfAPhotoFollowsItsEdge)
{
    // A dark, grainy disc (radius 45 about (100, 75)) on a light, grainy ground.
    Kernel::CPtr<LockedBitmap> photo = ::Picture(200, 150, 0xFF000000);
    // A fixed seed gives the same grain on every run; the unsigned arithmetic wraps by definition.
    std::uint32_t seed = 12345;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the grain is -8 to 7. The disc's levels are then
            // 52 to 67 and the ground's 182 to 197: the grain is small against the step at the
            // edge.
            const int grain = int(seed >> 28) - 8;
            const bool inside = std::hypot(x - 100, y - 75) < 45;
            const int level = (inside ? 60 : 190) + grain;
            BYTE* pixel = photo->GetRow(y) + 4 * x;
            // Even the brightest value, 197 + 20 = 217, fits in a byte, so no channel wraps.
            pixel[0] = BYTE(level), pixel[1] = BYTE(level + 10), pixel[2] = BYTE(level + 20), pixel[3] = 255;
        }
    MaskSession s(photo);
    s.Start(Corvane::MaskNew);
    s.Panel().Slider(IDC_MASK_BRUSH_SIZE)->setValue(10);
    // The stroke stays near the left side of the disc, and growth is left at the panel's own
    // setting: the far side can be selected only by spreading there.
    s.Drag(CPoint(70, 75), CPoint(80, 75));
    s.Accept();
    ASSERT_TRUE(s.Host().GetPlugin()->GetMask());
    // The panel brightens what the stroke selected: the whole disc and nothing beyond its edge.
    // The stack is rendered here, not read from the view's last render, which may come from before
    // the mask.
    std::unique_ptr<EffectFilter> render = s.session.CreateEffectFilter(false, nullptr);
    render->Render();
    const Kernel::CPtr<LockedBitmap> rendered = render->GetResult();
    ASSERT_TRUE(rendered);
    // Each pixel is compared with its own original, so the grain cancels out. This needs photo to
    // keep its pixels through the session.
    const auto brightened = [&](int x, int y) { return rendered->GetRow(y)[4 * x + 1] > photo->GetRow(y)[4 * x + 1] + 10; };
    // Distances from the centre against the radius 45: 30, 35 and 37 are inside, the first of them
    // 50 px beyond the end of the stroke; 50, 50, 55 and about 97 are outside, the nearest only 5
    // px past the edge.
    const struct {
        CPoint at;
        bool selected;
    } cases[] = {{{130, 75}, true}, {{100, 40}, true}, {{100, 112}, true}, {{50, 75}, false}, {{150, 75}, false}, {{100, 130}, false}, {{20, 20}, false}};
    for (const auto& c : cases) EXPECT_EQ(brightened(c.at.x, c.at.y), c.selected) << c.at.x << "," << c.at.y;
}
