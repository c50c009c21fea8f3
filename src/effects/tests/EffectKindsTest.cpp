// Every kind of effect keeps its settings through the archive and property forms, refuses
// damaged values, and draws where its reach says.
#include "platform/afx/Archive.h"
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

namespace {
std::vector<BYTE> StoreKinds(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Detach();
}

void LoadKinds(CLayerEffects& effects, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    effects.Serialize(ar);
}

// An opaque square's coverage in a plane of 300 x 300.
CEffectPlane Square()
{
    CEffectPlane plane(CRect(0, 0, 300, 300));
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 200; ++x) plane.Row(y)[x] = 1.0f;
    return plane;
}
} // namespace

TEST(EffectKinds, EveryKindKeepsItsSettingsInArchiveAndPropertyForms)
{
    const CLayerEffects changed = EveryKindChanged();
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 8}) {
        ASSERT_NE(changed.GetEffect(kind), nullptr) << kind;
        EXPECT_FALSE(changed.GetEffect(kind)->IsEqual(*CreateLayerEffect(kind))) << kind << " differs from defaults";
    }
    CLayerEffects fromArchive;
    LoadKinds(fromArchive, StoreKinds([&](CArchive& ar) { const_cast<CLayerEffects&>(changed).Serialize(ar); }));
    EXPECT_TRUE(fromArchive == changed);

    IClassProperty list;
    ASSERT_TRUE(changed.GetProperties(list));
    CLayerEffects fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_TRUE(fromList == changed);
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
        IClassProperty list;
        CDropShadowEffect().GetProperties(list);
        c.spoil(list);
        CDropShadowEffect read;
        read.SetRadius(33);
        EXPECT_FALSE(read.SetProperties(list)) << c.name;
        EXPECT_EQ(read.GetRadius(), 33) << c.name << ": left as it was";
    }

    IClassProperty tooManyLights;
    CPhongBevelLayerEffect().GetProperties(tooManyLights);
    for (int i = 0; i <= CPhongBevelLayerEffect::kMostLights; ++i)
        tooManyLights.GetChild("Lights")->AddChild(IClassProperty::ITEM_TAG);
    CPhongBevelLayerEffect phong;
    EXPECT_FALSE(phong.SetProperties(tooManyLights));
    EXPECT_EQ(phong.lights.size(), 1u);

    // Archives: a light count beyond the most, a distance that is not a number, cut short.
    CPhongBevelLayerEffect lit;
    const auto bytes = StoreKinds([&](CArchive& ar) { lit.Serialize(ar); });
    CDropShadowEffect shadow;
    shadow.SetDistance(std::numeric_limits<double>::quiet_NaN());
    const std::vector<std::vector<BYTE>> archives = {
        StoreKinds([&](CArchive& ar) {
            CPhongBevelLayerEffect many;
            many.lights.assign(CPhongBevelLayerEffect::kMostLights + 1, C3DLight());
            many.Serialize(ar);
        }),
        StoreKinds([&](CArchive& ar) { shadow.Serialize(ar); }),
        std::vector<BYTE>(bytes.begin(), bytes.end() - 3),
    };
    // A stroke's pattern: a size out of range, pixels beyond the data, a blob of the wrong length.
    CStrokeEffect patterned;
    patterned.SetPattern(*TwoByTwo());
    const auto strokeBytes = StoreKinds([&](CArchive& ar) { patterned.Serialize(ar); });
    const size_t sizeAt = strokeBytes.size() - 16 - 8;
    for (LONG side : {LONG(-1), LONG(CStrokePattern::kMostSide + 1), LONG(1000)}) {
        auto spoiled = strokeBytes;
        std::memcpy(spoiled.data() + sizeAt, &side, sizeof side);
        CMemFile file(spoiled);
        CArchive ar(&file, CArchive::load);
        CStrokeEffect read;
        EXPECT_ANY_THROW(read.Serialize(ar)) << side;
        EXPECT_TRUE(read.GetPattern().IsEmpty()) << side;
    }
    IClassProperty shortBlob;
    patterned.GetProperties(shortBlob);
    shortBlob.GetChild("Pattern")->SetValue("Width", CVariant(3));
    CStrokeEffect kept;
    EXPECT_FALSE(kept.SetProperties(shortBlob));
    EXPECT_TRUE(kept.GetPattern().IsEmpty());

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
    EXPECT_EQ(effects.GetVisibleArea(CRect(100, 100, 200, 200)), CRect(70, 70, 230, 230));

    Kernel::CMemoryBaseBitmap canvas;
    ASSERT_TRUE(canvas.Create(300, 300, 32, Kernel::ColourOrder::BGR, 0));
    CEffectsRender render;
    render.Open(Square());
    render.Update(effects, CRect(0, 0, 300, 300));
    render.Draw(canvas, CPoint(0, 0), [] {});
    render.Close();
    double sum = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) sum += canvas.GetBits(CPoint(x, y))[3];
    EXPECT_NEAR(sum, 100.0 * 100.0 * 255.0, 100.0 * 100.0 * 255.0 * 0.01);
    EXPECT_GT(canvas.GetBits(CPoint(225, 150))[3], 0) << "the blur reaches 20 beyond the shifted square";
    EXPECT_EQ(canvas.GetBits(CPoint(235, 150))[3], 0);
}
