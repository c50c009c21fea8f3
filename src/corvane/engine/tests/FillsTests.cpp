/*
 * Checks which fill counts as the first, when a fill reads its picture from its path, and who
 * holds a thumbnail. Loads go through the global FillLoader hook, which a Loader replaces for as
 * long as it lives, so a test makes one before it asks a file fill for anything. The load counts
 * expected are running totals within a test.
 */
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/Fills.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// Loads "big" as a 200 x 100 picture and counts the loads; any other path fails.
struct Loader {
    Loader()
    {
        FillLoader() = [this](const std::string& path) -> Kernel::CPtr<LockedBitmap> {
            ++loads;
            return path == "big" ? Picture(200, 100) : nullptr;
        };
    }
    // The hook's lambda holds this, so it is emptied before the Loader goes.
    ~Loader() { FillLoader() = {}; }
    int loads = 0;
};

TEST(Fills, TheFirstFillIsThatOfTheFirstCategoryOnly)
{
    Corvane session(nullptr);
    Fills& fills = session.GetFills();
    EXPECT_EQ(fills.FirstFill(), nullptr);
    fills.Add(std::make_unique<FillCategory>("Empty"));
    auto later = std::make_unique<FillCategory>("Stones");
    later->Add(std::make_unique<Fill>(Picture(3, 3)));
    fills.Add(std::move(later));
    EXPECT_EQ(fills.FirstFill(), nullptr) << "the first category is empty";

    // A fresh set is needed, as the empty category stays first in the session's.
    Fills own;
    auto first = std::make_unique<FillCategory>("Paper");
    auto fill = std::make_unique<Fill>(Picture(3, 3));
    const Fill* expected = fill.get();
    first->Add(std::move(fill));
    own.Add(std::move(first));
    EXPECT_EQ(own.FirstFill(), expected);
}

TEST(Fills, AFileFillLoadsItsPictureEachTimeAndKeepsASwatchSizedThumbnail)
{
    Loader loader;
    Fill file("big", nullptr);
    const auto a = file.GetImage(), b = file.GetImage();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetSize(), CSize(200, 100));
    EXPECT_EQ(loader.loads, 2);

    const LockedBitmap* thumbnail = file.GetThumbnail();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetSize(), CSize(kFillSwatchSize, kFillSwatchSize));
    EXPECT_EQ(file.GetThumbnail(), thumbnail);
    // Two loads for the images and one to make the thumbnail; asking for the thumbnail again loads
    // nothing.
    EXPECT_EQ(loader.loads, 3);

    const auto clone = file.Clone();
    EXPECT_EQ(clone->GetThumbnail(), thumbnail) << "the clone shares the thumbnail";
    clone->UnloadThumbnail();
    EXPECT_FALSE(clone->IsThumbnailLoaded());
    EXPECT_EQ(file.GetThumbnail(), thumbnail) << "the first fill keeps its own";
}

TEST(Fills, AFillWithNothingToShowHasNoThumbnailOrPicture)
{
    Loader loader;
    Fill unreadable("missing", nullptr);
    EXPECT_EQ(unreadable.GetThumbnail(), nullptr);
    EXPECT_FALSE(unreadable.GetImage());

    Fill held(Picture(5, 4));
    EXPECT_EQ(held.GetImage()->GetSize(), CSize(5, 4));
    held.UnloadThumbnail();
    EXPECT_EQ(held.GetThumbnail(), nullptr);
    EXPECT_FALSE(held.GetImage());
    // Both come from the missing path, once for the thumbnail and once for the image, so a failure
    // is tried again. The held picture has no path to load.
    EXPECT_EQ(loader.loads, 2);
}

} // namespace
