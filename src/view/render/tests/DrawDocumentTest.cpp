/*
 * Redraws small documents into a render cache and compares single pixels, or the whole buffer,
 * with values worked out by hand or by a second route. Most tests build a document, take a draw
 * state for a scale and a top-left corner in the view, change the one setting under test and read
 * the result through Rgb. Others check how a failing tile ends a paint, how preferences are read
 * and how the cache scrolls. The CMYK mapper, the message handler and the debug sink are shared by
 * the whole process, so tests that set them put them back.
 */
#include "src/view/render/DrawDocument.h"

#include "RenderTestDocuments.h"
#include "src/settings/Preferences.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/util/region/Region.h"
#include "src/view/render/ViewOverlays.h"
#include "src/view/render/ViewRenderCache.h"
#include "src/view/grid/SnapGrid.h"

#include "platform/afx/Exceptions.h"
#include "platform/common/OCMessage.h"
#include "platform/gdi/colour/CMYKMapper.h"
#include "platform/gdi/colour/testing/TestProfiles.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/win/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The cache's pixel at a view point as 0x00RRGGBB, easy to read in failures.
unsigned Rgb(const CViewRenderCache& cache, CPoint p)
{
    const DWORD c = cache.GetBitmap()->GetPixelColour(p); // 0xAABBGGRR
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A new cache is wholly invalid, so one call draws the complete view. A split of 1 draws in one
// piece, a larger one in blocks that may run on several threads.
std::unique_ptr<CViewRenderCache> Redraw(const ViewDrawState& state, CSize size = {400, 300}, int split = 1)
{
    auto cache = CViewRenderCache::Create(size);
    RedrawRenderCache(state, *cache, split);
    return cache;
}

} // namespace

TEST(DrawDocument, TheDocumentSitsInTheGreyMarginInsideABlackFrame)
{
    auto document = MakeDocument({200, 150});
    document->AddLayer(FilledLayer(CRect(0, 0, 200, 150), RGB(255, 0, 0)), true);
    // At scale 1 the picture covers columns 50 to 249 and rows 40 to 189. The frame is the one
    // pixel around it, at 49 and 250 across and 39 and 190 down, and the grey begins one pixel
    // further out.
    const auto cache = Redraw(StateFor(*document, 1, {50, 40}));
    EXPECT_FALSE(cache->HasInvalid());
    struct Case {
        CPoint at;
        unsigned rgb;
    };
    for (const Case& c : {Case{{50, 40}, 0xFF0000}, Case{{249, 189}, 0xFF0000}, Case{{49, 39}, 0x000000},
                          Case{{250, 190}, 0x000000}, Case{{150, 39}, 0x000000}, Case{{48, 38}, 0x9F9F9F},
                          Case{{251, 191}, 0x9F9F9F}, Case{{399, 0}, 0x9F9F9F}})
        EXPECT_EQ(Rgb(*cache, c.at), c.rgb) << "at " << c.at;
}

TEST(DrawDocument, ATileThatThrowsEndsThePaintAndIsReportedOnce)
{
    // With tiles of 100 x 100, this document and a cache of the same size make 6 x 5 = 30 tiles.
    auto document = MakeDocument({600, 500});
    document->AddLayer(FilledLayer(CRect(0, 0, 600, 500), RGB(255, 0, 0)), true);
    // The diagnostic output, kept while the test runs.
    struct Reports : std::vector<std::string> {
        // The sink holds a pointer to this object, so the destructor must remove it before the
        // list of reports goes away.
        Reports() { SetDebugOutputSink([this](std::string_view text) { emplace_back(text); }); }
        ~Reports() { SetDebugOutputSink(nullptr); }
    } reports;
    for (const int split : {1, 4}) {
        SCOPED_TRACE(split);
        reports.clear();
        // Atomic because tiles in different blocks may count at the same time.
        std::atomic<int> tiles = 0;
        ViewDrawState state = StateFor(*document, 1, {0, 0});
        // The tool overlay runs once for a tile, late in its drawing, which makes it a handy place
        // both to count tiles and to fail.
        state.toolOverlay = [&](CLayer&, const O2DLtBase&) {
            ++tiles;
            throw CMemoryException();
        };
        std::unique_ptr<CViewRenderCache> cache;
        ASSERT_NO_THROW(cache = Redraw(state, {600, 500}, split));
        // Several blocks may fail at once when split, yet a single report is expected for the
        // whole paint.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(CMemoryException().what()), std::string::npos) << reports[0];
        // In one piece no tile follows the one that failed; in blocks, not all 30 are tried.
        EXPECT_LE(tiles, split == 1 ? 1 : 29);
        EXPECT_FALSE(cache->HasInvalid()) << "the paint ended";
    }
}

