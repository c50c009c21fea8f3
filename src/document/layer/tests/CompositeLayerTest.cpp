/*
 * Checks how a group of layers draws, moves and is stored. The render tests turn on one decision:
 * a plain group draws its children straight into the target, while one that needs isolation
 * composites them on their own first and then applies its opacity, mask and blend mode to the
 * result. Small solid layers make the two routes give different samples, which are listed as blue,
 * green, red and alpha. The persistence tests send one nested group through property XML and
 * through an archive and hold both results to the same expectations.
 */
#include "platform/kernel/PropertyXml.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/tests/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers only the question whether it is an adjustment layer, which is all that the isolation
// check needs here; it is never rendered.
class CTestAdjustment : public CLayer {
public:
    bool IsAdjustmentLayer() const override { return true; }
};

// A document holding one group with a red bottom child and a white top child over its left half.
struct GroupFixture {
    CTestDocument document;
    CCompositeLayer* group;
    CLayer* bottom;
    CLayer* top;

    GroupFixture()
    {
        // The document owns the group and the group owns its children; the three pointers only
        // refer to them.
        group = static_cast<CCompositeLayer*>(document.Add(std::make_unique<CCompositeLayer>()));
        // Children are added from the bottom up, so index 0 is drawn first and index 1 covers it.
        // White hides red in columns 0 and 1, and red shows in columns 2 and 3.
        group->AddLayer(Solid(CSize(4, 2), kRed));
        group->AddLayer(Solid(CSize(2, 2), kWhite));
        bottom = group->GetLayer(0);
        top = group->GetLayer(1);
    }
};

TEST(CompositeLayerRender, GroupIsIsolatedOnlyWhenItsSettingsOrVisibleChildrenAskForIt)
{
    struct Case {
        const char* what;
        std::function<void(GroupFixture&)> change;
        bool passThrough;
    };
    // Each row names one change to the plain group and says whether it may still pass through. The
    // pairs of enabled and disabled or visible and hidden show that a setting without effect must
    // not cost the group its pass-through.
    const Case cases[] = {
        {"plain", [](GroupFixture&) {}, true},
        {"opacity 99", [](GroupFixture& f) { f.group->SetOpacity(99); }, false},
        {"enabled mask", [](GroupFixture& f) { f.group->SetMask(MakeRegion(CRect(0, 0, 1, 1), 255)); }, false},
        {"disabled mask",
         [](GroupFixture& f) {
             f.group->SetMask(MakeRegion(CRect(0, 0, 1, 1), 255));
             f.group->SetMaskEnabled(false);
         },
         true},
        {"group mode", [](GroupFixture& f) { f.group->SetBlendMode(BlendMode::Multiply); }, false},
        {"child mode", [](GroupFixture& f) { f.top->SetBlendMode(BlendMode::Screen); }, false},
        {"hidden child mode",
         [](GroupFixture& f) {
             // The mode is the same one that isolates the group in the row above; clearing flag 0,
             // which hides the child, is the only difference.
             f.top->SetBlendMode(BlendMode::Screen);
             f.top->SetStateFlag(0, false);
         },
         true},
        {"visible adjustment", [](GroupFixture& f) { f.group->AddLayer(std::make_unique<CTestAdjustment>()); }, false},
        {"hidden adjustment",
         [](GroupFixture& f) {
             f.group->AddLayer(std::make_unique<CTestAdjustment>());
             // The fixture already has children 0 and 1, so the one just added is at index 2.
             f.group->GetLayer(2)->SetStateFlag(0, false);
         },
         true},
    };
    for (const Case& c : cases) {
        // A new fixture for each row keeps one change from adding to the next.
        GroupFixture f;
        c.change(f);
        EXPECT_EQ(f.group->IsPassThrough(), c.passThrough) << c.what;
    }
}

TEST(CompositeLayerRender, IsolatedGroupCompositesItsChildrenFirst)
{
    GroupFixture f;
    // Half opacity is 127 of 255, so isolated white over black gives 127 in all three colours.
    // Halving the children singly would put red at 127 first and then white over it, for about 127
    // + 127 * 128 / 255 = 191 in the red sample against 127 in the others.
    f.group->SetOpacity(50);
    auto target = Solid(CSize(4, 2), kBlack);
    f.group->RenderIntoLayer(*target);
    // The white child covers the red one inside the group, and only then is the group halved;
    // children halved one by one would leave some red.
    EXPECT_EQ(At(*target, CPoint(0, 0)), (std::vector<unsigned>{127, 127, 127, 255}));
    // Only the red child covers this column, so its red is halved and blue and green stay 0.
    EXPECT_EQ(At(*target, CPoint(3, 0)), (std::vector<unsigned>{0, 0, 127, 255}));

    // Pass-through draws the children straight in; an empty group draws nothing.
    f.group->SetOpacity(100);
    auto direct = Solid(CSize(4, 2), kBlack);
    f.group->RenderInto(*direct, O2DLtGeneral(), true);
    EXPECT_EQ(At(*direct, CPoint(0, 0)), kWhite);
    EXPECT_EQ(At(*direct, CPoint(3, 0)), kRed);
    CCompositeLayer empty;
    EXPECT_TRUE(empty.GetBounds().IsRectEmpty());
    // The target still holds the pass-through result, so an empty group that cleared or filled
    // anything would change the red checked next.
    empty.RenderIntoLayer(*direct);
    EXPECT_EQ(At(*direct, CPoint(3, 0)), kRed);
}

