/*
 * Checks adjustment layers by their pixels and by their stored form. The render tests put a spy
 * Invert layer over a black background and run the same expectations through three render calls.
 * The spy notes which bitmap the filter ran on, so a test can tell an adjustment made on the
 * target itself from one made on a copy and blended back. The persistence tests send layers
 * through archives and property XML, and build records by hand to reach schema numbers the layer
 * does not write itself. Samples are compared on a 0 to 255 scale, with a tolerance of 1 where
 * opacity is scaled.
 */
#include "platform/kernel/PropertyXml.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/LegacyAdjustmentFilters.h"
#include "src/document/layer/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Invert that notes every bitmap it runs on, so a test sees whether the target itself or a
// copy of it was adjusted.
struct AdjSeen {
    // These addresses are for comparison only. A bitmap noted here may have been a temporary copy
    // that is gone by the time a test looks, so they must not be dereferenced.
    std::vector<const Kernel::CBaseBitmap*> bitmaps;
};

// Passes the work on to the real filter, so the pixels come out as they would without the spy.
class CAdjSpyFilter : public CEffectFilter {
public:
    CAdjSpyFilter(std::unique_ptr<CEffectFilter> inner, AdjSeen* seen) : m_inner(std::move(inner)), m_seen(seen) {}
    bool Do(Kernel::CBaseBitmap* bitmap) override
    {
        // Noted before the inner filter runs, so a run that fails is counted as well.
        m_seen->bitmaps.push_back(bitmap);
        return m_inner->Do(bitmap);
    }

private:
    std::unique_ptr<CEffectFilter> m_inner;
    // Not owned; the AdjSeen must outlive the filter.
    AdjSeen* m_seen;
};

// Stands in for the Invert parameters: the layer asks it for a filter as usual and receives the
// real one wrapped in the spy.
class CAdjSpyInvert : public CInvertParams {
public:
    explicit CAdjSpyInvert(AdjSeen* seen) : m_seen(seen) {}
    std::unique_ptr<CEffectFilter> CreateFilter() const override
    {
        // The qualified call reaches the base's version; an unqualified one would call this
        // override again without end.
        return std::make_unique<CAdjSpyFilter>(CInvertParams::CreateFilter(), m_seen);
    }

private:
    // Held as a pointer so that CreateFilter, which is const, can still hand out write access to
    // the shared record.
    AdjSeen* m_seen;
};

// A black 4 x 4 background under an Invert adjustment layer in a 4 x 4 document.
struct AdjFixture {
    // The document takes the layers over in Add, so target and adjustment are plain pointers that
    // stay valid only while this member lives.
    CTestDocument document;
    CLayer* target;
    CAdjustmentLayer* adjustment;
    AdjSeen seen;

    AdjFixture()
    {
        document.canvas = CSize(4, 4);
        target = document.Add(Solid(CSize(4, 4), kBlack));
        adjustment = static_cast<CAdjustmentLayer*>(document.Add(std::make_unique<CAdjustmentLayer>()));
        // The spy keeps the address of seen, which is already constructed when this body runs. A
        // fixture must therefore stay where it was built: a copy's layer would go on reporting to
        // the first fixture's record.
        adjustment->SetParams(std::make_unique<CAdjSpyInvert>(&seen));
    }
    // Exactly one run is required, so a filter run twice on the target, which would turn black to
    // white and back, does not pass either.
    bool AdjustedInPlace() const { return seen.bitmaps.size() == 1 && seen.bitmaps[0] == target->GetBitmap(); }
};

using AdjRender = std::function<void(CAdjustmentLayer&, CLayer&)>;
// Three ways to draw the layer, set up to cover the same 4 x 4 area without moving it, so one set
// of expected pixels holds for all of them. The name goes into the failure message, since the
// loops would otherwise not tell which call failed.
const std::vector<std::pair<const char*, AdjRender>> kAdjRenderPaths{
    {"RenderInto", [](CAdjustmentLayer& a, CLayer& t) { a.RenderInto(t, O2DLtGeneral(), true); }},
    {"RenderIntoLayer", [](CAdjustmentLayer& a, CLayer& t) { a.RenderIntoLayer(t); }},
    {"RenderRectInto", [](CAdjustmentLayer& a, CLayer& t) { a.RenderRectInto(0, 0, 4, 4, t, 0, 0); }},
};

