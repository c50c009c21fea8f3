/*
 * Checks the document model through its public calls: layers and their order, current layer,
 * paths, frames, selection region, views and edit bracket. Most layer cases start from LayeredDoc,
 * whose raw pointers stay usable while the document, or the owner returned by a removal, holds the
 * layers. Much of what is checked is the coupling between parts: changing the current layer
 * touches the selection and the active path, removing a layer or frame must leave no pointer to it
 * behind, and showing a frame writes its items into the layers.
 */
#include "platform/afx/Exceptions.h"
#include "platform/kernel/BitmapHelpers.h"
#include "src/document/doc/DocumentCommandStack.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/doc/tests/DocTestSupport.h"
#include "src/util/region/Region.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathObject.h"
#include "src/document/hints/HintCodes.h"

#include <gtest/gtest.h>

TEST(CTavrinDoc, NewDocumentDefaults)
{
    CTavrinDoc doc;
    EXPECT_EQ(doc.GetSize(), CSize(400, 400));
    EXPECT_EQ(doc.GetResolution(), 96.0);
    EXPECT_EQ(doc.GetColourMode(), 0);
    EXPECT_EQ(doc.GetBitsPerChannel(), 8);
    EXPECT_EQ(doc.GetBackground(), CTavrinDoc::TransparentBackground);
    EXPECT_EQ(doc.GetLoopCount(), 1);
    EXPECT_EQ(doc.GetEditTarget(), -1);
    EXPECT_EQ(doc.GetActiveChannels(), (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(doc.GetWriteFlattened());
    EXPECT_TRUE(doc.IsNativeFormat());
    EXPECT_FALSE(doc.IsAnimated());
    EXPECT_EQ(doc.GetSelectionRegion(), nullptr);
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);
    EXPECT_FALSE(doc.GetDocumentId().IsNull());
    // Ids must differ between documents, since the quick-mask layer is looked up by its document's
    // id.
    EXPECT_NE(doc.GetDocumentId(), CTavrinDoc().GetDocumentId());
    EXPECT_FALSE(doc.GetUpdateSourcePrompt().empty());
}

TEST(CTavrinDoc, PixelTypeFollowsModeAndDepth)
{
    struct Case {
        int mode, bits, type;
    };
    // Modes 2 and 4 have no pixel type at 8 bits and must give the unknown value instead of a near
    // match.
    const Case cases[] = {
        {0, 8, Kernel::ImageType::RGB24},  {0, 16, Kernel::ImageType::RGB48}, {1, 8, Kernel::ImageType::CMYK32},
        {3, 16, Kernel::ImageType::Grey16}, {2, 8, CTavrinDoc::kUnknownPixelType},
        {4, 8, CTavrinDoc::kUnknownPixelType},
    };
    CTavrinDoc doc;
    // One document runs through the rows, so the type has to follow the present mode and depth.
    // The fifth row, for example, must turn Grey16 from the row before into unknown.
    for (const auto& c : cases) {
        doc.SetColourMode(c.mode);
        doc.SetBitsPerChannel(c.bits);
        EXPECT_EQ(doc.GetPixelType(), c.type) << c.mode << " " << c.bits;
    }
}

TEST(CTavrinDoc, LayersAreFoundAndGivenTheDocument)
{
    LayeredDoc d;
    // The count covers the top level, A, G and B; G1 and G2 are reached through their group. Index
    // 3 is therefore the first one past the end.
    EXPECT_EQ(d.doc.GetLayerCount(), 3);
    EXPECT_EQ(d.doc.GetBottomLayer(), d.a);
    EXPECT_EQ(d.doc.GetLayer(3), nullptr);
    EXPECT_EQ(d.doc.GetLayer(-1), nullptr);
    // Searches by id and by name go down into groups, and names are compared with case.
    EXPECT_EQ(d.doc.FindLayerById(d.g2->GetId()), d.g2);
    EXPECT_EQ(d.doc.FindLayerById(GUID_NULL), nullptr);
    EXPECT_EQ(d.doc.FindLayerByName("G1"), d.g1);
    EXPECT_EQ(d.doc.FindLayerByName("g1"), nullptr);
    EXPECT_EQ(d.g1->GetDocument(), &d.doc);
    EXPECT_EQ(d.g1->GetParentGroup(), d.g);

    // The quick-mask layer is found by the document id.
    const GUID maskId = d.doc.GetDocumentId();
    d.doc.SetQuickMaskLayer(std::make_unique<CLayer>());
    EXPECT_EQ(d.doc.FindLayerById(maskId), d.doc.GetQuickMaskLayer());
    // While a quick-mask layer exists it is the active layer, ahead of the current one.
    EXPECT_EQ(d.doc.GetActiveLayer(), d.doc.GetQuickMaskLayer());
    d.doc.SetQuickMaskLayer(nullptr);
    EXPECT_EQ(d.doc.FindLayerById(maskId), nullptr);
}

TEST(CTavrinDoc, StackingOrder)
{
    LayeredDoc d;
    CTavrinDoc& doc = d.doc;
    // Layer order inside groups as at the top level.
    EXPECT_EQ(doc.GetPrevLayer(d.a), nullptr);
    EXPECT_EQ(doc.GetNextLayer(d.b), nullptr);
    // Previous and next stay within one parent: G1 has no previous layer although A lies below it
    // in the document.
    EXPECT_EQ(doc.GetPrevLayer(d.g1), nullptr);
    EXPECT_EQ(doc.GetNextLayer(d.g2), nullptr);
    EXPECT_EQ(doc.GetNextLayer(d.g1), d.g2);
    EXPECT_EQ(doc.GetPrevLayer(nullptr), nullptr);
    // The sibling calls go to the end of the level, not one step: from B the answer is A, past G.
    // The layer already at that end gets null.
    EXPECT_EQ(doc.GetBottomSibling(d.b), d.a);
    EXPECT_EQ(doc.GetBottomSibling(d.a), nullptr);
    EXPECT_EQ(doc.GetTopSibling(d.g1), d.g2);
    EXPECT_EQ(doc.GetTopSibling(d.g2), nullptr);

    // Downwards: B, G, G2, G1, A.
    EXPECT_EQ(doc.GetLayerBelow(d.b), d.g);
    // The walk enters a group from above through its top child and leaves it below its bottom
    // child, so G stands above what it holds.
    EXPECT_EQ(doc.GetLayerBelow(d.g), d.g2);
    EXPECT_EQ(doc.GetLayerBelow(d.g2), d.g1);
    EXPECT_EQ(doc.GetLayerBelow(d.g1), d.a);
    EXPECT_EQ(doc.GetLayerBelow(d.a), nullptr);
    // Upwards: A, G1, G2, G, B.
    EXPECT_EQ(doc.GetLayerAbove(d.a), d.g1);
    EXPECT_EQ(doc.GetLayerAbove(d.g1), d.g2);
    EXPECT_EQ(doc.GetLayerAbove(d.g2), d.g) << "a group's topmost child has the group above it";
    EXPECT_EQ(doc.GetLayerAbove(d.g), d.b);
    EXPECT_EQ(doc.GetLayerAbove(d.b), nullptr);
    // For a group the answer is its own lowest child; for the plain layer B it is A, at the bottom
    // of the document.
    EXPECT_EQ(doc.GetBottomMostLayer(d.g), d.g1);
    EXPECT_EQ(doc.GetBottomMostLayer(d.b), d.a);

    // An empty group above a layer is itself the next layer up (never a step back down).
    doc.InsertLayer(NamedGroup("Empty"), nullptr, d.a, false);
    CLayer* empty = doc.GetLayer(1);
    EXPECT_EQ(doc.GetLayerAbove(d.a), empty);
    EXPECT_EQ(doc.GetLayerBelow(empty), d.a);
}

TEST(CTavrinDoc, BackgroundLayerIsTheOpaqueBottomLayer)
{
    LayeredDoc d;
    EXPECT_TRUE(d.doc.IsBackgroundLayer(d.a));
    EXPECT_FALSE(d.doc.IsBackgroundLayer(d.b));
    // State flag 3 marks the layer as transparent, and a transparent bottom layer is an ordinary
    // layer, not a background.
    d.a->SetStateFlag(3, true);
    EXPECT_FALSE(d.doc.IsBackgroundLayer(d.a)) << "transparent";

    CTavrinDoc groupAtBottom;
    groupAtBottom.AddLayer(NamedGroup("G"), false);
    EXPECT_FALSE(groupAtBottom.IsBackgroundLayer(groupAtBottom.GetBottomLayer()));
}

TEST(CTavrinDoc, InsertLayerPlacesAboveTheReference)
{
    LayeredDoc d;
    // With neither group nor reference the layer goes to the very bottom. The order is then
    // Bottom, A, G, B, which is why OverA lands at index 2 below.
    d.doc.InsertLayer(NamedLayer("Bottom"), nullptr, nullptr, false);
    EXPECT_EQ(d.doc.GetBottomLayer()->GetName(), "Bottom");
    d.doc.InsertLayer(NamedLayer("OverA"), nullptr, d.a, true);
    EXPECT_EQ(d.doc.GetLayer(2)->GetName(), "OverA");
    EXPECT_EQ(d.doc.GetCurrentLayer()->GetName(), "OverA");
    // The reference alone decides the parent here: G1 is in G, so G now holds G1, InG, G2.
    d.doc.InsertLayer(NamedLayer("InG"), nullptr, d.g1, false);
    EXPECT_EQ(d.g->GetLayer(1)->GetName(), "InG") << "into the reference's group";
    // The named group wins over the reference. B is not in G, so it gives no position and the new
    // layer goes to index 0.
    d.doc.InsertLayer(NamedLayer("GBottom"), d.g, d.b, false);
    EXPECT_EQ(d.g->GetLayer(0)->GetName(), "GBottom") << "a reference outside the group gives its bottom";
    EXPECT_EQ(d.g->GetLayer(0)->GetParentGroup(), d.g);
}

TEST(CTavrinDoc, RemovingTheCurrentLayerChoosesANeighbour)
{
    struct Case {
        const char* remove;
        bool choose;
        const char* expectedCurrent; // null: none
    };
    // The neighbour is a sibling, not the next step of the walk. Removing A gives G, although
    // GetLayerAbove(A) is G1, and removing G1 gives G2, although GetLayerBelow(G1) is A.
    const Case cases[] = {
        {"B", true, "G"},    // the layer below
        {"A", true, "G"},    // the bottom layer: the one above
        {"G1", true, "G2"},  // bottom of a group with a sibling above
        {"G2", true, "G1"},
        {"B", false, nullptr},
        {"G", true, "A"},    // a group taking the current child with it
    };
    for (const auto& c : cases) {
        LayeredDoc d;
        CLayer* target = d.doc.FindLayerByName(c.remove);
        // For the group row the current layer is the child G1, so the removal has to notice that
        // the current layer goes away inside its target.
        d.doc.SetCurrentLayer(std::string(c.remove) == "G" ? d.g1 : target);
        // Holding the returned owner keeps the target alive for the pointer comparison that
        // follows.
        std::unique_ptr<CLayer> removed = d.doc.RemoveLayer(target, c.choose);
        ASSERT_EQ(removed.get(), target) << c.remove;
        EXPECT_EQ(d.doc.FindLayerByName(c.remove), nullptr);
        CLayer* current = d.doc.GetCurrentLayer();
        if (c.expectedCurrent)
            EXPECT_EQ(current ? current->GetName() : "(none)", c.expectedCurrent) << c.remove;
        else
            EXPECT_EQ(current, nullptr) << c.remove;
    }

    // The only child of a group gives way to the group.
    LayeredDoc d;
    // The returned owners are dropped here and at the removal of G1, so d.g2 and d.g1 must not be
    // used after those lines.
    d.doc.RemoveLayer(d.g2, false);
    d.doc.SetCurrentLayer(d.g1);
    d.doc.RemoveLayer(d.g1, true);
    EXPECT_EQ(d.doc.GetCurrentLayer(), d.g);

    // A layer of no document is refused with null. It lives on the stack, so an owner returned for
    // it would delete memory that was never allocated.
    CLayer stranger;
    EXPECT_EQ(d.doc.RemoveLayer(&stranger, true), nullptr);
    EXPECT_EQ(d.doc.GetCurrentLayer(), d.g);

    // A vector mask in a removed group stops being the active path.
    d.doc.InsertLayer(NamedLayer("Masked"), d.g, nullptr, false);
    // Both children of G were removed above, so index 0 is the new layer.
    CLayer* masked = d.g->GetLayer(0);
    masked->SetPath(std::make_unique<CPath>());
    d.doc.SetActivePathOwner(masked);
    // A lies outside G, so the removal has no current layer to replace, even though it is allowed
    // to choose one; A must stay current.
    d.doc.SetCurrentLayer(d.a);
    std::unique_ptr<CLayer> group = d.doc.RemoveLayer(d.g, true);
    EXPECT_EQ(d.doc.GetActivePathOwner(), nullptr);
    EXPECT_EQ(d.doc.GetCurrentLayer(), d.a);
}

TEST(CTavrinDoc, CurrentLayerJoinsTheSelectionAndOwnsTheActivePath)
{
    LayeredDoc d;
    // Making a layer current must also clear the selected filter group back to -1.
    d.doc.SetSelectedFilterGroup(3);
    d.doc.SetCurrentLayer(d.g1);
    EXPECT_EQ(d.doc.GetSelectedFilterGroup(), -1);
    EXPECT_EQ(d.doc.GetSelectedLayers().GetAnchorLayer(), d.g1);

    d.b->SetPath(std::make_unique<CPath>());
    d.doc.SetCurrentLayer(d.b);
    EXPECT_EQ(d.doc.GetActivePathOwner(), static_cast<CPathOwner*>(d.b));
    // Becoming current adds to the selection and does not replace it: G1 is still there beside B.
    EXPECT_EQ(d.doc.GetSelectedLayers().GetCount(), 2);

    d.doc.SetCurrentLayer(d.a);
    EXPECT_EQ(d.doc.GetActivePathOwner(), nullptr) << "leaving a layer with a path drops the active path";

    // A newly added path becomes active by itself, so there is a document path that could be lost
    // when the current layer changes.
    d.doc.AddPath(std::make_unique<CPathObject>(std::make_unique<CPath>()));
    CPathObject* document = d.doc.GetPathObject(0);
    d.doc.SetCurrentLayer(nullptr);
    EXPECT_EQ(d.doc.GetActivePathObject(), document) << "leaving a layer without a path keeps it";
    EXPECT_EQ(d.doc.GetCurrentLayer(), nullptr);
}

TEST(CTavrinDoc, VisitorsCollectLayers)
{
    LayeredDoc d;
    // State flag 0 is visibility. G2 is hidden inside the visible group G, and B is hidden at the
    // top level.
    d.g2->SetStateFlag(0, false);
    d.b->SetStateFlag(0, false);
    d.a->SetLinkGroup(7);
    d.g->SetLinkGroup(7);
    d.g1->SetLinkGroup(7);

    std::vector<CLayer*> visible, hidden, linked, none;
    d.doc.FindLayersByVisibility(visible, true);
    d.doc.FindLayersByVisibility(hidden, false);
    d.doc.FindLinkedLayers(7, linked);
    d.doc.FindLinkedLayers(-1, none);
    // G1 is visible too, but its visible parent G stands for it, so it is not listed.
    EXPECT_EQ(visible, (std::vector<CLayer*>{d.a, d.g}));
    EXPECT_EQ(hidden, (std::vector<CLayer*>{d.g2, d.b}));
    EXPECT_EQ(linked, (std::vector<CLayer*>{d.a, d.g})) << "G1's parent is in the same link group";
    EXPECT_TRUE(none.empty());

    d.g->SetStateFlag(0, false);
    // Emptied first, so that the result holds the second search alone.
    hidden.clear();
    d.doc.FindLayersByVisibility(hidden, false);
    EXPECT_EQ(hidden, (std::vector<CLayer*>{d.g, d.b})) << "hidden groups hide what they hold";
}

TEST(CTavrinDoc, LayersExtentCoversCanvasAndLayers)
{
    CTavrinDoc doc;
    doc.SetSize({100, 80});
    // The layer covers (-20, 60) to (30, 110) and the canvas (0, 0) to (100, 80), so the union
    // reaches left of and below the canvas.
    doc.AddLayer(NamedLayer("Out", {50, 50}, {-20, 60}), false);
    EXPECT_EQ(doc.GetLayersExtent(), CRect(-20, 0, 100, 110));
}

namespace {
// Records hints with the object pointer as received, so a test can check that views get the
// caller's object itself and not a copy.
struct RecordingView : IDocumentView {
    std::vector<std::pair<LPARAM, CObject*>> updates;
    int titleUpdates = 0;
    void OnUpdate(IDocumentView*, LPARAM hint, CObject* object) override { updates.emplace_back(hint, object); }
    void OnUpdateFrameTitle() override { ++titleUpdates; }
};
struct CountingStack : IDocumentCommandStack {
    int redos = 0;
    void Clear() override {}
    void Redo() override { ++redos; }
};
} // namespace

TEST(CTavrinDoc, HintsBracketAndCommandStack)
{
    CTavrinDoc doc;
    RecordingView view;
    doc.AddView(&view);
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    doc.SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.updates.size(), 1u);
    EXPECT_EQ(view.updates[0].first, Hint::FormatChanged);
    EXPECT_EQ(view.updates[0].second, &hint);

    // The bracket nests by counting. The inner EndEdit refreshes the titles as well as the outer
    // one, hence two updates in all.
    doc.BeginEdit();
    doc.BeginEdit();
    EXPECT_EQ(doc.GetEditDepth(), 2);
    doc.EndEdit();
    doc.EndEdit();
    EXPECT_EQ(doc.GetEditDepth(), 0);
    EXPECT_EQ(view.titleUpdates, 2) << "each closing refreshes the frame titles";

    doc.Redo(); // without a stack nothing happens
    auto stack = std::make_unique<CountingStack>();
    // The raw pointer is taken before the move, and stays usable because the document then owns
    // the stack.
    CountingStack* counting = stack.get();
    doc.SetCommandStack(std::move(stack));
    doc.Redo();
    EXPECT_EQ(counting->redos, 1);
}

