// Paint-selection passes: a stroke grows the seed over the colour region it starts in and no
// further, keeps exactly its own pixels without growth, changes nothing on its own side, and
// takes back from an earlier stroke of the other kind what it crosses.
#include "src/smartselect/PaintSelectionSession.h"
#include "src/smartselect/PaintSelectionThread.h"
#include "src/smartselect/tests/PostedMessages.h"
#include "src/smartselect/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A square dab of fully covered pixels.
Trimap SquareDab(int side)
{
    Trimap dab(side, side);
    for (int y = 0; y < side; ++y) dab.SetRun(0, y, side, PaintSelectionSession::kMark);
    return dab;
}

// Paints a horizontal or vertical line of square dabs and runs the passes.
CRect Stroke(PaintSelectionSession& session, bool subtract, CPoint from, CPoint to, int side = 5)
{
    session.BeginStroke(subtract);
    const Trimap dab = SquareDab(side);
    const CPoint step(to.x > from.x ? 1 : 0, to.y > from.y ? 1 : 0);
    for (CPoint p = from;; p.x += step.x, p.y += step.y) {
        session.AddDab(dab, p);
        if (p == to) break;
    }
    const CRect changed = session.RunPasses(CRect(CPoint(0, 0), session.GetSize()));
    session.EndStroke();
    return changed;
}

int CountLabel(const Trimap& t, int label, const CRect& within)
{
    int n = 0;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) n += t.GetLabel(x, y) == label;
    return n;
}

} // namespace

TEST(PaintSelectionSession, AStrokeSelectsTheColourRegionItStartsInAndNothingApart)
{
    // Red, blue, red: the right red band matches the stroke's colours but is not connected.
    PaintSelectionSession session;
    ASSERT_TRUE(session.Bind(TestPictures::Bands(300, 100, {TestPictures::kRed, TestPictures::kBlue, TestPictures::kRed})));
    Stroke(session, false, {20, 50}, {70, 50});
    const Trimap& seed = session.GetSeed();
    EXPECT_LE(CountLabel(seed, TrimapForeground, CRect(0, 0, 99, 100)), 100 * 99);
    EXPECT_GE(CountLabel(seed, TrimapForeground, CRect(0, 0, 99, 100)), 100 * 99 - 100) << "the left band is selected";
    EXPECT_EQ(CountLabel(seed, TrimapForeground, CRect(101, 0, 300, 100)), 0) << "blue and the unconnected red stay out";
    EXPECT_EQ(session.GetSelectedCount() + session.GetUnselectedCount(), 300 * 100);
    EXPECT_EQ(session.GetSelectedCount(), CountLabel(seed, TrimapForeground, CRect(0, 0, 300, 100)));
}

TEST(PaintSelectionSession, WithoutGrowthAStrokeAddsExactlyItsOwnPixels)
{
    PaintSelectionSession session;
    ASSERT_TRUE(session.Bind(TestPictures::Bands(80, 60, {TestPictures::kRed, TestPictures::kBlue})));
    session.SetGrowTolerance(0);
    const CRect changed = Stroke(session, false, {10, 20}, {30, 20});
    EXPECT_EQ(changed, CRect(10, 20, 35, 25));
    EXPECT_EQ(CountLabel(session.GetSeed(), TrimapForeground, CRect(0, 0, 80, 60)), 25 * 5);

    // A stroke on pixels already selected starts no pass and changes nothing.
    EXPECT_TRUE(Stroke(session, false, {12, 20}, {20, 20}).IsRectEmpty());
    EXPECT_EQ(CountLabel(session.GetSeed(), TrimapForeground, CRect(0, 0, 80, 60)), 25 * 5);
}

TEST(PaintSelectionSession, AnAddStrokeAcrossAnEarlierSubtractStrokeTakesItsPixelsBack)
{
    PaintSelectionSession session;
    ASSERT_TRUE(session.Bind(TestPictures::Blank(60, 40, 24, Kernel::ColourOrder::BGR)));
    session.SetGrowTolerance(0);
    session.GetSeed().ReplaceLabel(TrimapBackground, TrimapForeground); // everything selected
    session.RebuildHistograms();
    Stroke(session, true, {0, 10}, {40, 10});
    ASSERT_EQ(session.GetStrokes(true).size(), 1u);
    const Trimap& cut = *session.GetStrokes(true)[0];
    EXPECT_EQ(session.GetSeed().GetLabel(22, 12), TrimapBackground);

    Stroke(session, false, {20, 0}, {20, 30});
    EXPECT_EQ(session.GetSeed().GetLabel(22, 12), TrimapForeground) << "the crossing is selected again";
    EXPECT_EQ(cut.GetLabel(22, 12), TrimapUnknown) << "and left the earlier stroke";
    EXPECT_EQ(cut.GetLabel(10, 12), TrimapBackground) << "the rest of it stays";
    EXPECT_EQ(session.GetSeed().GetLabel(10, 12), TrimapBackground);
}

