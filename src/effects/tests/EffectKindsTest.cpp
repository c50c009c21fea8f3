// Every kind of effect keeps its settings through the archive and property forms, refuses
// damaged values, and draws where its reach says.
#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/EffectsRender.h"
#include "src/effects/LayerEffects.h"
#include "src/effects/PhongBevelLayerEffect.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/tests/EffectSetSamples.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {
// Gives the writer a storing archive over a memory file and returns what it wrote. The archive is
// closed before the file gives up its bytes, since Detach leaves the file without them.
std::vector<BYTE> StoreKinds(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Detach();
}

// Whatever Serialize throws passes through to the caller. The bytes come by value, so the file can
// take them over.
void LoadKinds(CLayerEffects& effects, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    effects.Serialize(ar);
}

// A 3-D effect in the form of schema 1, as the builds before maps wrote and read it: the
// common part, the fields, both textures in schema 1 (no gradients), the lights.
std::vector<BYTE> WrittenBeforeMaps(CPhongBevelLayerEffect effect)
{
    return StoreKinds([&](CArchive& ar) {
        // The qualified call runs the base class's version alone; the effect's own Serialize would
        // choose its schema by itself and write the word that is written by hand below.
        effect.CLayerEffect::Serialize(ar);
        int schema = 1;
        OCFF::SerializeSchema(ar, schema);
        CPhongBevelLayerEffect::Fields().SerializeFields(ar, effect, 1);
        // The surface texture comes before the pattern texture, each with its own schema word. The
        // order is part of the format, as nothing in the bytes tells the two apart.
        for (C3DTexture* texture : {&effect.surface, &effect.pattern}) {
            OCFF::SerializeSchema(ar, schema);
            C3DTexture::Schema().SerializeFields(ar, *texture, 1);
        }
        ar << LONG(effect.lights.size());
        for (C3DLight& light : effect.lights) C3DLight::Schema().Serialize(ar, light);
    });
}

// An opaque square's coverage in a plane of 300 x 300.
CEffectPlane Square()
{
    // Coverage is 1 from 100 to 199 on both axes and 0 elsewhere, which leaves 100 clear pixels on
    // every side for effects that reach outward.
    CEffectPlane plane(CRect(0, 0, 300, 300));
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x) plane.Row(y)[x] = 1.0f;
    return plane;
}
} // namespace

TEST(EffectKinds, EveryKindKeepsItsSettingsInArchiveAndPropertyForms)
{
    // The eight kinds in the list below are the ones EveryKindChanged puts in; 7 is not among
    // them.
    const CLayerEffects changed = EveryKindChanged();
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 8}) {
        ASSERT_NE(changed.GetEffect(kind), nullptr) << kind;
        // Without this check a setting lost on the way could pass unseen, because a set read back
        // with defaults would equal a sample made of defaults.
        EXPECT_FALSE(changed.GetEffect(kind)->IsEqual(*CreateLayerEffect(kind))) << kind << " differs from defaults";
    }
    CLayerEffects fromArchive;
    // Serialize both stores and loads, so it is not const. The cast lets a const set be stored.
    LoadKinds(fromArchive, StoreKinds([&](CArchive& ar) { const_cast<CLayerEffects&>(changed).Serialize(ar); }));
    EXPECT_TRUE(fromArchive == changed);

    IClassProperty list;
    ASSERT_TRUE(changed.GetProperties(list));
    CLayerEffects fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_TRUE(fromList == changed);

    // The 3-D effect's maps and texture gradients are among what is compared.
    for (const CLayerEffects* read : {&fromArchive, &fromList}) {
        // The cast relies on the slot of this kind holding exactly this class, which the set's
        // lookup by kind gives.
        const auto& phong = static_cast<const CPhongBevelLayerEffect&>(*read->GetEffect(CLayerEffect::PhongBevel));
        EXPECT_EQ(phong.bumpBitmap.Width(), 2);
        EXPECT_TRUE(phong.patternBitmap.IsEmpty());
        // The last of the four sample pixels has alpha 0x80, so this also shows that alpha is
        // kept. The pattern bitmap was never set in the sample and has to come back empty rather
        // than filled from a neighbouring map.
        EXPECT_EQ(phong.reflectionBitmap.At(1, 1), 0x80FFFFFFu);
        EXPECT_NE(dynamic_cast<const Kernel::CGradientSpline*>(phong.surface.GetGradient()), nullptr);
        EXPECT_NE(dynamic_cast<const Kernel::CGradientSolid*>(phong.pattern.GetGradient()), nullptr);
    }
}

