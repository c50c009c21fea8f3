/*
 * Covers the state kept for one image of a session: its original, its modified version, its filter
 * parameters, crop, raw development and red-eye rectangles. Parameters given at construction are
 * split into red-eye edits and a profile, and GetFilterParams puts them together again. Load and
 * Unload bracket the time an image is current, and the modified image may be packed away in
 * between. For a raw image, a turn takes effect with the next development. The last test covers
 * the red-eye list by itself.
 */
#include "src/corvane/engine/PhotoResource.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/testing/TinyDng.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

using namespace OndixCorvane;

namespace {

// Red-eye parameters holding one rectangle: a red-eye edit of the image.
std::unique_ptr<CRedEyeParams> OneRedEye()
{
    auto params = std::make_unique<CRedEyeParams>();
    params->AddRect(CRect(1, 1, 3, 3));
    return params;
}

} // namespace

// Judged by the modified image passed to the constructor, not by whether there is anything to
// apply.
TEST(PhotoResource, OnlyAnImageWithoutAModifiedOneNeedsARefresh)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(6, 4);
    EXPECT_TRUE(PhotoResource(picture, nullptr, nullptr, false).NeedsRefresh());
    EXPECT_FALSE(PhotoResource(picture, nullptr, picture.get(), false).NeedsRefresh());
}

TEST(PhotoResource, ALoneRedEyeWithAnEmptyProfileComesBackAloneAsANewObjectEachTime)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(6, 4);
    CCompositeFilterParams start;
    start.AddParams(OneRedEye());
    const PhotoResource image(picture, &start, nullptr, false);
    // The composite given held a single entry, and that entry comes back without a wrapper. The
    // caller owns the result, so the two calls must not hand out one object.
    const std::unique_ptr<CFilterParams> first = image.GetFilterParams(false);
    const std::unique_ptr<CFilterParams> second = image.GetFilterParams(false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetType(), FilterType::RedEye);
    EXPECT_NE(first.get(), second.get());
}

TEST(PhotoResource, ParametersComeBackAsGivenBehindTheRedEyes)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(6, 4);
    CCompositeFilterParams start;
    start.AddParams(std::make_unique<CSolarizeParams>());
    // Placed between the two effects on purpose: the red-eye edit moves to the front, while
    // Solarize and Oil keep their order behind it.
    start.AddParams(OneRedEye());
    start.AddParams(std::make_unique<COilParams>());
    const PhotoResource image(picture, &start, nullptr, false);
    EXPECT_FALSE(image.WantsDefaultProfile());
    const std::unique_ptr<CFilterParams> result = image.GetFilterParams(false);
    // Gives null for any other type, so the check that follows also proves that several entries
    // come back as a composite.
    const auto* composite = dynamic_cast<const CCompositeFilterParams*>(result.get());
    ASSERT_TRUE(composite);
    ASSERT_EQ(composite->GetParamsCount(), 3);
    EXPECT_EQ(composite->GetParams(0)->GetType(), FilterType::RedEye);
    EXPECT_EQ(composite->GetParams(1)->GetType(), FilterType::Solarize);
    EXPECT_EQ(composite->GetParams(2)->GetType(), FilterType::Oil);
}

TEST(PhotoResource, WithNothingToApplyThereAreNoParametersUnlessAnEmptyCompositeIsAsked)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(6, 4);
    const PhotoResource image(picture, nullptr, nullptr, false);
    // Having been given no parameters at all is what asks for the default profile; the test before
    // this one shows the opposite.
    EXPECT_TRUE(image.WantsDefaultProfile());
    EXPECT_FALSE(image.GetFilterParams(false));
    const std::unique_ptr<CFilterParams> empty = image.GetFilterParams(true);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetType(), FilterType::CompositeFilter);
}

TEST(PhotoResource, TheOriginalItselfOrNothingLeavesNoModifiedImage)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(6, 4);
    PhotoResource image(picture, nullptr, nullptr, false);
    image.SetModifiedImage(Picture(6, 4));
    ASSERT_TRUE(image.GetModifiedImage());
    // The original is handed out as const, but the setter takes a plain pointer. Passing the same
    // object means the image is unmodified, so no second reference to it is kept as a result.
    image.SetModifiedImage(Kernel::CPtr<LockedBitmap>(const_cast<LockedBitmap*>(image.GetOriginalImage())));
    EXPECT_FALSE(image.GetModifiedImage());
    // Set again, so that the null below has something to clear.
    image.SetModifiedImage(Picture(6, 4));
    image.SetModifiedImage(nullptr);
    EXPECT_FALSE(image.GetModifiedImage());
}

