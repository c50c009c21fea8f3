/*
 * Exercises a layer selection against a small document: how the anchor moves, what a copy keeps,
 * what the group, link and background queries answer, and whether the stored forms come back
 * equal. The selection holds layer ids and looks them up in its document, so an entry can outlive
 * its layer and then resolve to null. Several cases turn on that difference between an entry and a
 * resolved layer. The archive case sends a selection through memory with Store and Load, and then
 * damages the bytes to check that loading throws.
 */
#include "platform/afx/Archive.h"
#include "src/document/doc/tests/DocTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::vector<BYTE> Store(CSelection& selection)
{
    CMemFile file;
    {
        // The archive lives in its own scope so that it is closed, and its buffer written out,
        // before Detach takes the bytes.
        CArchive ar(&file, CArchive::store);
        selection.Serialize(ar);
    }
    return file.Detach();
}

// Takes the bytes by value, so the caller's vector can be loaded again. An exception from
// Serialize passes straight to the caller, which the damaged-count checks need.
void Load(CSelection& selection, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    selection.Serialize(ar);
}

} // namespace

TEST(CSelection, AnchorRules)
{
    LayeredDoc d;
    CSelection selection(&d.doc);
    selection.AddLayer(d.a, true);
    selection.AddLayer(d.b, false);
    // Null adds no entry and leaves the anchor at A, although the flag asks for the anchor; the
    // count of 2 below depends on this too.
    selection.AddLayer(nullptr, true);
    EXPECT_EQ(selection.GetAnchorLayer(), d.a);
    selection.AddLayer(d.b, true);
    EXPECT_EQ(selection.GetAnchorLayer(), d.a) << "an already selected layer does not become the anchor";
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.Find(d.b), 1);
    EXPECT_EQ(selection.Find(d.g), -1);

    EXPECT_EQ(selection.Remove(d.b), d.a) << "removing another layer answers the anchor";
    // B is already gone, so removing A empties the selection and the anchor id must become null
    // with it.
    EXPECT_EQ(selection.Remove(d.a), nullptr);
    EXPECT_TRUE(selection.GetAnchorId().IsNull());
    EXPECT_EQ(selection.GetFirstLayer(), nullptr);

    selection.AddLayer(d.g1, true);
    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
    EXPECT_TRUE(selection.GetAnchorId().IsNull());
}

TEST(CSelection, CopyKeepsResolvedLayersAndAnchorsTheLast)
{
    LayeredDoc d;
    CSelection& selection = d.doc.GetSelectedLayers();
    selection.AddLayer(d.a, true);
    selection.AddLayer(d.g1, false);
    selection.AddLayer(d.b, false);

    CSelection copy(selection);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAnchorLayer(), d.b) << "the copy's anchor is the last resolved layer";
    EXPECT_EQ(selection.GetAnchorLayer(), d.a);

    // The returned owner keeps G and G1 alive, yet entry 1 resolves to null because G1 is no
    // longer in the document. The entry keeps its index, and the bounds and the last layer pass
    // over it.
    std::unique_ptr<CLayer> removed = d.doc.RemoveLayer(d.g, false); // takes G1 away
    EXPECT_EQ(selection.GetLayer(1), nullptr);
    EXPECT_EQ(selection.GetBounds(), CRect(0, 0, 10, 10));
    EXPECT_EQ(selection.GetLastLayer(), d.b);
    // Copying drops the entry that no longer resolves: A, G1, B becomes A, B.
    CSelection copyAfter(selection);
    EXPECT_EQ(copyAfter.GetCount(), 2);
    // Self-assignment must not clear the list before reading from it.
    copyAfter = copyAfter;
    EXPECT_EQ(copyAfter.GetCount(), 2);

    EXPECT_EQ(CSelection(&d.doc).GetBounds(), CRect());
}

