// The session's media-list side: thumbnails handed over by the workers reach their images and
// cells, a thumbnail of an image the session no longer has is dropped, a finished render or a
// realtime effect brings a new thumbnail, and the list's filter moves between list and session.
#include "src/corvane/engine/Corvane.h"

#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/SessionMediaList.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/MessageLog.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace OndixCorvane;

namespace {

// Records the calls in order and keeps addresses for comparison. A null entry in "selected" means
// the list was told that no image is current.
struct FakeMediaList : SessionMediaList {
    std::vector<const PhotoResource*> selected;
    std::vector<const PhotoResource*> redrawn;
    void SelectImage(const PhotoResource* image) override { selected.push_back(image); }
    void RedrawImage(const PhotoResource& image) override { redrawn.push_back(&image); }
};

// Takes over every thumbnail posted so far, oldest first.
std::vector<std::unique_ptr<ThumbnailNotify>> StTake(MessageLog& log, size_t& taken)
{
    // Each message carries the address of a notification that the receiver must delete. "taken"
    // lives with the caller and moves past each message read, so a later call does not take
    // ownership of the same notification twice.
    std::vector<std::unique_ptr<ThumbnailNotify>> notes;
    const auto messages = log.Messages();
    for (; taken < messages.size(); ++taken) {
        EXPECT_EQ(messages[taken].first, WM_CVN_THUMBNAIL);
        notes.emplace_back(reinterpret_cast<ThumbnailNotify*>(messages[taken].second));
    }
    return notes;
}

// A session of two images (300 x 200 blue, 100 x 100 red) with the media list on, its
// workers posting to the log.
struct TwoImages : ::testing::Test {
    Kernel::CPtr<LockedBitmap> blue = Picture(300, 200, 0xFF0000FF);
    Kernel::CPtr<LockedBitmap> red = Picture(100, 100, 0xFFFF0000);
    // Declared before the list and the log, so it is destroyed after them. That is why TearDown
    // has to stop the workers, which post to the log.
    Corvane session{nullptr};
    FakeMediaList list;
    MessageLog log;
    size_t taken = 0;

    void SetUp() override
    {
        session.GetUISettings().m_bMediaList = true;
        session.AddImage(blue, nullptr);
        session.AddImage(red, nullptr);
        // Setting the list selects "no image", as none is current yet; PostInit then makes the
        // first image current and selects that. The first test relies on these two calls in this
        // order.
        session.SetMediaList(&list);
        session.PostInit(false);
    }
    void TearDown() override { session.StopThumbnails(); }
    PhotoResource* Image(size_t i) const { return session.GetResources()[i].get(); }
    // Hands every thumbnail posted so far to the session; the images that took one.
    std::vector<PhotoResource*> HandOver()
    {
        // Waits for the workers first, so that what they were asked for is in the log before it is
        // read.
        session.WaitThumbnails();
        std::vector<PhotoResource*> kept;
        // Goes through the notifications in the order posted. A null in the result stands for a
        // thumbnail the session dropped.
        for (std::unique_ptr<ThumbnailNotify>& notify : StTake(log, taken))
            kept.push_back(session.HandleThumbnailNotify(std::move(notify)));
        return kept;
    }
};

} // namespace

TEST_F(TwoImages, TheFirstThumbnailsReachEveryImageAndItsCell)
{
    EXPECT_EQ(list.selected, std::vector<const PhotoResource*>({nullptr, Image(0)})) << "told when the list came and as the first image became current";
    // Adding images renders nothing yet; the workers begin with StartThumbnails.
    EXPECT_EQ(Image(0)->GetThumbnail(), nullptr);
    session.StartThumbnails(&log);
    EXPECT_EQ(HandOver(), std::vector<PhotoResource*>({Image(0), Image(1)}));
    EXPECT_EQ(list.redrawn, std::vector<const PhotoResource*>({Image(0), Image(1)}));
    ASSERT_TRUE(Image(0)->GetThumbnail());
    // The box is 80 x 80. For 300 x 200 the width decides, and the height is 200 * 80 / 300 =
    // 53.3, cut to 53; the square picture fills the box.
    EXPECT_EQ(Image(0)->GetThumbnail()->GetSize(), CSize(80, 53));
    EXPECT_EQ(Image(1)->GetThumbnail()->GetSize(), CSize(80, 80));

    session.OnResource(Image(1), false);
    EXPECT_EQ(list.selected.back(), Image(1));
}

