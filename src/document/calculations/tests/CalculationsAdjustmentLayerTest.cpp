// The calculation blends a channel (or the whole picture) of a source layer or a document's
// composite into a 4 x 4 target that starts dark: (10, 20, 30), opaque.
#include "src/document/calculations/CalculationsAdjustmentLayer.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/raster/filters/OwnParams.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

constexpr CSize kCalcSize(4, 4);

// Red, green, blue and alpha of a layer's pixel.
struct CalcRgba {
    int r, g, b, a;
};

// The packed value has red in the lowest byte and alpha in the highest. The test layers are of one
// colour, so a single pixel stands for the whole layer.
CalcRgba CalcPixel(const CLayer& layer)
{
    const DWORD value = layer.GetPixelAt({1, 1});
    return {int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF), int(value >> 24)};
}

// Alpha is set after the fill, so the value asked for is the one that remains, whatever alpha the
// fill itself writes.
std::unique_ptr<CLayer> CalcLayer(COLORREF colour, int alpha)
{
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kCalcSize, ColourMode::RGB, 8, true);
    layer->FillColour(colour, 100, nullptr, 7);
    layer->GetBitmap()->SetAlphaInRect(layer->GetBitmap()->GetBounds(), alpha);
    return layer;
}

// One row of the table: the calculation's settings, the source's alpha and the pixel expected
// afterwards. The tolerance covers rounding and the approximate luminance of 90, and applies to
// the colours alone; alpha has to match exactly. For opacity 50, red comes to 10 + 190 * 127 / 255
// = 104, give or take 1.
struct CalcCase {
    const char* what;
    int sourceChannel, targetChannel, opacity, invert, sourceAlpha;
    bool wholeDocument, disabledMask;
    CalcRgba expected;
    int tolerance;
};

// Source pixel (200, 50, 10); its luminance lies near 90.
const CalcCase kCalcCases[] = {
    {"red into the whole image: a grey of red", 1, 0, 100, 0, 255, false, false, {200, 200, 200, 255}, 0},
    {"opacity 50 is strength 127", 1, 0, 50, 0, 255, false, false, {10 + 190 * 127 / 255, 20 + 180 * 127 / 255,
                                                                     30 + 170 * 127 / 255, 255}, 1},
    {"the document's composite as source", 1, 0, 100, 0, 255, true, false, {200, 200, 200, 255}, 0},
    {"the whole image into green: luminance, green only", 0, 2, 100, 0, 255, false, false, {10, 90, 30, 255}, 12},
    {"limited by the source's alpha", 0, 2, 100, 0, 128, false, false, {10, 20 + 70 * 128 / 255, 30, 255}, 8},
    {"inverted red into blue", 1, 3, 100, 1, 255, false, false, {10, 20, 55, 255}, 0},
    {"a disabled mask counts as none", 1, 0, 100, 0, 255, false, true, {200, 200, 200, 255}, 0},
    {"transparency into green: the alpha", 4, 2, 100, 0, 128, false, false, {10, 20 + 108 * 128 / 255, 30, 255}, 2},
    {"transparency as -1", -1, 2, 100, 0, 128, false, false, {10, 20 + 108 * 128 / 255, 30, 255}, 2},
};

} // namespace

