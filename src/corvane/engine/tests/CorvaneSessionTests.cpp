#include "src/corvane/engine/Corvane.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/CropConstraints.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/SessionView.h"
#include "src/corvane/engine/SessionWindow.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace OndixCorvane;

namespace {

// The session dialog's stand-in: counts how often it is made and run, and answers a script.
struct FakeWindows {
    int made = 0;
    int runs = 0;
    std::vector<std::string> prompts;
    // Unless a test sets a script, the dialog answers 1, the one result that Do reports as true.
    std::function<int(Corvane&)> script = [](Corvane&) { return 1; };

    // Holds references only, so the FakeWindows must outlive its windows. The tests declare it
    // before the session for that reason.
    class Window : public SessionWindow {
    public:
        Window(FakeWindows& owner, Corvane& session) : m_owner(owner), m_session(session) {}
        // Gives a non-null value that differs between windows, for comparing only; no CWnd stands
        // behind it.
        CWnd* GetWnd() override { return reinterpret_cast<CWnd*>(this); }
        int RunModal() override
        {
            ++m_owner.runs;
            return m_owner.script(m_session);
        }
        // Nothing to stop: RunModal returns as soon as the script does, with the script's own
        // result.
        void End(int) override {}
        // Keeps every text in order, so the last element is what the prompt line shows now and an
        // empty string means it was cleared.
        void SetPrompt(const std::string& text) override { m_owner.prompts.push_back(text); }

    private:
        FakeWindows& m_owner;
        Corvane& m_session;
    };

    // Installs a maker that captures this object, which is why the destructor must empty the hook
    // again. It empties the hook rather than restoring an earlier maker, so two of these must not
    // be alive at once.
    FakeWindows()
    {
        SessionWindowMaker() = [this](Corvane& session, UINT, CWnd*) {
            ++made;
            return std::make_unique<Window>(*this, session);
        };
    }
    ~FakeWindows() { SessionWindowMaker() = {}; }
};

// Session and crop angles are in radians, while the cases below are written in degrees.
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// A session on one 300 x 200 image, made current.
struct CurrentImage {
    // Declared before the session, so the session is destroyed first and the picture is still held
    // while that happens.
    Kernel::CPtr<LockedBitmap> picture = Picture(300, 200);
    Corvane session{nullptr};
    // PostInit makes the first added image current, so these tests need neither Do nor a window.
    CurrentImage()
    {
        session.AddImage(picture, nullptr);
        session.PostInit(false);
    }
    // A reference into the current image's model: a clip set through it goes straight to the crop
    // and not through the session.
    Crop& crop() { return session.GetCurrentResource()->GetCrop(); }
};

} // namespace

TEST(CorvaneSession, DoAnswersTrueOnlyForTheModalResultOk)
{
    // The values cover OK, cancel, zero and the failure code. Do narrows them to a bool, while
    // GetResult must hand back the raw number.
    for (const int result : {1, 2, 0, -1}) {
        FakeWindows windows;
        windows.script = [&](Corvane&) { return result; };
        const Kernel::CPtr<LockedBitmap> picture = Picture(4, 3);
        Corvane session(nullptr);
        session.AddImage(picture, nullptr);
        EXPECT_EQ(session.Do(), result == 1) << result;
        EXPECT_EQ(session.GetResult(), result);
    }
}

TEST(CorvaneSession, CancelLeavesTheHostsObjectsIntactAndDeletingTheSessionFreesNoneOfThem)
{
    FakeWindows windows;
    // The script edits the session before it cancels, so the checks below would notice an edit
    // that had reached the host's objects.
    windows.script = [](Corvane& session) {
        session.SetRotation(Radians(10));
        session.GetCurrentResource()->GetCrop().SetClip(CRect(1, 1, 3, 2));
        return 2;
    };
    const Kernel::CPtr<LockedBitmap> picture = Picture(4, 3);
    const Kernel::CPtr<LockedBitmap> mask = Picture(4, 3);
    CSolarizeParams start;
    start.m_threshold = 77;
    CCompositeFilterParams defaults;
    // The baseline is counted before the session exists. After the block has destroyed the
    // session, the count must be back at this number, which shows that each reference it took was
    // released and no more than that.
    const long pictureOwners = picture->GetRefCount();
    {
        auto session = std::make_unique<Corvane>(nullptr);
        session->SetDefaultParams(defaults);
        session->AddImage(picture, &start);
        session->SetMask(*mask);
        EXPECT_FALSE(session->Do());
    }
    EXPECT_EQ(picture->GetRefCount(), pictureOwners);
    // Pixel (3, 2) is the last one of the 4 x 3 picture.
    EXPECT_EQ(picture->GetPixelColour(CPoint(3, 2)), 0xFF336699u);
    EXPECT_EQ(start.m_threshold, 77);
    EXPECT_EQ(defaults.GetParamsCount(), 0);
}

