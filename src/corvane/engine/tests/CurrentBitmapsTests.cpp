/*
 * Drives an editing session through edits, crops, scale changes and finished renders, and checks
 * which bitmaps it then offers. An original image passes through spot and red eye removal into a
 * source, a render of that source becomes the target, and a crop is cut from both. Many checks
 * compare addresses rather than pixels, since the point is whether two getters hand out one shared
 * bitmap or separate ones. A session here is built in the order AddImage, PostInit, then edits and
 * calls to EndOperation, which delivers a render for a given image. The crop arithmetic is also
 * tested by itself through CropBitmap, without a session.
 */
#include "src/corvane/engine/Corvane.h"

#include "platform/gdi/colour/ColourTransform.h"
#include "platform/kernel/ColourOrder.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/CropRender.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/engine/tests/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

using namespace OndixCorvane;

namespace {

// The rectangle is taken by value so that a temporary written at the call has an address to pass
// on to Clear. Right and bottom edges are exclusive: CRect(60, 20, 61, 21) paints a single pixel.
void PaintRect(LockedBitmap& bitmap, CRect rect, DWORD colour) { bitmap.Clear(colour, &rect); }

// Colours are written alpha, blue, green, red from the highest byte down, so C0 in the lowest byte
// is red and in the third byte blue.
constexpr DWORD kLeft = 0xFF0000C0;  // red
constexpr DWORD kRight = 0xFFC00000; // blue

// A session whose current image is 60 x 40, red on the left half and blue on the right.
struct HalvedImage {
    // Declared before the session, so it is created first and destroyed last; it starts red all
    // over and the constructor paints the right half.
    Kernel::CPtr<LockedBitmap> picture = Picture(60, 40, kLeft);
    Corvane session{nullptr};
    HalvedImage()
    {
        // Painted before the picture is handed to the session, so columns 0 to 29 are red and 30
        // to 59 blue from the start.
        PaintRect(*picture, CRect(30, 0, 60, 40), kRight);
        session.AddImage(picture, nullptr);
        session.PostInit(false);
    }
    PhotoResource& image() { return *session.GetCurrentResource(); }
    // Dereferences the source without a check, so it may be called only while the session has a
    // current image.
    const LockedBitmap& source() { return *session.GetSourceBitmap(false); }
};

// The blue of a pixel, or its grey level.
int Blue(const LockedBitmap& bitmap, CPoint at) { return int((bitmap.GetPixelColour(at) >> 16) & 0xFF); }

} // namespace

TEST(CorvaneBitmaps, SpotsAndRedEyesMakeAPreProcessedSourceWhichTheirRemovalDrops)
{
    HalvedImage fixture;
    EXPECT_FALSE(fixture.session.GetPreProcessedBitmap()) << "no edits";
    EXPECT_EQ(fixture.session.GetSourceBitmap(false), fixture.image().GetOriginalImage());

    // The spot of radius 6 reaches from about x = 4 to 16, wholly in the red half, and its source
    // around x = 45 lies wholly in the blue half. A cloned pixel therefore shows by its colour
    // alone.
    fixture.session.AddSpot(SpotElement{CPoint(10, 20), CPoint(45, 20), 6, 100, SpotClone}, false);
    ASSERT_TRUE(fixture.session.GetPreProcessedBitmap());
    EXPECT_EQ(fixture.session.GetSourceBitmap(false), fixture.session.GetPreProcessedBitmap());
    EXPECT_EQ(fixture.source().GetPixelColour(CPoint(10, 20)), kRight) << "the spot took the blue source";
    EXPECT_EQ(fixture.source().GetPixelColour(CPoint(2, 20)), kLeft) << "outside the spot";
    EXPECT_EQ(fixture.image().GetOriginalImage()->GetPixelColour(CPoint(10, 20)), kLeft) << "the original stays";

    // Removing the one spot leaves no edit, so the separate source has to go rather than remain as
    // a plain copy of the original.
    fixture.session.DetachSpot(0);
    EXPECT_FALSE(fixture.session.GetPreProcessedBitmap());

    ASSERT_TRUE(fixture.session.AddRedEyeRect(CRect(5, 5, 15, 15), true)) << "as large as drawn: no detection";
    ASSERT_TRUE(fixture.session.GetPreProcessedBitmap());
    // The lowest byte is the red channel; the pixel at the middle of the rectangle started at C0.
    EXPECT_LT(fixture.source().GetPixelColour(CPoint(10, 10)) & 0xFF, kLeft & 0xFF) << "the red eye was darkened";
    fixture.session.ResetRedEye();
    EXPECT_FALSE(fixture.session.GetPreProcessedBitmap());
}

