/*
 * Checks the flattener on small documents built in memory, reading single pixels of the results as
 * 0xAABBGGRR. Layers of one colour are added to a document, flattened, sampled or reduced, and
 * compared with values worked out by hand or with a second way of making the same picture. The
 * document owns the layers once they are added, and the tests go on changing them through the
 * plain pointers they get back. The cases cover thumbnail sizes, averaged samples, clipped layers,
 * white backgrounds, the shortcut for a single layer, source bitmaps and animation frames.
 */
#include "src/document/flattener/DocumentFlattener.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/util/region/Region.h"

#include "platform/raster/BlendMode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// A layer of one colour (0xAABBGGRR) at a place.
std::unique_ptr<CLayer> Solid(CSize size, DWORD colour, CPoint place = CPoint(0, 0), bool transparent = false)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(size, ColourMode::RGB, 8, transparent);
    layer->GetBitmap()->Clear(colour);
    // The offset counts from the origin, where a layer with a new bitmap starts.
    layer->Offset(place);
    return layer;
}

// A pixel of a library bitmap as 0xAABBGGRR.
DWORD PixelOf(const Kernel::CBaseBitmap& bitmap, CPoint point)
{
    // The pixel is read from a copy in a memory bitmap. A failed copy gives 0, which no caller
    // here expects, so it shows up as a failure.
    CMemoryBitmap copy;
    return copy.CopyFrom(&bitmap) ? copy.GetPixelColour(point) : 0;
}

struct Doc {
    CTavrinDoc doc;
    explicit Doc(CSize size) { doc.SetSize(size); }
    CLayer* Add(std::unique_ptr<CLayer> layer)
    {
        doc.AddLayer(std::move(layer), true);
        return doc.GetTopLayer();
    }
    // The flattener holds only a pointer to doc, so it must not outlive this object.
    CDocumentFlattener Flattener() { return CDocumentFlattener(&doc); }
};

TEST(DocumentFlattener, ThumbnailKeepsTheAspectWithTheLongerSideAt256)
{
    struct Case {
        CSize canvas, thumbnail;
    };
    // The cases take in both orientations, a square, a short side rounded up from 2.56 to 3, and
    // one that would round to 0 and is held at 1.
    for (const Case c : {Case{{1000, 10}, {256, 3}}, Case{{1000, 1}, {256, 1}}, Case{{300, 300}, {256, 256}},
                         Case{{10, 1000}, {3, 256}}, Case{{100, 50}, {256, 128}}}) {
        EXPECT_EQ(CDocumentFlattener::ThumbnailSize(c.canvas), c.thumbnail) << c.canvas.cx << " x " << c.canvas.cy;
    }
    Doc d(CSize(300, 150));
    // The layer covers the right half. Its edge at document x 150 falls on thumbnail x 128, so the
    // points at 10 and 200 below lie well to either side.
    d.Add(Solid(CSize(150, 150), 0xFF0000FF, CPoint(150, 0)));
    Kernel::CPtr<OndixGDI::CLtBitmap> thumbnail = d.Flattener().CreateThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->GetSize(), CSize(256, 128));
    EXPECT_EQ(PixelOf(*thumbnail, CPoint(10, 64)), 0xFFFFFFFFu) << "opaque white where nothing is";
    EXPECT_EQ(PixelOf(*thumbnail, CPoint(200, 64)), 0xFF0000FFu);
}

