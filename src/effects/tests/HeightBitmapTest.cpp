// Effect sets without a layer, given a height bitmap: the bevels take their heights from it,
// copies share it, and only a set with an enabled bevel asks for heights at all.
#include "platform/kernel/MemoryBaseBitmap.h"
#include "platform/raster/layereffects/EffectPlane.h"
#include "src/effects/SurfaceEffects.h"
#include "src/effects/TavrinLayerEffects.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {
// Leaves 10 clear pixels on every side of the 60 x 60 canvas, and its right rim lies between x 49
// and 50.
const CRect kSquare(10, 10, 50, 50);
constexpr BYTE kGrey = 128;

Kernel::CPtr<Kernel::CBaseBitmap> Heights(int width, int height, BYTE value, int bits = 8)
{
    Kernel::CPtr<Kernel::CBaseBitmap> bitmap = new Kernel::CMemoryBaseBitmap;
    // A fatal assertion cannot be used in a function that returns a value, so a failure is only
    // recorded here.
    EXPECT_TRUE(bitmap->Create(width, height, bits, bits == 8 ? Kernel::ColourOrder::Grey : Kernel::ColourOrder::BGR, 0));
    // The count is in bytes: a row of 4 pixels has 4 at 8 bits and 16 at 32 bits, where alpha gets
    // the same value.
    for (int y = 0; y < height; ++y) std::fill_n(bitmap->GetRow(y), width * bits / 8, value);
    return bitmap;
}

// A grey square on a clear 60 x 60 canvas with the set's effects drawn around it.
struct ShapeCanvas {
    Kernel::CMemoryBaseBitmap canvas;

    // All drawing happens in the constructor; afterwards the canvas is only read.
    explicit ShapeCanvas(const CTavrinLayerEffects& effects)
    {
        EXPECT_TRUE(canvas.Create(60, 60, 32, Kernel::ColourOrder::BGR, 0));
        const CRect all(0, 0, 60, 60);
        CEffectPlane input(all);
        for (int y = kSquare.top; y < kSquare.bottom; ++y)
            for (int x = kSquare.left; x < kSquare.right; ++x) input.Row(y)[x] = 1.0f;
        // The shape is written straight over the canvas, opaque and in one grey. It has to be
        // painted in this callback, because the bevel's light and shade inside the shape are laid
        // over it afterwards.
        effects.DrawAroundShape(std::move(input), all, canvas, CPoint(0, 0), [this] {
            for (int y = kSquare.top; y < kSquare.bottom; ++y)
                for (int x = kSquare.left; x < kSquare.right; ++x) {
                    BYTE* p = canvas.GetRow(y) + x * 4;
                    p[0] = p[1] = p[2] = kGrey;
                    p[3] = 255;
                }
        });
    }
    // The mean of the three colour bytes, without alpha. Grey that no light or shade has touched
    // gives exactly kGrey.
    int Brightness(int x, int y) const
    {
        const BYTE* p = canvas.GetRow(y) + x * 4;
        return (p[0] + p[1] + p[2]) / 3;
    }
};

CTavrinLayerEffects LitFromTheRight()
{
    CBevelEmbossEffect bevel;
    bevel.SetEnabled(true);
    // Angle 0 puts the light at the right, so slopes that fall towards larger x become brighter.
    // The elevation is in radians, 30 degrees here.
    bevel.SetAngle(0);
    bevel.SetElevation(30 * std::numbers::pi / 180);
    CTavrinLayerEffects effects;
    effects.SetEffect(bevel);
    return effects;
}
} // namespace

TEST(CTavrinLayerEffects, ASetWithoutALayerBevelsWithItsHeightBitmap)
{
    CTavrinLayerEffects effects = LitFromTheRight();
    // Two pixels inside the right rim, where the bevel made from the shape's own coverage is at
    // work.
    const int unlit = ShapeCanvas(effects).Brightness(48, 30);
    EXPECT_GT(unlit, kGrey + 20) << "without heights the shape's own right rim faces the light";

    // Raised over the square's left half only; the rest of the canvas lies at the lowest height.
    ASSERT_TRUE(effects.SetHeightBitmap(Heights(20, 40, 255), CRect(10, 10, 30, 50)));
    const ShapeCanvas raised(effects);
    EXPECT_EQ(raised.Brightness(48, 30), kGrey) << "flat where the bitmap does not reach";
    EXPECT_GT(raised.Brightness(30, 30), kGrey + 20) << "the step down in the middle faces the light";
    EXPECT_EQ(raised.Brightness(20, 30), kGrey) << "flat on the raised half";

    effects.SetHeightBitmap(nullptr);
    // Taking the bitmap away must bring back the first result, so nothing of the heights may
    // linger in the set.
    EXPECT_EQ(ShapeCanvas(effects).Brightness(48, 30), unlit);
}

TEST(CTavrinLayerEffects, TheHeightBitmapIsSharedByCopiesAndLeftOutOfComparisons)
{
    CTavrinLayerEffects effects = LitFromTheRight();
    // Kept apart from the set, so that the checks below can compare addresses and tell sharing
    // from an equal copy.
    const Kernel::CPtr<Kernel::CBaseBitmap> heights = Heights(4, 3, 9);
    ASSERT_TRUE(effects.SetHeightBitmap(heights));
    EXPECT_EQ(effects.GetHeightRect(), CRect(0, 0, 4, 3)) << "without a rectangle: the bitmap's size";
    EXPECT_FALSE(effects.SetHeightBitmap(Heights(4, 3, 9, 32))) << "heights are 8 bits a pixel";
    // The refused 32-bit bitmap has not displaced the one set before.
    EXPECT_EQ(effects.GetHeightBitmap().get(), heights.get());

    CTavrinLayerEffects copy(effects);
    EXPECT_EQ(copy.GetHeightBitmap().get(), heights.get());
    CTavrinLayerEffects assigned;
    assigned = effects;
    EXPECT_EQ(assigned.GetHeightRect(), CRect(0, 0, 4, 3));
    // The reference names the same object. Assigning a set to itself must not let go of the bitmap
    // before taking it over.
    const CTavrinLayerEffects& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.GetHeightBitmap().get(), heights.get()) << "assigned to itself";
    // One side has no bitmap at all and the sets still compare equal.
    EXPECT_TRUE(LitFromTheRight() == effects);

    effects.SetHeightBitmap(nullptr);
    EXPECT_TRUE(effects.GetHeightRect().IsRectEmpty());
    EXPECT_EQ(copy.GetHeightBitmap().get(), heights.get()) << "the copy keeps its reference";
}

TEST(CTavrinLayerEffects, OnlyEnabledBevelsAskForHeights)
{
    // Both conditions count: a bevel that is off needs no heights, and neither do a shadow or a
    // stroke that are on. DrawAroundShape builds a height plane only when this answer is true.
    const struct {
        int kind;
        bool enabled;
        bool heights;
    } cases[] = {{CLayerEffect::BevelEmboss, true, true}, {CLayerEffect::PhongBevel, true, true},
                 {CLayerEffect::BevelEmboss, false, false}, {CLayerEffect::DropShadow, true, false},
                 {CLayerEffect::Stroke, true, false}};
    for (const auto& c : cases) {
        auto effect = CreateLayerEffect(c.kind);
        effect->SetEnabled(c.enabled);
        CLayerEffects effects;
        effects.SetEffect(*effect);
        EXPECT_EQ(effects.UsesHeights(), c.heights) << c.kind << (c.enabled ? " on" : " off");
    }
}
