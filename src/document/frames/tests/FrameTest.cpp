/*
 * Checks how a frame records the state of layers, puts it back on them through a visitor, and
 * keeps it across copying, the archive and the property list; the last test covers the ordered
 * selection of frames. The frame tests share a fixture whose document owns layers a and b and is
 * attached to the archives and the property session, which is how stored indexes and ids find
 * their layers. Several tests write records by hand to pin the stored layout, so a change of
 * format has to be matched there.
 */
#include "platform/common/OCClassPropertySession.h"
#include "platform/schema/OCFF.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameDocument.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/frames/SetLayerPropertiesForFrameVisitor.h"
#include "src/document/layer/tests/LayerTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A minimal concrete effect. It is enabled from construction, so a layer that receives it reports
// an enabled effect at once, and it is registered for serialization so that the archive test can
// read it back.
class CTestEffect : public CLayerEffect {
    DECLARE_SERIAL(CTestEffect)
public:
    CTestEffect() { SetEnabled(true); }
    int GetKind() const override { return DropShadow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CTestEffect>(*this); }
};
IMPLEMENT_SERIAL(CTestEffect, CLayerEffect, 1)

std::unique_ptr<CLayerEffects> Shadow()
{
    // Each call builds a separate list that the caller owns and passes on to an item, so no two
    // items in these tests start with shared effects.
    auto effects = std::make_unique<CLayerEffects>();
    effects->SetEffect(CTestEffect());
    return effects;
}

// A document with two plain layers, "a" and "b", at the top level.
struct FrameFixture : testing::Test {
    CTestDocument document;
    // The document must be declared first, because members are initialized in declaration order.
    // Adding a before b gives them indexes 0 and 1, which the older-schema test relies on. The
    // document owns both layers; these pointers only borrow them.
    CLayer* a = document.Add(MakeLayer(CSize(4, 4), true));
    CLayer* b = document.Add(MakeLayer(CSize(4, 4), true));

    std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(&document);
        write(ar);
        return file.Detach();
    }
    // An exception from Serialize passes straight to the caller, and the partly read frame is
    // freed on the way.
    std::unique_ptr<CFrame> Load(const std::vector<BYTE>& bytes)
    {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        // The new frame is given nothing but the archive, so the document has to be attached
        // before Serialize for stored layer references to be matched.
        ar.m_pDocument = static_cast<CObject*>(&document);
        auto frame = std::make_unique<CFrame>();
        frame->Serialize(ar);
        return frame;
    }
};

// A fixed document of five frames in which document order is array order. Frames are recognised by
// address, so an equal frame elsewhere has index -1.
class CTestFrameList : public IFrameDocument {
public:
    CFrame frames[5];
    int GetFrameCount() const override { return 5; }
    CFrame* GetFrame(int index) const override
    {
        // The interface returns a changeable frame from a const method, hence the cast; the test's
        // list is not itself const, so writing through the result is allowed.
        return index >= 0 && index < 5 ? const_cast<CFrame*>(&frames[index]) : nullptr;
    }
    int GetFrameIndex(const CFrame* frame) const override
    {
        for (int i = 0; i < 5; ++i)
            if (&frames[i] == frame) return i;
        return -1;
    }
};
} // namespace

TEST_F(FrameFixture, ApplyingAFrameSetsTheLayersFromTheirItems)
{
    // The mask has to exist before the frame is applied, since its position is read back below.
    a->SetMask(MakeRegion(CRect(0, 0, 2, 2), 255));
    CFrame frame;
    // After the layer come x, y, opacity, blend mode, effects, mask enabled, mask linked and mask
    // position. Both positions differ from the starting (0, 0), so a value that is not applied
    // shows up.
    frame.AddItem(*a, 20, 30, 40, BlendMode::Screen, Shadow(), false, false, CPoint(50, 60));
    CSetLayerPropertiesForFrameVisitor apply(frame);
    EXPECT_EQ(apply.VisitLayer(*a), 0);
    // A layer without an item is an ordinary case, so the visitor returns 0 for it as well.
    EXPECT_EQ(apply.VisitLayer(*b), 0);

    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(a->GetTopLeft(), CPoint(20, 30));
    EXPECT_EQ(a->GetOpacity(), 40);
    EXPECT_EQ(a->GetBlendMode(), BlendMode::Screen);
    EXPECT_TRUE(a->IsAnyEffectEnabled());
    EXPECT_FALSE(a->GetLayerEffects().IsOpen());
    EXPECT_FALSE(a->IsMaskEnabled());
    EXPECT_FALSE(a->IsMaskLinked());
    EXPECT_EQ(a->GetMask()->GetTopLeft(), CPoint(50, 60));
    EXPECT_FALSE(b->IsVisible()) << "a layer without an item is hidden";
}