TEST(DocumentFlattener, ThumbnailOfTheFlattenedPictureShowsWhatTheLayersDrawnSmallShow)
{
    // Opaque blue on the right half, half-transparent red over the lower half, white elsewhere.
    Doc d(CSize(600, 300));
    d.Add(Solid(CSize(300, 300), 0xFFFF0000, CPoint(300, 0), true));
    d.Add(Solid(CSize(600, 150), 0x800000FF, CPoint(0, 150), true));
    Kernel::CPtr<LockedBitmap> flattened = d.Flattener().FlattenOnWhite(true, true);
    ASSERT_NE(flattened, nullptr);
    const Kernel::CPtr<OndixGDI::CLtBitmap> reduced = CDocumentFlattener::ThumbnailOfFlattened(*flattened);
    const Kernel::CPtr<OndixGDI::CLtBitmap> drawn = d.Flattener().CreateThumbnail();
    ASSERT_NE(reduced, nullptr);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(reduced->GetSize(), drawn->GetSize());
    // The edges fall at x 128 and y 64 of the 256 x 128 thumbnail, so there is one point in each
    // quarter: white, blue, red over white and red over blue. All are away from the edges, where
    // the two ways of scaling could mix pixels differently.
    for (const CPoint p : {CPoint(20, 20), CPoint(200, 20), CPoint(20, 100), CPoint(200, 100)}) {
        const DWORD a = PixelOf(*reduced, p), b = PixelOf(*drawn, p);
        // All four bytes are compared, alpha too. A difference of 1 is allowed because the two
        // ways blend and scale in a different order and may round differently.
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((a >> shift) & 0xFF), int((b >> shift) & 0xFF), 1) << p.x << ", " << p.y << " byte " << shift / 8;
    }
}

TEST(DocumentFlattener, SamplesAverageTheCompositeWithTruncation)
{
    Doc d(CSize(10, 10));
    CLayer* layer = d.Add(Solid(CSize(10, 10), 0xFF000000, CPoint(0, 0), true));
    // Red values 1, 1, 1 and 2 over the 2 x 2 square at (4, 4).
    layer->GetBitmap()->Clear(0xFF000001, nullptr);
    const CRect one(5, 5, 6, 6);
    layer->GetBitmap()->Clear(0xFF000002, &one);
    const CDocumentFlattener flattener = d.Flattener();
    // The square covers x and y 4 to 5. Its reds add up to 5, and 5 / 4 is cut down to 1.
    EXPECT_EQ(flattener.SampleMergedColour(CPoint(5, 5), 2), 0xFF000001u);
    EXPECT_EQ(flattener.SampleMergedColour(CPoint(5, 5), 1), 0xFF000002u) << "n = 1 is the pixel itself";
    EXPECT_EQ(flattener.SampleMergedColour(CPoint(5, 5), 0), 0u);
    // Half the square lies left of the canvas: only the canvas pixels count.
    EXPECT_EQ(flattener.SampleMergedColour(CPoint(0, 5), 2), 0xFF000001u);
    // Flag 0 is visibility, so the document now has no visible layer and the sample ends before
    // any drawing.
    layer->SetStateFlag(0, false);
    EXPECT_EQ(flattener.SampleMergedColour(CPoint(5, 5), 1), 0u) << "no visible layer";
}

TEST(DocumentFlattener, SamplesAverageCanvasPixelsWeightedByAlpha)
{
    Doc d(CSize(6, 6));
    d.Add(Solid(CSize(6, 6), 0xFFFFFFFF));
    // The square starts at (-1, -1) and only 4 of its 9 pixels are on the canvas. Dividing by all
    // 9 would give an alpha of 113 instead of 255.
    EXPECT_EQ(d.Flattener().SampleMergedColour(CPoint(0, 0), 3), 0xFFFFFFFFu) << "the corner of white is opaque white";
    // Here the square covers 3 to 7 each way, and the canvas ends at 5, so 9 of the 25 pixels
    // count.
    EXPECT_EQ(d.Flattener().SampleMergedColour(CPoint(5, 5), 5), 0xFFFFFFFFu);

    Doc t(CSize(2, 1));
    CLayer* layer = t.Add(Solid(CSize(2, 1), 0x00000000, CPoint(0, 0), true));
    const CRect right(1, 0, 2, 1);
    layer->GetBitmap()->Clear(0x800000FF, &right);
    // Half-transparent red beside a transparent black pixel: red stays pure, alpha halves.
    EXPECT_EQ(t.Flattener().SampleMergedColour(CPoint(1, 0), 3), 0x400000FFu);
    layer->GetBitmap()->Clear(0x00000000, nullptr);
    // An alpha sum of 0 has its own return, without which the colour would be divided by zero.
    EXPECT_EQ(t.Flattener().SampleMergedColour(CPoint(1, 0), 3), 0u) << "fully transparent";
}