TEST(CorvaneBitmaps, AHealTakesTheSourcesDetailInTheColourAroundTheTargetAndACloneTheSourceAsItIs)
{
    struct Case {
        SpotType type;
        int opacity;
        int centre; // grey level at the target's centre
        int rim;    // and half a pixel inside its rim, where the soft edge lets a quarter through
    };
    // The target lies in grey 100; the source is grey 180 with one dark pixel of 140 at its centre.
    for (const Case& test : {Case{SpotClone, 100, 140, 120}, Case{SpotHeal, 100, 60, 100}, Case{SpotClone, 50, 120, 110}}) {
        // A fresh picture and session for each case keep one spot's result from feeding into the
        // next.
        Kernel::CPtr<LockedBitmap> picture = Picture(80, 40, 0xFF646464);
        PaintRect(*picture, CRect(40, 0, 80, 40), 0xFFB4B4B4);
        // This single dark pixel is the detail that tells the two spot types apart: it is 40
        // darker than its surroundings at 180.
        PaintRect(*picture, CRect(60, 20, 61, 21), 0xFF8C8C8C);
        Corvane session(nullptr);
        session.AddImage(picture, nullptr);
        session.PostInit(false);
        session.AddSpot(SpotElement{CPoint(20, 20), CPoint(60, 20), 8, test.opacity, test.type}, false);
        ASSERT_TRUE(session.GetPreProcessedBitmap());
        // A clone copies the source's 140. A heal carries over the difference of 140 - 180 = -40
        // to the surrounding 100, giving 60. A clone at half opacity goes halfway from 100 to 140,
        // giving 120.
        EXPECT_NEAR(Blue(*session.GetPreProcessedBitmap(), CPoint(20, 20)), test.centre, 1) << test.type << " " << test.opacity;
        // Pixel 27 takes its value from pixel 67, which is plain 180. A quarter of the step of 80
        // gives 120 for the clone and half of that 110, while a heal finds no detail there and
        // stays at 100.
        EXPECT_NEAR(Blue(*session.GetPreProcessedBitmap(), CPoint(27, 20)), test.rim, 1) << test.type << " " << test.opacity;
        EXPECT_EQ(Blue(*session.GetPreProcessedBitmap(), CPoint(2, 2)), 100) << "outside the spot";
    }
}