TEST(DrawDocument, TransparencyShowsSquaresFixedToTheImageAndACheckerSizeOf0ReadsAs8)
{
    CPreferences preferences;
    preferences.SetCheckerSize(0);
    auto document = MakeDocument({64, 64});
    document->AddLayer(FilledLayer(CRect(0, 0, 64, 64), RGB(0, 0, 255), 0), true);
    // The second corner is not on a multiple of 8. Squares counted from the view's origin would
    // put (13, 7) in column 1, row 0, a grey one, so white there shows that they are counted from
    // the picture's corner.
    for (const CPoint topLeft : {CPoint(10, 10), CPoint(13, 7)}) {
        ViewDrawState state = StateFor(*document, 1, topLeft);
        state.preferences = ViewDrawPreferences::Read(preferences);
        EXPECT_EQ(state.preferences.checkerSize, 8);
        const auto cache = Redraw(state);
        EXPECT_EQ(Rgb(*cache, topLeft), 0xFFFFFFu);
        EXPECT_EQ(Rgb(*cache, topLeft + CSize(7, 0)), 0xFFFFFFu);
        EXPECT_EQ(Rgb(*cache, topLeft + CSize(8, 0)), 0xCCCCCCu);
        // One square across and one down changes the colour twice, back to the first.
        EXPECT_EQ(Rgb(*cache, topLeft + CSize(8, 8)), 0xFFFFFFu);
    }
    EXPECT_EQ(preferences.GetCheckerSize(), 8) << "the repaired size is stored";
}

TEST(ViewDrawPreferences, EachValueComesFromItsPreference)
{
    // Each value differs from its default, and the colours and the two opacities differ from each
    // other, so a preference that is skipped or read into the wrong field shows up.
    CPreferences preferences;
    preferences.SetShowChannelsInColour(true);
    preferences.SetCheckerSize(16);
    preferences.SetCheckerColour1(0x010203);
    preferences.SetCheckerColour2(0x040506);
    preferences.SetPaintToSelectColour(0x070809);
    preferences.SetPaintToSelectOpacity(30);
    preferences.SetPaintToSelectMode(1);
    preferences.SetPixelGridColour(0x0A0B0C);
    preferences.SetPixelGridOpacity(70);
    const ViewDrawPreferences p = ViewDrawPreferences::Read(preferences);
    EXPECT_TRUE(p.channelsInColour);
    EXPECT_EQ(p.checkerSize, 16);
    EXPECT_EQ(p.checkerColour1, 0x010203u);
    EXPECT_EQ(p.checkerColour2, 0x040506u);
    EXPECT_EQ(p.quickMaskColour, 0x070809u);
    EXPECT_EQ(p.quickMaskOpacity, 30);
    EXPECT_TRUE(p.quickMaskInverted);
    EXPECT_EQ(p.pixelGridColour, 0x0A0B0Cu);
    EXPECT_EQ(p.pixelGridOpacity, 70);
}