TEST(DocumentFlattener, SampleBelowActiveLeavesTheActiveLayerOut)
{
    Doc d(CSize(4, 4));
    d.Add(Solid(CSize(4, 4), 0xFF00FF00));
    d.Add(Solid(CSize(4, 4), 0xFFFF0000));
    // The layer added last is the active one, so only the green layer below it is drawn. The
    // merged sample after it shows the blue layer on top.
    EXPECT_EQ(d.Flattener().SampleColourBelowActive(CPoint(1, 1), 1), 0xFF00FF00u);
    EXPECT_EQ(d.Flattener().SampleMergedColour(CPoint(1, 1), 1), 0xFFFF0000u);
}

TEST(DocumentFlattener, ClippedLayerIsDrawnOnceThroughItsBase)
{
    Doc d(CSize(4, 4));
    d.Add(Solid(CSize(4, 4), 0xFF000000));
    CLayer* clipped = d.Add(Solid(CSize(4, 4), 0xFFFFFFFF));
    clipped->SetClipToLayerBelow(true);
    clipped->SetOpacity(50);
    Kernel::CPtr<LockedBitmap> flat = d.Flattener().FlattenToBitmap();
    ASSERT_NE(flat, nullptr);
    // White at 50 percent over black gives 127 (0x7F). If the clipped layer were drawn again as a
    // top-level layer, the result would rise to about 191.
    EXPECT_EQ(flat->GetPixelColour(CPoint(1, 1)), 0xFF7F7F7Fu);
}

TEST(DocumentFlattener, FlattenOnWhiteFillsWhatNothingCovers)
{
    Doc d(CSize(4, 4));
    // The layer covers only a quarter of the canvas, so (0, 0) shows the layer and (3, 3) the
    // background.
    d.Add(Solid(CSize(2, 2), 0xFF0000FF));
    for (const bool transparent : {true, false}) {
        Kernel::CPtr<LockedBitmap> flat = d.Flattener().FlattenOnWhite(transparent, true);
        ASSERT_NE(flat, nullptr);
        // The colour is white in both cases, and only the alpha tells them apart.
        EXPECT_EQ(flat->GetPixelColour(CPoint(3, 3)), transparent ? 0x00FFFFFFu : 0xFFFFFFFFu);
        EXPECT_EQ(flat->GetPixelColour(CPoint(0, 0)), 0xFF0000FFu);
    }
    // A greyscale document comes out as 8-bit colour.
    Doc grey(CSize(2, 2));
    grey.doc.SetColourMode(ColourMode::Greyscale);
    // This document has no layers: the white is filled in greyscale and then converted, so the
    // result shows the conversion alone.
    Kernel::CPtr<LockedBitmap> flat = grey.Flattener().FlattenOnWhite(false, true);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetColourOrder(), Kernel::ColourOrder::BGR);
    EXPECT_EQ(flat->GetPixelColour(CPoint(1, 1)), 0xFFFFFFFFu);

    // So does a CMYK one, its inks turned into the colours they print.
    Doc inks(CSize(4, 4));
    inks.doc.SetColourMode(ColourMode::CMYK);
    auto red = std::make_unique<CLayer>();
    ASSERT_TRUE(red->CreateBitmap(CSize(2, 2), ColourMode::CMYK, 8, false));
    red->GetBitmap()->Clear(0xFF0000FF); // magenta and yellow ink
    inks.Add(std::move(red));
    // The layer leaves part of the canvas bare, so both the inks and the white fill go through the
    // conversion.
    flat = inks.Flattener().FlattenOnWhite(false, true);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetColourOrder(), Kernel::ColourOrder::BGR);
    EXPECT_EQ(flat->GetPixelColour(CPoint(0, 0)), 0xFF0000FFu);
    EXPECT_EQ(flat->GetPixelColour(CPoint(3, 3)), 0xFFFFFFFFu);
}

