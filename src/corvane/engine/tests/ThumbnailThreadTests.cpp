// The thumbnail workers. Realtime: the render under way completes, the newest request runs
// next; an undeveloped camera raw image is skipped. Bulk: every image once, unless the media
// list is hidden. Thumbnails fit the box with the crop's aspect.
#include "src/corvane/engine/ThumbnailThread.h"

#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/ThumbnailBulkThread.h"
#include "src/corvane/engine/ThumbnailRender.h"
#include "src/corvane/engine/UISettings.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/MessageLog.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// The mark ends up in the first byte of the rendered thumbnail, which tells which request made it.
// Callers pass get() of the temporary, which is gone after the statement, so a request has to take
// its own copy.
std::unique_ptr<MarkParams> TtMark(int mark)
{
    auto params = std::make_unique<MarkParams>();
    params->m_mark = mark;
    return params;
}

// The thumbnails posted, taken over from their messages.
std::vector<ThumbnailNotify> TtTaken(MessageLog& log)
{
    std::vector<ThumbnailNotify> taken;
    for (const auto& [message, lParam] : log.Messages()) {
        EXPECT_EQ(message, WM_CVN_THUMBNAIL);
        // Takes ownership, so the notification is deleted at the end of the round and a copy is
        // returned. Call this once for a log, as it starts from the first message each time.
        const std::unique_ptr<ThumbnailNotify> notify(reinterpret_cast<ThumbnailNotify*>(lParam));
        taken.push_back(*notify);
    }
    return taken;
}

struct ThumbnailThreadTest : ::testing::Test {
    void SetUp() override { thread.SetOwner(&log); }
    // The door is a local of the test but the pointer is static, so it must not be left for the
    // next test.
    void TearDown() override { MarkParams::s_door = nullptr; }

    // Declared before the thread, so the thread is destroyed first and can still post to it until
    // then.
    MessageLog log;
    ThumbnailThread thread;
};

} // namespace

TEST_F(ThumbnailThreadTest, ThreeRequestsDuringARenderRenderTheFirstAndTheThird)
{
    PhotoResource image(Picture(40, 20), nullptr, nullptr, false);
    Door door;
    MarkParams::s_door = &door;
    thread.Request(&image, TtMark(10).get());
    // Makes sure the first render is under way. Asked for earlier, mark 20 could have replaced
    // mark 10 before it began.
    door.WaitForArrivals(1);
    thread.Request(&image, TtMark(20).get());
    // Replaces the waiting request with mark 20, so after the door opens the thumbnails are 10 and
    // 30.
    thread.Request(&image, TtMark(30).get());
    door.Open();
    thread.WaitIdle();
    const std::vector<ThumbnailNotify> taken = TtTaken(log);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].bitmap->GetRow(0)[0], 10);
    EXPECT_EQ(taken[1].bitmap->GetRow(0)[0], 30);
    EXPECT_EQ(taken[1].image, &image);
}

TEST_F(ThumbnailThreadTest, WithoutParametersOrADevelopedPictureNothingIsRendered)
{
    PhotoResource image(Picture(40, 20), nullptr, nullptr, false);
    thread.Request(&image, nullptr);
    // Made from a file name without a picture, as a raw image is before it is developed.
    PhotoResource undeveloped("camera.dng", nullptr);
    thread.Request(&undeveloped, TtMark(10).get());
    thread.WaitIdle();
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ThumbnailThreadTest, AThumbnailFitsTheBoxWithTheCropsAspect)
{
    struct Case {
        CSize picture;
        CRect crop; // empty: uncropped
        CSize thumbnail;
    };
    // 400 x 200 shrinks by 5 to 80 x 40. The crop is 100 wide and 200 high, so the height decides
    // and gives 40 x 80. A picture of 30 x 20 already fits and is not enlarged.
    for (const Case& c : {Case{CSize(400, 200), CRect(), CSize(80, 40)}, Case{CSize(400, 200), CRect(100, 0, 200, 200), CSize(40, 80)},
                          Case{CSize(30, 20), CRect(), CSize(30, 20)}}) {
        PhotoResource image(Picture(c.picture.cx, c.picture.cy), nullptr, nullptr, false);
        if (!c.crop.IsRectEmpty()) image.GetCrop().SetClip(c.crop);
        // Called directly, without the worker. Null parameters here give the plain picture, while
        // a request with null renders nothing.
        const Kernel::CPtr<LockedBitmap> thumbnail = RenderThumbnail(image, nullptr);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->GetSize(), c.thumbnail) << c.picture.cx << "x" << c.picture.cy;
    }
}

TEST(ThumbnailBulkThreadTest, TheFirstThumbnailsOfEveryImageArePostedInOrderUnlessTheMediaListIsHidden)
{
    PhotoResource wide(Picture(400, 200), nullptr, nullptr, false);
    PhotoResource cropped(Picture(400, 200), nullptr, nullptr, false);
    cropped.GetCrop().SetClip(CRect(100, 0, 200, 200));
    // Settings, log and thread are made anew for each round, and the thread last, so it is
    // destroyed before the two it uses.
    for (const bool mediaList : {false, true}) {
        UISettings settings;
        settings.m_bMediaList = mediaList;
        MessageLog log;
        ThumbnailBulkThread thread(settings);
        thread.SetOwner(&log);
        thread.AddImage(&wide, nullptr);
        thread.AddImage(&cropped, TtMark(70).get());
        // With the list hidden, Start refuses and the images added stay unrendered.
        EXPECT_EQ(thread.Start(), mediaList);
        EXPECT_EQ(thread.IsRunning(), mediaList);
        // The log is complete only once the worker has ended, so it is read after this.
        thread.Wait();
        const std::vector<ThumbnailNotify> taken = TtTaken(log);
        if (!mediaList) {
            EXPECT_TRUE(taken.empty());
            continue;
        }
        ASSERT_EQ(taken.size(), 2u);
        EXPECT_EQ(taken[0].image, &wide);
        EXPECT_EQ(taken[0].bitmap->GetSize(), CSize(80, 40));
        EXPECT_EQ(taken[1].image, &cropped);
        EXPECT_EQ(taken[1].bitmap->GetSize(), CSize(40, 80)) << "the crop's aspect";
        EXPECT_EQ(taken[1].bitmap->GetRow(0)[0], 70) << "seen through its parameters";
    }
}