TEST(EffectKinds, AnyRunOfScalesComesBackToTheSizesAtScaleOne)
{
    // Scaled down, the stroke's width and the bevel's blur clamp at their least.
    CLayerEffects original = EveryKindChanged();
    // The sample arrives at scale 1.5; the comparisons below need the sizes at 1 as their base.
    original.SetScale(1.0);
    // Each run ends at 1. A stroke 9 wide would be 0.9 wide at 0.1, below the least width, so
    // dividing the clamped width by 0.1 could not give 9 again. The set has to remember the size
    // at scale 1.
    const std::vector<double> runs[] = {{0.1, 1.0}, {10.0, 1.0}, {0.01, 100.0, 0.3, 1.0}};
    for (const auto& run : runs) {
        CLayerEffects set = original;
        // Each call gives the whole scale, not a factor on the one before: 0.01, 100, 0.3, 1 ends
        // at 1, whereas a product would end at 0.3.
        for (double scale : run) set.SetScale(scale);
        EXPECT_TRUE(set == original) << run.front();
        CLayerEffects copied;
        LoadKinds(copied, StoreKinds([&](CArchive& ar) { set.Serialize(ar); }));
        EXPECT_TRUE(copied == original) << run.front() << ": stored at 1";
    }

    // An edit at another scale: a setting other than a size keeps the sizes at scale 1; a
    // size set there is taken back to scale 1.
    const auto& stroke = static_cast<const CStrokeEffect&>(*original.GetEffect(CLayerEffect::Stroke));
    CLayerEffects edited = original;
    edited.SetScale(0.1);
    // The clone carries the clamped width. When it is handed back with only its colour changed,
    // the set must see that the width is the one it gave out and keep the remembered 9, not derive
    // a new size from the clamped one.
    auto recoloured = edited.GetEffect(CLayerEffect::Stroke)->Clone();
    recoloured->SetColour(0x123456);
    edited.SetEffect(*recoloured);
    edited.SetScale(1.0);
    EXPECT_EQ(static_cast<const CStrokeEffect&>(*edited.GetEffect(CLayerEffect::Stroke)).GetWidth(), stroke.GetWidth());
    EXPECT_EQ(edited.GetEffect(CLayerEffect::Stroke)->GetColour(), 0x123456u);
    edited.SetScale(0.5);
    // Plain auto makes a copy of the effect, so the set changes only when SetEffect is called.
    auto widened = static_cast<const CStrokeEffect&>(*edited.GetEffect(CLayerEffect::Stroke));
    // This width is new, so it counts as a size at scale 0.5: 2 / 0.5 gives the 4 expected at
    // scale 1.
    widened.SetWidth(2);
    edited.SetEffect(widened);
    edited.SetScale(1.0);
    EXPECT_EQ(static_cast<const CStrokeEffect&>(*edited.GetEffect(CLayerEffect::Stroke)).GetWidth(), 4.0);
}

TEST(EffectKinds, SizesClampedAtAScaleKeepTheirSizesAtScaleOneInEqualityAndInEveryStoredForm)
{
    // At 10 % both strokes and the bevel's blur clamp at their least: drawn alike, apart at 1.
    CLayerEffects nine = EveryKindChanged();
    nine.SetScale(1.0);
    CLayerEffects seven = nine;
    // A copy of the stroke is edited, so nine keeps its width of 9 while seven receives 7.
    auto stroke = static_cast<const CStrokeEffect&>(*nine.GetEffect(CLayerEffect::Stroke));
    ASSERT_EQ(stroke.GetWidth(), 9.0);
    stroke.SetWidth(7);
    seven.SetEffect(stroke);
    nine.SetScale(0.1);
    seven.SetScale(0.1);
    const auto width = [](const CLayerEffects& set) {
        return static_cast<const CStrokeEffect&>(*set.GetEffect(CLayerEffect::Stroke)).GetWidth();
    };
    // Both widths, 0.9 and 0.7 before clamping, are now the same. The inequalities that follow can
    // therefore come only from the remembered sizes at scale 1, even when the scale is left out of
    // the comparison.
    ASSERT_EQ(width(nine), width(seven));
    EXPECT_FALSE(nine == seven);
    EXPECT_FALSE(nine.IsEqualWithoutScale(seven));

    CLayerEffects fromArchive, fromList;
    const std::vector<BYTE> bytes = StoreKinds([&](CArchive& ar) { nine.Serialize(ar); });
    LoadKinds(fromArchive, bytes);
    IClassProperty list;
    ASSERT_TRUE(nine.GetProperties(list));
    ASSERT_TRUE(fromList.SetProperties(list));
    for (CLayerEffects* read : {&fromArchive, &fromList}) {
        // Equality is checked while still at 0.1, then the scale goes back to 1, where a form that
        // had stored just the drawn sizes would show the wrong width.
        EXPECT_TRUE(*read == nine);
        read->SetScale(1.0);
        EXPECT_EQ(width(*read), 9.0) << "not the clamped width taken back to scale 1";
        EXPECT_EQ(static_cast<const CBevelEmbossEffect&>(*read->GetEffect(CLayerEffect::BevelEmboss)).GetBlur(), 5.0);
    }

    // The schema word: 12 only where the sizes at scale 1 do not follow from the drawn ones.
    const auto schemaOf = [](const std::vector<BYTE>& stored) {
        LONG schema = 0;
        // The schema is the first LONG of a stored set. It is copied out because the byte buffer
        // promises no alignment for a LONG.
        std::memcpy(&schema, stored.data(), sizeof schema);
        return schema;
    };
    EXPECT_EQ(schemaOf(bytes), 12);
    CLayerEffects unclamped = nine;
    // At 0.5 the width is 4.5 and nothing clamps, so dividing by the scale gives 9 again. The set
    // then keeps to schema 11 and its property list has no separate child for the sizes at scale
    // 1.
    unclamped.SetScale(0.5);
    EXPECT_EQ(schemaOf(StoreKinds([&](CArchive& ar) { unclamped.Serialize(ar); })), 11);
    IClassProperty plainList;
    ASSERT_TRUE(unclamped.GetProperties(plainList));
    EXPECT_EQ(plainList.GetChild("AtScaleOne"), nullptr);
}