TEST(CorvaneBitmaps, CropBitmapsExistOnlyForACroppedImageAndShareOneBitmapWithoutATarget)
{
    HalvedImage fixture;
    EXPECT_FALSE(fixture.session.GetCroppedTargetBitmap());
    EXPECT_EQ(fixture.session.GetCroppedSourceBitmap(), &fixture.source()) << "uncropped: the source";
    EXPECT_EQ(fixture.session.GetCurrentBitmap(true), &fixture.source());

    // GetCrop is copied, changed and handed back through SetCrop, so the session learns of the new
    // clip and can rebuild its cropped bitmaps.
    Crop crop = fixture.image().GetCrop();
    crop.SetClip(CRect(20, 10, 40, 30));
    fixture.session.SetCrop(crop);
    const LockedBitmap* cropped = fixture.session.GetCroppedTargetBitmap();
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped, fixture.session.GetCroppedSourceBitmap()) << "one bitmap without a target";
    EXPECT_EQ(cropped->GetSize(), CSize(20, 20));
    // Cropped pixel (0, 0) is image pixel (20, 10), left of the colour border at x = 30, and (19,
    // 19) is (39, 29), right of it.
    EXPECT_EQ(cropped->GetPixelColour(CPoint(0, 0)), kLeft);
    EXPECT_EQ(cropped->GetPixelColour(CPoint(19, 19)), kRight);

    // A full render of the current image: the target, cropped apart from the source, is shown
    // and kept as the image's modified image.
    fixture.session.EndOperation(Picture(60, 40, 0xFF00FF00), &fixture.image());
    ASSERT_TRUE(fixture.session.GetCroppedTargetBitmap());
    EXPECT_NE(fixture.session.GetCroppedTargetBitmap(), fixture.session.GetCroppedSourceBitmap());
    EXPECT_EQ(fixture.session.GetCurrentBitmap(true), fixture.session.GetCroppedTargetBitmap());
    EXPECT_EQ(fixture.session.GetCurrentBitmap(true)->GetPixelColour(CPoint(0, 0)), 0xFF00FF00u);
    // With false the uncropped bitmap is returned, so the 60 x 40 target itself is expected
    // although a crop is set.
    EXPECT_EQ(fixture.session.GetCurrentBitmap(false), fixture.session.GetTargetBitmap());
    EXPECT_TRUE(fixture.image().GetModifiedImage());

    // A render that is the source itself leaves the image no modified image.
    fixture.session.EndOperation(Kernel::CPtr<LockedBitmap>(const_cast<LockedBitmap*>(&fixture.source())), &fixture.image());
    EXPECT_FALSE(fixture.image().GetModifiedImage());
    EXPECT_EQ(fixture.session.GetCroppedTargetBitmap(), fixture.session.GetCroppedSourceBitmap());
}

TEST(CorvaneBitmaps, ACropTurnsAboutItsCentreAndMovesBeforeItsClip)
{
    // Four columns 10, 20, 30, 40 over two rows: 10, 20, 30, 40 then 50, 60, 70, 80.
    Kernel::CPtr<LockedBitmap> picture = Picture(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) {
            // Each pixel has its own grey, so one reading tells which source pixel arrived: column
            // 1 of row 1 is 20 + 40 = 60.
            const DWORD grey = DWORD(10 * (x + 1) + 40 * y);
            PaintRect(*picture, CRect(x, y, x + 1, y + 1), 0xFF000000 | grey | grey << 8 | grey << 16);
        }
    struct Case {
        double turn;
        CPoint move;
        CRect clip;
        CPoint at;
        int grey;
    };
    const Case cases[] = {
        {0.0, CPoint(0, 0), CRect(1, 0, 3, 2), CPoint(0, 1), 60},
        {0.0, CPoint(1, 0), CRect(1, 0, 3, 2), CPoint(0, 0), 10},  // moved right by one
        {0.0, CPoint(0, 0), CRect(3, 0, 5, 2), CPoint(1, 0), 0},   // off the picture: transparent
        {std::numbers::pi, CPoint(0, 0), CRect(0, 0, 4, 2), CPoint(0, 0), 80}, // a half turn about (2, 1)
        {std::numbers::pi, CPoint(0, 0), CRect(0, 0, 4, 2), CPoint(3, 1), 10},
    };
    for (const Case& test : cases) {
        Crop crop;
        crop.Reset(CSize(4, 2));
        crop.SetRotation(test.turn);
        crop.SetTranslation(test.move);
        crop.SetClip(test.clip);
        // For the moved case, cropped pixel (0, 0) is position 1 of the moved picture, which holds
        // source column 0, hence 10. Clipping before moving would give another column. In the half
        // turn, (0, 0) takes the opposite corner (3, 1), which is 80.
        const Kernel::CPtr<LockedBitmap> cropped = CropBitmap(*picture, crop);
        ASSERT_TRUE(cropped);
        EXPECT_EQ(cropped->GetSize(), test.clip.Size());
        EXPECT_NEAR(Blue(*cropped, test.at), test.grey, 1) << test.turn << " " << test.move.x << " " << test.clip.left;
    }
}