TEST(CompositeLayerRender, GroupMaskAndCrossfadeApplyToTheIsolatedComposite)
{
    GroupFixture f;
    // The mask covers column 0 only. The white child covers columns 0 and 1, so the black at (1,
    // 0) can come only from the mask.
    f.group->SetMask(MakeRegion(CRect(0, 0, 1, 2), 255));
    auto target = Solid(CSize(4, 2), kBlack);
    f.group->RenderInto(*target, O2DLtGeneral(), true);
    EXPECT_EQ(At(*target, CPoint(0, 0)), kWhite);
    EXPECT_EQ(At(*target, CPoint(1, 0)), kBlack) << "outside the mask bitmap its default 0 hides";

    // Crossfade starts from the destination, so what no child covers keeps it.
    GroupFixture g;
    // Without the red child nothing covers columns 2 and 3, and only there can the destination
    // show through.
    g.group->RemoveLayer(g.bottom);
    g.group->SetBlendMode(BlendMode::Crossfade);
    // Three different colour samples, so a swapped or cleared channel would be noticed.
    auto destination = Solid(CSize(4, 2), {10, 20, 30, 255});
    g.group->RenderIntoLayer(*destination);
    EXPECT_EQ(At(*destination, CPoint(0, 0)), kWhite);
    EXPECT_EQ(At(*destination, CPoint(3, 0)), (std::vector<unsigned>{10, 20, 30, 255}));
}

TEST(CompositeLayerRender, ClippedChildIsDrawnOnlyThroughItsBase)
{
    // At 60 the opacity alone isolates the group; at 100 it does not. Clipping must give the same
    // answer for both.
    for (int opacity : {100, 60}) {
        GroupFixture f;
        f.group->SetOpacity(unsigned(opacity));
        // The bottom child becomes transparent on its right half, and the top one clipped to it.
        f.bottom->SetStateFlag(3, true);
        for (int x = 2; x < 4; ++x)
            for (int y = 0; y < 2; ++y) SetSamples(*f.bottom->GetBitmap(), CPoint(x, y), kClear);
        f.group->RemoveLayer(f.top);
        // The fixture's white child ends at column 2. This one spans all four columns, so without
        // clipping it would paint white at (3, 0), where its base is clear.
        f.group->AddLayer(Solid(CSize(4, 2), kWhite));
        f.group->GetLayer(1)->SetClipToLayerBelow(true);
        auto target = Solid(CSize(4, 2), kBlack);
        f.group->RenderIntoLayer(*target);
        EXPECT_EQ(At(*target, CPoint(3, 0)), kBlack) << opacity;
        // Sample 0 is blue, which the red base leaves at 0 over black. A value above 0 therefore
        // proves that the clipped white layer was drawn where its base is opaque.
        EXPECT_GT(At(*target, CPoint(0, 0))[0], 0u) << opacity;
    }
}

TEST(CompositeLayerGeometry, GroupMovesAndBoundsFollowItsChildren)
{
    GroupFixture f;
    // The top child now covers 5 to 7 in both directions and the bottom one still starts at 0, so
    // the group's bounds become their union, (0, 0, 7, 7).
    f.top->Offset(CPoint(5, 5));
    EXPECT_EQ(f.group->GetBounds(), CRect(0, 0, 7, 7));
    f.group->SetMask(MakeRegion(CRect(0, 0, 2, 2), 255));
    // The group's corner goes from (0, 0) to (10, 20), and each child moves by that same distance:
    // the top one from (5, 5) to (15, 25). Their places relative to each other are kept.
    f.group->MoveTo(CPoint(10, 20));
    EXPECT_EQ(f.bottom->GetTopLeft(), CPoint(10, 20));
    EXPECT_EQ(f.top->GetTopLeft(), CPoint(15, 25));
    EXPECT_EQ(f.group->GetMask()->GetTopLeft(), CPoint(0, 0)) << "MoveTo leaves the group's mask";
    // Unlike MoveTo, Offset takes the mask along, so the mask moves by (1, 1) from where it had
    // stayed.
    f.group->Offset(CPoint(1, 1));
    EXPECT_EQ(f.group->GetPosition(), CPoint(11, 21));
    EXPECT_EQ(f.group->GetMask()->GetTopLeft(), CPoint(1, 1));

    // The conversion has to reach the children and the group's own mask, not just the group.
    EXPECT_TRUE(f.group->ConvertFormat(ColourMode::Greyscale, 16));
    EXPECT_EQ(f.bottom->GetColourOrder(), Kernel::ColourOrder::GreyAlpha);
    EXPECT_EQ(f.group->GetMask()->GetBitDepth(), 16);
}