TEST(CSelection, GroupsLinksAndBackground)
{
    LayeredDoc d;
    CSelection selection(&d.doc);
    selection.AddLayer(d.g, true);
    EXPECT_TRUE(selection.AnySelectedGroupContains(d.g2));
    EXPECT_FALSE(selection.AnySelectedGroupContains(d.a));
    EXPECT_FALSE(selection.ContainsBackgroundLayer());
    selection.AddLayer(d.a, false);
    EXPECT_TRUE(selection.ContainsBackgroundLayer());

    d.b->SetLinkGroup(4);
    d.g1->SetLinkGroup(4);
    // The selection holds G and A here. G1 is in link group 4, but selecting its parent G does not
    // count as selecting G1.
    EXPECT_FALSE(selection.IsLinkGroupSelected(d.b));
    EXPECT_FALSE(selection.IsLinkGroupSelected(d.g2)) << "not linked";
    selection.AddLayer(d.g1, false);
    EXPECT_TRUE(selection.IsLinkGroupSelected(d.b));
    // G1 is already selected, so B alone is appended, giving G, A, G1, B, and B takes over the
    // anchor.
    selection.AddLinkedLayers();
    EXPECT_EQ(selection.GetLastLayer(), d.b);
    EXPECT_EQ(selection.GetAnchorLayer(), d.b);

    selection.SortToDocumentOrder(); // walk order: A, G1, G2, G, B
    EXPECT_EQ(selection.GetLayer(0), d.a);
    EXPECT_EQ(selection.GetLayer(1), d.g1);
    EXPECT_EQ(selection.GetLayer(2), d.g);
    EXPECT_EQ(selection.GetAnchorLayer(), d.b);
}

TEST(CSelection, ArchiveForm)
{
    LayeredDoc d;
    CSelection selection(&d.doc);
    selection.AddLayer(d.g2, false);
    selection.AddLayer(d.b, true);
    std::vector<BYTE> bytes = Store(selection);

    CSelection loaded(&d.doc);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.GetLayerIds(), selection.GetLayerIds());
    EXPECT_EQ(loaded.GetAnchorLayer(), d.b);

    // This selection was filled and emptied again, so the stored form has a count of zero and a
    // null anchor.
    CSelection empty(&d.doc);
    empty.AddLayer(d.a, true);
    empty.Remove(d.a);
    empty.AddLayer(d.b, true);
    empty.Remove(d.b);
    CSelection zero(&d.doc);
    Load(zero, Store(empty));
    EXPECT_EQ(zero.GetCount(), 0);

    // A count larger than the ids that follow is refused before anything is allocated.
    for (DWORD count : {DWORD(3), DWORD(0xFFFFFFFF)}) {
        // The count is the DWORD at byte offset 4. Two ids were stored, so 3 is one too many and
        // 0xFFFFFFFF is the largest value the field can hold.
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + 4, &count, 4);
        CSelection target(&d.doc);
        EXPECT_THROW(Load(target, damaged), CArchiveException) << count;
    }
}

TEST(CSelection, PropertyForm)
{
    LayeredDoc d;
    CSelection selection(&d.doc);
    IClassProperty emptyList;
    // An empty list is left out unless defaults are written, while the anchor id is written even
    // when null.
    selection.GetProperties(emptyList);
    EXPECT_EQ(emptyList.GetChild("LayerID"), nullptr);
    EXPECT_TRUE(emptyList.HasValue("AnchorID"));
    IClassProperty withDefaults;
    withDefaults.SetWritesDefaults(true);
    selection.GetProperties(withDefaults);
    EXPECT_NE(withDefaults.GetChild("LayerID"), nullptr);

    selection.AddLayer(d.a, false);
    selection.AddLayer(d.g1, true);
    IClassProperty list;
    selection.GetProperties(list);
    CSelection loaded(&d.doc);
    EXPECT_TRUE(loaded.SetProperties(list));
    EXPECT_EQ(loaded.GetLayerIds(), selection.GetLayerIds());
    EXPECT_EQ(loaded.GetAnchorLayer(), d.g1);

    // An unreadable item keeps its place as an id that never resolves.
    list.GetChild("LayerID")->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, "not an id");
    // Loading into a filled selection replaces its entries: the count becomes 3, not 2 + 3.
    EXPECT_TRUE(loaded.SetProperties(list));
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_TRUE(loaded.GetLayerIds()[2].IsNull());
    EXPECT_EQ(loaded.GetLayer(2), nullptr);
}
