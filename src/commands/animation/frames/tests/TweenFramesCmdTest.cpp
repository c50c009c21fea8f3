// Tweening: filling the frames between the ends of a contiguous selection, and inserting new
// frames next to the current one.
#include "src/commands/animation/frames/tests/AnimationTestDoc.h"

#include "src/commands/animation/frames/TweenFramesCmd.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/Layer.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/LayerEffects.h"

namespace {
// A document with two layers over ten frames whose values follow from the frame number, so that an
// expected tween can be worked out by hand. The tests change single frames where they need other
// ends, select frames, and run a command built by Tween.
struct TweenTest : AnimationDocTest {
    CLayer* moving = nullptr;
    CLayer* other = nullptr;

    // Ten frames; in frame f the moving layer sits at (10 f, 0) with opacity 100 - 10 f.
    void MakeTenFrames()
    {
        other = AddLayer("Other");
        moving = AddLayer("Moving");
        MakeFrames(10);
        for (int f = 0; f < 10; ++f) {
            // Position and opacity are written to this frame's own item for the layer, so each
            // frame holds its own values: frame 4 has (40, 0) and 60, frame 9 has (90, 0) and 10.
            FrameItem* item = doc.GetFrame(f)->GetItem(*moving);
            item->m_position = CPoint(10 * f, 0);
            item->m_opacity = 100 - 10 * f;
        }
        // The tests that tween ActiveLayer expect this layer to move, so it must be the current
        // one before they run.
        doc.SetCurrentLayer(moving);
    }
    CTweenFramesCmd* Tween(bool position, bool opacity, int count, DWORD direction, int applyTo)
    {
        // The arguments cover position and opacity. A test that tweens effects sets m_effects on
        // the returned command before running it.
        auto* command = new CTweenFramesCmd;
        command->m_position = position;
        command->m_opacity = opacity;
        command->m_frameCount = count;
        command->m_direction = direction;
        command->m_applyTo = applyTo;
        return command;
    }
    CPoint PositionIn(int frame) { return doc.GetFrame(frame)->GetItem(*moving)->m_position; }
    int OpacityIn(int frame) { return doc.GetFrame(frame)->GetItem(*moving)->m_opacity; }
};
} // namespace

// With several frames selected, the command rewrites the frames between the first and the last and
// inserts none: the count of 5 passed to Tween leaves the document at ten frames.
TEST_F(TweenTest, FillingAContiguousSelectionInterpolatesTheFramesBetweenItsEnds)
{
    MakeTenFrames();
    doc.GetFrame(6)->GetItem(*moving)->m_position = CPoint(60, 40);
    SelectFrames({2, 3, 4, 5, 6});
    ASSERT_EQ(Run(Tween(true, false, 5, CTweenFramesCmd::WithNext, CTweenFramesCmd::ActiveLayer)), 0);
    EXPECT_EQ(doc.GetFrameCount(), 10);
    // Frame 4 is two of the four steps from (20, 0) to (60, 40), hence (40, 20). Its y was 0
    // before, so y shows that the tween ran; x would be 40 anyway.
    EXPECT_EQ(PositionIn(4), CPoint(40, 20));
    EXPECT_EQ(PositionIn(2), CPoint(20, 0));
    EXPECT_EQ(PositionIn(6), CPoint(60, 40));
    // Opacity was not asked for, so frame 4 keeps its 100 - 40 = 60.
    EXPECT_EQ(OpacityIn(4), 60);
    Undo();
    EXPECT_EQ(PositionIn(4), CPoint(40, 0));
}

// The change from the start value is what gets truncated, not the result. Over three steps from
// 100 to 0, frame 2 changes by -33.3, cut to -33, giving 67; frame 3 changes by -66.7, cut to -66,
// giving 34. Rounding to nearest would give 33 in frame 3, and truncating the result would give 66
// in frame 2.
TEST_F(TweenTest, OpacityTruncatesTowardZero)
{
    MakeTenFrames();
    doc.GetFrame(1)->GetItem(*moving)->m_opacity = 100;
    doc.GetFrame(4)->GetItem(*moving)->m_opacity = 0;
    SelectFrames({1, 2, 3, 4});
    ASSERT_EQ(Run(Tween(false, true, 5, CTweenFramesCmd::WithNext, CTweenFramesCmd::ActiveLayer)), 0);
    EXPECT_EQ(OpacityIn(2), 67);
    EXPECT_EQ(OpacityIn(3), 34);
}