TEST(CorvaneBitmaps, PreviewCopiesExistOnlyBelowThreeQuartersAndAPreviewRenderIsCroppedToScale)
{
    HalvedImage fixture;
    fixture.image().SetMask(Picture(60, 40, 0xFFFFFFFF));
    struct Case {
        double scale;
        bool previews;
    };
    // The limit itself counts as no preview, which the 0.75 case pins down. The 0.5 case must stay
    // last, because the checks after the loop rely on that scale being set.
    for (const Case& test : {Case{1.0, false}, Case{0.75, false}, Case{0.5, true}}) {
        fixture.session.SetLoResScale(O2DLtScale(test.scale));
        EXPECT_EQ(fixture.session.ShouldPreview(), test.previews) << test.scale;
        ASSERT_EQ(bool(fixture.session.GetSourceBitmap(true)), test.previews) << test.scale;
        ASSERT_EQ(bool(fixture.session.GetMaskBitmap(true)), test.previews) << test.scale;
    }
    EXPECT_EQ(fixture.session.GetSourceBitmap(true)->GetSize(), CSize(30, 20));
    EXPECT_EQ(fixture.session.GetMaskBitmap(true)->GetSize(), CSize(30, 20));
    // Preview pixel (5, 10) corresponds to (10, 20) at full size, well inside the red half.
    EXPECT_EQ(fixture.session.GetSourceBitmap(true)->GetPixelColour(CPoint(5, 10)), kLeft);

    Crop crop = fixture.image().GetCrop();
    crop.SetClip(CRect(20, 10, 40, 30));
    fixture.session.SetCrop(crop);
    // The leading true marks a preview render, delivered at 30 x 20, the size of the preview
    // source. The clip is given in full-size pixels, so its 20 x 20 must shrink to 10 x 10 at this
    // scale.
    fixture.session.EndOperation(true, Picture(30, 20, 0xFF00FF00), &fixture.image());
    ASSERT_TRUE(fixture.session.GetTargetBitmap(true));
    EXPECT_EQ(fixture.session.GetTargetBitmap(true)->GetSize(), CSize(10, 10));
    EXPECT_FALSE(fixture.image().GetModifiedImage()) << "a preview is not kept";

    fixture.session.EndOperation(false, Picture(60, 40, 0xFF00FF00), &fixture.image());
    EXPECT_FALSE(fixture.session.GetTargetBitmap(true)) << "a full render replaces the preview";
}

TEST(CorvaneBitmaps, ARealtimeEffectShowsTheSourceAndDropsTheRenderAndTheSameEffectAgainChangesNothing)
{
    HalvedImage fixture;
    fixture.session.EndOperation(Picture(60, 40, 0xFF00FF00), &fixture.image());
    ASSERT_TRUE(fixture.session.GetTargetBitmap());

    auto owned = std::make_unique<CInvertParams>();
    // The address is taken before the move, since owned is empty afterwards and the later checks
    // compare by identity.
    CFilterParams* effect = owned.get();
    fixture.session.UpdateRealtimeEffect(std::move(owned));
    EXPECT_EQ(fixture.session.GetRealtimeEffect(), effect);
    EXPECT_FALSE(fixture.session.GetTargetBitmap());
    EXPECT_FALSE(fixture.image().GetModifiedImage());
    EXPECT_EQ(fixture.session.GetCurrentBitmap(false), &fixture.source());

    // A render arriving while the effect is set must neither replace the source on show nor be
    // kept as the modified image.
    fixture.session.EndOperation(Picture(60, 40, 0xFF00FF00), &fixture.image());
    EXPECT_EQ(fixture.session.GetCurrentBitmap(false), &fixture.source()) << "the effect is shown on the source";
    EXPECT_FALSE(fixture.image().GetModifiedImage());
    fixture.session.UpdateRealtimeEffect(std::unique_ptr<CFilterParams>(effect));
    EXPECT_EQ(fixture.session.GetRealtimeEffect(), effect) << "the same object again";
    fixture.session.UpdateRealtimeEffect(nullptr);
    EXPECT_FALSE(fixture.session.GetRealtimeEffect());
}