// Whether two bitmaps hold the same pixels in the same format.
bool SamePixels(const LockedBitmap& a, const LockedBitmap& b)
{
    // The formats must agree before the rows are compared, since the byte count is taken from the
    // first bitmap alone and is used for both.
    if (a.GetSize() != b.GetSize() || a.GetBitsPerPixel() != b.GetBitsPerPixel() || a.GetColourOrder() != b.GetColourOrder())
        return false;
    // Only the bytes of the pixels count; whatever pads the rows is left out.
    const size_t rowBytes = size_t(a.Width()) * size_t(a.GetLayout().BytesPerPixel());
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.GetRow(y), b.GetRow(y), rowBytes) != 0) return false;
    return true;
}

TEST(DocumentFlattener, AnOnlyLayerFlattensAsDrawingItOverWhiteDoes)
{
    // A document of one layer flattened against the same with an empty layer over it, which
    // is always drawn: the one-layer document may copy its layer only where that is the same.
    struct Case {
        const char* name;
        int bitsPerChannel;
        std::function<void(CLayer&)> change;
    };
    // Apart from the two plain ones, each case breaks one condition of the shortcut. The alpha
    // cases change a single pixel: byte 4 * 4 + 3 = 19 is the alpha of the last pixel in a row of
    // 5, and at 16 bits byte 8 * 1 + 7 = 15 is the high byte of the second pixel's alpha.
    const Case cases[] = {
        {"plain", 8, [](CLayer&) {}},
        {"plain, 16 bits", 16, [](CLayer&) {}},
        {"a pixel half transparent", 8, [](CLayer& l) { l.GetBitmap()->GetRow(1)[4 * 4 + 3] = 128; }},
        {"a pixel half transparent, 16 bits", 16, [](CLayer& l) { l.GetBitmap()->GetRow(2)[8 * 1 + 7] = 0x80; }},
        {"opacity 60", 8, [](CLayer& l) { l.SetOpacity(60); }},
        {"difference", 8, [](CLayer& l) { l.SetBlendMode(BlendMode::Difference); }},
        {"green left out", 8, [](CLayer& l) { l.SetColourChannelActive(1, false); }},
        {"moved", 8, [](CLayer& l) { l.Offset(CPoint(1, 0)); }},
        {"hidden by its mask", 8, [](CLayer& l) {
             l.SetMask(std::make_unique<CRegion>(8));
             l.SetMaskEnabled(true);
         }},
    };
    constexpr CSize kSize(5, 3);
    for (const Case& c : cases)
        for (const bool transparent : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ""));
            // Index 0 holds the one-layer document and index 1 the one with the empty layer; the
            // bool drawn is the index.
            Kernel::CPtr<LockedBitmap> flat[2];
            for (const bool drawn : {false, true}) {
                Doc d(kSize);
                // The document's depth has to match the layer's, or the shortcut would be refused
                // for that reason and the 16-bit cases would not reach it.
                d.doc.SetBitsPerChannel(c.bitsPerChannel);
                auto layer = std::make_unique<CLayer>();
                ASSERT_TRUE(layer->CreateBitmap(kSize, ColourMode::RGB, c.bitsPerChannel, false));
                LockedBitmap& pixels = *layer->GetBitmap();
                const int pixelBytes = pixels.GetLayout().BytesPerPixel(), alphaBytes = c.bitsPerChannel / 8;
                // Alpha is the last byte of a pixel, or the last two at 16 bits, and is set to
                // full. The other bytes vary by place, so a shifted or swapped copy would show.
                // They wrap at 256: row 2, byte 37 is 80 + 259 = 339, stored as 83.
                for (int y = 0; y < kSize.cy; ++y)
                    for (int i = 0; i < kSize.cx * pixelBytes; ++i)
                        pixels.GetRow(y)[i] = i % pixelBytes >= pixelBytes - alphaBytes ? 0xFF : BYTE(40 * y + 7 * i);
                c.change(*layer);
                d.Add(std::move(layer));
                if (drawn) {
                    // A fully transparent layer adds no colour, but it is visible and so counts as
                    // a second layer, which forces the drawing.
                    auto empty = std::make_unique<CLayer>();
                    ASSERT_TRUE(empty->CreateBitmap(kSize, ColourMode::RGB, c.bitsPerChannel, true));
                    empty->GetBitmap()->Clear(0);
                    d.Add(std::move(empty));
                }
                // No conversion is asked for, so the shortcut is open to both depths and the
                // 16-bit samples are compared in full.
                flat[drawn] = d.Flattener().FlattenOnWhite(transparent, false);
                ASSERT_NE(flat[drawn], nullptr);
            }
            EXPECT_TRUE(SamePixels(*flat[0], *flat[1]));
        }
}