TEST(PaintSelectionSession, DabsInsideAnObjectSelectObjectAtEveryPyramidDepth)
{
    // A red square on blue, at sizes cut in one, two and three levels; a pass after every dab.
    for (int width : {200, 400, 800}) {
        auto picture = TestPictures::Bands(width, width * 3 / 4, {TestPictures::kBlue});
        const int side = width / 4;
        const CRect square(side, side, 2 * side, 2 * side);
        picture->Clear(0xFF0000FF, &square);
        PaintSelectionSession session;
        ASSERT_TRUE(session.Bind(picture));
        session.BeginStroke(false);
        const Trimap dab = SquareDab(10);
        for (int x = side + 5; x < side + side / 2; x += 5) {
            session.AddDab(dab, {x, side + side / 2});
            session.RunPasses(CRect(CPoint(0, 0), session.GetSize()));
        }
        session.EndStroke();
        EXPECT_EQ(CountLabel(session.GetSeed(), TrimapForeground, square), side * side) << width;
        EXPECT_EQ(session.GetSelectedCount(), side * side) << width;
    }
}

TEST(PaintSelectionSession, StrokeListChangesAreReportedAndACancelledStrokeGivesBackWhatItTook)
{
    PaintSelectionSession session;
    ASSERT_TRUE(session.Bind(TestPictures::Blank(60, 40, 24, Kernel::ColourOrder::BGR)));
    const int generation = session.GetGeneration();
    session.SetGrowTolerance(0);
    session.GetSeed().ReplaceLabel(TrimapBackground, TrimapForeground);
    session.RebuildHistograms();
    Stroke(session, true, {0, 10}, {40, 10});
    std::vector<StrokeListChange> first = session.TakeStrokeChanges();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].addList);
    EXPECT_EQ(first[0].index, 0u);
    EXPECT_EQ(first[0].before, nullptr);
    ASSERT_NE(first[0].after, nullptr);
    EXPECT_TRUE(*first[0].after == *session.GetStrokes(true)[0]);

    // Escape in the middle of a crossing stroke: the earlier stroke gets its pixels back (the
    // seed is the caller's to put back, from the selection as it was).
    const Trimap seedBefore(session.GetSeed());
    session.BeginStroke(false);
    const Trimap dab = SquareDab(5);
    for (int y = 0; y <= 30; ++y) session.AddDab(dab, {20, y});
    session.RunPasses(CRect(CPoint(0, 0), session.GetSize()));
    ASSERT_EQ(session.GetStrokes(true)[0]->GetLabel(22, 12), TrimapUnknown);
    session.CancelStroke();
    EXPECT_TRUE(*session.GetStrokes(true)[0] == *first[0].after);
    EXPECT_TRUE(session.GetStrokes(false).empty());
    session.GetSeed().CopyFrom(seedBefore);
    session.RebuildHistograms();

    // Finished, the crossing stroke reports the edit of the earlier one, then its own entry.
    Stroke(session, false, {20, 0}, {20, 30});
    std::vector<StrokeListChange> second = session.TakeStrokeChanges();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FALSE(second[0].addList);
    EXPECT_EQ(second[0].before->GetLabel(22, 12), TrimapBackground);
    EXPECT_EQ(second[0].after->GetLabel(22, 12), TrimapUnknown);
    EXPECT_TRUE(second[1].addList);
    EXPECT_EQ(second[1].index, 0u);

    // Undoing them puts the lists back; an index past a list's end is refused.
    EXPECT_TRUE(session.SetStroke(true, 0, nullptr));
    EXPECT_TRUE(session.SetStroke(false, 0, second[0].before.get()));
    EXPECT_EQ(session.GetStrokes(false)[0], nullptr);
    EXPECT_EQ(session.GetStrokes(true)[0]->GetLabel(22, 12), TrimapBackground);
    EXPECT_FALSE(session.SetStroke(true, 1, nullptr));

    session.Reset();
    EXPECT_NE(session.GetGeneration(), generation);
    EXPECT_TRUE(session.GetStrokes(true).empty());
}