TEST(AdjustmentLayer, NormalAtFullOpacityAdjustsTheTargetInPlaceOtherwiseACopyIsBlended)
{
    for (const auto& [name, render] : kAdjRenderPaths) {
        // Each setting gets a new fixture, because rendering changes the target and adds to the
        // record of bitmaps.
        AdjFixture plain;
        render(*plain.adjustment, *plain.target);
        EXPECT_TRUE(plain.AdjustedInPlace()) << name;
        EXPECT_EQ(At(*plain.target, CPoint(1, 1)), kWhite) << name;

        AdjFixture faded;
        // One step below full opacity is enough to require the copy. White at 99 % over black
        // gives 255 * 99 / 100, about 252, where an adjustment in place would give 255.
        faded.adjustment->SetOpacity(99);
        render(*faded.adjustment, *faded.target);
        EXPECT_FALSE(faded.AdjustedInPlace()) << name;
        EXPECT_NEAR(At(*faded.target, CPoint(1, 1))[0], 252, 1) << name;

        AdjFixture half;
        half.adjustment->SetOpacity(50);
        render(*half.adjustment, *half.target);
        EXPECT_NEAR(At(*half.target, CPoint(1, 1))[1], 127, 1) << name << ": 50 % blends at 127 of 255";

        AdjFixture screened;
        // Opacity stays at 100 here, so the blend mode alone has to force the copy. The black
        // target inverts to white, and white times black is black; without the blend the result
        // would be white.
        screened.adjustment->SetBlendMode(BlendMode::Multiply);
        render(*screened.adjustment, *screened.target);
        EXPECT_FALSE(screened.AdjustedInPlace()) << name;
        EXPECT_EQ(At(*screened.target, CPoint(1, 1)), kBlack) << name << ": white multiplied over black";
    }
}

TEST(AdjustmentLayer, ADisabledMaskCountsAsNoMaskAndAnEnabledOneHides)
{
    for (const auto& [name, render] : kAdjRenderPaths) {
        AdjFixture disabled;
        // A mask of zeros hides the whole layer if it is applied, so a white result shows that the
        // disabled mask was left out altogether. The target must also be adjusted in place, as if
        // no mask were set.
        disabled.adjustment->SetMask(MakeRegion(CRect(0, 0, 4, 4), 0));
        disabled.adjustment->SetMaskEnabled(false);
        render(*disabled.adjustment, *disabled.target);
        EXPECT_TRUE(disabled.AdjustedInPlace()) << name;
        EXPECT_EQ(At(*disabled.target, CPoint(2, 2)), kWhite) << name;

        AdjFixture enabled;
        auto mask = MakeRegion(CRect(0, 0, 4, 4), 0);
        // The mask now lets columns 0 and 1 through at 255. Point (1, 1) is therefore inverted to
        // white, while (3, 1) keeps the black of the target.
        mask->Create(CRect(0, 0, 2, 4), 255, 8);
        // Nothing enables the mask explicitly: the test relies on a mask being in force once it
        // has been set.
        enabled.adjustment->SetMask(std::move(mask));
        render(*enabled.adjustment, *enabled.target);
        EXPECT_EQ(At(*enabled.target, CPoint(1, 1)), kWhite) << name << ": inside the mask";
        EXPECT_EQ(At(*enabled.target, CPoint(3, 1)), kBlack) << name << ": outside the mask";
    }
}

TEST(AdjustmentLayer, WithoutParametersNothingIsRendered)
{
    AdjFixture fixture;
    fixture.adjustment->SetParams(nullptr);
    // At 50 % the layer would otherwise blend a copy, so a layer without parameters must draw
    // nothing on that route too. One fixture serves all three calls because none of them may
    // change the target.
    fixture.adjustment->SetOpacity(50);
    for (const auto& [name, render] : kAdjRenderPaths) {
        render(*fixture.adjustment, *fixture.target);
        EXPECT_EQ(At(*fixture.target, CPoint(1, 1)), kBlack) << name;
    }
}

TEST(AdjustmentLayer, ItCoversTheCanvasWhateverItsOwnSize)
{
    CTestDocument document;
    document.canvas = CSize(400, 400);
    auto layer = std::make_unique<CAdjustmentLayer>();
    // A bitmap much smaller than the canvas, so the two possible sources of the bounds cannot be
    // confused.
    layer->CreateBitmap(CSize(10, 20), ColourMode::RGB, 8, true);
    EXPECT_EQ(layer->GetContentBounds(), CRect(0, 0, 10, 20)) << "without a document its own size";
    // Joining the document is what changes the answer: the same layer reported 10 x 20 just before
    // and reports the 400 x 400 canvas from here on.
    CLayer* added = document.Add(std::move(layer));
    EXPECT_EQ(added->GetLocalRect(), CRect(0, 0, 400, 400));
    EXPECT_EQ(added->GetBounds(), CRect(0, 0, 400, 400));
    EXPECT_EQ(added->GetContentBounds(), CRect(0, 0, 400, 400));
    EXPECT_TRUE(added->IsTransparent());
}

std::vector<BYTE> AdjStore(const CAdjustmentLayer& layer)
{
    CMemFile file;
    {
        // The archive lives in its own block because it buffers: its destructor flushes the last
        // bytes to the file, and Detach must come after that.
        CArchive ar(&file, CArchive::store);
        // WriteObject puts the class in front of the data, which lets the reader create the right
        // kind of layer. A direct Serialize call writes the data alone.
        ar.WriteObject(&layer);
    }
    return file.Detach();
}

