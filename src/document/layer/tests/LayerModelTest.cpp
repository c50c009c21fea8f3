/*
 * Checks the layer tree and the state of a layer without looking at rendered output. Layers are
 * built by hand, placed in composite groups or in a CTestDocument, and then questioned about
 * defaults, visibility, search order, ownership, duplication, link groups, clipping and masks.
 * Groups and documents take ownership through unique_ptr, so the tests keep raw pointers to layers
 * they have handed over. The link group counter is shared by the layers of the process, which is
 * why those checks compare relative values.
 */
#include "src/document/layer/Visitor.h"
#include "src/document/layer/tests/LayerTestSupport.h"
#include "src/document/layer/tests/RichLayer.h"
#include "src/document/vector/Path.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Records the names of the layers it visits and stops at one of them.
class CNameRecorder : public CVisitor {
public:
    explicit CNameRecorder(std::string stopAt = {}) : m_stopAt(std::move(stopAt)) {}
    // A non-zero answer ends the walk and comes back out of Accept, so 7 is just a recognisable
    // number. The name is recorded before the comparison, so the layer that stops the walk still
    // appears in the list.
    int VisitLayer(CLayer& layer) override
    {
        visited += layer.GetName() + " ";
        return layer.GetName() == m_stopAt ? 7 : 0;
    }
    std::string visited;

private:
    std::string m_stopAt;
};

// The default argument is evaluated at each call, so a call without a layer gets a new one of its
// own.
std::unique_ptr<CLayer> Named(const char* name, std::unique_ptr<CLayer> layer = std::make_unique<CLayer>())
{
    layer->SetName(name);
    return layer;
}
} // namespace

TEST(CLayer, NewLayerHasTheDefaults)
{
    CLayer layer, other;
    EXPECT_EQ(layer.GetState(), DWORD(LayerState::Visible));
    EXPECT_EQ(layer.GetOpacity(), 100);
    EXPECT_EQ(layer.GetBlendMode(), 0);
    EXPECT_EQ(layer.GetLinkGroup(), -1);
    EXPECT_EQ(layer.GetFXOrigin(), CPoint(1024, 1024));
    EXPECT_FALSE(layer.GetId().IsNull());
    EXPECT_NE(layer.GetId(), other.GetId());
    EXPECT_TRUE(layer.IsMaskLinked());
    EXPECT_TRUE(layer.IsVectorMaskLinked());
    EXPECT_TRUE(layer.IsHeightMapLinked());
    EXPECT_TRUE(layer.GetEffectsEnabled());
    EXPECT_TRUE(layer.GetTrimToContent());
    // Bits 0 to 2 stand for the three colour channels, so 7 means that all of them are active.
    EXPECT_EQ(layer.GetColourChannelMask(), 7);
    EXPECT_FALSE(layer.IsAnyEffectEnabled());
    EXPECT_EQ(layer.GetBitmap(), nullptr);
    EXPECT_EQ(layer.GetBounds(), CRect());
}

TEST(CLayer, AccessorsKeepTheirRanges)
{
    CLayer layer;
    // SetOpacity answers the opacity it replaces, here the initial 100. The refused 150 then
    // answers 40 and leaves 40 in place.
    EXPECT_EQ(layer.SetOpacity(40), 100);
    EXPECT_EQ(layer.SetOpacity(150), 40) << "a value above 100 answers the current opacity";
    EXPECT_EQ(layer.GetOpacity(), 40);

    layer.SetColourChannelActive(1, false);
    // Channel 3 lies outside the three bits, so this call changes nothing: clearing bit 1 of 7
    // gives 5.
    layer.SetColourChannelActive(3, false);
    EXPECT_EQ(layer.GetColourChannelMask(), 5);

    layer.SetState(LayerState::LockAll);
    EXPECT_TRUE(layer.IsTransparencyLocked());
    EXPECT_TRUE(layer.ArePixelsLocked());
    EXPECT_TRUE(layer.IsPositionLocked());
    // SetState replaces the whole state instead of adding to it, so the transparency lock that
    // came with LockAll is gone afterwards.
    layer.SetState(LayerState::LockPixels);
    EXPECT_FALSE(layer.IsTransparencyLocked());
    EXPECT_TRUE(layer.ArePixelsLocked());
    layer.SetStateFlag(0, true);
    EXPECT_TRUE(layer.IsVisible());
}

TEST(CLayer, HiddenGroupHidesItsChildren)
{
    CCompositeLayer outer;
    auto inner = std::make_unique<CCompositeLayer>();
    // The pointer is taken before the move, because inner is null once the group owns the layer.
    CCompositeLayer* innerGroup = inner.get();
    outer.AddLayer(std::move(inner));
    innerGroup->AddLayer(std::make_unique<CLayer>());
    CLayer* child = innerGroup->GetLayer(0);

    EXPECT_TRUE(child->IsVisible(true));
    // Flag 0 is visibility. Hiding the outer group leaves the child's own flag alone, so the
    // answer changes only when the argument asks for the enclosing groups too, here two levels up.
    outer.SetStateFlag(0, false);
    EXPECT_TRUE(child->IsVisible(false));
    EXPECT_FALSE(child->IsVisible(true));
    EXPECT_EQ(child->GetOutermostGroup(), &outer);
    EXPECT_TRUE(child->IsInGroup(&outer));
    EXPECT_TRUE(outer.ContainsLayer(child));
    EXPECT_FALSE(child->ContainsLayer(&outer));
}

