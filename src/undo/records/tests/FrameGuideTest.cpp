/*
 * Checks the undo records for animation frames and guides. The fixture builds five frames that can
 * be told apart by delay and by the layer position they store, with frame 3 current. The frame
 * tests remove or change some of them and follow the order, the current frame and the hints
 * through undo and redo. The guide test checks both guide sets and the single repaint hint.
 */
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/hints/DocumentHints.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/undo/records/UndoFrames.h"
#include "src/undo/records/UndoGuideEdit.h"
#include "src/undo/records/tests/UndoTestSupport.h"

namespace {

// Keeps a copy of every rectangle hint, whose object lives only while it is sent.
struct RectHints : IDocumentView {
    // The two vectors grow together, so the same index in both belongs to one hint.
    std::vector<CRect> rects;
    std::vector<bool> updateNow;
    void OnUpdate(IDocumentView*, LPARAM, CObject* object) override
    {
        if (const auto* rect = dynamic_cast<const CDocumentRect*>(object)) {
            rects.push_back(rect->m_rect);
            updateNow.push_back(rect->m_updateNow);
        }
    }
};

struct UndoFrameGuideTest : UndoDocTest {
    std::vector<CFrame*> frames;
    CLayer* layer = nullptr;

    UndoFrameGuideTest()
    {
        layer = Add(MakeLayer("Layer"));
        for (int i = 0; i < 5; ++i) {
            auto frame = std::make_unique<CFrame>();
            // Delays run from 100 to 500 and the stored x position from 0 to 4, so either value
            // tells which frame is which.
            frame->SetDelay(DWORD(100 * (i + 1)));
            frame->AddItem(*layer, i, 0, 100, 0, nullptr, true, true, CPoint());
            // The raw pointer is kept before ownership moves to the document, so tests can check
            // identity.
            frames.push_back(frame.get());
            doc.AddFrame(std::move(frame));
        }
        doc.SetCurrentFrameIndex(3);
    }
};

TEST_F(UndoFrameGuideTest, RemovedFramesComeBackAsTheSameObjectsAndRedoRemovesThemAgain)
{
    auto record = CreateUndoRecord<CUndoFrameRemove>(&doc, UndoType::FrameRemove);
    ASSERT_NE(record, nullptr);
    // Removed from the higher index down, so that 2 still names the same frame. Undo has to insert
    // in the opposite order: 2 first, then 3, or frame 4 would end up between them.
    for (int index : {3, 2}) record->AddFrame(doc.RemoveFrameAt(index), index);
    ASSERT_EQ(doc.GetFrameCount(), 3);

    const Kernel::CPtr<CUndoEvent> redo = record->Undo();
    ASSERT_EQ(doc.GetFrameCount(), 5);
    EXPECT_EQ(doc.GetFrame(2), frames[2]);
    EXPECT_EQ(doc.GetFrame(3), frames[3]);
    EXPECT_EQ(doc.GetCurrentFrame(), frames[2]); // the last recorded index
    EXPECT_EQ(doc.GetFrameSelection().GetCurrentFrame(), frames[2]);
    EXPECT_EQ(hints.codes.back(), Hint::FramesAdded);

    ASSERT_NE(dynamic_cast<CUndoFrameAdd*>(redo.get()), nullptr);
    const Kernel::CPtr<CUndoEvent> again = redo->Undo();
    ASSERT_EQ(doc.GetFrameCount(), 3);
    // With 2 and 3 gone, the former frame 4 has moved down to index 2.
    EXPECT_EQ(doc.GetFrame(2), frames[4]);
    EXPECT_EQ(doc.GetCurrentFrame(), frames[4]); // the former current index, 2
    EXPECT_EQ(hints.codes.back(), Hint::FramesDeleted);
    again->Undo();
    EXPECT_EQ(doc.GetFrame(3), frames[3]);
}

TEST_F(UndoFrameGuideTest, PagedOutFrameRecordsPutTheFramesBackInPlace)
{
    Run([&](FunctionCmd& command) {
        auto record = CreateUndoRecord<CUndoFrameRemove>(&doc, UndoType::FrameRemove);
        for (int index : {3, 2}) record->AddFrame(doc.RemoveFrameAt(index), index);
        command.AddUndoEvent(record.get());
    });
    // Paged-out records may bring back new frame objects, so the frames are recognised by their
    // delays instead of by pointer.
    auto delays = [&] {
        std::vector<DWORD> all;
        for (int i = 0; i < doc.GetFrameCount(); ++i) all.push_back(doc.GetFrame(i)->GetDelay());
        return all;
    };
    stack->Undo();
    EXPECT_EQ(delays(), (std::vector<DWORD>{100, 200, 300, 400, 500}));
    EXPECT_EQ(doc.GetFrame(2)->GetItem(*layer)->m_position, CPoint(2, 0));
    stack->Redo();
    EXPECT_EQ(delays(), (std::vector<DWORD>{100, 200, 500}));
}

TEST_F(UndoFrameGuideTest, RemovingFromTheEndMakesTheNewLastFrameCurrentOnRedo)
{
    doc.SetCurrentFrameIndex(4);
    Run([&](FunctionCmd& command) {
        auto record = CreateUndoRecord<CUndoFrameRemove>(&doc, UndoType::FrameRemove);
        for (int index : {4, 3}) record->AddFrame(doc.RemoveFrameAt(index), index);
        command.AddUndoEvent(record.get());
    });
    stack->Undo();
    // Index 4 does not exist once redo leaves three frames, so the last one, at index 2, must
    // become current.
    doc.SetCurrentFrameIndex(4);
    stack->Redo();
    EXPECT_EQ(doc.GetCurrentFrame(), frames[2]);
}

TEST_F(UndoFrameGuideTest, UndoingAChangeReappliesOnlyTheCurrentFrame)
{
    // Frame 3 is the current one and frame 1 is not, so the two rounds cover both outcomes.
    for (int changed : {3, 1}) {
        SCOPED_TRACE(changed);
        stack->Clear();
        doc.SetCurrentFrameIndex(3);
        CFrame& frame = *frames[size_t(changed)];
        Run([&](FunctionCmd& command) {
            auto record = CreateUndoRecord<CUndoFrameChange>(&doc, UndoType::FrameChange);
            // Recorded before the delay and position are changed below.
            record->AddFrame(frame);
            command.AddUndoEvent(record.get());
            frame.SetDelay(7);
            frame.GetItem(*layer)->m_position = CPoint(20, 20);
        });
        layer->Offset(CPoint(CPoint(50, 50) - layer->GetTopLeft())); // somewhere no frame puts it
        stack->Undo();
        EXPECT_EQ(frame.GetDelay(), DWORD(100 * (changed + 1)));
        EXPECT_EQ(frame.GetItem(*layer)->m_position, CPoint(changed, 0));
        // Undoing the current frame moves the layer to its stored place, (3, 0); undoing frame 1
        // leaves it at (50, 50).
        EXPECT_EQ(layer->GetTopLeft(), changed == 3 ? CPoint(3, 0) : CPoint(50, 50));
        EXPECT_EQ(hints.codes.back(), Hint::FramesChanged);
        stack->Redo();
        EXPECT_EQ(frame.GetDelay(), 7u);
    }
}

TEST_F(UndoFrameGuideTest, AGuideRecordHoldsTheGuidesAndRestoresBothSetsAfterPagingOut)
{
    doc.SetSize(CSize(300, 200));
    doc.GetGuides(true).Positions() = {10.5, 200};
    doc.GetGuides(false).Positions() = {33.25};
    // The record copies the guides as it is created; there is no call to hand them over.
    const auto made = CreateUndoRecord<CUndoGuideEdit>(&doc, UndoType::GuideEdit);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGuides(true).Positions(), (std::vector<double>{10.5, 200}));
    EXPECT_EQ(made->GetGuides(false).Positions(), (std::vector<double>{33.25}));