// Every stored part of a group: its own fields, a nested group and a child's mask.
std::unique_ptr<CCompositeLayer> NestedGroup()
{
    auto outer = std::make_unique<CCompositeLayer>();
    outer->SetName("outer");
    outer->SetOpacity(70);
    outer->SetGroupExpanded(false);
    auto inner = std::make_unique<CCompositeLayer>();
    inner->SetName("inner");
    auto child = Solid(CSize(3, 2), kRed, CPoint(4, 5));
    child->SetName("child");
    // The mask is placed in document coordinates like the child at (4, 5), so it covers the
    // child's first two pixels, (4, 5) and (5, 5). The value 99 is neither fully hidden nor fully
    // shown, so a mask that was rebuilt with a default would be noticed.
    child->SetMask(MakeRegion(CRect(4, 5, 6, 6), 99));
    inner->AddLayer(std::move(child));
    outer->AddLayer(Solid(CSize(1, 1), kWhite));
    outer->AddLayer(std::move(inner));
    return outer;
}

// Shared by both storage forms. A failed ASSERT leaves only this function, not the test that
// called it.
void ExpectNestedGroup(const CCompositeLayer& read, const CCompositeLayer& written)
{
    EXPECT_EQ(read.GetName(), "outer");
    EXPECT_EQ(read.GetOpacity(), 70);
    EXPECT_FALSE(read.IsGroupExpanded());
    EXPECT_EQ(read.GetId(), written.GetId());
    ASSERT_EQ(read.GetCount(), 2);
    const CCompositeLayer* inner = read.GetLayer(1)->AsGroup();
    ASSERT_NE(inner, nullptr);
    // Parent pointers have to lead into the tree just read, so they are compared with the new
    // objects and not with the written ones.
    EXPECT_EQ(inner->GetParentGroup(), &read);
    // The search starts at the outer group and must go down into the inner one to find this layer.
    const CLayer* child = read.FindLayerByName("child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParentGroup(), inner);
    EXPECT_EQ(child->GetTopLeft(), CPoint(4, 5));
    // Document point (5, 5) is pixel (1, 0) of the child, whose corner is at (4, 5).
    EXPECT_EQ(At(*child, CPoint(5, 5)), kRed);
    ASSERT_NE(child->GetMask(), nullptr);
    EXPECT_EQ(child->GetMask()->GetValueAt(CPoint(5, 5)), 99);
}

TEST(CompositeLayerPersist, GroupsRoundTripThroughPropertiesAndArchives)
{
    const auto written = NestedGroup();

    IClassProperty tree;
    ASSERT_TRUE(written->GetProperties(tree));
    const auto reread = PropertyTreeFromXml(PropertyTreeToXml(tree));
    ASSERT_NE(reread, nullptr);
    CCompositeLayer fromProperties;
    ASSERT_TRUE(fromProperties.SetProperties(*reread));
    ExpectNestedGroup(fromProperties, *written);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Written with its class, because ReadLayer has to find out from the archive which kind of
        // layer to create.
        ar.WriteObject(written.get());
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    std::unique_ptr<CLayer> fromArchive(ReadLayer(ar));
    ASSERT_NE(fromArchive, nullptr);
    ASSERT_NE(fromArchive->AsGroup(), nullptr);
    ExpectNestedGroup(*fromArchive->AsGroup(), *written);
}

TEST(CompositeLayerPersist, ChildCountBeyondTheRecordIsRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CCompositeLayer group;
        // A variable and not the constant itself, because SerializeSchema takes the number by
        // reference and fills it in when loading.
        int schema = CCompositeLayer::kSchema;
        OCFF::SerializeSchema(ar, schema);
        // Only the base's part is wanted; the virtual call would write a complete and valid group.
        group.CLayer::Serialize(ar);
        // The last word claims 2147483647 children and the record ends there. The number is still
        // positive as a signed int, so testing for a negative count would not be enough to refuse
        // it.
        ar << DWORD(1) << DWORD(0x7FFFFFFF);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    CCompositeLayer read;
    EXPECT_THROW(read.Serialize(ar), CArchiveException);
}

} // namespace