TEST(CorvaneBitmaps, AnImageBecomingCurrentBringsItsRenderAndEditsAndNoImageLeavesNoBitmaps)
{
    HalvedImage fixture;
    const Kernel::CPtr<LockedBitmap> second = Picture(20, 10, kRight);
    fixture.session.AddImage(second, nullptr);
    PhotoResource& other = *fixture.session.GetResources()[1];
    // The spot goes straight into the image's own edits, not through the session, so the session
    // has to pick it up when the image becomes current. The picture is one colour, so cloning
    // changes no pixel and the check below is for the bitmap's existence.
    other.GetSpot().AddSpot(SpotElement{CPoint(5, 5), CPoint(15, 5), 3, 100, SpotClone});
    fixture.session.EndOperation(Picture(20, 10, 0xFF00FF00), &other);

    fixture.session.OnResource(&other, false);
    EXPECT_EQ(fixture.session.GetOriginalBitmap(), other.GetOriginalImage());
    ASSERT_TRUE(fixture.session.GetTargetBitmap());
    EXPECT_EQ(fixture.session.GetTargetBitmap()->GetPixelColour(CPoint(0, 0)), 0xFF00FF00u);
    EXPECT_TRUE(fixture.session.GetPreProcessedBitmap()) << "its spot";

    fixture.session.OnResource(nullptr, false);
    EXPECT_FALSE(fixture.session.GetOriginalBitmap());
    // The getter is called directly because the fixture's source() would dereference null here.
    EXPECT_FALSE(fixture.session.GetSourceBitmap(false));
    EXPECT_FALSE(fixture.session.GetTargetBitmap());
    EXPECT_FALSE(fixture.session.GetPreProcessedBitmap());
}

TEST(CorvaneBitmaps, ARebuiltSourceNeverWritesOverPixelsThatARenderStillHolds)
{
    HalvedImage fixture;
    fixture.session.AddSpot(SpotElement{CPoint(10, 20), CPoint(45, 20), 4, 100, SpotClone}, false);
    // A plain pointer adds no holder, so the session remains the sole owner and may reuse the
    // pixels.
    const LockedBitmap* alone = fixture.session.GetPreProcessedBitmap();
    fixture.session.AddSpot(SpotElement{CPoint(10, 5), CPoint(45, 5), 4, 100, SpotClone}, false);
    EXPECT_EQ(fixture.session.GetPreProcessedBitmap(), alone) << "held by the session alone: its pixels are reused";

    // Unlike the plain pointer above, this CPtr is a second holder, standing in for a render in
    // progress. It also keeps the bitmap alive, so its address cannot be given to a new one and
    // the comparison below means something.
    const Kernel::CPtr<LockedBitmap> rendering(const_cast<LockedBitmap*>(fixture.session.GetPreProcessedBitmap()));
    fixture.session.DetachSpot(1);
    fixture.session.AddSpot(SpotElement{CPoint(20, 30), CPoint(50, 30), 4, 100, SpotClone}, false);
    EXPECT_NE(fixture.session.GetPreProcessedBitmap(), rendering.get());
    // The spot at (10, 5) has been detached from the session, and the one at (20, 30) was added
    // after the picture was held. The held pixels must show the first and not the second.
    EXPECT_EQ(rendering->GetPixelColour(CPoint(10, 5)), kRight) << "the held picture keeps its spot";
    EXPECT_EQ(rendering->GetPixelColour(CPoint(20, 30)), kLeft);
    EXPECT_EQ(fixture.session.GetPreProcessedBitmap()->GetPixelColour(CPoint(20, 30)), kRight);
}