TEST(CTavrinDoc, SelectionRegionTakesTheCanvasAsExtent)
{
    CTavrinDoc doc;
    doc.SetSize({120, 90});
    auto region = std::make_unique<CRegion>(8);
    region->Create({10, 10, 20, 20}, 255, 8);
    // The outline is set first so that the new region has one to drop; an outline of the former
    // selection would no longer match.
    doc.SetSelectionOutline(std::make_unique<O2DOutline>());
    doc.SetSelectionRegion(std::move(region));
    EXPECT_EQ(doc.GetSelectionRegion()->GetExtent(), CRect(0, 0, 120, 90));
    EXPECT_EQ(doc.GetSelectionOutline(), nullptr);
    // The shift of 5 moves the bounds from x 10..20 to 15..25 and leaves y at 10..20.
    doc.TransformSelectionRegion(O2DLtTranslate(5, 0));
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(15, 10, 25, 20));
}

TEST(CTavrinDoc, FramesWalkAndCurrentFrame)
{
    CTavrinDoc doc;
    EXPECT_EQ(doc.GetFirstFrame(), nullptr);
    EXPECT_EQ(doc.GetNextFrame(), nullptr);
    doc.SetCurrentFrameIndex(0);
    EXPECT_EQ(doc.GetCurrentFrame(), nullptr);

    for (int i = 0; i < 3; ++i) doc.AddFrame(std::make_unique<CFrame>());
    CFrame* first = doc.GetFrame(0);
    CFrame* third = doc.GetFrame(2);
    // An index out of range is clamped: 7 becomes 2, the last of three frames, and -2 becomes 0.
    doc.SetCurrentFrameIndex(7);
    EXPECT_EQ(doc.GetCurrentFrame(), third);
    doc.SetCurrentFrameIndex(-2);
    EXPECT_EQ(doc.GetCurrentFrameIndex(), 0);

    int walked = 0;
    // GetNextFrame takes no argument, so the position of the walk is kept in the document.
    // GetFirstFrame has to start it, and two walks over one document cannot be nested.
    for (CFrame* f = doc.GetFirstFrame(); f; f = doc.GetNextFrame()) ++walked;
    EXPECT_EQ(walked, 3);

    doc.GetFrameSelection().AddFrame(third, true);
    // Removing a frame must also take it out of the frame selection. The current frame is then
    // index 1, not the index 0 set before the walk.
    std::unique_ptr<CFrame> removed = doc.RemoveFrame(third);
    EXPECT_EQ(removed.get(), third);
    EXPECT_EQ(doc.GetCurrentFrame(), doc.GetFrame(1)) << "the new last frame";
    EXPECT_EQ(doc.GetFrameSelection().GetCount(), 0) << "no pointer to the removed frame stays";
    doc.RemoveFrameAt(0);
    // Index 0 again, because the remaining frame has moved down after the removal before.
    doc.RemoveFrameAt(0);
    EXPECT_EQ(doc.GetCurrentFrame(), nullptr);
    EXPECT_EQ(doc.GetFrameIndex(first), -1);
}