TEST(DocumentFlattener, SourceBitmapIsTheLayersOwnOnlyWhenItCoversTheCanvasExactly)
{
    struct Case {
        CSize size;
        CPoint place;
        bool own;
        CPoint uncovered;
    };
    // The second case has the canvas's size but lies one pixel to the right, leaving column 0
    // bare. The third is at the origin but one pixel too narrow, leaving column 3 bare.
    for (const Case c : {Case{{4, 4}, {0, 0}, true, {}}, Case{{4, 4}, {1, 0}, false, {0, 0}},
                         Case{{3, 4}, {0, 0}, false, {3, 3}}}) {
        Doc d(CSize(4, 4));
        CLayer* layer = d.Add(Solid(c.size, 0xFF102030, c.place));
        Kernel::CPtr<LockedBitmap> source = d.Flattener().GetSourceBitmap(false);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source.get() == layer->GetBitmap(), c.own);
        EXPECT_EQ(source->GetSize(), CSize(4, 4));
        // The layer's first pixel must appear at the layer's place on the canvas, which shows that
        // a copy is not simply laid at the origin.
        EXPECT_EQ(source->GetPixelColour(CPoint(c.place.x, 0)), 0xFF102030u);
        if (!c.own) {
            EXPECT_EQ(source->GetPixelColour(c.uncovered) >> 24, 0u) << "uncovered canvas is transparent";
        }
    }
}

TEST(DocumentFlattener, FramesRenderAsTheyAreInTheFrameAndLeaveTheCurrentOne)
{
    Doc d(CSize(400, 200));
    CLayer* red = d.Add(Solid(CSize(400, 200), 0xFF0000FF));
    CLayer* green = d.Add(Solid(CSize(400, 200), 0xFF00FF00));
    // Each frame lists one layer only: frame 0 shows red and frame 1 shows green.
    for (CLayer* shown : {red, green}) {
        auto frame = std::make_unique<CFrame>();
        frame->AddItem(*shown, 0, 0, 100, 0, nullptr, false, true, CPoint());
        d.doc.AddFrame(std::move(frame));
    }
    // Frame 1 is made current and frame 0 is rendered, so the picture can be right only if the
    // other frame was applied for the drawing.
    d.doc.SetCurrentFrameIndex(1);
    std::unique_ptr<CLayer> first = d.Flattener().RenderFrameOnWhite(d.doc.GetFrame(0), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPixelAt(CPoint(5, 5)), 0xFF0000FFu);
    EXPECT_FALSE(red->IsVisible()) << "the current frame is applied again";
    EXPECT_TRUE(green->IsVisible());

    // The canvas of 400 x 200 exceeds this on both sides. The width decides, and each thumbnail
    // becomes 100 x 50.
    const CSize maximum(100, 100);
    std::vector<Kernel::CPtr<OndixGDI::CLtBitmap>> thumbnails;
    EXPECT_TRUE(RenderDocumentThumbnail(d.doc, thumbnails, &maximum, false));
    ASSERT_EQ(thumbnails.size(), 2u);
    EXPECT_EQ(thumbnails[0]->GetSize(), CSize(100, 50));
    // The second thumbnail is green, so each frame was rendered with its own layers and the list
    // keeps the frames' order.
    EXPECT_EQ(PixelOf(*thumbnails[1], CPoint(50, 25)), 0xFF00FF00u);

    // A missing frame changes nothing.
    auto target = Solid(CSize(4, 4), 0xFF123456);
    // DrawFrame returns before it applies any frame, so both the target and the current frame
    // index stay as they were.
    d.Flattener().DrawFrame(nullptr, target.get(), O2DLtGeneral());
    EXPECT_EQ(target->GetPixelAt(CPoint(1, 1)), 0xFF123456u);
    EXPECT_EQ(d.doc.GetCurrentFrameIndex(), 1);
}

} // namespace