TEST_F(FrameFixture, HiddenItemOnlyHidesTheLayer)
{
    // Opacity 70 is a marker: the item holds 40, so reading 70 afterwards proves that a hidden
    // item's other values were not applied.
    a->SetOpacity(70);
    CFrame frame;
    frame.AddItem(*a, 20, 30, 40, BlendMode::Screen, Shadow(), true, true, CPoint());
    // Marking absent keeps the item and its values and only turns its visibility off.
    frame.MarkItemAbsent(*a);
    CSetLayerPropertiesForFrameVisitor(frame).VisitLayer(*a);
    EXPECT_FALSE(a->IsVisible());
    EXPECT_EQ(a->GetTopLeft(), CPoint(0, 0));
    EXPECT_EQ(a->GetOpacity(), 70);
    EXPECT_EQ(a->GetBlendMode(), 0);
    EXPECT_FALSE(a->IsAnyEffectEnabled());

    // A layer has at most one item. Adding a again returns index 0 and makes that item visible,
    // while (20, 30) and the shadow stay instead of (1, 2) and null.
    EXPECT_EQ(frame.AddItem(*a, 1, 2, 3, 4, nullptr, false, false, CPoint()), 0) << "the existing item";
    EXPECT_EQ(frame.GetItemCount(), 1);
    const FrameItem* item = frame.GetItem(*a);
    EXPECT_TRUE(item->m_visible);
    EXPECT_EQ(item->m_position, CPoint(20, 30)) << "the other values are not used";
    EXPECT_NE(item->m_effects, nullptr);
}

TEST_F(FrameFixture, GroupItemDecidesVisibilityOfItsLayers)
{
    auto group = std::make_unique<CCompositeLayer>();
    group->AddLayer(std::make_unique<CLayer>());
    // The child pointer is taken before the group is moved into the document. It stays valid
    // because only ownership moves, not the layer object.
    CLayer* child = group->GetLayer(0);
    CLayer* groupLayer = document.Add(std::move(group));

    CFrame frame;
    EXPECT_FALSE(frame.IsLayerVisible(*child)) << "no item";
    frame.AddItem(*child, 0, 0, 100, 0, nullptr, true, true, CPoint());
    EXPECT_TRUE(frame.IsLayerVisible(*child)) << "the group has no item";
    frame.AddItem(*groupLayer, 0, 0, 100, 0, nullptr, true, true, CPoint());
    // The child's own item is still visible, so the false answer below can only come from the
    // group's item.
    frame.MarkItemAbsent(*groupLayer);
    EXPECT_FALSE(frame.IsLayerVisible(*child));
}

TEST_F(FrameFixture, DuplicateCopiesItemsAndDelay)
{
    CFrame frame;
    frame.SetDelay(120);
    frame.AddItem(*a, 1, 2, 30, 0, Shadow(), true, false, CPoint(5, 6));
    frame.AddItem(*b, 3, 4, 50, 0, nullptr, true, true, CPoint());
    const auto copy = frame.Duplicate();
    EXPECT_EQ(copy->GetDelay(), 120u);
    ASSERT_EQ(copy->GetItemCount(), 2);
    EXPECT_NE(copy->GetItem(*a)->m_effects, frame.GetItem(*a)->m_effects) << "effects are copied";
    EXPECT_TRUE(*copy->GetItem(*a)->m_effects == *frame.GetItem(*a)->m_effects);
    // An exact figure, 208 for two items, so this line must follow any change in how the size is
    // worked out.
    EXPECT_EQ(copy->GetMemorySize(), 80 + 2 * 64);
    int walked = 0;
    // GetNextItem takes no argument, so the frame itself holds the position of the walk; a nested
    // walk over the same frame would disturb the outer one.
    for (FrameItem* item = copy->GetFirstItem(); item; item = copy->GetNextItem()) ++walked;
    EXPECT_EQ(walked, 2);
}

