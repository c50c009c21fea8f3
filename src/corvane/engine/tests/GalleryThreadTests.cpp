/*
 * Checks the worker that paints a session's thumbnail through each profile its palettes show and
 * posts every result to a window. A request starts a walk over the profiles, and Wait returns when
 * the walk has ended. A Door holds a render in the middle of a walk, so a test can make a second
 * request or save a profile at a known moment. Pictures gathers the posts under its mutex, and the
 * tests read them once Wait has returned.
 */
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CvnPlugin.h"
#include "src/corvane/engine/GalleryThread.h"
#include "src/corvane/engine/WorkerMessages.h"
#include "src/corvane/engine/tests/Door.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <thread>

using namespace OndixCorvane;

namespace {

// Keeps the posted pictures: which profile, what size, which grey.
struct Pictures : OCNotifyWindow {
    struct Seen {
        std::string profile;
        CSize size;
        BYTE grey;
        bool operator==(const Seen&) const = default;
    };
    std::mutex mutex;
    std::vector<Seen> seen;
    void PostMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        ASSERT_EQ(message, WM_CVN_GALLERY_PICTURE);
        // The message carries a GalleryNotify as a bare pointer and its receiver owns it, so it is
        // freed here.
        const std::unique_ptr<GalleryNotify> notify(reinterpret_cast<GalleryNotify*>(lParam));
        std::lock_guard lock(mutex);
        // One byte of the first pixel is enough, since the three colour channels of a grey are
        // equal.
        seen.push_back({notify->profile->GetName(), notify->picture->GetSize(), notify->picture->GetRow(0)[0]});
    }
};

// A session whose palette shows only its Favourites, holding live-preview profiles that paint
// their marks.
struct Gallery : ::testing::Test {
    Gallery()
    {
        session.GetUISettings().m_bNoLivePreview = false;
        session.GetUISettings().ClearPalettes();
        session.GetUISettings().AddPalette(session.GetUserClan()->GetGuid());
        session.GetGallery().SetWindow(&pictures);
    }
    // The pointer is static and the door belongs to one test, so it must not be left for the next.
    ~Gallery() override { MarkParams::s_door = nullptr; }
    void AddProfile(const std::string& name, int mark)
    {
        Profile profile;
        auto params = std::make_unique<MarkParams>();
        params->m_mark = mark;
        // Mark 0 means a plugin with no parameters at all, not one that paints black.
        profile.AddPlugin(std::make_unique<CvnPlugin>(0, mark ? std::move(params) : nullptr));
        ASSERT_TRUE(session.AddFavourite(profile, "Mine", name));
    }
    // Two profiles, "first" painting 10 and "second" 20; a walk of a 4 x 4 thumbnail is held
    // at the first one's door.
    void StartAWalkHeldAtTheFirstProfile(Door& door)
    {
        AddProfile("first", 10);
        AddProfile("second", 20);
        MarkParams::s_door = &door;
        // On return the worker is inside the first render, so what the test does next happens
        // during the walk.
        session.GetGallery().Request(Picture(4, 4).get(), O2DLtScale(1, 1));
        door.WaitForArrivals(1);
    }
    Corvane session{nullptr};
    Pictures pictures;
};

TEST_F(Gallery, ASecondRequestDuringAWalkRestartsItAfterTheCurrentProfile)
{
    Door door;
    StartAWalkHeldAtTheFirstProfile(door);
    session.GetGallery().Request(Picture(6, 6).get(), O2DLtScale(1, 1));
    door.Open();
    session.GetGallery().Wait();
    // The render under way is finished and posted at 4 x 4, then the walk begins again with the
    // new thumbnail. \"second\" is never painted at the old size.
    const std::vector<Pictures::Seen> expected{
        {"first", {4, 4}, 10}, {"first", {6, 6}, 10}, {"second", {6, 6}, 20}};
    EXPECT_EQ(pictures.seen, expected);
}

TEST_F(Gallery, AProfileWithoutParametersShowsTheThumbnailUnfilteredAndOtherClansShowNothing)
{
    AddProfile("plain", 0);
    session.GetGallery().Request(Picture(3, 2, 0xFF505050).get(), O2DLtScale(1, 1));
    session.GetGallery().Wait();
    EXPECT_EQ(pictures.seen, (std::vector<Pictures::Seen>{{"plain", {3, 2}, 0x50}}));

    session.GetUISettings().ClearPalettes();
    session.GetGallery().Request(Picture(3, 2).get(), O2DLtScale(1, 1));
    session.GetGallery().Wait();
    // Still the one picture from before: with no clan in the palettes the walk has nothing to
    // paint.
    EXPECT_EQ(pictures.seen.size(), 1u);
}

TEST_F(Gallery, SavingAFavouriteDuringAWalkWaitsForTheWalkToStop)
{
    Door door;
    StartAWalkHeldAtTheFirstProfile(door);
    // On a thread of its own, because the save waits for a walk that cannot go on until this
    // thread opens the door.
    std::thread saving([&] {
        Profile profile;
        profile.AddPlugin(std::make_unique<CvnPlugin>(0));
        EXPECT_TRUE(session.AddFavourite(profile, "Mine", "second"));
    });
    door.Open();
    saving.join();
    session.GetGallery().Wait();
    ASSERT_FALSE(pictures.seen.empty());
    // Only the first picture is certain; what comes after it depends on when the save gets its
    // turn.
    EXPECT_EQ(pictures.seen.front(), (Pictures::Seen{"first", {4, 4}, 10}));
    // Saving under the name \"second\" again replaces that profile rather than adding a third.
    EXPECT_EQ(session.GetUserClan()->FindFamily("Mine")->GetProfiles().size(), 2u);
}

TEST_F(Gallery, APictureReachesItsProfileButNotOneTheSessionNoLongerHas)
{
    AddProfile("kept", 10);
    Profile& kept = *session.GetUserClan()->FindFamily("Mine")->FindProfile("kept");
    const Kernel::CPtr<LockedBitmap> picture = Picture(4, 4);
    EXPECT_EQ(session.HandleGalleryNotify(std::make_unique<GalleryNotify>(GalleryNotify{picture, &kept})), &kept);
    EXPECT_EQ(kept.GetBitmap(), picture);

    // Never added to the session, so the notification is dropped and the profile it points to is
    // left without a picture.
    Profile gone("gone");
    EXPECT_EQ(session.HandleGalleryNotify(std::make_unique<GalleryNotify>(GalleryNotify{picture, &gone})), nullptr);
    EXPECT_EQ(gone.GetBitmap(), nullptr);
}

} // namespace