TEST(CorvaneSession, GetWindowTwiceMakesOneDialogWhichDoRuns)
{
    FakeWindows windows;
    const Kernel::CPtr<LockedBitmap> picture = Picture(4, 3);
    Corvane session(nullptr);
    session.AddImage(picture, nullptr);
    // Asking for the window before the run creates it early. Do must then run that same window, so
    // one is made and one run is counted.
    CWnd* first = session.GetWindow();
    EXPECT_EQ(session.GetWindow(), first);
    EXPECT_TRUE(session.Do());
    EXPECT_EQ(windows.made, 1);
    EXPECT_EQ(windows.runs, 1);
}

TEST(CorvaneSession, OnlyTheFirstColourAspectIsKept)
{
    Corvane session(nullptr);
    session.SetCvnColour(0, 0x123456);
    session.SetCvnColour(1, 0x654321);
    EXPECT_EQ(session.GetCvnColour(0), 0x123456u);
    // Aspect 1 was set above but still reads as 0, just like aspect 7, which was never set.
    EXPECT_EQ(session.GetCvnColour(1), 0u);
    EXPECT_EQ(session.GetCvnColour(7), 0u);
}

TEST(CorvaneSession, AnImageThatCannotLoadEndsTheRunWithMinusOneAndTheReasonReachesTheHost)
{
    FakeWindows windows;
    Corvane session(nullptr);
    session.AddImage("/tmp/corvane-missing.raw", nullptr);
    // Goes through the Session base, the way a host sees it, to show that the failure text is
    // available there and not just on Corvane.
    Session& host = session;
    EXPECT_FALSE(host.Do());
    // The run ends before RunModal, so this -1 comes from the session itself and not from the
    // script, which would have answered 1.
    EXPECT_EQ(session.GetResult(), -1);
    EXPECT_EQ(windows.runs, 0) << "the dialog never shows";
    EXPECT_NE(host.GetFailure().find("/tmp/corvane-missing.raw"), std::string::npos) << host.GetFailure();
}

TEST(CorvaneSession, TheCropGoesToTheHostOnlyWhenItsSizeChanged)
{
    FakeWindows windows;
    const Kernel::CPtr<LockedBitmap> picture = Picture(300, 200);
    for (const bool resize : {false, true}) {
        // Both passes move and turn the picture, but only the second gives the clip another size
        // (100 x 150 instead of 300 x 200). The first therefore shows that a move and a turn alone
        // hand the host no crop.
        windows.script = [&](Corvane& session) {
            Crop& crop = session.GetCurrentResource()->GetCrop();
            crop.SetTranslation(CPoint(5, 6));
            crop.SetRotation(Radians(-12.5));
            if (resize) crop.SetClip(CRect(10, 20, 110, 170));
            return 1;
        };
        Corvane session(nullptr);
        session.AddImage(picture, nullptr);
        ASSERT_TRUE(session.Do());
        const std::optional<SessionCrop> crop = session.GetCrop();
        ASSERT_EQ(crop.has_value(), resize);
        if (!resize) continue;
        EXPECT_EQ(crop->clip, CRect(10, 20, 110, 170));
        // The host gets the angle in hundredths of a degree: -12.5 degrees becomes -1250.
        EXPECT_EQ(crop->angle, -1250);
        EXPECT_EQ(crop->translation, CPoint(5, 6));
        // The centre is that of the whole 300 x 200 picture, (150, 100), not that of the clip,
        // which would be (60, 95).
        EXPECT_EQ(crop->centre.x, 150.0);
        EXPECT_EQ(crop->centre.y, 100.0);
    }
}

TEST(CorvaneModes, LeavingCropModeKeepingTwoEditsAddsOneRecordBelowAndDiscardingPutsTheCropBack)
{
    for (const auto keep : {Corvane::Keep, Corvane::Discard}) {
        CurrentImage image;
        Corvane& session = image.session;
        ASSERT_TRUE(session.SetMode(Corvane::ModeCrop, Corvane::Keep));
        // Entering the mode has put a second stack on top of the bottom one; edits made in the
        // mode are recorded there.
        ASSERT_EQ(session.GetUndo().size(), 2u);
        for (const double degrees : {5.0, 8.0}) {
            // The start and end calls bracket one drag, and each bracket leaves one record on the
            // mode's stack, hence 2 after both turns.
            session.StartTransforming();
            session.SetRotation(Radians(degrees));
            session.EndTransforming();
        }
        EXPECT_EQ(session.GetUndo().back()->GetUndoList().size(), 2u);
        EXPECT_EQ(session.EndMode(keep), keep == Corvane::Keep);
        ASSERT_EQ(session.GetUndo().size(), 1u);
        // Keeping replaces the two records of the mode with one on the bottom stack; discarding
        // leaves the bottom stack empty.
        EXPECT_EQ(session.GetUndo().front()->GetUndoList().size(), keep == Corvane::Keep ? 1u : 0u);
        EXPECT_NEAR(Degrees(image.crop().GetRotation()), keep == Corvane::Keep ? 8.0 : 0.0, 1e-9);
        if (keep == Corvane::Keep) {
            session.Undo();
            // The turn goes from 8 degrees straight to 0 and not to the 5 degrees in between, so
            // the folded record spans the state before the mode and the state on leaving it.
            EXPECT_EQ(image.crop().GetRotation(), 0.0) << "the one record undoes the whole mode";
        }
    }
}