TEST(EffectKinds, AThreeDEffectIsWrittenInTheSchemaItsContentNeeds)
{
    CPhongBevelLayerEffect plain;
    plain.depth = 33;
    plain.surface.gain = 0.25;
    plain.lights.push_back(C3DLight{1.0, 0.5, 0x0000FF});
    // The base class's part is written first, so its length is the offset of the effect's own
    // schema word. This holds as long as the additions below leave the base part's length alone.
    const size_t commonPart = StoreKinds([&](CArchive& ar) { plain.CLayerEffect::Serialize(ar); }).size();
    Kernel::CGradientSpline contour;
    const Kernel::CGradientSolid colours(0xFF00FF00u, 0xFFFF0000u);
    // Any single map or gradient is enough to need schema 2, so each case adds just one to the
    // same plain effect. The lambdas refer to contour and colours, which must stay alive until the
    // loop ends.
    const struct Case {
        const char* name;
        std::function<void(CPhongBevelLayerEffect&)> add;
        LONG schema;
    } cases[] = {
        {"no maps, no gradients", [](CPhongBevelLayerEffect&) {}, 1},
        {"a bump bitmap", [](CPhongBevelLayerEffect& e) { e.SetBumpBitmap(*TwoByTwo()); }, 2},
        {"a reflection bitmap", [](CPhongBevelLayerEffect& e) { e.SetReflectionBitmap(*TwoByTwo()); }, 2},
        {"a surface contour", [&](CPhongBevelLayerEffect& e) { e.surface.SetGradient(&contour); }, 2},
        {"pattern colours", [&](CPhongBevelLayerEffect& e) { e.pattern.SetGradient(&colours); }, 2},
    };
    for (const Case& c : cases) {
        CPhongBevelLayerEffect effect = plain;
        c.add(effect);
        const auto bytes = StoreKinds([&](CArchive& ar) { effect.Serialize(ar); });
        LONG schema = 0;
        ASSERT_GT(bytes.size(), commonPart + sizeof schema) << c.name;
        std::memcpy(&schema, bytes.data() + commonPart, sizeof schema);
        EXPECT_EQ(schema, c.schema) << c.name;
        if (c.schema == 1) {
            EXPECT_EQ(bytes, WrittenBeforeMaps(effect)) << c.name << ": the earlier form, byte for byte";
        }
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        CPhongBevelLayerEffect read;
        // The target starts with a bitmap that most cases do not store. Reading has to clear it;
        // if it were left in place the comparison would fail.
        read.SetBumpBitmap(*TwoByTwo());
        read.Serialize(ar);
        EXPECT_TRUE(read.IsEqual(effect)) << c.name;
    }
}