    const auto command = Run([&](FunctionCmd& cmd) {
        // Made before the guides are changed, for the same reason.
        auto record = CreateUndoRecord<CUndoGuideEdit>(&doc, UndoType::GuideEdit);
        cmd.AddUndoEvent(record.get());
        doc.GetGuides(true).Positions().clear();
        doc.GetGuides(false).Positions() = {1, 2, 3};
    });
    EXPECT_FALSE(command->GetPagedOutFile().empty()); // the record was read back from its file
    hints.codes.clear();
    RectHints rects;
    // Added after the command has run, so it sees just the hints of the undo, and removed again
    // because it is a local.
    doc.AddView(&rects);
    stack->Undo();
    doc.RemoveView(&rects);
    EXPECT_EQ(doc.GetGuides(true).Positions(), (std::vector<double>{10.5, 200}));
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{33.25}));
    ASSERT_EQ(hints.codes, std::vector<int>{Hint::PixelsChanged});
    ASSERT_EQ(rects.rects.size(), 1u);
    // One hint covers the whole 300 by 200 document, as guides run across all of it.
    EXPECT_EQ(rects.rects[0], CRect(0, 0, 300, 200));
    EXPECT_FALSE(rects.updateNow[0]);
    stack->Redo();
    // Redo brings back an empty set as well as a filled one.
    EXPECT_TRUE(doc.GetGuides(true).Positions().empty());
    EXPECT_EQ(doc.GetGuides(false).Positions(), (std::vector<double>{1, 2, 3}));
}

} // namespace
