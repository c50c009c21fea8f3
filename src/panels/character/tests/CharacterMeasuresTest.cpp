// The Character tab's measures without its window: unit conversions, what a selection shows,
// and the change each edit makes.
#include "platform/prosel/Commands.h"
#include "src/panels/character/CharacterMeasures.h"

#include <gtest/gtest.h>

namespace {

using namespace CharacterMeasures;

// One flow with one layout and column, its glyphs of a size.
struct Flow {
    // Must stay the first member: the initialisers of prosel and column call it, and members are
    // built in the order they are declared.
    Prosel::CRoot root;
    Kernel::CPtr<Prosel::CProsel> prosel = root.NewProsel();
    Kernel::CPtr<Prosel::CLayout> layout{new Prosel::CLayout};
    Kernel::CPtr<Prosel::CColumn> column = root.NewColumn();

    explicit Flow(int size)
    {
        root.Append(prosel.get());
        prosel->AddLayout(layout.get());
        layout->Insert(layout->begin(), column.get());
        // Sets the size before there is any text, so that the glyphs typed later take it.
        Prosel::CCmdApplyGlyphDelta(layout->GetSelection(), Prosel::Delta(Prosel::GlyphIntSize, size)).Do();
    }
    void Type(std::u32string text) { Prosel::CCmdInsertText(layout->GetSelection(), std::move(text)).Do(); }
};

TEST(CharacterMeasures, ConversionsRoundHalvesUp)
{
    // Halves go towards the larger number, not away from zero: 2.5 gives 3, but -2.5 gives -2.
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -2);
    struct Case { double ppi; int engine; int thousandths; };
    // An engine unit is 1/32 of a pixel and a point is 1/72 inch. At 96 ppi, 384 units are 12
    // pixels, or 12 x 72 / 96 = 9 points; at 300 ppi, 1600 units are 50 pixels, or 12 points.
    for (const Case c : {Case{72, 384, 12000}, Case{96, 384, 9000}, Case{300, 1600, 12000}}) {
        EXPECT_EQ(EngineToThousandths(c.engine, c.ppi), c.thousandths) << c.ppi;
        EXPECT_EQ(ThousandthsToEngine(c.thousandths, c.ppi), c.engine) << c.ppi;
    }
}

TEST(CharacterMeasures, EditsMakeTheirEngineChanges)
{
    // With the default flags spacing is taken in points and width in percent. The two flags set on
    // the other object reverse both: spacing 50 becomes the factor 0.5, and width 40 is stored as
    // an absolute width.
    Shown relative;
    Shown absolute;
    absolute.spacingRelative = true;
    absolute.widthAbsolute = true;
    struct Case {
        Field field;
        double value;
        const Shown* shown;
        Prosel::AttMaps change;
    };
    const auto ints = [](std::map<int, int> values) {
        Prosel::AttMaps change;
        change.ints = std::move(values);
        return change;
    };
    const auto floats = [](std::map<int, double> values) {
        Prosel::AttMaps change;
        change.floats = std::move(values);
        return change;
    };
    // The first case pins the order of rounding: 12.3 x 32 = 393.6 gives 394, whereas 12.34 x 32 =
    // 394.88 would give 395.
    const Case cases[] = {
        // Sizes keep tenths of a point: 12.34 points apply 12.3 (at 72 ppi, 12.3 x 32).
        {PointSize, 12.34, &relative, ints({{Prosel::GlyphIntSize, 394}})},
        {Spacing, 2, &relative, ints({{Prosel::GlyphIntSpacing, 64}})},
        {Spacing, 50, &absolute, floats({{Prosel::GlyphFloatSpacing, 0.5}})},
        {Width, 150, &relative, floats({{Prosel::GlyphFloatWidth, 1.5}})},
        // A width shown in points stays an absolute width.
        {Width, 40, &absolute, ints({{Prosel::GlyphIntWidthAbsolute, 1}, {Prosel::GlyphIntWidth, 40}})},
        {Advance, -3, &relative, ints({{Prosel::GlyphIntAdvance, -96}})},
    };
    // Whole maps are compared, so an attribute set in addition to the expected ones fails the case
    // too.
    for (const Case& c : cases) EXPECT_EQ(GlyphChange(c.field, c.value, *c.shown, 72).values, c.change) << int(c.field) << " " << c.value;
}

TEST(CharacterMeasures, MixedMeasuresShowEmptyAndLeadingChangesEveryParagraph)
{
    Flow flow(384);
    flow.Type(U"ab\ncd");
    Prosel::CSelection& selection = *flow.layout->GetSelection();
    selection.Set(0, 1);
    // Only the "a" gets relative spacing; the "b" keeps absolute spacing, which makes the next
    // selection, over both glyphs, a mixed one.
    Prosel::CCmdApplyGlyphDelta(&selection, Prosel::Delta(Prosel::GlyphBoolRelativeSpacing, true)).Do();
    selection.Set(0, 2);
    Shown shown = Read(selection, 72);
    EXPECT_EQ(shown.value[PointSize], 12.0);
    EXPECT_EQ(shown.value[Leading], 100.0);
    EXPECT_FALSE(shown.value[Spacing]) << "relative and absolute spacing mixed";

    // Selects only the "d" in the second paragraph, yet the loop below expects both paragraphs to
    // have the new leading, stored as a factor: 150 percent is 1.5.
    selection.Set(4, 5);
    ApplyLeading(selection, 150);
    for (int paragraph = 0; paragraph < 2; ++paragraph)
        EXPECT_FLOAT_EQ(float(flow.prosel->GetParaAtts(paragraph)->GetFloat(Prosel::ParaFloatLeading)), 1.5f) << paragraph;
    EXPECT_EQ(Read(selection, 72).value[Leading], 150.0);
}

} // namespace