TEST(EffectKinds, AThreeDEffectWrittenBeforeItHadMapsStillReads)
{
    CPhongBevelLayerEffect before;
    before.depth = 33;
    before.surface.gain = 0.25;
    // These bytes are built field by field and not by the effect's Serialize, so the reader is
    // tested against the old layout itself and not against whatever the writer does now.
    const auto bytes = WrittenBeforeMaps(before);
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CPhongBevelLayerEffect read;
    // Schema 1 says nothing about maps, so the reader itself must empty those the target already
    // has.
    read.SetBumpBitmap(*TwoByTwo());
    read.Serialize(ar);
    EXPECT_TRUE(read.IsEqual(before));
    EXPECT_TRUE(read.bumpBitmap.IsEmpty());
}

TEST(EffectKinds, ASetCountsTheBytesOfItsTextureBitmapsOnceForCopiesThatShareThem)
{
    CLayerEffects set;
    // Measures the set with a 3-D effect that has no maps. The effect set below takes the same
    // slot, so the difference is the bitmap alone: 64 * 64 * 4 = 16384 bytes.
    const std::int64_t bare = [&] {
        CPhongBevelLayerEffect phong;
        set.SetEffect(phong);
        return set.GetMemoryUsage();
    }();
    CPhongBevelLayerEffect mapped;
    mapped.SetReflectionBitmap(*Texture(64, 64, std::vector<DWORD>(64 * 64, 0xFF102030u)));
    set.SetEffect(mapped);
    EXPECT_EQ(set.GetMemoryUsage(), bare + 64 * 64 * 4);

    const std::unique_ptr<CLayerEffect> copy = mapped.Clone();
    EXPECT_TRUE(copy->IsEqual(mapped));
    // The pixel in the far corner shows that the clone's bitmap is reachable to its last row and
    // column.
    EXPECT_EQ(static_cast<const CPhongBevelLayerEffect&>(*copy).reflectionBitmap.At(63, 63), 0xFF102030u);
}

TEST(EffectKinds, DamagedValuesAreRefused)
{
    const double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(IClassProperty&)> spoil;
    } const propertyCases[] = {
        {"an infinite radius", [&](IClassProperty& l) { l.SetValue("Radius", CVariant(kInfinity)); }},
        {"a radius that is no number", [](IClassProperty& l) { l.SetValue("Radius", CVariant("wide")); }},
        {"an opacity that is no number", [](IClassProperty& l) { l.SetValue("Opacity", CVariant("half")); }},
    };
    for (const Case& c : propertyCases) {
        // Each case begins with a complete, valid list and spoils one value, so that value must be
        // the reason for the refusal.
        IClassProperty list;
        CDropShadowEffect().GetProperties(list);
        c.spoil(list);
        CDropShadowEffect read;
        // 33 marks the target: finding it again proves that a refused list changed nothing, not
        // even the values read before the bad one.
        read.SetRadius(33);
        EXPECT_FALSE(read.SetProperties(list)) << c.name;
        EXPECT_EQ(read.GetRadius(), 33) << c.name << ": left as it was";
    }

    IClassProperty tooManyLights;
    CPhongBevelLayerEffect().GetProperties(tooManyLights);
    // The loop runs up to and including the limit, so it adds one light more than allowed, besides
    // those the default list already holds.
    for (int i = 0; i <= CPhongBevelLayerEffect::kMostLights; ++i)
        tooManyLights.GetChild("Lights")->AddChild(IClassProperty::ITEM_TAG);
    CPhongBevelLayerEffect phong;
    EXPECT_FALSE(phong.SetProperties(tooManyLights));
    // A new effect starts with one light, and the refused list must leave it at that.
    EXPECT_EQ(phong.lights.size(), 1u);

    // Archives: a light count beyond the most, a distance that is not a number, cut short.
    CPhongBevelLayerEffect lit;
    const auto bytes = StoreKinds([&](CArchive& ar) { lit.Serialize(ar); });
    CDropShadowEffect shadow;
    // Storing does not refuse the bad distance, so the record can be made here and the refusal
    // tested on reading.
    shadow.SetDistance(std::numeric_limits<double>::quiet_NaN());
    // The order matters: the loop at the end reads archive 1 into a shadow and the others into a
    // 3-D effect.
    const std::vector<std::vector<BYTE>> archives = {
        StoreKinds([&](CArchive& ar) {
            CPhongBevelLayerEffect many;
            many.lights.assign(CPhongBevelLayerEffect::kMostLights + 1, C3DLight());
            many.Serialize(ar);
        }),
        StoreKinds([&](CArchive& ar) { shadow.Serialize(ar); }),
        std::vector<BYTE>(bytes.begin(), bytes.end() - 3),
    };
    // Texture bitmaps (the stroke's pattern, the 3-D effect's reflection map, each written
    // last): a size out of range, pixels beyond the data, a blob of the wrong length.
    CStrokeEffect patterned;
    patterned.SetPattern(*TwoByTwo());
    CPhongBevelLayerEffect mapped;
    mapped.SetReflectionBitmap(*TwoByTwo());
    const std::pair<CLayerEffect*, const char*> textured[] = {{&patterned, "Pattern"}, {&mapped, "ReflectionBitmap"}};
    for (const auto& [effect, child] : textured) {
        const auto texturedBytes = StoreKinds([&](CArchive& ar) { effect->Serialize(ar); });
        // The bitmap ends the record: 16 bytes of pixels (2 * 2 * 4) after 8 bytes of size. The
        // first side thus starts 24 bytes before the end.
        const size_t sizeAt = texturedBytes.size() - 16 - 8;
        const auto fresh = CreateLayerEffect(effect->GetKind());
        // The first two sides are outside the range. A side of 1000 asks for 1000 * 2 * 4 = 8000
        // bytes of pixels where 16 are left.
        for (LONG side : {LONG(-1), LONG(CFXTextureBitmap::kMostSide + 1), LONG(1000)}) {
            auto spoiled = texturedBytes;
            std::memcpy(spoiled.data() + sizeAt, &side, sizeof side);
            CMemFile file(spoiled);
            CArchive ar(&file, CArchive::load);
            const auto read = CreateLayerEffect(effect->GetKind());
            EXPECT_ANY_THROW(read->Serialize(ar)) << child << " " << side;
            // Reading fails late, after the other fields, yet the target must still equal a new
            // effect: nothing may be taken over before the whole record has been read.
            EXPECT_TRUE(read->IsEqual(*fresh)) << child << " " << side;
        }
        IClassProperty shortBlob;
        effect->GetProperties(shortBlob);
        // Three pixels by two need 24 bytes, but the blob still has the 16 of a 2 x 2 bitmap.
        shortBlob.GetChild(child)->SetValue("Width", CVariant(3));
        const auto kept = CreateLayerEffect(effect->GetKind());
        EXPECT_FALSE(kept->SetProperties(shortBlob)) << child;
        EXPECT_TRUE(kept->IsEqual(*fresh)) << child;
    }

    for (size_t i = 0; i < archives.size(); ++i) {
        CMemFile file(archives[i]);
        CArchive ar(&file, CArchive::load);
        CPhongBevelLayerEffect phongRead;
        CDropShadowEffect shadowRead;
        CLayerEffect& target = i == 1 ? static_cast<CLayerEffect&>(shadowRead) : phongRead;
        EXPECT_ANY_THROW(target.Serialize(ar)) << "archive " << i;
    }
}