TEST(CorvaneModes, AskingAboutACropModeWithoutEditsAsksNothingAndRecordsNothing)
{
    CurrentImage image;
    int asked = 0;
    // The comma counts the question and then answers yes. Since the answer would be yes, the false
    // from EndMode below can only mean that there was nothing to keep.
    image.session.m_askYesNo = [&](const std::string&) { return ++asked, true; };
    image.session.SetMode(Corvane::ModeCrop, Corvane::Keep);
    EXPECT_FALSE(image.session.EndMode(Corvane::Ask));
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(image.session.GetUndo().front()->CanUndo());
}

TEST(CorvaneModes, LeavingRedEyeModeKeepingAddsOneUndoRedEyeBelowAndDiscardingRestoresTheSavedRedEyes)
{
    for (const auto keep : {Corvane::Keep, Corvane::Discard}) {
        CurrentImage image;
        Corvane& session = image.session;
        const auto count = [&] { return session.GetCurrentResource()->GetRedEyeReduction().GetRects().size(); };
        // Added before the mode and without an AddUndo, so it counts as saved state: discarding
        // must return to this one rectangle, and the bottom stack starts with no record.
        session.AddRedEyeRect(CRect(0, 0, 10, 10), false);
        session.SetMode(Corvane::ModeRedEye, Corvane::Keep);
        for (int i = 0; i < 2; ++i) { // each correction as the view records it
            // A copy taken before the edit, since the record needs both states and the model
            // changes on the next line.
            const RedEyeReduction before = session.GetCurrentResource()->GetRedEyeReduction();
            session.AddRedEyeRect(CRect(10, 10, 20, 20), false);
            session.AddUndo(std::make_unique<UndoRedEye>(session, before, session.GetCurrentResource()->GetRedEyeReduction()));
        }
        ASSERT_EQ(count(), 3u);
        // Leaves the mode by switching to none instead of calling EndMode; the keep argument must
        // have the same effect on this path.
        session.SetMode(Corvane::ModeNone, keep);
        EXPECT_EQ(session.GetMode(), Corvane::ModeNone);
        EXPECT_EQ(count(), keep == Corvane::Keep ? 3u : 1u);
        ASSERT_EQ(session.GetUndo().size(), 1u);
        EXPECT_EQ(session.GetUndo().front()->GetUndoList().size(), keep == Corvane::Keep ? 1u : 0u);
        // After a discard the bottom stack is empty, so this undo and the redo below do nothing
        // and the count stays 1. After a keep they move it from 3 to 1 and back to 3.
        session.Undo();
        EXPECT_EQ(count(), 1u) << "the one record undoes the whole mode";
        session.Redo();
        EXPECT_EQ(count(), keep == Corvane::Keep ? 3u : 1u);
    }
}

TEST(CorvaneModes, EndToolUndoWithOnlyTheBottomStackLeavesItInPlace)
{
    Corvane session(nullptr);
    const UndoStack* bottom = session.GetUndo().front().get();
    // Closing a tool stack that was never opened still answers true, and the session must keep its
    // bottom stack, because later edits are recorded there.
    EXPECT_TRUE(session.EndToolUndo());
    ASSERT_EQ(session.GetUndo().size(), 1u);
    EXPECT_EQ(session.GetUndo().front().get(), bottom);
}

TEST(CorvaneCrop, TurnsAreKeptWithinAQuarterTurnEitherWay)
{
    // The limit is 45 degrees either way: 50 is cut to 45 and -60 to -45, while -45 itself is
    // allowed and stays.
    const struct {
        double asked, stored;
    } cases[] = {{50, 45}, {-60, -45}, {10, 10}, {-45, -45}, {0, 0}};
    for (const auto& c : cases) {
        CurrentImage image;
        image.session.SetRotation(Radians(c.asked));
        EXPECT_NEAR(Degrees(image.crop().GetRotation()), c.stored, 1e-9) << c.asked;
    }
}

TEST(CorvaneCrop, ATurnTheConstraintRefusesDuringADragPutsThePreviousTurnBack)
{
    // Refuses each clip and move it is asked about, so a turn or shift made under it cannot be
    // accepted.
    struct Refusing : CropConstraints {
        bool ConstrainClip(Crop&, const CRect&, const CRect&) const override { return false; }
        bool ConstraintMove(Crop&, const CRect&, const CRect&) const override { return false; }
    };
    // Keeps the installed constraints alive while the hook holds the refusing ones. They are put
    // back before the checks, so later tests see them again.
    const std::shared_ptr<const CropConstraints> kept = CurrentCropConstraints();
    CurrentImage image;
    // These values are set while the usual constraints still apply. They become the state that the
    // refused drag must fall back to: 5 degrees and (3, 4), not 20 degrees and (30, 40).
    image.session.SetRotation(Radians(5));
    image.session.SetTranslation(CPoint(3, 4));
    CurrentCropConstraints() = std::make_shared<Refusing>();
    image.session.StartTransforming();
    image.session.SetRotation(Radians(20));
    image.session.SetTranslation(CPoint(30, 40));
    image.session.EndTransforming();
    CurrentCropConstraints() = kept;
    EXPECT_NEAR(Degrees(image.crop().GetRotation()), 5.0, 1e-9);
    EXPECT_EQ(image.crop().GetTranslation(), CPoint(3, 4));
}