TEST_F(FrameFixture, ArchiveKeepsItemsOfExistingLayers)
{
    CFrame frame;
    frame.SetDelay(75);
    frame.AddItem(*a, 1, 2, 30, BlendMode::Multiply, Shadow(), false, true, CPoint(5, 6));
    // This layer never joins the document, which makes it stand for one deleted after the frame
    // recorded it.
    CLayer deleted;
    frame.AddItem(deleted, 0, 0, 100, 0, nullptr, true, true, CPoint());
    frame.MarkItemAbsent(*a);

    const auto bytes = Store([&](CArchive& ar) { frame.Serialize(ar); });
    // Integers are stored low byte first. The four-byte schema and four-byte delay come before the
    // count, so byte 8 is the count's low byte.
    EXPECT_EQ(bytes[0], 20) << "schema";
    EXPECT_EQ(bytes[8], 1) << "one record: the deleted layer's item is not written";
    const auto read = Load(bytes);
    EXPECT_EQ(read->GetDelay(), 75u);
    ASSERT_EQ(read->GetItemCount(), 1);
    const FrameItem* item = read->GetItem(*a);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_position, CPoint(1, 2));
    EXPECT_EQ(item->m_opacity, 30);
    EXPECT_FALSE(item->m_visible);
    EXPECT_EQ(item->m_blendMode, BlendMode::Multiply);
    EXPECT_FALSE(item->m_maskEnabled);
    EXPECT_EQ(item->m_maskPosition, CPoint(5, 6));
    ASSERT_NE(item->m_effects, nullptr);
    EXPECT_NE(item->m_effects->GetEffect(CLayerEffect::DropShadow), nullptr);
}

TEST_F(FrameFixture, OlderSchemasReadAsTheirDefaults)
{
    // Schema 14: a layer index only; schema 16: an index with position, opacity and visibility.
    const auto schema14 = Store([](CArchive& ar) { ar << LONG(14) << DWORD(10) << LONG(1) << LONG(1); });
    // The count says 2, but the document has only indexes 0 and 1, so the record for index 5 is
    // passed over and one item remains.
    const auto schema16 = Store([](CArchive& ar) {
        ar << LONG(16) << DWORD(10) << LONG(2) << LONG(0) << CPoint(7, 8) << LONG(60) << LONG(0);
        ar << LONG(5) << CPoint(1, 1) << LONG(60) << LONG(1); // no layer 5: no item
    });
    const auto old = Load(schema14);
    ASSERT_EQ(old->GetItemCount(), 1);
    const FrameItem* item = old->GetItem(*b);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_position, CPoint(0, 0));
    // Opacity missing from this schema reads as 0, whereas the property form below gives 100 for a
    // missing value. The two defaults are separate and must not be merged.
    EXPECT_EQ(item->m_opacity, 0);
    EXPECT_TRUE(item->m_visible);
    EXPECT_EQ(item->m_blendMode, 0);
    EXPECT_TRUE(item->m_maskEnabled);
    EXPECT_TRUE(item->m_maskLinked);
    EXPECT_EQ(item->m_effects, nullptr);

    const auto indexed = Load(schema16);
    ASSERT_EQ(indexed->GetItemCount(), 1);
    item = indexed->GetItem(*a);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_position, CPoint(7, 8));
    EXPECT_EQ(item->m_opacity, 60);
    EXPECT_FALSE(item->m_visible);
}

TEST_F(FrameFixture, DamagedRecordsAreRefused)
{
    // The count promises 268,435,456 records and no bytes follow. The test accepts only an archive
    // exception, so a failed huge allocation would not pass.
    const auto huge = Store([](CArchive& ar) { ar << LONG(20) << DWORD(0) << LONG(0x10000000); });
    // Schema 21 is one above the current 20 and the rest is a well-formed empty frame, so the
    // schema alone causes the refusal.
    const auto newer = Store([](CArchive& ar) { ar << LONG(21) << DWORD(0) << LONG(0); });
    // One complete record up to the two mask flags, then a single LONG where a point needs two, so
    // the data ends inside the mask position.
    const auto shortMask = Store([&](CArchive& ar) {
        ar << LONG(20) << DWORD(0) << LONG(1) << a->GetId() << CPoint() << LONG(100) << LONG(1) << LONG(0)
           << BYTE(1) << BYTE(1) << LONG(0);
    });
    EXPECT_THROW(Load(huge), CArchiveException);
    EXPECT_THROW(Load(newer), CArchiveException);
    EXPECT_THROW(Load(shortMask), CArchiveException);
}