TEST(PhotoResource, AModifiedImageIsPackedAwayWhenNotCurrentOnlyIfItsOriginalCanBeReadAgain)
{
    const struct {
        bool originalHasFile;
        std::string name, modifiedName;
    } cases[] = {{true, "/photos/beach.jpg", "/photos/beach(m).wdp"}, {false, "", "(m).wdp"}};
    for (const auto& c : cases) {
        Kernel::CPtr<OndixGDI::BitmapResource> original(new OndixGDI::BitmapResource(c.originalHasFile));
        original->Attach(Picture(30, 20));
        original->SetFileName(c.name);
        PhotoResource image(original, nullptr, Kernel::CPtr<OndixGDI::BitmapResource>(), false);
        ASSERT_TRUE(image.Load());
        const Kernel::CPtr<LockedBitmap> render = Picture(30, 20, 0xFF102030);
        // A deep copy to compare with later, since the render itself is packed and unpacked.
        const Kernel::CPtr<LockedBitmap> copy = render->Clone();
        image.SetModifiedImage(render);
        image.SetNeedsRefresh(false);
        const OndixGDI::BitmapResource* modified = image.GetModifiedResource();
        ASSERT_TRUE(modified);
        EXPECT_EQ(modified->GetFileName(), c.modifiedName);
        EXPECT_EQ(modified->GetContainerFormat(), PhotoResource::s_modifiedContainer);

        image.Unload();
        // Without a file to read the original from, the render could not be made again, so it
        // stays in memory.
        EXPECT_EQ(modified->IsStowed(), c.originalHasFile) << c.name;
        EXPECT_FALSE(original->IsStowed()) << "the original is the host's to let go of";
        // Unload has to give back the lock that Load took, or the host could not release the
        // original.
        EXPECT_EQ(original->GetLevelLocks(), 0);

        ASSERT_TRUE(image.Load());
        EXPECT_FALSE(modified->IsStowed());
        // Unpacking refills the same object, so pointers to the modified image taken before remain
        // good.
        EXPECT_EQ(image.GetModifiedImage(), render.get());
        EXPECT_EQ(std::memcmp(render->GetRow(19), copy->GetRow(19), 30 * 4), 0) << "unpacked as it was";
    }
}

TEST(PhotoResource, OnlyAChangedSizeCountsAsCropped)
{
    const Kernel::CPtr<LockedBitmap> picture = Picture(60, 40);
    PhotoResource image(picture, nullptr, nullptr, false);
    EXPECT_FALSE(image.IsCropped());
    // Shifted by 5 but still 60 x 40, so neither the position nor the rotation set next counts as
    // a crop. One column less, 59 x 40, does.
    image.GetCrop().SetClip(CRect(5, 5, 65, 45));
    image.GetCrop().SetRotation(0.3);
    EXPECT_FALSE(image.IsCropped());
    image.GetCrop().SetClip(CRect(5, 5, 64, 45));
    EXPECT_TRUE(image.IsCropped());
}

TEST(PhotoResource, ARawImagesTurnStartsItsCropAgainForTheTurnedSizeAndOnlyARawImageTakesIt)
{
    const std::vector<BYTE> file = TinyDng{.width = 40, .height = 24}.Bytes();
    PhotoResource raw("camera.dng", file, nullptr);
    // This turn swaps the sides, 40 x 24 to 24 x 40, and the crop follows at once, before Load has
    // developed anything.
    raw.SetRotation(5);
    EXPECT_EQ(raw.GetCrop().GetClip(), CRect(0, 0, 24, 40));
    ASSERT_TRUE(raw.Load());
    EXPECT_EQ(raw.GetOriginalSize(), CSize(24, 40));
    EXPECT_FALSE(raw.IsCropped());

    // Turned back after the first development, the next one brings a new crop with it.
    raw.GetCrop().SetClip(CRect(2, 2, 20, 30));
    raw.SetRotation(0);
    // The order matters: ReloadRaw develops the image and TakeDeveloped then brings the result in.
    // The second is not tried if the first fails.
    ASSERT_TRUE(raw.ReloadRaw(nullptr, {}) && raw.TakeDeveloped());
    EXPECT_EQ(raw.GetOriginalSize(), CSize(40, 24));
    // The clip set above was drawn on the turned picture and could reach past the new height of
    // 24, so it is dropped, not converted.
    EXPECT_EQ(raw.GetCrop().GetClip(), CRect(0, 0, 40, 24));

    const Kernel::CPtr<LockedBitmap> picture = Picture(60, 40);
    PhotoResource plain(picture, nullptr, nullptr, false);
    // The same turn that swapped the raw image's sides is ignored here, as is the colour space,
    // since there is no raw data to develop again.
    plain.SetRotation(5);
    plain.SetColourSpace(1);
    EXPECT_EQ(plain.GetCrop().GetClip(), CRect(0, 0, 60, 40));
    EXPECT_EQ(plain.GetIRAW(), nullptr);
}