TEST(CorvaneCrop, AspectChangesAboutTheClipsCentre)
{
    CurrentImage image;
    image.session.ToggleAspect();
    // The centre (150, 100) stays and the sides swap: 200 wide gives 50 to 250, and 300 high gives
    // -50 to 250. The clip may thus reach past the picture.
    EXPECT_EQ(image.crop().GetClip(), CRect(50, -50, 250, 250));

    image.crop().SetClip(CRect(0, 0, 100, 200));
    image.session.SetAspect(1.5);
    // The 100 x 200 clip keeps its height and its centre x of 50; the width becomes 200 * 1.5 =
    // 300, from -100 to 200.
    EXPECT_EQ(image.crop().GetClip(), CRect(-100, 0, 200, 200));

    image.crop().SetClip(CRect(0, 0, 300, 200));
    image.session.SetAspect(2.0);
    // Here the width of 300 stays and the height drops to 300 / 2 = 150, from 25 to 175 about the
    // centre y of 100. In both cases the longer side is the one kept.
    EXPECT_EQ(image.crop().GetClip(), CRect(0, 25, 300, 175));
}

TEST(CorvaneCrop, AnAspectThatIsNotAPositiveNumberLeavesTheClip)
{
    // Zero, a negative number, a NaN and infinity: none can serve as width over height, and a NaN
    // also fails every ordered comparison, so a plain test for "not above zero" would let it
    // through.
    for (const double ratio : {0.0, -1.5, std::nan(""), HUGE_VAL}) {
        CurrentImage image;
        image.crop().SetClip(CRect(10, 10, 110, 60));
        image.session.SetAspect(ratio);
        EXPECT_EQ(image.crop().GetClip(), CRect(10, 10, 110, 60)) << ratio;
    }
}

TEST(CorvaneCrop, ACancelledStraightenRecordsNothingAndAFinishedOneOneStep)
{
    for (const bool finish : {false, true}) {
        CurrentImage image;
        image.session.StartStraighten();
        // A turn made while straightening adds no record of its own. Only EndStraighten adds one,
        // for the whole gesture.
        image.session.SetRotation(Radians(3));
        if (finish) image.session.EndStraighten();
        else image.session.CancelStraighten();
        EXPECT_EQ(image.session.GetUndo().front()->GetUndoList().size(), finish ? 1u : 0u);
        // Whichever way the gesture ends, the clip remembered for it must be empty again.
        EXPECT_EQ(image.session.GetOriginalClip(), CRect());
    }
}

TEST(CorvaneSpots, SpotSizesStayWithinTheCurrentImagesLimits)
{
    // No spot is wider than its picture is high.
    const struct {
        CSize image;
        int asked, kept;
    } cases[] = {{{300, 200}, 0, 1}, {{300, 200}, 1000, 100}, {{300, 200}, 40, 40}, {{300, 60}, 1000, 30}, {{300, 1}, 40, 1}};
    for (const auto& c : cases) {
        const Kernel::CPtr<LockedBitmap> picture = Picture(c.image.cx, c.image.cy);
        Corvane session(nullptr);
        session.AddImage(picture, nullptr);
        session.PostInit(false);
        // The size is held between 1 and half the picture's height: 200 high allows 100 and 60
        // allows 30. For a height of 1 the half rounds down to 0, so the lower bound of 1 decides.
        session.SetSpotSize(c.asked);
        EXPECT_EQ(session.GetSpotSize(), c.kept) << c.asked << " on " << c.image.cy;
    }
}

TEST(CorvaneSpots, AnImageBecomingCurrentGivesTheBrushItsDefaultSize)
{
    const Kernel::CPtr<LockedBitmap> tall = Picture(300, 200);
    const Kernel::CPtr<LockedBitmap> flat = Picture(300, 20);
    Corvane session(nullptr);
    session.AddImage(tall, nullptr);
    session.AddImage(flat, nullptr);
    EXPECT_EQ(session.GetSpotSize(), 100) << "before any image is current";
    session.PostInit(false);
    EXPECT_EQ(session.GetSpotSize(), Spot::kDefaultSize);
    // Makes the second image current. Its height of 20 allows a size of 10 at most, which is less
    // than the default brush.
    session.OnResource(session.GetResources()[1].get(), false);
    EXPECT_EQ(session.GetSpotSize(), 10) << "the default is cut to the flat picture's limit";
}

