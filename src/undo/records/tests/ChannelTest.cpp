/*
 * Checks the undo records for alpha channels: removing a channel, editing its region, and toggling
 * pixels through a stored difference. The first two tests run a command, then step the stack back
 * and forth and read the document and the last hint. The third calls Undo directly on a record and
 * then on the inverse it returns, which must cancel out.
 */
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoChannelEdit.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "platform/win/Debug.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedLTB.h"

namespace {

struct UndoChannelTest : UndoDocTest {
    CSelectionChannel* AddChannel(const CRect& rect, BYTE value)
    {
        // The document takes ownership, so the raw pointer is read back from the last place, where
        // a new channel goes.
        doc.AddChannel(std::make_unique<CSelectionChannel>(MakeRegion(rect, value), "alpha"));
        return doc.GetChannel(doc.GetChannelCount() - 1);
    }
};

} // namespace

TEST_F(UndoChannelTest, ARemovedChannelComesBackAsTheSameObjectAndBecomesTheEditTarget)
{
    AddChannel(CRect(0, 0, 4, 4), 255);
    CSelectionChannel* channel = AddChannel(CRect(1, 1, 6, 5), 120);
    const int id = channel->GetChannelId();
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoRemoveAlphaChannel> record =
            CreateUndoRecord<CUndoRemoveAlphaChannel>(&doc, UndoType::RemoveAlphaChannel);
        // Ownership passes from the document to the record, so the count is down to one before the
        // stack is touched.
        record->SetChannel(doc.RemoveChannel(doc.GetChannel(0)));
        command.AddUndoEvent(record.get());
    });
    ASSERT_EQ(doc.GetChannelCount(), 1);

    stack->Undo();
    ASSERT_EQ(doc.GetChannelCount(), 2);
    // The channel that was never removed keeps index 0, although the removed one stood there
    // before.
    EXPECT_EQ(doc.GetChannel(0), channel);
    EXPECT_EQ(doc.GetChannel(1)->GetRegion()->GetBounds(), CRect(0, 0, 4, 4)); // at the end
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::AlphaChannel);
    EXPECT_EQ(doc.GetCurrentChannelId(), doc.GetChannel(1)->GetChannelId());
    EXPECT_EQ(hints.codes.back(), Hint::AlphaChannelAdded);

    stack->Redo();
    EXPECT_EQ(doc.GetChannelCount(), 1);
    EXPECT_EQ(doc.GetChannel(0)->GetChannelId(), id);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    EXPECT_EQ(hints.codes.back(), Hint::AlphaChannelDeleted);
}

TEST_F(UndoChannelTest, ARegionEditUndoesAndRedoes)
{
    CSelectionChannel* channel = AddChannel(CRect(1, 1, 6, 5), 120);
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<UndoAlphaChannelEdit> record =
            CreateUndoRecord<UndoAlphaChannelEdit>(&doc, UndoType::AlphaChannelEdit);
        // The record has to see the channel before SetRegion, as undo must give back the region of
        // 120.
        record->SetChannel(*channel);
        channel->SetRegion(MakeRegion(CRect(3, 0, 9, 9), 40));
        command.AddUndoEvent(record.get());
    });
    stack->Undo();
    EXPECT_EQ(channel->GetRegion()->GetBounds(), CRect(1, 1, 6, 5));
    // (2, 2) lies in the old bounds but left of 3, where the new region starts.
    EXPECT_EQ(channel->GetRegion()->GetValueAt(CPoint(2, 2)), 120);
    EXPECT_EQ(hints.codes.back(), Hint::AlphaChannelEdited);
    stack->Redo();
    EXPECT_EQ(channel->GetRegion()->GetBounds(), CRect(3, 0, 9, 9));
    EXPECT_EQ(channel->GetRegion()->GetValueAt(CPoint(4, 4)), 40);
}

TEST_F(UndoChannelTest, AChannelDifferenceTogglesAndOneThatDoesNotFitChangesNothing)
{
    CLayer* layer = Add(MakeLayer("L", CSize(8, 6), CPoint(2, 2)));
    const std::vector<BYTE> original = RowBytes(layer->GetBitmap());
    Kernel::CPtr<LockedBitmap> difference(new LockedLTB);
    ASSERT_TRUE(difference->CreateBitmap(3, 2, 32, Kernel::ColourOrder::BGR, 0, false, 0));
    Scribble(*difference, difference->GetBounds(), 9);

    Kernel::CPtr<UndoChannelEdit> record = CreateUndoRecord<UndoChannelEdit>(&doc, UndoType::ChannelEdit);
    // The rectangle is 3 by 2, the size of the difference bitmap, and lies inside the layer, which
    // covers (2, 2, 10, 8).
    record->SetDifference(layer->GetId(), LayerPlane::Pixels, -1, difference.get(), CRect(4, 3, 7, 5));
    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    const std::vector<BYTE> toggled = RowBytes(layer->GetBitmap());
    EXPECT_NE(toggled, original);
    ASSERT_TRUE(inverse);
    inverse->Undo();
    EXPECT_EQ(RowBytes(layer->GetBitmap()), original);

    std::vector<std::string> reports;
    SetDebugOutputSink([&](std::string_view text) { reports.emplace_back(text); });
    record = CreateUndoRecord<UndoChannelEdit>(&doc, UndoType::ChannelEdit);
    // One column wider than the bitmap, 4 against 3, so the record must leave the pixels alone and
    // report it.
    record->SetDifference(layer->GetId(), LayerPlane::Pixels, -1, difference.get(), CRect(4, 3, 8, 5));
    record->Undo();
    // The sink refers to the local vector, so it is taken off before that goes out of scope.
    SetDebugOutputSink(nullptr);
    EXPECT_EQ(RowBytes(layer->GetBitmap()), original);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.front().find("Verify failed"), std::string::npos);
}