TEST(RedEyeModel, RectanglesAreNormalisedSmallOnesDetectedAndParametersRoundTrip)
{
    // Grey with a red eye of 6 x 6 pixels at (20, 20).
    const Kernel::CPtr<LockedBitmap> picture = Picture(60, 40, 0xFF808080);
    const CRect eye(20, 20, 26, 26);
    // Red is the low byte of the colour: 0xE0 against 0x10 for green and blue.
    picture->Clear(0xFF1010E0, &eye);
    const struct {
        CRect drawn;
        bool withPicture;
        // A rectangle narrow in one direction is taken as a click, even if it is 40 high. The
        // click at the centre of (18, 5, 27, 45) falls at about (22, 25), inside the eye, and the
        // whole eye is stored.
        std::optional<CRect> stored; // none: refused
    } cases[] = {
        {CRect(40, 30, 20, 10), true, CRect(20, 10, 40, 30)},  // dragged backwards, large enough
        {CRect(18, 5, 27, 45), true, eye},                     // 9 wide: a click at its centre
        {CRect(40, 5, 49, 45), true, std::nullopt},            // a click on grey
        {CRect(40, 5, 49, 45), false, CRect(40, 5, 49, 45)},   // without a picture, as drawn
    };
    for (const auto& c : cases) {
        RedEyeReduction model;
        // The return value tells whether anything was stored; a refused rectangle leaves the list
        // empty.
        EXPECT_EQ(model.AddRect(c.drawn, c.withPicture ? picture.get() : nullptr), c.stored.has_value());
        EXPECT_EQ(model.GetRects(), c.stored ? std::vector<CRect>{*c.stored} : std::vector<CRect>{});
    }

    // Two rectangles and a point come in as three entries and go out as they came.
    CRedEyeParams params;
    params.AddRect(CRect(1, 1, 5, 5));
    params.AddRect(CRect(10, 1, 15, 5));
    params.AddPoint(CPoint(22, 22));
    RedEyeReduction model;
    ASSERT_TRUE(model.SetFilterParams(params));
    // Parameters of another type are refused without touching the list, as the three entries
    // counted next show.
    EXPECT_FALSE(model.SetFilterParams(COilParams()));
    ASSERT_EQ(model.GetRects().size(), 3u);
    // Starts as null: the model creates the composite only when it has something to add.
    std::unique_ptr<CCompositeFilterParams> composite;
    RedEyeReduction().GetFilterParams(composite);
    EXPECT_FALSE(composite) << "an empty list adds nothing";
    model.GetFilterParams(composite);
    ASSERT_TRUE(composite && composite->GetParamsCount() == 1);
    // Equal to what came in, so the point is still a point and has not been turned into the
    // rectangle of an eye.
    EXPECT_TRUE(composite->GetParams(0)->IsEqual(params));
    // The point is found where the picture has its eye.
    const Kernel::CPtr<LockedBitmap> corrected = picture->Clone();
    // Works on a copy, so the picture keeps its eye. The two rectangles lie on grey; only the
    // point at (22, 22) meets the red square, whose red must drop from 0xE0 to below 0x80.
    ASSERT_TRUE(model.Apply(*corrected));
    EXPECT_LT(corrected->GetPixelColour(CPoint(22, 22)) & 0xFF, 0x80u);

    // Order counts.
    RedEyeReduction ab, ba;
    // Without a picture the rectangles are stored as drawn, so both lists hold the same two and
    // differ only in their order.
    ab.AddRect(CRect(0, 0, 10, 10), nullptr);
    ab.AddRect(CRect(20, 0, 30, 10), nullptr);
    ba.AddRect(CRect(20, 0, 30, 10), nullptr);
    ba.AddRect(CRect(0, 0, 10, 10), nullptr);
    EXPECT_FALSE(ab == ba);
}