namespace {

// A spot edit as the view records it: the spot added, then the model before and after.
void RecordedSpot(Corvane& session, CPoint target)
{
    // A copy: the record needs the model as it was before AddSpot changes it.
    const Spot before = session.GetCurrentResource()->GetSpot();
    session.AddSpot({target, target + CSize(40, 0), 8}, false);
    session.AddUndo(std::make_unique<UndoSpot>(session, before, session.GetCurrentResource()->GetSpot()));
}

size_t SpotCount(const CurrentImage& image) { return image.session.GetCurrentResource()->GetSpot().GetSpots().size(); }

} // namespace

TEST(CorvaneModes, LeavingSpotModeKeepingTwoEditsAddsOneUndoSpotBelowAndDiscardingPutsTheSpotsBack)
{
    for (const auto keep : {Corvane::Keep, Corvane::Discard}) {
        CurrentImage image;
        Corvane& session = image.session;
        // Recorded before the mode starts, so the bottom stack already holds one record and one
        // spot must survive a discard.
        RecordedSpot(session, {20, 20});
        ASSERT_TRUE(session.SetMode(Corvane::ModeSpot, Corvane::Keep));
        RecordedSpot(session, {60, 60});
        RecordedSpot(session, {100, 100});
        session.Undo();
        EXPECT_EQ(SpotCount(image), 2u) << "undo in the mode takes back its last edit only";
        session.Redo();
        EXPECT_EQ(session.EndMode(keep), keep == Corvane::Keep);
        ASSERT_EQ(session.GetUndo().size(), 1u) << "the mode's stack with its two records is gone";
        // Keeping adds one record to the one from before the mode, making 2; discarding leaves
        // just that earlier one.
        EXPECT_EQ(session.GetUndo().front()->GetUndoList().size(), keep == Corvane::Keep ? 2u : 1u);
        EXPECT_EQ(SpotCount(image), keep == Corvane::Keep ? 3u : 1u);
        session.Undo();
        // After a keep the newest record is the mode's, so undo goes from 3 spots to 1. After a
        // discard it is the earlier spot's own record, so undo goes from 1 to 0.
        EXPECT_EQ(SpotCount(image), keep == Corvane::Keep ? 1u : 0u) << "one record undoes the whole mode";
        session.Redo();
        EXPECT_EQ(SpotCount(image), keep == Corvane::Keep ? 3u : 1u);
    }
}

TEST(CorvaneSpots, ResetRemovesEverySpotAsOneStepAndResetsTheBrushEvenWithoutSpots)
{
    for (const int spots : {0, 2}) {
        CurrentImage image;
        Corvane& session = image.session;
        // Added without AddUndo, so the reset is the only step that the undo below can take back.
        for (int i = 0; i < spots; ++i) session.AddSpot({{30 * i + 20, 50}, {30 * i + 20, 120}, 6}, false);
        // Gives the brush a size, opacity and type that all differ from the defaults, so the
        // checks after the reset show that each one was set back, even in the pass without spots.
        session.SetCurrentSpot({{0, 0}, {0, 0}, 7, 40, SpotClone});
        ASSERT_EQ(session.GetSpotSize(), 7);
        session.ResetSpot();
        EXPECT_EQ(SpotCount(image), 0u);
        EXPECT_EQ(session.GetSpotSize(), Spot::kDefaultSize);
        EXPECT_EQ(session.GetSpotOpacity(), 100);
        EXPECT_EQ(session.GetSpotType(), SpotHeal);
        session.Undo();
        EXPECT_EQ(SpotCount(image), size_t(spots));
    }
}

TEST(CorvaneModes, ResettingTheRedEyesIsOneStep)
{
    CurrentImage image;
    Corvane& session = image.session;
    const auto count = [&] { return session.GetCurrentResource()->GetRedEyeReduction().GetRects().size(); };
    session.AddRedEyeRect(CRect(0, 0, 10, 10), false);
    session.AddRedEyeRect(CRect(10, 10, 20, 20), false);
    session.ResetRedEye();
    EXPECT_EQ(count(), 0u);
    // An image whose corrections are all gone must give no parameters at all, rather than
    // parameters with an empty list.
    EXPECT_FALSE(session.GetCurrentResource()->GetFilterParams(false)) << "nothing left for the host";
    session.Undo();
    EXPECT_EQ(count(), 2u);
    session.Redo();
    EXPECT_EQ(count(), 0u);
}

namespace {

// A finder that answers one rectangle and counts its searches.
struct CountingFinder : PatchFinder {
    // Static, because the session makes its own finder through the factory and the test has no
    // access to that object.
    static inline int searches = 0;
    static inline CRect answer;
    static inline CRect searched;
    CRect FindPatch(const LockedBitmap&, const CRect& target) override
    {
        ++searches;
        searched = target;
        return answer;
    }
};

struct SpotSearch : ::testing::Test {
    SpotSearch()
    {
        CountingFinder::searches = 0;
        // A test must set the answer itself: the fixture resets only the search count.
        PatchFinderMaker() = [] { return std::make_unique<CountingFinder>(); };
    }
    ~SpotSearch() override { PatchFinderMaker() = m_installed; }
    // Initialised before the constructor's body runs, so it holds the factory that was installed
    // before the body replaces it, and the destructor can put that one back.
    PatchFinderFactory m_installed = PatchFinderMaker();
};

} // namespace