TEST_F(TweenTest, EffectsMoveBetweenTheEndsAndAnEffectOnlyOneEndHasFades)
{
    MakeTenFrames();
    // A red shadow 10 px away at the start becomes a blue one 30 px away at the end; a glow
    // only the end has fades in.
    const auto shadow = [](DWORD colour, double distance) {
        auto effect = CreateLayerEffect(CLayerEffect::DropShadow);
        effect->SetEnabled(true);
        effect->SetColour(colour);
        static_cast<CShadowEffect&>(*effect).SetDistance(distance);
        return effect;
    };
    // These references name the items' own m_effects pointers, so the assignments put effects on
    // frames 1 and 5 while the frames between them start with none.
    auto& startEffects = doc.GetFrame(1)->GetItem(*moving)->m_effects;
    startEffects = std::make_unique<CLayerEffects>();
    startEffects->SetEffect(*shadow(0xFF0000, 10));
    auto& endEffects = doc.GetFrame(5)->GetItem(*moving)->m_effects;
    endEffects = std::make_unique<CLayerEffects>();
    endEffects->SetEffect(*shadow(0x0000FF, 30));
    auto glow = CreateLayerEffect(CLayerEffect::OuterGlow);
    glow->SetEnabled(true);
    glow->SetOpacity(200);
    endEffects->SetEffect(*glow);
    SelectFrames({1, 2, 3, 4, 5});
    auto* command = Tween(false, false, 5, CTweenFramesCmd::WithNext, CTweenFramesCmd::ActiveLayer);
    command->m_effects = true;
    ASSERT_EQ(Run(command), 0);

    // Frame 3 is halfway. Red falls from 255 to 0 and blue rises from 0 to 255; both reach 127.5
    // and are expected as 128, or 0x80. The distance is halfway between 10 and 30.
    const CLayerEffects* middle = doc.GetFrame(3)->GetItem(*moving)->m_effects.get();
    ASSERT_NE(middle, nullptr);
    const auto* between = dynamic_cast<const CShadowEffect*>(middle->GetEffect(CLayerEffect::DropShadow));
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->GetColour(), 0x800080u);
    EXPECT_DOUBLE_EQ(between->GetDistance(), 20.0);
    // The missing glow counts as opacity 0 at the start: halfway to 200 is 100, and frame 2, a
    // quarter of the way, has 50.
    const CLayerEffect* fading = middle->GetEffect(CLayerEffect::OuterGlow);
    ASSERT_NE(fading, nullptr);
    EXPECT_TRUE(fading->IsEnabled());
    EXPECT_EQ(fading->GetOpacity(), 100);
    const CLayerEffect* early = doc.GetFrame(2)->GetItem(*moving)->m_effects->GetEffect(CLayerEffect::OuterGlow);
    EXPECT_EQ(early->GetOpacity(), 50);
    Undo();
    // Undo must take away the effects object the tween gave this frame, not just reset its values.
    EXPECT_EQ(doc.GetFrame(3)->GetItem(*moving)->m_effects, nullptr);
}

// One insertion with a single frame selected: the selected frame, the side to tween towards, and
// the index and position expected of the first inserted frame.
struct InsertCase {
    const char* name;
    int current;
    DWORD direction;
    int firstNew;
    CPoint firstPosition; // of five new frames: step 1 of 6
};

class TweenInsertTest : public TweenTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(TweenInsertTest, InsertedFramesGoNextToTheCurrentFrameOrWrapFromTheLast)
{
    const InsertCase& c = GetParam();
    MakeTenFrames();
    SelectFrames({c.current});
    // Held by pointer because its index may change: inserting five frames before frame 4 moves it
    // to index 9, while inserting after it leaves the index alone.
    CFrame* current = doc.GetCurrentFrame();
    ASSERT_EQ(Run(Tween(true, false, 5, c.direction, CTweenFramesCmd::ActiveLayer)), 0);
    ASSERT_EQ(doc.GetFrameCount(), 15);
    EXPECT_EQ(PositionIn(c.firstNew), c.firstPosition);
    EXPECT_EQ(doc.GetFrameIndex(current), c.direction == CTweenFramesCmd::WithPrevious ? c.current + 5 : c.current);
    Undo();
    EXPECT_EQ(doc.GetFrameCount(), 10);
}

// One sixth of the way, truncated: from 40 to 50 is 41.7, so 41; from 30 to 40 is 31.7, so 31.
// From the last frame the tween runs on to frame 0, from 90 to 0, and the first step is 90 - 15 =
// 75.
INSTANTIATE_TEST_SUITE_P(Directions, TweenInsertTest,
                         ::testing::Values(InsertCase{"NextFromTheMiddle", 4, CTweenFramesCmd::WithNext, 5, CPoint(41, 0)},
                                           InsertCase{"PreviousFromTheMiddle", 4, CTweenFramesCmd::WithPrevious, 4,
                                                      CPoint(31, 0)},
                                           InsertCase{"NextFromTheLast", 9, CTweenFramesCmd::WithNext, 10, CPoint(75, 0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, InsertedFramesShowOnlyTheActiveLayerUnlessAllLayersAreTweened)
{
    MakeTenFrames();
    SelectFrames({4});
    ASSERT_EQ(Run(Tween(true, false, 2, CTweenFramesCmd::WithNext, CTweenFramesCmd::ActiveLayer)), 0);
    EXPECT_FALSE(doc.GetFrame(5)->IsLayerVisible(*other));
    EXPECT_TRUE(doc.GetFrame(5)->IsLayerVisible(*moving));
    // The second tween starts from frame 4 again, so its new frames come directly after it and
    // index 5 now names one of them, not a frame of the first tween.
    SelectFrames({4});
    ASSERT_EQ(Run(Tween(true, false, 2, CTweenFramesCmd::WithNext, CTweenFramesCmd::AllLayers)), 0);
    EXPECT_TRUE(doc.GetFrame(5)->IsLayerVisible(*other));
}

// The refusal has to come before the document changes: the result is not 0 and all ten frames are
// still there.
TEST_F(TweenTest, AnUnreasonableFrameCountIsRefusedAndTheFramesStay)
{
    MakeTenFrames();
    SelectFrames({4});
    EXPECT_NE(Run(Tween(true, false, 1000000, CTweenFramesCmd::WithNext, CTweenFramesCmd::ActiveLayer)), 0);
    EXPECT_EQ(doc.GetFrameCount(), 10);
}
