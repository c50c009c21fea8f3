/*
 * Checks how a document gives out channel ids, finds, selects and removes channels, and how the
 * edit target decides which bitmap an edit reaches. The tests build channels with chosen ids and
 * add them to a fresh document, which replaces an id it cannot keep. The last tests follow a
 * temporary layer: the test owns it, the document only attaches it to the current layer, and
 * setting null detaches it again.
 */
#include "platform/afx/Exceptions.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/tests/DocTestSupport.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// The id is set without regard to other channels, so a test can pass duplicates and values below
// 1000 and leave it to AddChannel to sort them out.
std::unique_ptr<CSelectionChannel> ChannelWithId(int id, const std::string& name = "")
{
    auto region = std::make_unique<CRegion>(8);
    region->Create({0, 0, 4, 4}, 255, 8);
    auto channel = std::make_unique<CSelectionChannel>(std::move(region), name);
    channel->SetChannelId(id);
    return channel;
}

} // namespace

TEST(CTavrinDocChannels, FreeIdIsTheSmallestUnusedFrom1000)
{
    struct Case {
        std::vector<int> ids;
        int expected;
    };
    // The list order does not matter and gaps are filled first: 1000, 1001 and 1003 give 1002 in
    // either order, and 1001 alone gives 1000.
    const Case cases[] = {
        {{}, 1000}, {{1000, 1001, 1003}, 1002}, {{1000, 1001}, 1002}, {{1003, 1000, 1001}, 1002}, {{1001}, 1000},
    };
    for (const auto& c : cases) {
        CTavrinDoc doc;
        for (int id : c.ids) doc.AddChannel(ChannelWithId(id));
        EXPECT_EQ(doc.GetFreeChannelId(), c.expected);
    }
}

TEST(CTavrinDocChannels, IdsStayUniqueAndRenumberInListOrder)
{
    CTavrinDoc doc;
    // Traced in order: 1003 is kept, 7 becomes 1000, the second 1003 becomes 1001 and -1 becomes
    // 1002. By then 1001 is taken, so the last channel gets 1004, the first id free after 1000 to
    // 1003.
    for (int id : {1003, 7, 1003, -1, 1001}) doc.AddChannel(ChannelWithId(id));
    std::vector<int> ids;
    for (int i = 0; i < doc.GetChannelCount(); ++i) ids.push_back(doc.GetChannel(i)->GetChannelId());
    EXPECT_EQ(ids, (std::vector<int>{1003, 1000, 1001, 1002, 1004})) << "missing or used ids take the free one";

    doc.RenumberChannels();
    for (int i = 0; i < doc.GetChannelCount(); ++i) EXPECT_EQ(doc.GetChannel(i)->GetChannelId(), 1000 + i);
}

TEST(CTavrinDocChannels, LookupsAndRemoval)
{
    CTavrinDoc doc;
    doc.AddChannel(ChannelWithId(1000, "Same"));
    doc.AddChannel(ChannelWithId(1001, "Same"));
    EXPECT_EQ(doc.FindChannelByName("Same"), doc.GetChannel(1)) << "the last of that name";
    EXPECT_EQ(doc.FindChannelById(1000), doc.GetChannel(0));
    EXPECT_EQ(doc.FindChannelById(1002), nullptr);
    EXPECT_THROW(doc.GetChannel(2), CInvalidArgException);
    EXPECT_THROW(doc.GetChannel(-1), CInvalidArgException);

    doc.SetCurrentChannelId(1001);
    EXPECT_EQ(doc.GetActiveChannel(), doc.GetChannel(1));
    CSelectionChannel* second = doc.GetChannel(1);
    // The caller now owns the channel, so the pointer stays valid and can be passed in again
    // below, where a channel that is no longer in the list gives null.
    std::unique_ptr<CSelectionChannel> removed = doc.RemoveChannel(second);
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(doc.GetChannelCount(), 1);
    EXPECT_EQ(doc.GetActiveChannel(), nullptr);
    EXPECT_EQ(doc.RemoveChannel(second), nullptr);
}

TEST(CTavrinDocChannels, SelectChannel)
{
    struct Step {
        int channel;
        bool add, replace;
    };
    struct Case {
        int colourMode;
        std::vector<Step> steps;
        std::set<int> expected;
    };
    // The steps run in order on a new document. With -1 added in mode 0, taking 1 away leaves 0
    // and 2, while adding -2 with replace leaves -2 alone. Adding 1004 and then 1005 leaves just
    // 1005, so alpha channels do not pile up.
    const Case cases[] = {
        {1, {{-1, true, false}}, {0, 1, 2, 3}},
        {2, {{-1, true, false}}, {}},
        {0, {{-1, false, false}}, {}},
        {0, {{1005, true, false}}, {1005}},
        {0, {{1005, false, false}, {1, true, false}}, {1}},
        {0, {{-1, true, false}, {1, false, false}}, {0, 2}},
        {0, {{-1, true, false}, {-2, true, true}}, {-2}},
        {0, {{-1, true, false}, {1004, true, false}, {1005, true, false}}, {1005}},
    };
    for (const auto& c : cases) {
        CTavrinDoc doc;
        doc.SetColourMode(c.colourMode);
        for (const auto& s : c.steps) doc.SelectChannel(s.channel, s.add, s.replace);
        EXPECT_EQ(doc.GetActiveChannels(), c.expected) << "mode " << c.colourMode << ", first " << c.steps[0].channel;
    }
}