TEST(EffectKinds, ABlurredShadowKeepsItsCoverageAndGrowsTheVisibleArea)
{
    CDropShadowEffect shadow;
    shadow.SetEnabled(true);
    shadow.SetOpacity(255);
    shadow.SetBlendMode(0);
    shadow.SetRadius(20);
    shadow.SetDistance(10);
    shadow.SetAngle(0);
    CLayerEffects effects;
    effects.SetEffect(shadow);
    // The area grows by distance plus radius on all four sides, whatever the angle: 100 - 30 = 70
    // and 200 + 30 = 230.
    EXPECT_EQ(effects.GetVisibleArea(CRect(100, 100, 200, 200)), CRect(70, 70, 230, 230));

    Kernel::CMemoryBaseBitmap canvas;
    ASSERT_TRUE(canvas.Create(300, 300, 32, Kernel::ColourOrder::BGR, 0));
    CEffectsRender render;
    render.Open(Square());
    render.Update(effects, CRect(0, 0, 300, 300));
    // The shape is not painted, so the canvas holds the shadow alone and its alpha can be summed.
    render.Draw(canvas, CPoint(0, 0), [] {});
    render.Close();
    double sum = 0;
    // A blur spreads coverage without adding or losing any, so the alpha adds up to that of the
    // sharp square, 10000 * 255, within 1 percent for rounding. This works because the shadow ends
    // well inside the canvas.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) sum += canvas.GetBits(CPoint(x, y))[3];
    EXPECT_NEAR(sum, 100.0 * 100.0 * 255.0, 100.0 * 100.0 * 255.0 * 0.01);
    // The square's right edge moves from 200 to 210 and the blur ends at 230, so 225 is still
    // touched and 235 is not.
    EXPECT_GT(canvas.GetBits(CPoint(225, 150))[3], 0) << "the blur reaches 20 beyond the shifted square";
    EXPECT_EQ(canvas.GetBits(CPoint(235, 150))[3], 0);
}
