// Animation effects: the strength of each frame, the tween of filter parameters, and the
// effects command running the renderer as its dialog would: copies of the active layer filtered
// at each strength, placed in existing or new frames, and one undo taking everything back.
#include "platform/raster/filters/EffectParams.h"
#include "src/commands/animation/frames/AnimationEffectsCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/FilterNames.h"
#include "src/document/layer/Layer.h"
#include "src/panels/animation/AnimationEffectRenderer.h"
#include "src/panels/animation/FilterParamsTween.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <gtest/gtest.h>

namespace {

struct AnimationEffectTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* background = nullptr;
    CTwirlParams start;
    CTwirlParams end;

    // Six frames of one 16 x 16 layer with a diagonal pattern, 100 ms each.
    AnimationEffectTest()
    {
        // The copies' names are built from this lookup: the tests expect "Twirl of 'Background' [1
        // of 3]", so Twirl needs a name here.
        SetFilterNameLookup([](int type) { return std::string(type == FilterType::Twirl ? "Twirl" : ""); });
        doc.SetSize(CSize(16, 16));
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        auto layer = std::make_unique<CLayer>();
        layer->SetName("Background");
        layer->CreateBitmap(CSize(16, 16), ColourMode::RGB, 8, false);
        LockedBitmap& pixels = *layer->GetBitmap();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                BYTE* p = pixels.GetBits(CPoint(x, y));
                // Each pixel gets its own colour, so a pixel moved by the twirl shows up in a
                // comparison. Pixel (3, 2) gets 48, 32 and 255, as 3 + 2 is odd; the largest
                // product, 15 * 16 = 240, still fits a byte.
                p[0] = BYTE(x * 16);
                p[1] = BYTE(y * 16);
                p[2] = BYTE((x + y) % 2 * 255);
            }
        // Taken before the move below, which leaves the unique_ptr empty.
        background = layer.get();
        doc.AddLayer(std::move(layer), true);
        doc.SetAnimated(true);
        for (int i = 0; i < 6; ++i) {
            auto frame = std::make_unique<CFrame>();
            frame->SetDelay(100);
            frame->AddItem(*background, 0, 0, 100, 0, nullptr, true, true, CPoint());
            doc.AddFrame(std::move(frame));
        }
        // With these ends the strength maps to the angle directly: 50 % is 180 degrees.
        start.m_angle = 0;
        end.m_angle = 360;
    }
    void Select(std::initializer_list<int> frames)
    {
        // Clearing first makes the selection exactly the listed frames. The list must not be
        // empty, since its first entry also becomes the current frame.
        doc.GetFrameSelection().Clear();
        for (int f : frames) doc.GetFrameSelection().AddFrame(doc.GetFrame(f), true);
        doc.SetCurrentFrame(doc.GetFrame(*frames.begin()));
    }
    // Runs the effects command with a dialog that renders as OK would.
    int RunEffects(int count, bool createNew, int delay, int* firstSeen = nullptr)
    {
        // The lambda holds references to this call's parameters, so it must not stay installed
        // after the return; the empty dialog installed below replaces it.
        CAnimationEffectsCmd::InstallDialog([&](CTavrinDoc& document, int first, int last, auto& records) {
            if (firstSeen) *firstSeen = first;
            CAnimationEffectRenderer renderer(&document, &start, &end);
            renderer.SetFirstFrame(first);
            // Without new frames the range sets the count and the count argument is ignored:
            // frames 3 to 5 give 5 - 3 + 1 = 3.
            renderer.SetFrameCount(createNew ? count : last - first + 1);
            renderer.SetCreateAsNewFrames(createNew);
            renderer.SetFrameDelay(delay);
            // The renderer's undo records go into the list that the command passed in, which is
            // how a single Undo can take back layers and frames together.
            renderer.SetUndoList(&records);
            renderer.Render();
            return true;
        });
        CmdSession session(&doc);
        auto* command = new CAnimationEffectsCmd;
        command->SetDocument(&doc);
        // The CPtr takes the command over here, so the raw pointer is not used after this line.
        // The result is 0 when the effect was made and 1 when the layer is hidden.
        const int result = session.Execute(Kernel::CPtr<CCmd>(command));
        CAnimationEffectsCmd::InstallDialog({});
        return result;
    }
    // The layer's pixels filtered with the parameters t % of the way.
    Kernel::CPtr<LockedBitmap> Filtered(double percent)
    {
        // The filter runs in place, with one bitmap as source and target, so it works on a clone
        // and the background stays usable for the next comparison.
        Kernel::CPtr<LockedBitmap> copy = background->GetBitmap()->Clone();
        RunFilter(*TweenParams(start, end, percent), *copy, *copy);
        return copy;
    }
    static bool SamePixels(const LockedBitmap& a, const LockedBitmap& b)
    {
        // The limits come from a, so b must be at least as large.
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.GetPixelColour(CPoint(x, y)) != b.GetPixelColour(CPoint(x, y))) return false;
        return true;
    }
};

} // namespace