TEST(CTavrinDoc, FramesFollowTheLayers)
{
    LayeredDoc d;
    auto frame = std::make_unique<CFrame>();
    // The item places A at (5, 6) with opacity 50. The offset of (10, 20) must move the stored
    // position to (15, 26).
    frame->AddItem(*d.a, 5, 6, 50, 0, nullptr, false, false, CPoint());
    CFrame* f = frame.get();
    d.doc.AddFrame(std::move(frame));
    d.doc.OffsetLayerInFrames(*d.a, {10, 20});
    EXPECT_EQ(f->GetItem(*d.a)->m_position, CPoint(15, 26));

    // Showing the frame copies the item's position and opacity into the layer itself. B has no
    // item, so it is hidden.
    d.doc.SetCurrentFrame(f);
    EXPECT_EQ(d.a->GetBounds().TopLeft(), CPoint(15, 26));
    EXPECT_EQ(d.a->GetOpacity(), 50);
    EXPECT_FALSE(d.b->IsVisible()) << "a layer without an item is hidden in the frame";
}

TEST(CTavrinDoc, PathsAndTheActivePath)
{
    CTavrinDoc doc;
    for (const char* name : {"P1", "P2", "P3"}) {
        auto path = std::make_unique<CPath>();
        path->SetName(name);
        doc.AddPath(std::make_unique<CPathObject>(std::move(path)));
    }
    CPathObject* p3 = doc.GetPathObject(2);
    // Each AddPath makes the new path active, so after three of them it is P3.
    EXPECT_EQ(doc.GetActivePathObject(), p3);
    EXPECT_EQ(doc.FindPathObjectByName("P2"), doc.GetPathObject(1));
    EXPECT_EQ(doc.FindPathObjectByName("p2"), nullptr);

    p3->GetPath()->AddItem(std::make_unique<CDrawObject>());
    p3->GetPath()->AddItem(std::make_unique<CDrawObject>());
    CDrawObject* second = p3->GetPath()->GetItem(1);
    doc.SetActivePathItem(second);
    EXPECT_EQ(doc.GetActivePathItem(), second);
    CDrawObject outsider;
    // The refused item leaves the earlier choice at index 1, while null, further down, does clear
    // it.
    doc.SetActivePathItem(&outsider);
    EXPECT_EQ(doc.GetActivePathItemIndex(), 1) << "an item of another path changes nothing";
    doc.SetActivePathItem(nullptr);
    EXPECT_EQ(doc.GetActivePathItem(), nullptr);

    std::unique_ptr<CPathObject> last = doc.RemovePathObjectAt(2);
    EXPECT_EQ(doc.GetActivePathObject(), doc.GetPathObject(1)) << "removing the last makes the new last active";
    // P1 goes and P2 moves down to index 0, so P2 is active after this removal.
    doc.RemovePathObjectAt(0);
    EXPECT_EQ(doc.GetActivePathObject(), doc.GetPathObject(0)) << "the one now at the index";
    std::unique_ptr<CPathObject> other = doc.RemovePathObject(doc.GetPathObject(0));
    EXPECT_EQ(doc.GetActivePathOwner(), nullptr) << "no owner left pointing at a removed path";
    EXPECT_EQ(doc.GetPathCount(), 0);
    // Adding null must leave the document without an active path.
    doc.AddPath(nullptr);
    EXPECT_EQ(doc.GetActivePath(), nullptr);
}