TEST(CLayer, AcceptVisitsChildrenBeforeTheirGroupAndStopsOnAnAnswer)
{
    CCompositeLayer group;
    group.SetName("group");
    group.AddLayer(Named("one"));
    group.AddLayer(Named("two"));

    CNameRecorder all;
    // An answer of 0 means that no visit stopped the walk, so the group itself comes last.
    EXPECT_EQ(group.Accept(all), 0);
    EXPECT_EQ(all.visited, "one two group ");

    CNameRecorder stopped("one");
    // The 7 from the first child ends the walk at once: neither "two" nor the group is visited.
    EXPECT_EQ(group.Accept(stopped), 7);
    EXPECT_EQ(stopped.visited, "one ");
}

TEST(CCompositeLayer, ChildListFindsAndMovesLayers)
{
    CCompositeLayer top;
    auto nested = std::make_unique<CCompositeLayer>();
    nested->AddLayer(Named("deep"));
    nested->AddLayer(Named("twin"));
    CCompositeLayer* middle = nested.get();
    top.AddLayer(Named("bottom"));
    top.AddLayer(std::move(nested));
    // The second "twin" makes the search order visible. The nested group sits at index 1, so its
    // twin is met before this one at index 2.
    top.AddLayer(Named("twin"));

    CLayer* deep = middle->GetLayer(0);
    EXPECT_EQ(top.FindLayerById(deep->GetId()), deep);
    EXPECT_EQ(top.FindLayerByName("twin"), middle->GetLayer(1)) << "depth first, bottom to top";
    EXPECT_EQ(top.FindLayerById(GUID::Create()), nullptr);
    EXPECT_EQ(top.GetLayerAbove(top.GetLayer(2)), nullptr);
    EXPECT_EQ(top.GetLayerBelow(top.GetLayer(0)), nullptr);
    EXPECT_EQ(top.GetLayerAbove(top.GetLayer(0)), middle);

    // Removing hands ownership back to the caller. A second removal finds nothing in the list and
    // answers null, although the layer still points to its former parent.
    std::unique_ptr<CLayer> removed = top.RemoveLayer(middle);
    ASSERT_EQ(removed.get(), middle);
    EXPECT_EQ(top.GetCount(), 2);
    EXPECT_EQ(removed->GetParentGroup(), &top) << "removing leaves the parent pointer";
    EXPECT_EQ(top.RemoveLayer(middle), nullptr);
    // Inserting at 0 puts the group below "bottom", which moves up to index 1.
    top.InsertLayer(0, std::move(removed));
    EXPECT_EQ(top.IndexOf(middle), 0);
}

TEST(CLayer, DuplicatesKeepClassAndIdUntilRenewed)
{
    CCompositeLayer group;
    // The child has a bitmap so that the pixels of source and copy can be told apart further down.
    group.AddLayer(MakeLayer(CSize(4, 4), true));
    std::unique_ptr<CLayer> copy(group.Duplicate());
    ASSERT_NE(copy->AsGroup(), nullptr);
    EXPECT_EQ(copy->GetId(), group.GetId());
    const CLayer* source = group.GetLayer(0);
    const CLayer* child = copy->AsGroup()->GetLayer(0);
    EXPECT_EQ(child->GetId(), source->GetId());
    EXPECT_EQ(child->GetParentGroup(), copy.get());
    EXPECT_NE(child->GetBitmap(), source->GetBitmap()) << "a copy gets its own pixels";

    // Renewing the id of a group reaches its children as well, so a renewed copy can live beside
    // its source without sharing ids.
    copy->RenewGuid();
    EXPECT_NE(copy->GetId(), group.GetId());
    EXPECT_NE(copy->AsGroup()->GetLayer(0)->GetId(), source->GetId());
}

TEST(CLayer, ADuplicateHasEveryFieldOfTheLayerInCopiesOfItsOwn)
{
    auto rich = RichLayer();
    // These values differ from those of a new layer, so a field that Duplicate leaves out shows up
    // as a difference.
    rich->SetBlendOption(true);
    rich->SetExpanded(true);
    rich->SetColourChannelActive(1, false);
    rich->SetTrimToContent(false);
    std::unique_ptr<CLayer> copy(rich->Duplicate());
    ASSERT_EQ(copy->GetRuntimeClass(), rich->GetRuntimeClass());
    ExpectSameLayer(*copy, *rich);
    EXPECT_EQ(copy->GetBlendOption(), rich->GetBlendOption());
    EXPECT_EQ(copy->IsExpanded(), rich->IsExpanded());
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(copy->IsColourChannelActive(channel), rich->IsColourChannelActive(channel)) << channel;
    EXPECT_EQ(copy->GetDocument(), rich->GetDocument());
    EXPECT_TRUE(copy->GetTrimToContent()) << "trimming is the layer's own, never copied";

    // Differing pointers show that the copy has objects of its own, so changing one layer's mask
    // or path does not reach the other.
    EXPECT_NE(copy->GetBitmap(), rich->GetBitmap());
    EXPECT_NE(copy->GetMask(), rich->GetMask());
    EXPECT_NE(copy->GetHeightMap(), rich->GetHeightMap());
    EXPECT_NE(copy->GetPath(), rich->GetPath());
    EXPECT_NE(copy->GetMesh(), rich->GetMesh());
}