TEST_F(SpotSearch, TheSourceMovesToTheFoundPatchOnlyWhenItOverlapsTheTargetAndAPatchIsFound)
{
    // A spot of size 10 covers 20 x 20 about its point. With centres 50 apart the squares do not
    // meet and no search runs; 5 apart they overlap. At the edge the target square would start at
    // 4 - 10 = -6 and is cut to 0 to 14, so the source is placed as the target lies in its cut
    // square: 200 + 4 = 204, not the patch's middle of 207.
    const struct {
        const char* what;
        SpotElement spot;
        CRect answer;
        int searches;
        CRect searched;
        CPoint source;
    } cases[] = {
        {"apart", {{50, 50}, {100, 50}, 10}, CRect(0, 0, 20, 20), 0, CRect(), {100, 50}},
        {"overlapping", {{50, 50}, {55, 50}, 10}, CRect(200, 100, 220, 120), 1, CRect(40, 40, 60, 60), {210, 110}},
        {"nothing found", {{50, 50}, {55, 50}, 10}, CRect(), 1, CRect(40, 40, 60, 60), {55, 50}},
        {"at the edge", {{4, 50}, {6, 50}, 10}, CRect(200, 100, 214, 120), 1, CRect(0, 40, 14, 60), {204, 110}},
    };
    for (const auto& c : cases) {
        CurrentImage image;
        CountingFinder::searches = 0;
        CountingFinder::answer = c.answer;
        // Emptied for each case, so that a case without a search compares equal to an empty
        // rectangle and not to the previous case's target.
        CountingFinder::searched = CRect();
        image.session.AddSpot(c.spot, true);
        EXPECT_EQ(CountingFinder::searches, c.searches) << c.what;
        EXPECT_EQ(CountingFinder::searched, c.searched) << c.what;
        ASSERT_EQ(image.session.GetCurrentResource()->GetSpot().GetSpots().size(), 1u) << c.what;
        EXPECT_EQ(image.session.GetCurrentResource()->GetSpot().GetSpots().front().source, c.source) << c.what;
    }
}

namespace {

// A panel that counts the answers and withdrawals it receives.
struct RequestingPanel : CvnPlugin {
    RequestingPanel() : CvnPlugin(0) {}
    int points = 0, cancels = 0;
    // The other answers, as text: "rect 1 2 3 4", "path 1 2 3 4", "pan 1 2", "angle 4500 100".
    std::vector<std::string> answers;
    void CallbackPoint(const O2DDblPoint&) override { ++points; }
    void CallbackCancel() override { ++cancels; }
    void CallbackRect(const O2DDblRect& r) override { Answer("rect", {r.left, r.top, r.right, r.bottom}); }
    void CallbackPath(const O2DDblPoint& a, const O2DDblPoint& b) override { Answer("path", {a.x, a.y, b.x, b.y}); }
    void CallbackPan(const O2DDblSize& d) override { Answer("pan", {d.cx, d.cy}); }
    void AngleDistanceCallback(int angle, double distance) override { Answer("angle", {double(angle), distance}); }
    // Cuts each value to its whole part, so tests should answer with whole numbers if the text is
    // to match.
    void Answer(std::string text, std::initializer_list<double> values)
    {
        for (double v : values) text += ' ' + std::to_string(int(v));
        answers.push_back(text);
    }
};

struct CountingView : SessionView {
    int pointRequests = 0, colourRequests = 0, cancels = 0;
    // The other requests and their ends, as text.
    std::vector<std::string> requests;
    void StartPointRequest() override { ++pointRequests; }
    void StartColourRequest() override { ++colourRequests; }
    // Notes one value from each corner, left and bottom, which keeps the text short yet shows that
    // both corners arrived.
    void StartRectRequest(const O2DDblRect& r) override
    {
        requests.push_back("rect " + std::to_string(int(r.left)) + ' ' + std::to_string(int(r.bottom)));
    }
    void StartPathRequest(CPoint a, CPoint b) override
    {
        requests.push_back("path " + std::to_string(a.x) + ' ' + std::to_string(b.y));
    }
    void StartAngleDistanceRequest(int angle, double) override { requests.push_back("angle " + std::to_string(angle)); }
    void StartPanRequest(CSize d) override { requests.push_back("pan " + std::to_string(d.cx)); }
    void EndPathRequest() override { requests.push_back("end path"); }
    void EndAngleDistanceRequest() override { requests.push_back("end angle"); }
    void EndPanRequest() override { requests.push_back("end pan"); }
    // The straighten and aspect calls leave no trace here; the prompt tests judge them by the
    // window's prompt line instead.
    void StartStraighten() override {}
    void CancelStraighten() override {}
    void StartAspect(double) override {}
    void CancelAspect() override {}
    void CancelRequests() override { ++cancels; }
};

} // namespace