TEST(CTavrinDoc, ExtendBackgroundToCanvas)
{
    // A document with no layer has no background to extend, which is an error and not a silent
    // no-op.
    EXPECT_THROW(CTavrinDoc().ExtendBackgroundToCanvas(RGB(255, 0, 0)), CInvalidArgException);

    CTavrinDoc doc;
    doc.SetSize({200, 150});
    doc.AddLayer(NamedLayer("Background", {100, 100}, {-20, 10}), false);
    CLayer* background = doc.GetBottomLayer();
    background->FillColour(RGB(0, 0, 255), 100, nullptr, 7);
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    // The item has the same place as the layer, (-20, 10), so a change of the layer's origin has
    // to reach the frame too.
    frame->AddItem(*background, -20, 10, 100, 0, nullptr, false, false, CPoint());
    CFrame* shown = frame.get();
    doc.AddFrame(std::move(frame));

    doc.ExtendBackgroundToCanvas(RGB(255, 0, 0));
    // The old bounds (-20, 10, 80, 110) are joined with the canvas (0, 0, 200, 150). The part left
    // of the canvas is kept, not cropped.
    EXPECT_EQ(background->GetBounds(), CRect(-20, 0, 200, 150));
    // The mask drops the top byte, so the comparison covers the three colour bytes alone.
    EXPECT_EQ(background->GetPixelAt({150, 100}) & 0xFFFFFF, RGB(255, 0, 0)) << "new area";
    EXPECT_EQ(background->GetPixelAt({0, 50}) & 0xFFFFFF, RGB(0, 0, 255)) << "old pixels keep their place";
    // The bitmap now begins 10 pixels higher. An item left at y 10 would show the old pixels 10
    // too low.
    EXPECT_EQ(shown->GetItem(*background)->m_position, CPoint(-20, 0));

    CTavrinDoc transparent;
    transparent.AddLayer(NamedLayer("T", {10, 10}), false);
    transparent.GetBottomLayer()->SetStateFlag(3, true);
    // A transparent bottom layer is not a background, so the call leaves it at 10 by 10 on the
    // default 400 by 400 canvas and does not throw.
    transparent.ExtendBackgroundToCanvas(RGB(255, 0, 0));
    EXPECT_EQ(transparent.GetBottomLayer()->GetBounds(), CRect(0, 0, 10, 10));
}