namespace {

// A colour manager whose document transform is the plain one (sRGB and the default CMYK
// profile); it counts the transforms asked for.
class CountingColourManager : public OndixGDI::IColourManager {
public:
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetBitmapTransform(int) override
    {
        ++asked;
        return Kernel::CPtr<OndixGDI::CGDIColourTransform>(new OndixGDI::CGDIColourTransform);
    }
    Kernel::CPtr<OndixGDI::CGDIColourTransform> GetDisplayTransform() override { return nullptr; }
    int asked = 0;
};

} // namespace

TEST(CorvaneBitmaps, ForceRgbShowsACmykOriginalAsAnRgbCopyMadeThroughTheDocumentTransform)
{
    // Cyan, white, black and half-transparent red (magenta and yellow), as inks with alpha.
    Kernel::CPtr<LockedBitmap> cmyk(new LockedLTB);
    // 40 bits make five bytes a pixel: four inks and an alpha byte, matching the rows of the table
    // below.
    ASSERT_TRUE(cmyk->CreateBitmap(4, 1, 40, Kernel::ColourOrder::CMYK, 0, true, 0));
    const BYTE inks[4][5] = {{255, 0, 0, 0, 255}, {0, 0, 0, 0, 255}, {0, 0, 0, 255, 255}, {0, 255, 255, 0, 128}};
    for (int x = 0; x < 4; ++x) std::copy_n(inks[x], 5, cmyk->GetBits(CPoint(x, 0)));

    for (const bool force : {false, true}) {
        // Declared before the session so that it outlives it, as the session is handed a plain
        // pointer. Being new in each round, its count starts at zero.
        CountingColourManager colours;
        Corvane session(nullptr);
        session.SetColourManager(&colours);
        // Both settings are made before the image is added, so they already apply when the source
        // is first built.
        session.SetForceRGB(force);
        session.AddImage(cmyk, nullptr);
        session.PostInit(false);
        const LockedBitmap* shown = session.GetSourceBitmap(false);
        ASSERT_TRUE(shown);
        if (!force) {
            EXPECT_EQ(shown, session.GetCurrentResource()->GetOriginalImage()) << "used as it is";
            EXPECT_EQ(colours.asked, 0);
            continue;
        }
        EXPECT_EQ(colours.asked, 1);
        ASSERT_EQ(shown->GetColourOrder(), Kernel::ColourOrder::BGR);
        ASSERT_EQ(shown->GetBitsPerPixel(), 32);
        // Bytes lie in the order blue, green, red, alpha, so index 2 is red and index 3 alpha.
        const auto bgra = [&](int x) { return shown->GetBits(CPoint(x, 0)); };
        // The colour limits are loose because the values come out of a profile conversion, whereas
        // alpha is no ink and is compared exactly.
        EXPECT_LT(bgra(0)[2], 100) << "cyan has little red";
        EXPECT_GT(bgra(0)[0], 180) << "and much blue";
        for (int c = 0; c < 3; ++c) {
            EXPECT_GT(bgra(1)[c], 230) << "white";
            EXPECT_LT(bgra(2)[c], 80) << "black";
        }
        EXPECT_GT(bgra(3)[2], 180) << "red";
        EXPECT_LT(bgra(3)[1], 100);
        EXPECT_EQ(bgra(3)[3], 128) << "alpha kept";
        EXPECT_EQ(bgra(0)[3], 255);
        EXPECT_EQ(session.GetCurrentResource()->GetOriginalImage()->GetColourOrder(), Kernel::ColourOrder::CMYK)
            << "the image keeps its original";
    }
}
