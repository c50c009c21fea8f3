// The layer walk's visitors: hit testing and finding linked layers.
#include "src/document/doc/tests/DocTestSupport.h"

#include "src/document/doc/FindLayersVisitor.h"
#include "src/document/doc/LayerHitTester.h"

#include <gtest/gtest.h>

namespace {

// Bottom to top: "Low" (opaque), then group "Outer" holding group "Middle" holding "Top",
// whose pixel at (2, 2) is fully transparent and at (5, 5) opaque.
struct NestedDoc {
    CTavrinDoc doc;
    CLayer* low;
    CCompositeLayer* outer;
    CCompositeLayer* middle;
    CLayer* top;

    NestedDoc()
    {
        auto lowLayer = NamedLayer("Low");
        lowLayer->FillColour(0x0000FF, 100, nullptr, 7);
        doc.AddLayer(std::move(lowLayer), false);
        // The document owns the layer after the move, so the plain pointer is taken back from
        // there and is good only as long as doc lives.
        low = doc.GetTopLayer();
        doc.AddLayer(NamedGroup("Outer"), false);
        outer = doc.GetTopLayer()->AsGroup();
        doc.InsertLayer(NamedGroup("Middle"), outer, nullptr, false);
        // Middle went into an empty group, so index 0 finds it; the same holds for the top layer
        // below.
        middle = outer->GetLayer(0)->AsGroup();
        auto topLayer = std::make_unique<CLayer>();
        topLayer->CreateBitmap({10, 10}, ColourMode::RGB, 8, true);
        topLayer->FillColour(0x00FF00, 100, nullptr, 7);
        *reinterpret_cast<DWORD*>(topLayer->GetBitmap()->GetBits(CPoint(2, 2))) = 0;
        doc.InsertLayer(std::move(topLayer), middle, nullptr, false);
        top = middle->GetLayer(0);
    }
    // The tester holds the result of its walk, so each query uses a new one. Null means that no
    // layer was hit.
    CLayer* HitAt(CPoint point)
    {
        CLayerHitTester tester(point);
        doc.AcceptVisitor(tester);
        return tester.GetResult();
    }
};

} // namespace

TEST(CLayerHitTester, TransparentPixelsAndHiddenOutermostGroupsFallThrough)
{
    NestedDoc nested;
    EXPECT_EQ(nested.HitAt({5, 5}), nested.top);
    EXPECT_EQ(nested.HitAt({2, 2}), nested.low) << "alpha 0 falls through";
    EXPECT_EQ(nested.HitAt({50, 50}), nullptr);

    // Flag 0 is visibility. Middle hidden still lets the top layer be hit; Outer hidden takes the
    // whole nest out and the bottom layer answers.
    nested.middle->SetStateFlag(0, false);
    EXPECT_EQ(nested.HitAt({5, 5}), nested.top) << "only the outermost group hides";
    nested.middle->SetStateFlag(0, true);
    nested.outer->SetStateFlag(0, false);
    EXPECT_EQ(nested.HitAt({5, 5}), nested.low);
}

TEST(CFindLayersVisitor, AnOutermostGroupInTheLinkGroupStandsForItsLayers)
{
    NestedDoc nested;
    // The cast gives the braced list a single element type. Middle stays unlinked, so only the
    // outermost group can stand for the top layer.
    for (CLayer* layer : {nested.low, static_cast<CLayer*>(nested.outer), nested.top}) layer->SetLinkGroup(4);
    std::vector<CLayer*> found;
    CFindLayersVisitor visitor(found, CFindLayersVisitor::LinkGroupRoots, 4);
    nested.doc.AcceptVisitor(visitor);
    EXPECT_EQ(found, (std::vector<CLayer*>{nested.low, nested.outer}))
        << "the top layer's parent is not linked, but its outermost group is";
}