TEST(CorvaneRequests, ASecondPanelsRequestCancelsTheFirstOnceAndOnlyTheRequesterGetsAnswers)
{
    FakeWindows windows;
    RequestingPanel first, second;
    CountingView view;
    // The requests are made inside the run because a withdrawal has no effect outside it, as a
    // later test shows.
    windows.script = [&](Corvane& session) {
        session.SetView(&view);
        session.RequestPoint(&first);
        session.RequestPoint(&second);
        session.CallbackPoint(O2DDblPoint{3, 4});
        session.CallbackCancel(&first); // no longer the requester: nothing of its own to withdraw
        EXPECT_EQ(first.cancels, 1);
        session.CallbackCancel(&second);
        session.CallbackPoint(O2DDblPoint{5, 6}); // no requester: ignored
        // Asking without a panel still withdraws whatever is pending but starts nothing in the
        // view, so colourRequests stays 0.
        session.RequestColour(nullptr);
        return 1;
    };
    Corvane session(nullptr);
    const Kernel::CPtr<LockedBitmap> picture = Picture(4, 3);
    session.AddImage(picture, nullptr);
    session.Do();
    EXPECT_EQ(first.points, 0);
    EXPECT_EQ(second.points, 1);
    EXPECT_EQ(second.cancels, 1);
    EXPECT_EQ(view.pointRequests, 2);
    EXPECT_EQ(view.colourRequests, 0) << "a request without a panel only cancels";
}

TEST(CorvaneRequests, RectanglePathAngleAndPanAnswersReachTheRequesterUntilItsRequestEnds)
{
    FakeWindows windows;
    RequestingPanel vignette, depth, other;
    CountingView view;
    windows.script = [&](Corvane& session) {
        session.SetView(&view);
        session.RequestRect(O2DDblRect(10, 20, 30, 40), &vignette);
        session.CallbackRect(O2DDblRect(1, 2, 3, 4));
        // Another panel's point request withdraws the rectangle request.
        session.RequestPoint(&other);
        EXPECT_EQ(vignette.cancels, 1);
        EXPECT_EQ(view.cancels, 2) << "the rectangle's and the point's requests each cancel first";
        // The requester is one slot shared by all kinds of request: a path request from another
        // panel withdraws the point request of the previous one.
        session.StartPathRequest(O2DDblPoint(5.5, 6), O2DDblPoint(7, 8.4), &depth);
        EXPECT_EQ(other.cancels, 1);
        session.CallbackPath(O2DDblPoint(1, 2), O2DDblPoint(3, 4));
        // Asking again keeps the request: nothing is cancelled.
        session.StartAngleDistanceRequest(4500, 30, &depth);
        session.AngleDistanceCallback(4500, 100);
        session.StartPanRequest(O2DDblSize{2.5, -1}, &depth);
        session.CallbackPan(O2DDblSize{7, -8});
        EXPECT_EQ(depth.cancels, 0);
        // Ends the panel's hold on the slot, not just the drag, so the next answer finds no
        // requester. The panel is not told of a cancel, since the request finished normally.
        session.EndPanRequest();
        session.CallbackPan(O2DDblSize{9, 9}); // no requester: ignored
        return 1;
    };
    Corvane session(nullptr);
    const Kernel::CPtr<LockedBitmap> picture = Picture(4, 3);
    session.AddImage(picture, nullptr);
    session.Do();
    EXPECT_EQ(vignette.answers, std::vector<std::string>{"rect 1 2 3 4"});
    EXPECT_EQ(depth.answers, (std::vector<std::string>{"path 1 2 3 4", "angle 4500 100", "pan 7 -8"}));
    EXPECT_TRUE(other.answers.empty());
    // The view gets whole pixels: 5.5 becomes 6, 8.4 becomes 8 and 2.5 becomes 3. Only the pan has
    // an end entry, as it is the only request ended through its own call.
    EXPECT_EQ(view.requests, (std::vector<std::string>{"rect 10 40", "path 6 8", "angle 4500", "pan 3", "end pan"}))
        << "points and offsets rounded half away from zero";
}

TEST(CorvaneRequests, OutsideTheRunAWithdrawalChangesNothing)
{
    RequestingPanel panel;
    Corvane session(nullptr);
    // The request itself is accepted without a run; only the withdrawal after it is ignored, so
    // the answer still arrives.
    session.RequestPoint(&panel);
    session.CallbackCancel(&panel);
    session.CallbackPoint(O2DDblPoint{1, 1});
    EXPECT_EQ(panel.cancels, 0);
    EXPECT_EQ(panel.points, 1) << "still the requester";
}

TEST(CorvaneRequests, WithoutAMaskGroupEditsAreGlobal)
{
    Corvane session(nullptr);
    EXPECT_EQ(session.GetCurrentGroup(), -1);
    EXPECT_EQ(session.GetCurrentGroupName(), "Global");
}