// Three frames have two steps of 50 between the ends; five with ping-pong peak at index 2 and come
// back. A single frame has no step at all and gets 0.
TEST(AnimationEffectStrength, RisesToFullAndBackWithPingPongAndIsZeroForOneFrame)
{
    std::vector<double> plain, pingPong;
    for (int k = 0; k < 3; ++k) plain.push_back(CAnimationEffectRenderer::Strength(k, 3, false));
    for (int k = 0; k < 5; ++k) pingPong.push_back(CAnimationEffectRenderer::Strength(k, 5, true));
    EXPECT_EQ(plain, (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(pingPong, (std::vector<double>{0, 50, 100, 50, 0}));
    EXPECT_EQ(CAnimationEffectRenderer::Strength(0, 1, false), 0.0);
    EXPECT_EQ(CAnimationEffectRenderer::LeastFrameCount(true), 2);
}

TEST(FilterParamsTween, NumbersGoThePartOfTheWayRoundedOthersComeFromTheStart)
{
    CTwirlParams from, to;
    // Halfway from 10 to 21 is 15.5, which the whole-number angle rounds to 16, while the origin
    // is a real number and stays at 0.5.
    from.m_angle = 10;
    to.m_angle = 21;
    from.m_originX = 0.0;
    to.m_originX = 1.0;
    const auto half = TweenParams(from, to, 50);
    const auto& twirl = dynamic_cast<const CTwirlParams&>(*half);
    EXPECT_EQ(twirl.m_angle, 16);
    EXPECT_DOUBLE_EQ(twirl.m_originX, 0.5);
    // Parameters of another filter type have nothing to tween towards, so the result equals the
    // start.
    CSolarizeParams other;
    EXPECT_TRUE(TweenParams(from, other, 50)->IsEqual(from));
}

TEST_F(AnimationEffectTest, ThreeSelectedFramesGetCopiesAtZeroHalfAndFullStrength)
{
    Select({3, 4, 5});
    // A value no frame index can have, so the check below also fails if the dialog was never run.
    int first = -2;
    ASSERT_EQ(RunEffects(0, false, 0, &first), 0);
    EXPECT_EQ(first, 3);
    ASSERT_EQ(doc.GetFrameCount(), 6);
    ASSERT_EQ(doc.GetLayerCount(), 4);
    const double strengths[] = {0, 50, 100};
    for (int k = 0; k < 3; ++k) {
        // The background is layer 0, so the copies follow at 1, 2 and 3, one for each of frames 3,
        // 4 and 5.
        CLayer* copy = doc.GetLayer(k + 1);
        EXPECT_EQ(copy->GetName(), "Twirl of 'Background' [" + std::to_string(k + 1) + " of 3]");
        EXPECT_TRUE(SamePixels(*copy->GetBitmap(), *Filtered(strengths[k]))) << k;
        CFrame* frame = doc.GetFrame(3 + k);
        EXPECT_TRUE(frame->IsLayerVisible(*copy));
        EXPECT_FALSE(frame->IsLayerVisible(*background));
        // Frame 2 lies just before the range and must not show a copy.
        EXPECT_FALSE(doc.GetFrame(2)->IsLayerVisible(*copy));
    }
    EXPECT_TRUE(SamePixels(*doc.GetLayer(1)->GetBitmap(), *background->GetBitmap())) << "0 % is the layer";
    EXPECT_EQ(doc.GetActiveLayer(), background);

    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_TRUE(doc.GetFrame(4)->IsLayerVisible(*background));
}

TEST_F(AnimationEffectTest, NewFramesFollowTheCurrentOneWithTheChosenDelayAndUndoTogether)
{
    Select({0});
    ASSERT_EQ(RunEffects(10, true, 40, nullptr), 0);
    ASSERT_EQ(doc.GetFrameCount(), 16);
    for (int f = 1; f <= 10; ++f) {
        EXPECT_EQ(doc.GetFrame(f)->GetDelay(), 40u) << f;
        EXPECT_TRUE(doc.GetFrame(f)->IsLayerVisible(*doc.GetLayer(f))) << f;
    }
    // The old frame 1 has moved to index 11, behind the ten new ones, and keeps its own delay.
    EXPECT_EQ(doc.GetFrame(11)->GetDelay(), 100u);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetFrameCount(), 6);
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST_F(AnimationEffectTest, ALayerHiddenInTheCurrentFrameGetsNoEffect)
{
    Select({2});
    // Frame 2 is the current frame, and the command judges the layer's visibility there.
    doc.GetFrame(2)->MarkItemAbsent(*background);
    EXPECT_EQ(RunEffects(3, true, 10, nullptr), 1);
    EXPECT_EQ(doc.GetFrameCount(), 6);
}

TEST_F(AnimationEffectTest, ALayerSmallerThanTheCanvasIsTwirledOverTheCanvasAndKeepsItsPlace)
{
    // An opaque 8 x 8 spot in the middle of the canvas, on a transparent layer of its size.
    auto layer = std::make_unique<CLayer>();
    layer->SetName("Spot");
    layer->CreateBitmap(CSize(8, 8), ColourMode::RGB, 8, true);
    layer->GetBitmap()->Clear(0xFF2040E0);
    layer->MoveTo(CPoint(4, 4));
    CLayer* spot = layer.get();
    doc.AddLayer(std::move(layer), true);
    for (int f = 0; f < 6; ++f) doc.GetFrame(f)->AddItem(*spot, 4, 4, 100, 0, nullptr, true, true, CPoint());
    // The effect works on the active layer, so the spot has to replace the background as the
    // current one.
    doc.SetCurrentLayer(spot);
    end.m_angle = 90;
    Select({4, 5});
    ASSERT_EQ(RunEffects(0, false, 0, nullptr), 0);

    // Layers 0 and 1 are the background and the spot; the two selected frames add copies 2 and 3,
    // at 0 and 90 degrees.
    CLayer* unchanged = doc.GetLayer(2);
    CLayer* twirled = doc.GetLayer(3);
    EXPECT_EQ(unchanged->GetBounds(), CRect(4, 4, 12, 12)) << "trimmed back to its content";
    const CRect turned = twirled->GetBounds();
    EXPECT_TRUE(turned.left < 4 || turned.top < 4 || turned.right > 12 || turned.bottom > 12)
        << "the turned corners reach beyond the layer's own square";
    for (CLayer* copy : {unchanged, twirled}) {
        const FrameItem* item = doc.GetFrame(copy == unchanged ? 4 : 5)->GetItem(*copy);
        ASSERT_NE(item, nullptr);
        // A frame's item stores its own position, so it has to follow the copy's corner after the
        // trimming.
        EXPECT_EQ(item->m_position, copy->GetTopLeft());
    }
}