TEST(CTavrinDocChannels, ActiveColourChannels)
{
    CTavrinDoc doc;
    EXPECT_TRUE(doc.IsColourChannelActive(-1));
    EXPECT_EQ(doc.GetActiveColourChannelMask(), 7u);
    doc.SelectChannel(1, false, false);
    EXPECT_FALSE(doc.IsColourChannelActive(-1));
    EXPECT_FALSE(doc.IsColourChannelActive(1));
    // The mask has one bit for each colour channel: 7 has bits 0 to 2 set, and clearing bit 1 for
    // channel 1 leaves 5.
    EXPECT_EQ(doc.GetActiveColourChannelMask(), 5u);

    doc.SetColourMode(4); // no colour channels
    // Without colour channels the question for -1 is answered with true, even though it was false
    // before the mode changed and the mask is 0.
    EXPECT_TRUE(doc.IsColourChannelActive(-1));
    EXPECT_EQ(doc.GetActiveColourChannelMask(), 0u);
    EXPECT_FALSE(doc.IsColourChannelIndex(0));
    EXPECT_TRUE(CTavrinDoc::IsAlphaChannelId(1000));
    EXPECT_FALSE(CTavrinDoc::IsAlphaChannelId(999));
}

TEST(CTavrinDocChannels, EditTargetReachesWhatIsEdited)
{
    LayeredDoc d;
    CTavrinDoc& doc = d.doc;
    EXPECT_EQ(doc.GetEditBitmap(), nullptr);
    EXPECT_TRUE(doc.GetEditTargetBounds().IsRectNull());
    EXPECT_EQ(doc.GetEditPaintContext(false), nullptr);

    doc.SetCurrentLayer(d.b);
    d.b->SetMask(std::make_unique<CRegion>(8));
    // The mask and the channel get different rectangles, so the bounds alone tell which of them a
    // target reached.
    d.b->GetMask()->Create({2, 2, 6, 6}, 255, 8);
    doc.AddChannel(ChannelWithId(1000));

    struct Case {
        int target;
        int colourMode;
        LockedBitmap* bitmap;
        CRect bounds;
    };
    // Bitmaps are compared by address: the target must hand out the very bitmap of the layer, mask
    // or channel, not a copy. The height map has none here but still reports mode 3.
    const Case cases[] = {
        {EditTarget::LayerPixels, 0, d.b->GetBitmap(), {0, 0, 10, 10}},
        {EditTarget::LayerMask, 3, d.b->GetMask()->GetBitmap(), {2, 2, 6, 6}},
        {EditTarget::HeightMap, 3, nullptr, {}},
        {EditTarget::AlphaChannel, 3, doc.GetChannel(0)->GetRegion()->GetBitmap(), {0, 0, 4, 4}},
    };
    doc.SetCurrentChannelId(1000);
    for (const auto& c : cases) {
        doc.SetEditTarget(c.target);
        EXPECT_EQ(doc.GetEditColourMode(), c.colourMode) << c.target;
        EXPECT_EQ(doc.GetEditBitmap(), c.bitmap) << c.target;
        EXPECT_EQ(doc.GetEditTargetBounds(), c.bounds) << c.target;
        EXPECT_EQ(doc.GetEditPaintContext(false) != nullptr, c.bitmap != nullptr) << c.target;
        std::unique_ptr<CLayer> targetLayer = doc.CreateEditTargetLayer();
        // The layer made for the target shares its bitmap, so painting on that layer changes the
        // target itself.
        EXPECT_EQ(targetLayer ? targetLayer->GetBitmap() : nullptr, c.bitmap) << c.target;
    }
    // The edit target is still the alpha channel from the last case, so an id without a channel
    // leaves nothing to edit.
    doc.SetCurrentChannelId(1001);
    EXPECT_EQ(doc.CreateEditTargetLayer(), nullptr) << "no channel of that id";
    EXPECT_EQ(doc.GetEditTargetRegion(), nullptr);
}

TEST(CTavrinDocChannels, TemporaryLayerPaintsAndAttaches)
{
    LayeredDoc d;
    d.doc.SetCurrentLayer(d.a);
    d.doc.SetEditTarget(EditTarget::LayerMask);
    std::unique_ptr<CLayer> temp = NamedLayer("Temp");
    d.doc.SetTempLayer(temp.get());
    EXPECT_EQ(d.a->GetAttachment(), temp.get());
    // The attachment remembers the plane being edited, here the mask, and not just the layer it
    // belongs to.
    EXPECT_EQ(d.a->GetAttachmentPlane(), EditTarget::LayerMask);
    EXPECT_EQ(d.doc.GetEditPaintContext(true), temp->GetPaintContext());
    d.doc.SetTempLayer(nullptr);
    EXPECT_EQ(d.a->GetAttachment(), nullptr);
}

// The layer that shows a temporary layer lets go of it when the temporary layer goes, also
// after another layer became current, and a layer leaving the document takes no reference
// to it along.
TEST(CTavrinDocChannels, TemporaryLayerLeavesNoAttachmentBehind)
{
    LayeredDoc d;
    std::unique_ptr<CLayer> temp = NamedLayer("Temp");
    d.doc.SetCurrentLayer(d.a);
    d.doc.SetTempLayer(temp.get());
    // The temporary layer stays attached to the first layer while another becomes current, so
    // clearing it must not rely on the current layer.
    d.doc.SetCurrentLayer(d.b);
    d.doc.SetTempLayer(nullptr);
    EXPECT_EQ(d.a->GetAttachment(), nullptr);

    d.doc.SetCurrentLayer(d.g1);
    d.doc.SetTempLayer(temp.get());
    // The layer with the attachment goes along inside its group. The removed group is held until
    // the end of the test, which keeps that layer alive for the checks.
    const std::unique_ptr<CLayer> removed = d.doc.RemoveLayer(d.g, true);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(d.g1->GetAttachment(), nullptr);
    d.doc.SetTempLayer(nullptr);
    EXPECT_EQ(d.g1->GetAttachment(), nullptr);
}