TEST(CorvaneRenders, AFullRenderIsKeptUncroppedForTheCurrentImageAndAnotherOneButDroppedDuringAToolMode)
{
    FakeWindows windows;
    const Kernel::CPtr<LockedBitmap> picture = Picture(30, 20);
    Corvane session(nullptr);
    // The same picture is added twice on purpose: each call makes a resource of its own, with its
    // own crop and result.
    session.AddImage(picture, nullptr);
    session.AddImage(picture, nullptr);
    session.PostInit(false);
    PhotoResource& current = *session.GetResources()[0];
    PhotoResource& other = *session.GetResources()[1];
    // Both crops are 10 x 10, so a result that had been cropped would show up as that size instead
    // of 30 x 20.
    current.GetCrop().SetClip(CRect(2, 2, 12, 12));
    other.GetCrop().SetClip(CRect(2, 2, 12, 12));
    // The last digit of the colour numbers the render, so the final check can tell which one was
    // kept.
    session.EndOperation(Picture(30, 20, 0xFF000001), &other);
    ASSERT_TRUE(other.GetModifiedImage());
    EXPECT_EQ(other.GetModifiedImage()->GetSize(), CSize(30, 20)) << "uncropped, as for the current image";
    session.EndOperation(Picture(30, 20, 0xFF000002), &current);
    ASSERT_TRUE(session.GetTargetBitmap());
    EXPECT_EQ(session.GetTargetBitmap()->GetSize(), CSize(30, 20));
    session.SetMode(Corvane::ModeCrop, Corvane::Keep);
    session.EndOperation(Picture(30, 20, 0xFF000003), &current);
    // The third render came while crop mode was on and was dropped, so the colour is still that of
    // the second.
    EXPECT_EQ(session.GetTargetBitmap()->GetPixelColour(CPoint(0, 0)), 0xFF000002u);
}

TEST(CorvanePrompts, EachToolOrRequestWaitingForTheMouseSaysWhatToDoAndItsEndClearsTheLine)
{
    struct Case {
        const char* what;
        UINT prompt;
        std::function<void(Corvane&, CvnPlugin&)> start, end;
    };
    // Each case pairs a start with one way to end it. Tools that can be both finished and
    // cancelled appear twice, because either path must clear the line.
    const Case cases[] = {
        {"red-eye mode, kept", IDS_PROMPT_REDEYE, [](Corvane& s, CvnPlugin&) { s.SetMode(Corvane::ModeRedEye, Corvane::Keep); },
         [](Corvane& s, CvnPlugin&) { s.SetMode(Corvane::ModeNone, Corvane::Keep); }},
        {"red-eye mode, discarded", IDS_PROMPT_REDEYE, [](Corvane& s, CvnPlugin&) { s.SetMode(Corvane::ModeRedEye, Corvane::Keep); },
         [](Corvane& s, CvnPlugin&) { s.SetMode(Corvane::ModeNone, Corvane::Discard); }},
        {"straighten, finished", IDS_PROMPT_STRAIGHTEN, [](Corvane& s, CvnPlugin&) { s.StartStraighten(); },
         [](Corvane& s, CvnPlugin&) { s.EndStraighten(); }},
        {"straighten, cancelled", IDS_PROMPT_STRAIGHTEN, [](Corvane& s, CvnPlugin&) { s.StartStraighten(); },
         [](Corvane& s, CvnPlugin&) { s.CancelStraighten(); }},
        {"aspect drag, finished", IDS_PROMPT_ASPECT, [](Corvane& s, CvnPlugin&) { s.StartAspect(1.5); },
         [](Corvane& s, CvnPlugin&) { s.EndAspect(); }},
        {"aspect drag, cancelled", IDS_PROMPT_ASPECT, [](Corvane& s, CvnPlugin&) { s.StartAspect(1.5); },
         [](Corvane& s, CvnPlugin&) { s.CancelAspect(); }},
        {"path request", IDS_PROMPT_PATH,
         [](Corvane& s, CvnPlugin& p) { s.StartPathRequest(O2DDblPoint(1, 2), O2DDblPoint(30, 40), &p); },
         [](Corvane& s, CvnPlugin&) { s.EndPathRequest(); }},
    };
    for (const Case& c : cases) {
        FakeWindows windows;
        RequestingPanel panel;
        CountingView view;
        std::vector<std::string> whileWaiting;
        windows.script = [&](Corvane& session) {
            session.SetView(&view);
            c.start(session, panel);
            // Copied while the tool still waits, since ending it adds the empty text and the last
            // prompt would then no longer be the one to check.
            whileWaiting = windows.prompts;
            c.end(session, panel);
            return 1;
        };
        Corvane session(nullptr);
        const Kernel::CPtr<LockedBitmap> picture = Picture(40, 30);
        session.AddImage(picture, nullptr);
        session.Do();
        ASSERT_FALSE(whileWaiting.empty()) << c.what;
        EXPECT_EQ(whileWaiting.back(), LoadResourceString(c.prompt)) << c.what;
        // A text that failed to load would be empty on both sides of the comparison above and
        // pass, so it is checked on its own.
        EXPECT_FALSE(whileWaiting.back().empty()) << c.what;
        ASSERT_FALSE(windows.prompts.empty());
        EXPECT_EQ(windows.prompts.back(), "") << c.what << ": the line is cleared";
    }
}