TEST(DrawDocument, ThePixelGridShowsFrom800Percent)
{
    auto document = MakeDocument({20, 20});
    document->AddLayer(FilledLayer(CRect(0, 0, 20, 20), RGB(255, 255, 255)), true);
    // One document pixel is 8 view pixels wide, so grid lines fall on multiples of 8: column 40
    // and row 48 are lines, column 43 and row 43 are not.
    ViewDrawState state = StateFor(*document, 8, {0, 0});
    CSnapGrid pixelGrid;
    ConfigurePixelGrid(pixelGrid, state.preferences);
    state.pixelGrid = &pixelGrid;
    // Only the percentage changes while the transform stays at scale 8, so the two redraws differ
    // in nothing but the threshold.
    state.zoomPercent = 799;
    EXPECT_EQ(Rgb(*Redraw(state), {40, 43}), 0xFFFFFFu);
    state.zoomPercent = 800;
    const auto cache = Redraw(state);
    // Half of 255 and half of 223 make 239, which is 0xEF.
    EXPECT_EQ(Rgb(*cache, {40, 43}), 0xEFEFEFu) << "0xDFDFDF at 50 %";
    EXPECT_EQ(Rgb(*cache, {43, 48}), 0xEFEFEFu);
    // Blending the crossing a second time would darken it to 231, 0xE7.
    EXPECT_EQ(Rgb(*cache, {40, 48}), 0xEFEFEFu) << "a crossing is blended once";
    // One pixel away from both lines the white is untouched, so a line is a single view pixel wide
    // at this zoom.
    EXPECT_EQ(Rgb(*cache, {41, 49}), 0xFFFFFFu);
}

TEST(DrawDocument, EveryColourModeAndDepthShowsInItsColours)
{
    struct Case {
        int mode, bits;
        COLORREF colour;
        unsigned shown;
    };
    // The colour is a COLORREF with red in the low byte, while the last value is read as 0xRRGGBB:
    // 200, 100 and 50 are 0xC8, 0x64 and 0x32.
    const Case cases[] = {
        {ColourMode::RGB, 16, RGB(200, 100, 50), 0xC86432},
        {ColourMode::Greyscale, 8, RGB(90, 90, 90), 0x5A5A5A},
        {ColourMode::Greyscale, 16, RGB(90, 90, 90), 0x5A5A5A},
        {ColourMode::CMYK, 8, RGB(255, 0, 0), 0xFF0000}, // magenta and yellow ink
        {ColourMode::CMYK, 16, RGB(0, 0, 255), 0x0000FF},
    };
    // CMYK shows through the CMYK mapper: without a usable profile, by the exact ink formula.
    OCSetMessageHandler([](OCMessageKind, std::string_view) {});
    OndixGDI::CCMYK_Mapper::Instance().SetProfile("/nonexistent/ink-formula.icc");
    for (const Case& c : cases) {
        auto document = MakeDocument({240, 40}); // three tiles wide, the layer in the first only
        document->SetColourMode(c.mode);
        document->SetBitsPerChannel(c.bits);
        auto layer = std::make_unique<CLayer>();
        ASSERT_TRUE(layer->CreateBitmap(CSize(40, 40), c.mode, c.bits, false));
        // The colour is given as 0xAABBGGRR whatever the layer's mode, and the top byte makes the
        // layer opaque.
        layer->GetBitmap()->Clear(0xFF000000 | c.colour);
        document->AddLayer(std::move(layer), true);
        const auto cache = Redraw(StateFor(*document, 1, {0, 0}));
        EXPECT_EQ(Rgb(*cache, {20, 20}), c.shown) << "mode " << c.mode << ", " << c.bits << " bits";
        // Each tile starts clear: the next tile does not show what the first one held.
        EXPECT_NE(Rgb(*cache, {120, 20}), c.shown) << "mode " << c.mode << ", " << c.bits << " bits";
    }
    // The mapper is a single shared instance, so its profile is cleared again for the tests that
    // follow, and then the message handler.
    OndixGDI::CCMYK_Mapper::Instance().SetProfile({});
    OCSetMessageHandler({});
}