// A pass run by the worker ends as the same pass run in place, and the worker posts 33008 once;
// without growth the result is the pass's own input.
TEST(PaintSelectionThread, APassOnTheWorkerEndsAsInPlaceAndPostsItsEndOnce)
{
    for (const float tolerance : {0.5f, 1e-7f}) {
        const auto picture = TestPictures::Bands(90, 60, {TestPictures::kRed, TestPictures::kBlue, TestPictures::kRed});
        PaintSelectionSession inPlace, onWorker;
        for (PaintSelectionSession* session : {&inPlace, &onWorker}) {
            ASSERT_TRUE(session->Bind(picture));
            session->SetGrowTolerance(tolerance);
            session->BeginStroke(false);
            session->AddDab(SquareDab(6), {8, 25});
        }
        const CRect visible(0, 0, 90, 60);
        const CRect expected = inPlace.RunPasses(visible);

        std::unique_ptr<PaintSelectionPass> pass = onWorker.NextPass(visible);
        ASSERT_NE(pass, nullptr);
        const Trimap input(pass->work);
        PostedMessages window;
        CPaintSelectionThread worker(onWorker, std::move(pass), &window);
        onWorker.AddDab(SquareDab(6), {8, 25}); // dabs collect while the pass runs
        ASSERT_TRUE(worker.Start());
        worker.WaitUntilFinished(OCWorkerThread::INFINITE);
        ASSERT_TRUE(worker.IsDone());
        EXPECT_EQ(window.messages, std::vector<UINT>{CPaintSelectionThread::kDoneMessage});
        const std::unique_ptr<Trimap> result = worker.TakeResult();
        if (tolerance < 1e-6f) EXPECT_TRUE(*result == input) << "no growth copies the input";
        EXPECT_EQ(onWorker.FinishPass(*worker.TakePass(), *result), expected) << tolerance;
        EXPECT_TRUE(onWorker.GetSeed() == inPlace.GetSeed()) << tolerance;
        EXPECT_EQ(onWorker.NextPass(visible), nullptr) << "the dab added meanwhile lies on its own side";
    }
}

// A pass decides the visible rectangle and the dabs' rectangle widened by half the visible
// size; everything outside stays on the other side, though the colour region reaches on.
TEST(PaintSelectionSession, APassDecidesOnlyTheVisibleAreaAroundTheDabs)
{
    PaintSelectionSession session;
    ASSERT_TRUE(session.Bind(TestPictures::Bands(300, 100, {TestPictures::kRed, TestPictures::kBlue, TestPictures::kRed})));
    session.BeginStroke(false);
    for (int x = 20; x <= 40; ++x) session.AddDab(SquareDab(5), {x, 50});
    const CRect visible(0, 0, 40, 20);
    std::unique_ptr<PaintSelectionPass> pass = session.NextPass(visible);
    ASSERT_NE(pass, nullptr);
    // The dabs' influence (each dab widened by half its width) widened by 20 and 10.
    EXPECT_EQ(pass->workingRect, CRect(0, 0, 67, 67));
    Trimap result(300, 100);
    session.Segment(*pass, result);
    session.FinishPass(*pass, result);
    session.EndStroke();
    const Trimap& seed = session.GetSeed();
    EXPECT_EQ(CountLabel(seed, TrimapForeground, CRect(67, 0, 300, 100)), 0);
    EXPECT_EQ(CountLabel(seed, TrimapForeground, CRect(0, 67, 67, 100)), 0);
}

// One downward stroke of a 20-pixel brush across an evenly coloured saucer in a photograph,
// passes run as the dabs come: at the default grow tolerance and above the saucer is selected up to
// its rim and the table stays out; a low one keeps the selection to a band about the stroke.
TEST(PaintSelectionSession, AStrokeAcrossAnEvenlyColouredSaucerSelectsTheWholeSaucer)
{
    using TestPictures::SaucerPhoto;
    const auto photo = TestPictures::Blank(SaucerPhoto::kSide, SaucerPhoto::kSide, 24, Kernel::ColourOrder::BGR);
    SaucerPhoto::Paint(*photo);
    Trimap dab(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (std::hypot(x - 9.5, y - 9.5) <= 9) dab.SetRun(x, y, 1, PaintSelectionSession::kMark);
    const struct {
        float tolerance;
        double saucerLeast, saucerMost;
    } cases[] = {{1.0f, 97, 100}, {0.5f, 97, 100}, {0.2f, 0, 10}};
    for (const auto& c : cases) {
        PaintSelectionSession session;
        ASSERT_TRUE(session.Bind(photo));
        session.SetTipDiameter(20);
        session.SetGrowTolerance(c.tolerance);
        session.BeginStroke(false);
        for (int y = 640; y <= 930; y += 5) {
            session.AddDab(dab, CPoint(758, y - 10));
            session.RunPasses(CRect(0, 0, SaucerPhoto::kSide, SaucerPhoto::kSide));
        }
        session.EndStroke();
        const auto [saucer, table] =
            SaucerPhoto::Coverage([&](int x, int y) { return session.GetSeed().GetLabel(x, y) == TrimapForeground; });
        EXPECT_GE(saucer, c.saucerLeast) << c.tolerance;
        EXPECT_LE(saucer, c.saucerMost) << c.tolerance;
        EXPECT_EQ(table, 0) << c.tolerance;
    }
}