TEST(CLayer, LinkGroupsAreHandedOutInTurn)
{
    CLayer a, b;
    const int first = a.NewLinkGroup();
    EXPECT_EQ(b.NewLinkGroup(), first + 1);
    EXPECT_EQ(a.GetLinkGroup(), first);
    // Noting a group number moves the shared counter past it, so that a later new group cannot
    // join layers that were loaded with that number. With first + 10 noted, the next number is at
    // least first + 11.
    CLayer::NoteLoadedLinkGroup(first + 10);
    EXPECT_GE(a.NewLinkGroup(), first + 11);
}

TEST(CLayer, ClippingBaseAndNeighboursComeFromTheDocument)
{
    CTestDocument document;
    // Layers are added from the bottom up, so "clipped" lies directly on "base" and clips to it.
    CLayer* base = document.Add(Named("base"));
    CLayer* clipped = document.Add(Named("clipped"));
    CLayer* top = document.Add(Named("top"));
    clipped->SetClipToLayerBelow(true);

    EXPECT_TRUE(base->IsClippingBase());
    EXPECT_FALSE(clipped->IsClippingBase());
    EXPECT_EQ(clipped->GetClippingBase(), base);
    EXPECT_EQ(base->GetNextLayer(), clipped);
    EXPECT_EQ(top->GetNextLayer(), nullptr);
    EXPECT_EQ(CLayer().GetNextLayer(), nullptr) << "no document, no neighbour";
}

TEST(CLayer, VectorMaskRegionFollowsThePath)
{
    CTestDocument document;
    CLayer* layer = document.Add(MakeLayer(CSize(8, 8), true));
    layer->SetPath(std::make_unique<CPath>());
    layer->SetVectorMaskEnabled(true);
    EXPECT_EQ(layer->GetPath()->GetParent(), layer);

    for (bool reveal : {true, false}) {
        layer->SetVectorMaskDefaultState(reveal);
        // The default state is set before the path change is announced, so that the region fetched
        // next is built with it. The path is empty, so the default value holds at the origin and
        // also at (50, 50), outside the 8 x 8 layer.
        layer->OnPathChanged();
        const CRegion* region = layer->GetVectorMaskRegion();
        ASSERT_NE(region, nullptr);
        const BYTE expected = reveal ? 255 : 0;
        EXPECT_EQ(region->GetDefaultValue(), expected);
        EXPECT_EQ(region->GetValueAt(CPoint(0, 0)), expected);
        EXPECT_EQ(region->GetValueAt(CPoint(50, 50)), expected);
    }

    // Taking the path away also switches the vector mask off, which leaves no region to ask for.
    layer->SetPath(nullptr);
    EXPECT_FALSE(layer->IsVectorMaskEnabled());
    EXPECT_EQ(layer->GetVectorMaskRegion(), nullptr);
    CLayer orphan;
    orphan.SetPath(std::make_unique<CPath>());
    EXPECT_EQ(orphan.GetVectorMaskRegion(), nullptr) << "no document, no region";
}

TEST(CLayer, MasksAreOwnedAndHandedOver)
{
    CLayer layer;
    EXPECT_TRUE(layer.SetMask(MakeRegion(CRect(0, 0, 4, 4), 255)));
    EXPECT_TRUE(layer.IsMaskEnabled());
    // Detaching passes ownership to the caller and switches the mask off in the same step.
    std::unique_ptr<CRegion> mask = layer.DetachMask();
    EXPECT_NE(mask, nullptr);
    EXPECT_FALSE(layer.IsMaskEnabled());
    EXPECT_EQ(layer.GetMask(), nullptr);

    layer.SetHeightMap(MakeRegion(CRect(2, 2, 6, 6), 0));
    EXPECT_TRUE(layer.IsHeightMapEnabled());
    EXPECT_EQ(layer.GetPlaneBounds(LayerPlane::HeightMap), CRect(2, 2, 6, 6));
    EXPECT_EQ(layer.GetPlaneBounds(LayerPlane::Mask), CRect());
    // The sample is addressed within the bitmap, while the bounds are in canvas coordinates: (1,
    // 2) in a region at (2, 2) is canvas pixel (3, 4), hence the one-pixel rectangle (3, 4, 4, 5).
    // The remaining samples are 0 and do not count as content.
    SetSamples(*layer.GetHeightMap()->GetBitmap(), CPoint(1, 2), {9});
    EXPECT_EQ(layer.GetContentBounds(LayerPlane::HeightMap), CRect(3, 4, 4, 5)) << "at the region's own place";
    layer.DeleteHeightMap();
    EXPECT_FALSE(layer.IsHeightMapEnabled());
}