TEST(DrawDocument, ACmykDocumentShowsThroughTheCmykProfile)
{
    ScratchFolder folder("cmyk-display");
    ASSERT_TRUE(SaveTestCmykProfile(folder / "press.icc"));
    // The mapper loads its profile by path, hence the scratch folder, which has to outlive this
    // call.
    OndixGDI::CCMYK_Mapper::Instance().SetProfile((folder / "press.icc").string());
    auto document = MakeDocument({40, 40});
    document->SetColourMode(ColourMode::CMYK);
    auto layer = std::make_unique<CLayer>();
    ASSERT_TRUE(layer->CreateBitmap(CSize(40, 40), ColourMode::CMYK, 8, false));
    // Full magenta and yellow ink, which this press prints as a dull red.
    BYTE inks[5] = {0, 255, 255, 0, 255};
    // The inks are written straight into the pixels, five bytes each with alpha last, so no
    // conversion from RGB has a part in what the layer holds.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) std::memcpy(layer->GetBitmap()->GetBits(CPoint(x, y)), inks, 5);
    document->AddLayer(std::move(layer), true);
    BYTE expected[4];
    // The expected colour comes from the mapper itself, for one pixel at 8 bits, so the test holds
    // whatever exact red the profile yields.
    ASSERT_TRUE(OndixGDI::CCMYK_Mapper::Instance().CmykaToBgra(inks, expected, 1, 8));
    const unsigned shown = Rgb(*Redraw(StateFor(*document, 1, {0, 0})), {20, 20});
    OndixGDI::CCMYK_Mapper::Instance().SetProfile({});
    // The mapper answers blue first, so index 2 is the red that goes into the top byte.
    EXPECT_EQ(shown, (unsigned(expected[2]) << 16) | (unsigned(expected[1]) << 8) | expected[0]);
    // Guards against both sides agreeing on the plain ink formula, in which full magenta leaves no
    // green at all.
    EXPECT_GT(int((shown >> 8) & 0xFF), 10) << "weak magenta leaves green, unlike the ink formula's pure red";
}

TEST(DrawDocument, ShownChannelsDecideTheColours)
{
    auto document = MakeDocument({40, 40});
    document->AddLayer(FilledLayer(CRect(0, 0, 40, 40), RGB(200, 100, 50)), true);
    auto selection = std::make_unique<CRegion>();
    // Only the left half is selected, fully. The probe at x = 5 lies inside it and the one at x =
    // 30 outside.
    selection->Create(CRect(0, 0, 20, 40), 255, 8);
    document->AddChannel(std::make_unique<CSelectionChannel>(std::move(selection), "Alpha 1"));
    // Channel ids are given by the document, so the id is asked for after the channel is added.
    const int alpha = document->GetChannel(0)->GetChannelId();

    struct Case {
        std::set<int> shown;
        bool inColour;
        unsigned left, right;
    };
    const Case cases[] = {
        {{0, 1, 2}, false, 0xC86432, 0xC86432},
        {{0}, false, 0xC8C8C8, 0xC8C8C8},           // one channel shows as grey
        {{0}, true, 0xC80000, 0xC80000},            // or in its own colour
        {{0, 2}, false, 0xC80032, 0xC80032},        // the hidden channel is 0
        {{alpha}, false, 0xFFFFFF, 0x000000},       // a channel alone: black where not selected
    };
    for (const Case& c : cases) {
        ViewDrawState state = StateFor(*document, 1, {0, 0});
        state.shownChannels = c.shown;
        state.preferences.channelsInColour = c.inColour;
        const auto cache = Redraw(state);
        // The layer has one colour throughout, so left and right differ only in the case that
        // shows the alpha channel.
        EXPECT_EQ(Rgb(*cache, {5, 5}), c.left) << "channels " << c.shown.size() << " in colour " << c.inColour;
        EXPECT_EQ(Rgb(*cache, {30, 5}), c.right) << "channels " << c.shown.size() << " in colour " << c.inColour;
    }
}