TEST(AdjustmentLayerPersist, ArchivesHoldSchemaElevenAndTheParametersAndOlderRecordsTheirLegacyObject)
{
    CAdjustmentLayer written;
    auto blur = std::make_unique<CGaussianBlurParams>();
    blur->m_radius = 7.5;
    written.SetParams(std::move(blur));
    written.SetOpacity(40);
    written.SetOverlay(true);
    CMemFile input(AdjStore(written));
    CArchive ar(&input, CArchive::load);
    std::unique_ptr<CLayer> read(ReadLayer(ar));
    auto* layer = dynamic_cast<CAdjustmentLayer*>(read.get());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetParams(), nullptr);
    EXPECT_TRUE(layer->GetParams()->IsEqual(*written.GetParams()));
    EXPECT_EQ(layer->GetOpacity(), 40);

    // The record after the layer's own part starts with the class's schema word.
    CMemFile bare;
    {
        CArchive store(&bare, CArchive::store);
        // Called directly, so the record has no class in front and begins with the layer base's
        // part.
        written.Serialize(store);
    }
    CMemFile again(bare.Detach());
    CArchive load(&again, CArchive::load);
    CLayer base;
    // Read only to move the archive past the base's part; the next word is then the adjustment
    // layer's own schema.
    base.CLayer::Serialize(load);
    int schema = 0;
    OCFF::SerializeSchema(load, schema);
    EXPECT_EQ(schema, 11);

    // An older record holds a legacy adjustment object, which becomes its parameters; a newer
    // record is refused.
    CPosterizeFilter legacy;
    legacy.m_level = 5;
    // The values lie on either side of the current 11. With 10 the object that follows is read as
    // a legacy filter and its level of 5 becomes m_levels; with 12 the read has to throw.
    for (int stored : {10, 12}) {
        CMemFile other;
        {
            CArchive store(&other, CArchive::store);
            // The qualified call writes the base's part alone. The virtual one would add the
            // current schema and parameters, leaving no room for the hand-made ones.
            written.CLayer::Serialize(store);
            OCFF::SerializeSchema(store, stored);
            store.WriteObject(&legacy);
        }
        CMemFile otherInput(other.Detach());
        CArchive otherLoad(&otherInput, CArchive::load);
        CAdjustmentLayer older;
        if (stored > 11) {
            EXPECT_THROW(older.Serialize(otherLoad), CArchiveException) << "schema " << stored;
            continue;
        }
        older.Serialize(otherLoad);
        const auto* posterize = dynamic_cast<const CPosterizeParams*>(older.GetParams());
        ASSERT_NE(posterize, nullptr);
        EXPECT_EQ(posterize->m_levels, 5);
    }
}

TEST(AdjustmentLayerPersist, PropertiesKeepTheParametersAndColourizingHueBecomesColourize)
{
    CAdjustmentLayer written;
    auto hsl = std::make_unique<CHSLParams>();
    // With this flag set, the three colourize values are the ones that must survive, under a
    // different parameter class.
    hsl->m_colourize = true;
    hsl->m_colourizeHue = 210;
    hsl->m_colourizeSaturation = 60;
    hsl->m_colourizeLightness = -15;
    written.SetParams(std::move(hsl));
    IClassProperty tree;
    ASSERT_TRUE(written.GetProperties(tree));
    // Going through XML text makes sure that the values survive as text too, the negative
    // lightness among them.
    const auto reread = PropertyTreeFromXml(PropertyTreeToXml(tree));
    ASSERT_NE(reread, nullptr);
    CAdjustmentLayer read;
    // Starting with other parameters shows that SetProperties replaces what the layer had.
    read.SetParams(std::make_unique<CInvertParams>());
    ASSERT_TRUE(read.SetProperties(*reread));
    const auto* colourize = dynamic_cast<const ColourizeParams*>(read.GetParams());
    ASSERT_NE(colourize, nullptr);
    EXPECT_EQ(colourize->m_hue, 210);
    EXPECT_EQ(colourize->m_saturation, 60);
    EXPECT_EQ(colourize->m_lightness, -15);

    // A list without parameters leaves the layer without them.
    IClassProperty empty;
    // A new layer has no parameters, so its list has none either, and reading it must clear those
    // just read above.
    ASSERT_TRUE(CAdjustmentLayer().GetProperties(empty));
    ASSERT_TRUE(read.SetProperties(empty));
    EXPECT_EQ(read.GetParams(), nullptr);
}

TEST(AdjustmentLayer, DuplicatesCloneTheParameters)
{
    CAdjustmentLayer layer;
    layer.SetParams(std::make_unique<CInvertParams>());
    layer.SetOverlay(true);
    std::unique_ptr<CLayer> copy(layer.Duplicate());
    auto* adjustment = dynamic_cast<CAdjustmentLayer*>(copy.get());
    ASSERT_NE(adjustment, nullptr);
    ASSERT_NE(adjustment->GetParams(), nullptr);
    // Different addresses mean that the copy owns its parameters, so changing or deleting one
    // layer's leaves the other's alone.
    EXPECT_NE(adjustment->GetParams(), layer.GetParams());
    EXPECT_TRUE(adjustment->IsOverlay());
}

} // namespace
