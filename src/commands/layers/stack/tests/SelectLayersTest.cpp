// Selecting ranges through groups, all layers, linked layers; the stored channel of Show Channel.
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/SelectLayersCmds.h"
#include "src/commands/layers/stack/ShowChannelCmd.h"
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

namespace {
// Keeps the selection's own order, because the range tests below read the direction of the walk
// from it.
std::string SelectedInOrder(const CTavrinDoc& doc)
{
    std::string names;
    const CSelection& selection = doc.GetSelectedLayers();
    for (int i = 0; i < selection.GetCount(); ++i) names += selection.GetLayer(i)->GetName();
    return names;
}
} // namespace

// Initialized in the order declared, which builds, bottom first, 0 A G[1 2] B. The group must come
// before its two inner layers, which are added to it through the pointer.
struct SelectLayersTest : LayerDocTest {
    CLayer* background = Add(MakeOpaqueLayer("0"));
    CLayer* a = Add(MakeLayer("A"));
    CCompositeLayer* group = static_cast<CCompositeLayer*>(Add(MakeGroup("G")));
    CLayer* inner1 = AddTo(*group, MakeLayer("1"));
    CLayer* inner2 = AddTo(*group, MakeLayer("2"));
    CLayer* b = Add(MakeLayer("B"));
};

TEST_F(SelectLayersTest, ARangeWalksIntoAndOutOfAGroupAndLeavesNoneCurrent)
{
    Select({a});
    ASSERT_EQ(Run(new CSelectLayerCmd(b, CSelectLayerCmd::Range)), CmdResult::Done);
    // Going up, the children come before their group: A, then 1 and 2, then G, then B. The anchor
    // stays on A, where the range started.
    EXPECT_EQ(SelectedInOrder(doc), "A12GB");
    EXPECT_EQ(doc.GetSelectedLayers().GetAnchorLayer(), a);
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);

    Select({b});
    ASSERT_EQ(Run(new CSelectLayerCmd(inner1, CSelectLayerCmd::Range)), CmdResult::Done);
    // Going down, the order is mirrored: B, then the group, then its children from the top. The
    // walk ends at 1, so A is not reached.
    EXPECT_EQ(SelectedInOrder(doc), "BG21") << "from above, the walk goes down";
    EXPECT_EQ(Steps(), 0);
}

TEST_F(SelectLayersTest, SelectAllLeavesOutTheBackground)
{
    Select({a});
    ASSERT_EQ(Run(new CSelectAllLayersCmd), CmdResult::Done);
    // The opaque bottom layer "0" is missing, while layers inside the group are included. The
    // anchor moves to B, the last one taken, and A is no longer current although it was before.
    EXPECT_EQ(SelectedInOrder(doc), "A12GB");
    EXPECT_EQ(doc.GetSelectedLayers().GetAnchorLayer(), b);
    EXPECT_EQ(doc.GetCurrentLayer(), nullptr);

    doc.GetSelectedLayers().Clear();
    // The selection is emptied first so that it holds none of the removed layers. Inner layers
    // leave with their group. The cast gives the list one element type, CLayer*.
    for (CLayer* layer : {b, static_cast<CLayer*>(group), a}) doc.RemoveLayer(layer, false);
    EXPECT_EQ(Run(new CSelectAllLayersCmd), CmdResult::NothingNeeded) << "only the background is left";
}

TEST_F(SelectLayersTest, SelectLinkedAddsTheUnselectedMembersAndKeepsTheCurrentLayer)
{
    Select({a});
    EXPECT_EQ(Run(new CSelectLinkedLayersCmd), CmdResult::NothingNeeded) << "no linked layer selected";
    // Only the group number is set here, without the state flag, and that is enough for the
    // command to find the members. One of them lies inside the group, so the search covers nested
    // layers as well.
    for (CLayer* layer : {a, inner2}) layer->SetLinkGroup(77);
    ASSERT_EQ(Run(new CSelectLinkedLayersCmd), CmdResult::Done);
    EXPECT_EQ(SelectedInOrder(doc), "A2");
    EXPECT_EQ(doc.GetCurrentLayer(), a);
    EXPECT_EQ(Run(new CSelectLinkedLayersCmd), CmdResult::NothingNeeded) << "all members are selected";
}

TEST(ShowChannelStoredForm, ASchemaTenChannelBitLoadsAsItsIndex)
{
    // A single bit becomes its position: 4 is bit 2, 2 is bit 1, 1 is bit 0. Values that are not a
    // single bit, 3 and 1001, load unchanged.
    for (const auto& [stored, loaded] : {std::pair{4, 2}, {2, 1}, {1, 0}, {3, 3}, {1001, 1001}}) {
        CShowChannelCmd written(stored, true);
        CMemFile file;
        {
            // The inner scope destroys the archive, which writes out its buffer, before Detach
            // takes the bytes.
            CArchive out(&file, CArchive::store);
            written.Serialize(out);
        }
        std::vector<BYTE> bytes = file.Detach();
        ASSERT_GE(bytes.size(), 4u);
        // The archive stores the word low byte first, so changing this byte makes the data pass
        // for the older schema. The size check above keeps the index within the data.
        bytes[0] = 10; // the command's schema word
        CMemFile older(std::move(bytes));
        CArchive in(&older, CArchive::load);
        CShowChannelCmd read;
        read.Serialize(in);
        EXPECT_EQ(read.GetChannel(), loaded) << stored;
    }
}