TEST(DrawDocument, TilesDrawnInBlocksOnSeveralThreadsGiveTheSamePicture)
{
    auto document = MakeDocument({900, 700});
    for (int i = 0; i < 10; ++i) {
        // Each layer is 500 x 400 and starts 40 right of and 30 below the one before, so all ten
        // overlap. Being partly transparent, they let a layer composited twice, left out or taken
        // out of order change the result.
        auto layer = FilledLayer(CRect(i * 40, i * 30, 500 + i * 40, 400 + i * 30), RGB(25 * i, 255 - 20 * i, 90), 40 + 6 * i);
        layer->SetBlendMode(i % 4);
        // Layers 0, 3, 6 and 9 get a mask over their top-left 300 x 200 part, at a value of 200
        // rather than full, so partial coverage is composited too.
        if (i % 3 == 0) {
            auto mask = std::make_unique<CRegion>();
            mask->Create(CRect(i * 40, i * 30, 300 + i * 40, 200 + i * 30), 200, 8);
            layer->SetMask(std::move(mask));
        }
        document->AddLayer(std::move(layer), true);
    }
    // The scales cover the picture unscaled, reduced and enlarged. With its left edge at -37 the
    // document is cut off by the view in all three.
    for (const double scale : {1.0, 0.25, 3.0}) {
        const ViewDrawState state = StateFor(*document, scale, {-37, 11});
        const auto serial = Redraw(state, {800, 600}, 1);
        const auto split = Redraw(state, {800, 600}, 4);
        const LockedBitmap& a = *serial->GetBitmap();
        const LockedBitmap& b = *split->GetBitmap();
        // Every byte of the buffer is compared, alpha included, so even a rounding difference of 1
        // between the two ways of drawing fails.
        EXPECT_EQ(std::memcmp(a.GetBits(), b.GetBits(), size_t(a.GetBytesPerScanline()) * a.Height()), 0)
            << "at scale " << scale;
    }
}

TEST(ViewRenderCache, ScrollingMovesThePixelsAndInvalidatesTheUncoveredStrips)
{
    auto cache = CViewRenderCache::Create({100, 80});
    // A new cache is all invalid, and a rectangle inside an already invalid one is not added, so
    // the list has to be emptied first.
    cache->ValidateAll();
    const CRect dot(10, 10, 11, 11);
    // Clear takes 0xAABBGGRR, so this is red, which Rgb gives as 0xFF0000.
    cache->GetBitmap()->Clear(0xFF0000FF, &dot);
    cache->InvalidateRect(CRect(50, 50, 60, 60));
    cache->Scroll(CSize(5, -3));
    // The dot moves from (10, 10) by (5, -3) to (15, 7).
    EXPECT_EQ(Rgb(*cache, {15, 7}), 0xFF0000u);
    // The order matters in this comparison: the earlier rectangle comes first, moved along with
    // the pixels, then the strip on the left, then the one at the bottom.
    EXPECT_EQ(cache->GetInvalidRects(),
              (std::vector<CRect>{CRect(55, 47, 65, 57), CRect(0, 0, 5, 80), CRect(0, 77, 100, 80)}));
    // The delta equals the height of 80, the smallest vertical scroll that leaves none of the old
    // pixels.
    cache->Scroll(CSize(0, 80));
    EXPECT_EQ(cache->GetInvalidBounds(), CRect(0, 0, 100, 80)) << "a scroll as large as the cache invalidates all";
}

TEST(DrawDocument, TheDisplayTransformShowsSrgbRedThroughAnAdobeRgbScreen)
{
    ScratchFolder folder("screen-profile");
    ASSERT_TRUE(SaveAdobeRgbProfile(folder / "AdobeRGB1998.icc"));
    auto document = MakeDocument({100, 100});
    document->AddLayer(FilledLayer(CRect(0, 0, 100, 100), RGB(255, 0, 0)), true);
    ViewDrawState state = StateFor(*document, 1, {0, 0});
    // Without a transform the red arrives unchanged, so the difference below comes from the
    // transform alone.
    EXPECT_EQ(Rgb(*Redraw(state), {50, 50}), 0xFF0000u);
    state.displayTransform = new OndixGDI::CGDIColourTransform;
    state.displayTransform->SetDestinationProfile((folder / "AdobeRGB1998.icc").string(), false);
    const unsigned shown = Rgb(*Redraw(state), {50, 50});
    // Full sRGB red is about 219 in Adobe RGB, whose own full red is stronger; the margin of 2
    // allows for rounding in the conversion.
    EXPECT_NEAR(int(shown >> 16), 219, 2);
    EXPECT_LE(int(shown & 0xFFFF), 0x0202);
}
