// Which picture the session's histogram is given, and when.
#include "src/corvane/engine/Corvane.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/SessionHistogram.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace OndixCorvane;

namespace {

// One update as the tests compare it. Bitmaps are compared by address, so an equal copy of the
// expected picture would not pass, and of the parameters only their presence is kept.
struct HistogramGiven {
    const LockedBitmap* bitmap;
    bool params;
    bool operator==(const HistogramGiven&) const = default;
};

// Stands in for the histogram window: it keeps the updates in order, and OnHistogram switches it
// between shown and hidden as the window's own command would.
struct RecordingHistogram : SessionHistogram {
    bool enabled = true;
    std::vector<HistogramGiven> updates;
    bool IsEnabled() const override { return enabled; }
    void UpdateHistogram(const LockedBitmap* bitmap, const CFilterParams* params) override
    {
        updates.push_back({bitmap, params != nullptr});
    }
    void OnHistogram() override { enabled = !enabled; }
};

// A session on a 60 x 40 picture with a second image beside it, its histogram registered.
struct HistogramSession {
    Kernel::CPtr<LockedBitmap> picture = Picture(60, 40);
    Kernel::CPtr<LockedBitmap> other = Picture(20, 10);
    Corvane session{nullptr};
    RecordingHistogram histogram;
    HistogramSession()
    {
        // The first image added becomes the current one; the other is second in the resource list
        // and is used for renders that must not be counted.
        session.AddImage(picture, nullptr);
        session.AddImage(other, nullptr);
        session.PostInit(false);
        // Registered last, so that setting up the session adds no updates and the list starts with
        // the single one that registering causes.
        session.SetHistogram(&histogram);
    }
    PhotoResource& current() { return *session.GetCurrentResource(); }
    PhotoResource& second() { return *session.GetResources()[1]; }
    // What the session shows at this moment, with no effect over it; this is what registering or
    // showing the histogram should count.
    HistogramGiven Shown() { return {session.GetCurrentBitmap(true), false}; }
};

} // namespace

TEST(SessionHistogramRefresh, EachChangeOfThePictureShownCountsItAgain)
{
    // Each case makes one change and then names the bitmap that the histogram should have been
    // given last. The second function runs after the change, because the render, crop or repaired
    // source it asks for may not exist before.
    struct Case {
        const char* what;
        std::function<void(HistogramSession&)> change;
        // What the histogram is given last; null bitmap: nothing new.
        std::function<HistogramGiven(HistogramSession&)> given;
    };
    const Case cases[] = {
        {"a full render of the current image: the render",
         [](HistogramSession& s) { s.session.EndOperation(Picture(60, 40, 0xFF00FF00), &s.current()); },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetTargetBitmap(false), false}; }},
        {"a full render of a cropped image: its crop",
         [](HistogramSession& s) {
             // The crop is copied, changed and set through the session, so that the session learns
             // of it. The render after it is full size, and the histogram must get only the
             // cropped part.
             Crop crop = s.current().GetCrop();
             crop.SetClip(CRect(10, 10, 40, 30));
             s.session.SetCrop(crop);
             s.session.EndOperation(Picture(60, 40, 0xFF00FF00), &s.current());
         },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetCroppedTargetBitmap(), false}; }},
        {"a preview render: the low-resolution target",
         [](HistogramSession& s) { s.session.EndOperation(true, Picture(30, 20, 0xFF00FF00), &s.current()); },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetTargetBitmap(true), false}; }},
        {"a render for another image: nothing",
         [](HistogramSession& s) { s.session.EndOperation(Picture(20, 10, 0xFF00FF00), &s.second()); },
         [](HistogramSession&) { return HistogramGiven{nullptr, false}; }},
        {"another image made current: its picture",
         [](HistogramSession& s) { s.session.OnResource(&s.second(), false); },
         [](HistogramSession& s) { return HistogramGiven{s.second().GetOriginalImage(), false}; }},
        {"a crop put back by undo: the cropped source",
         [](HistogramSession& s) {
             Crop crop = s.current().GetCrop();
             crop.SetClip(CRect(0, 0, 30, 20));
             s.session.SetCrop(crop);
         },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetCroppedSourceBitmap(), false}; }},
        {"spots put back by undo: the repaired source",
         [](HistogramSession& s) {
             // A repaired source is a bitmap of its own, so the address tells it from the
             // untouched one.
             Spot spot = s.current().GetSpot();
             spot.AddSpot(SpotElement{CPoint(10, 20), CPoint(45, 20), 6, 100, SpotClone});
             s.session.SetSpot(spot);
         },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetPreProcessedBitmap(), false}; }},
        {"an effect applied while drawing: the source seen through it",
         [](HistogramSession& s) { s.session.UpdateRealtimeEffect(std::make_unique<CInvertParams>()); },
         [](HistogramSession& s) { return HistogramGiven{s.session.GetSourceBitmap(false), true}; }},
        {"a render during a tool mode is dropped: nothing",
         [](HistogramSession& s) {
             s.session.SetMode(Corvane::ModeCrop, Corvane::Keep);
             // Entering the mode may cause updates of its own; they are cleared so that only the
             // dropped render is judged.
             s.histogram.updates.clear();
             s.session.EndOperation(Picture(60, 40, 0xFF00FF00), &s.current());
         },
         [](HistogramSession&) { return HistogramGiven{nullptr, false}; }},
    };
    for (const Case& c : cases) {
        // A new session for each case, so that no crop, spot or mode carries over to the next.
        HistogramSession s;
        // Exactly one update, which also proves that the histogram is connected before a case
        // expects it to stay silent.
        ASSERT_EQ(s.histogram.updates, std::vector<HistogramGiven>{s.Shown()}) << "registered: counts what is shown";
        s.histogram.updates.clear();
        c.change(s);
        const HistogramGiven expected = c.given(s);
        // A null bitmap asks for no update at all, which is stricter than looking at the last one.
        if (!expected.bitmap) {
            EXPECT_TRUE(s.histogram.updates.empty()) << c.what;
            continue;
        }
        ASSERT_FALSE(s.histogram.updates.empty()) << c.what;
        // Only the last update counts, since one change may pass through several: setting a crop
        // and then ending a render can each give one.
        EXPECT_EQ(s.histogram.updates.back(), expected) << c.what;
    }
}

// Follows one histogram from hidden to shown to unregistered. Renders that end while it is hidden
// are not kept for later; showing it counts the picture shown at that time.
TEST(SessionHistogramRefresh, AHiddenHistogramIsGivenNothingUntilItIsShown)
{
    HistogramSession s;
    s.histogram.enabled = false;
    // Drops the update from registering, so the list holds only what comes after the histogram was
    // hidden.
    s.histogram.updates.clear();
    s.session.EndOperation(Picture(60, 40, 0xFF00FF00), &s.current());
    EXPECT_TRUE(s.histogram.updates.empty());
    EXPECT_FALSE(s.session.IsHistogramEnabled());
    s.session.OnHistogram(); // the floating window shows itself and counts what is shown
    EXPECT_EQ(s.histogram.updates, std::vector<HistogramGiven>{s.Shown()});
    s.session.SetHistogram(nullptr);
    EXPECT_FALSE(s.session.IsHistogramEnabled());
    s.session.OnHistogram(); // no window: nothing
    // Still the one update from showing it, as the session no longer has a histogram to pass the
    // command to.
    EXPECT_EQ(s.histogram.updates.size(), 1u);
}