// An image may go while its thumbnail is still on the way, so the session looks the address up
// among its own images before using it.
TEST_F(TwoImages, AThumbnailForAnImageTheSessionDoesNotHoldIsDropped)
{
    PhotoResource stranger(Picture(10, 10), nullptr, nullptr, false);
    struct Case {
        const char* name;
        PhotoResource* image;
        bool kept;
    };
    // The workers are not started here, so the notifications are the hand-made ones alone. The
    // last case is built just like the dropped ones, which shows that the image makes the
    // difference.
    for (const Case& c : {Case{"stranger", &stranger, false}, Case{"no image", nullptr, false}, Case{"second image", Image(1), true}}) {
        // Emptied so that the count below belongs to this case alone.
        list.redrawn.clear();
        auto notify = std::make_unique<ThumbnailNotify>();
        notify->bitmap = Picture(8, 8);
        notify->image = c.image;
        EXPECT_EQ(session.HandleThumbnailNotify(std::move(notify)), c.kept ? c.image : nullptr) << c.name;
        EXPECT_EQ(list.redrawn.size(), c.kept ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(stranger.GetThumbnail(), nullptr);
    // A null notification is accepted and gives no image.
    EXPECT_EQ(session.HandleThumbnailNotify(nullptr), nullptr);
}

TEST_F(TwoImages, AFinishedRenderOrARealtimeEffectBringsANewThumbnail)
{
    session.StartThumbnails(&log);
    // Takes the first thumbnails out of the way, so that each later HandOver returns just what the
    // step before it caused.
    HandOver();
    // A full render of the current image: the thumbnail shows the render.
    session.EndOperation(Picture(300, 200, 0xFF00FF00), Image(0));
    ASSERT_EQ(HandOver(), std::vector<PhotoResource*>({Image(0)}));
    // Pixels are stored blue first, so opaque green reads 0, 0xFF. The untouched blue picture
    // would read 0xFF, 0 and fail both checks.
    const BYTE* green = Image(0)->GetThumbnail()->GetRow(0);
    EXPECT_EQ(green[1], 0xFF);
    EXPECT_EQ(green[0], 0);

    // A render for the other image, kept for when it is current again.
    session.EndOperation(Picture(100, 100, 0xFF00FF00), Image(1));
    // The other image gets its thumbnail although the first one is still current.
    EXPECT_EQ(HandOver(), std::vector<PhotoResource*>({Image(1)}));

    // The effect the view applies while drawing is seen in the thumbnail too.
    auto mark = std::make_unique<MarkParams>();
    // The render from above has 0 in its first byte, so the 70 found there below can come from
    // this effect alone.
    mark->m_mark = 70;
    session.UpdateRealtimeEffect(std::move(mark));
    // The effect belongs to the current image, so the other one gets no new thumbnail.
    ASSERT_EQ(HandOver(), std::vector<PhotoResource*>({Image(0)}));
    EXPECT_EQ(Image(0)->GetThumbnail()->GetRow(0)[0], 70);
}

TEST_F(TwoImages, WithTheMediaListHiddenNoThumbnailIsRendered)
{
    // Hidden after SetUp has shown it, so the setting has to be looked at when a thumbnail is
    // asked for. Neither the first thumbnails nor a finished render may bring one.
    session.GetUISettings().m_bMediaList = false;
    session.StartThumbnails(&log);
    session.EndOperation(Picture(300, 200, 0xFF00FF00), Image(0));
    EXPECT_TRUE(HandOver().empty());
}

TEST(SessionMediaFilter, TheListTakesTheStoredFilterAndGivesItBack)
{
    Corvane session(nullptr);
    EXPECT_EQ(session.GetFilterDefaults(), nullptr) << "none stored";
    MediaFilter filter;
    filter.minWidth = 2000;
    filter.minHeight = 2000;
    filter.types = MediaFilter::kGrey;
    // The session gets a copy, which leaves the local filter for the comparison.
    session.SetFilterDefaults(std::make_unique<MediaFilter>(filter));
    const std::unique_ptr<MediaFilter> back = session.GetFilterDefaults();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, filter);
    // Getting the filter moves it out of the session, so a second call finds none until one is set
    // again.
    EXPECT_EQ(session.GetFilterDefaults(), nullptr) << "handed over, the session keeps none";
}

TEST(SessionMediaFilter, AnImagePassesWithinTheSizesSetAndOfAKindChosen)
{
    // Uses one limit for width and height alike; -1 leaves that end open.
    const auto filter = [](int minSide, int maxSide, DWORD types) {
        return MediaFilter{minSide, minSide, maxSide, maxSide, types};
    };
    const Kernel::CPtr<LockedBitmap> wide = Picture(3000, 1500);
    const Kernel::CPtr<LockedBitmap> small = Picture(40, 30);
    const Kernel::CPtr<LockedBitmap> grey = OnePixel(8, 0, {7});
    struct Case {
        const char* name;
        std::optional<MediaFilter> filter;
        const LockedBitmap* source;
        bool passes;
    };
    const MediaFilter all;
    for (const Case& c : {
             // Without a filter an image passes, but without a source picture nothing does. Both
             // sides must meet a limit: 3000 x 1500 fails a minimum of 2000 by its height and a
             // maximum of 2048 by its width. The kind is checked as well, so a grey picture fails
             // "true colour only" with no size limit set.
             Case{"no filter", std::nullopt, wide.get(), true},
             Case{"no source", std::nullopt, nullptr, false},
             Case{"minimum 2000 x 2000 hides 3000 x 1500", filter(2000, -1, all.types), wide.get(), false},
             Case{"minimum 1000 x 1000", filter(1000, -1, all.types), wide.get(), true},
             Case{"maximum 2048 x 2048 hides 3000 wide", filter(-1, 2048, all.types), wide.get(), false},
             Case{"maximum 2048 x 2048", filter(-1, 2048, all.types), small.get(), true},
             Case{"only grey hides colour", filter(-1, -1, MediaFilter::kGrey), small.get(), false},
             Case{"only grey", filter(-1, -1, MediaFilter::kGrey), grey.get(), true},
             Case{"true colour only hides grey", filter(-1, -1, MediaFilter::kRGBTrueColour), grey.get(), false},
             Case{"true colour only", filter(-1, -1, MediaFilter::kRGBTrueColour), small.get(), true},
         })
        EXPECT_EQ(PassesMediaFilter(c.filter ? &*c.filter : nullptr, c.source), c.passes) << c.name;
}