TEST(CalculationsAdjustmentLayer, BlendsTheSourceChannelIntoTheTarget)
{
    for (const CalcCase& c : kCalcCases) {
        SCOPED_TRACE(c.what);
        // The calculation finds this document by its id among the live ones, so it has to exist
        // until RenderInto has run.
        CTavrinDoc source;
        source.SetSize(kCalcSize);
        source.AddLayer(CalcLayer(RGB(200, 50, 10), c.sourceAlpha), true);
        auto params = std::make_unique<CCalculationsFilterParams>();
        params->m_sourceDocumentId = source.GetDocumentId();
        // Leaving the layer id unset is what makes the calculation use the document's composite.
        if (!c.wholeDocument) params->m_sourceLayerId = source.GetLayer(0)->GetId();
        params->m_sourceChannel = c.sourceChannel;
        params->m_targetChannel = c.targetChannel;
        params->m_opacity = c.opacity;
        params->m_invert = c.invert;
        CCalculationsAdjustmentLayer calculation;
        calculation.SetParams(std::move(params));
        if (c.disabledMask) {
            auto hidden = std::make_unique<CRegion>();
            // A mask filled with 0 would block the whole effect if it counted. The expected 200 in
            // each colour therefore shows that switching it off is respected.
            hidden->Create(CRect(CPoint(0, 0), kCalcSize), 0, 8);
            calculation.SetMask(std::move(hidden));
            calculation.SetMaskEnabled(false);
        }
        const std::unique_ptr<CLayer> target = CalcLayer(RGB(10, 20, 30), 255);
        calculation.RenderInto(*target, O2DLtGeneral(), false);
        const CalcRgba got = CalcPixel(*target);
        // In the rows that target a single channel, the other two colours must come back as 10, 20
        // or 30, so these checks also catch a blend that spills into a neighbouring channel.
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
        EXPECT_EQ(got.a, c.expected.a);
    }
}

TEST(CalculationsAdjustmentLayer, WithoutItsSourceNothingChanges)
{
    auto source = std::make_unique<CTavrinDoc>();
    source->SetSize(kCalcSize);
    source->AddLayer(CalcLayer(RGB(200, 50, 10), 255), true);
    auto params = std::make_unique<CCalculationsFilterParams>();
    params->m_sourceDocumentId = source->GetDocumentId();
    // A newly created id belongs to no layer, which stands for a source layer deleted after the
    // calculation was set up.
    params->m_sourceLayerId = GUID::Create();
    CCalculationsAdjustmentLayer calculation;
    calculation.SetParams(std::move(params));
    const std::unique_ptr<CLayer> target = CalcLayer(RGB(10, 20, 30), 255);
    calculation.RenderInto(*target, O2DLtGeneral(), false);
    // The value reads alpha FF, blue 1E, green 14, red 0A: the target's own opaque (10, 20, 30).
    EXPECT_EQ(target->GetPixelAt({1, 1}), 0xFF1E140Au) << "a source layer no longer there";

    // The parameters were moved into the calculation, so they are fetched back from it to be
    // changed. Clearing the layer id moves the test on to the composite path, where the missing
    // document is the only reason left to do nothing.
    auto* kept = dynamic_cast<CCalculationsFilterParams*>(calculation.GetParams());
    kept->m_sourceLayerId = GUID{};
    // Destroying the document takes it off the live ones, while the calculation still holds its
    // id.
    source.reset();
    calculation.RenderInto(*target, O2DLtGeneral(), false);
    EXPECT_EQ(target->GetPixelAt({1, 1}), 0xFF1E140Au) << "a source document closed";
}

TEST(CalculationsAdjustmentLayer, ACompositeHoldingTheLayerDoesNotRecurse)
{
    CTavrinDoc document;
    document.SetSize(kCalcSize);
    document.AddLayer(CalcLayer(RGB(200, 50, 10), 255), true);
    auto calculation = std::make_unique<CCalculationsAdjustmentLayer>();
    auto params = std::make_unique<CCalculationsFilterParams>();
    params->m_sourceDocumentId = document.GetDocumentId();
    params->m_sourceChannel = 1;
    calculation->SetParams(std::move(params));
    // The plain pointer is taken before ownership moves to the document and stays usable while the
    // document keeps the layer.
    CCalculationsAdjustmentLayer* added = calculation.get();
    document.AddLayer(std::move(calculation), true);
    const std::unique_ptr<CLayer> target = CalcLayer(RGB(10, 20, 30), 255);
    // Drawing the composite meets this same layer again, and that inner call returns early. The
    // composite is then just the layer below, whose red of 200 becomes grey and ends up in green
    // as well; without the early return the calls would never end.
    added->RenderInto(*target, O2DLtGeneral(), false);
    EXPECT_EQ(CalcPixel(*target).g, 200);
}