TEST_F(FrameFixture, PropertyListRoundTripsThroughTheSessionDocument)
{
    // The lists below hold a plain pointer to this session, so it is declared before them and
    // outlives them.
    auto session = OCClassPropertySession::Create();
    session->SetOwnerDocument(&document);
    CFrame frame;
    frame.SetDelay(40);
    frame.AddItem(*a, 1, 2, 30, 0, nullptr, true, false, CPoint(3, 4));
    frame.AddItem(*b, 5, 6, 70, BlendMode::Screen, Shadow(), true, true, CPoint());
    CLayer deleted;
    frame.AddItem(deleted, 0, 0, 100, 0, nullptr, true, true, CPoint());

    IClassProperty list;
    list.SetSession(session.get());
    ASSERT_TRUE(frame.GetProperties(list));
    const auto entries = list.GetChildren("Frame");
    // Three items were added, but the one whose layer is outside the document is left out, as in
    // the archive form.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0]->HasValue("BlendMode")) << "normal mode is not written";
    EXPECT_EQ(entries[0]->GetChild("Effects"), nullptr);
    EXPECT_TRUE(entries[1]->HasValue("BlendMode"));

    CFrame read;
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_EQ(read.GetDelay(), 40u);
    ASSERT_EQ(read.GetItemCount(), 2);
    EXPECT_EQ(read.GetItem(*a)->m_maskPosition, CPoint(3, 4));
    EXPECT_FALSE(read.GetItem(*a)->m_maskLinked);
    EXPECT_EQ(read.GetItem(*b)->m_blendMode, BlendMode::Screen);
    ASSERT_NE(read.GetItem(*b)->m_effects, nullptr);
    EXPECT_TRUE(read.GetItem(*b)->m_effects->IsAnyEnabled());

    // Missing values: the item's own defaults, or the list's when it asks for them.
    for (bool reset : {false, true}) {
        IClassProperty sparse;
        sparse.SetSession(session.get());
        sparse.SetResetsMissing(reset);
        // Only the id is given. Without reset the item becomes visible with opacity 100; with
        // reset it becomes hidden with opacity 0.
        sparse.AddChild("Frame")->SetValue("Id", CVariant(a->GetId()));
        CFrame partial;
        ASSERT_TRUE(partial.SetProperties(sparse));
        const FrameItem* item = partial.GetItem(*a);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_opacity, reset ? 0 : 100);
        EXPECT_EQ(item->m_visible, !reset);
    }
}

TEST(CFrameSelection, KeepsEachFrameOnceAndKnowsItsOrder)
{
    CTestFrameList list;
    CFrameSelection selection(&list);
    selection.AddFrame(&list.frames[4], false);
    selection.AddFrame(&list.frames[2], false);
    selection.AddFrame(&list.frames[3], false);
    // Adding frame 2 again does not raise the count, but the true flag makes it current. The null
    // that follows is ignored despite its flag, so frame 2 stays current.
    selection.AddFrame(&list.frames[2], true);
    selection.AddFrame(nullptr, true);
    EXPECT_EQ(selection.GetCount(), 3);
    EXPECT_EQ(selection.GetCurrentFrame(), &list.frames[2]);
    EXPECT_TRUE(selection.IsContiguous());
    EXPECT_EQ(selection.GetFirstFrame(), &list.frames[2]) << "sorted into document order";
    EXPECT_EQ(selection.GetFrame(3), nullptr);
    EXPECT_EQ(selection.GetFrame(-1), nullptr);

    selection.RemoveFrame(&list.frames[2]);
    // Removing the current frame leaves no current frame; a neighbour is not chosen in its place.
    EXPECT_EQ(selection.GetCurrentFrame(), nullptr);
    selection.RemoveFrame(&list.frames[3]);
    selection.AddFrame(&list.frames[2], false);
    EXPECT_FALSE(selection.IsContiguous()) << "frames 2 and 4";

    CFrameSelection copy(selection);
    EXPECT_EQ(copy.GetCount(), 2);
    // The positions are compared with each other rather than with a fixed number, so the copy must
    // keep the same internal order, whatever it is.
    EXPECT_EQ(copy.IndexOf(&list.frames[4]), selection.IndexOf(&list.frames[4]));
}
