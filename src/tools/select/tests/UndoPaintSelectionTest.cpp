// The Smart Selection Brush's undo records as they page out and back. A stroke's: the
// selection, the generation and every stroke change read back whole; a cut stream and a
// negative index raise the archive error. A refinement's: the marks and the matte with its
// entries read back whole; a cut stream and a count of entries other than the matte's cells
// raise the archive error.
#include "src/tools/select/UndoMatteEdit.h"
#include "src/tools/select/UndoPaintSelection.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// Fixture that stands in for the undo list's paging: Store turns a record into bytes and Load
// turns bytes back into a record, both through an in-memory archive. Each archive is given the
// same document before any object passes through it. The static helpers build small trimaps and
// matte entries whose contents can be worked out by hand.
struct UndoPaintSelectionTest : ::testing::Test {
    CTavrinDoc doc;

    std::vector<BYTE> Store(const CUndoEvent& record)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        ar.WriteObject(&record);
        return file.Detach();
    }
    // Record picks the class handed to ReadOwnedObject. The static_cast checks nothing itself, so
    // the tests must name the class that was stored.
    template <class Record = CUndoPaintSelectionEdit>
    Kernel::CPtr<Record> Load(std::vector<BYTE> bytes)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        return Kernel::CPtr<Record>(static_cast<Record*>(ar.ReadOwnedObject(Record::GetThisClass())));
    }
    // Marks six cells of row 4 from x on: Stroke(5, label) covers cells 5 to 10. Different x
    // values give trimaps that compare unequal.
    static std::unique_ptr<Trimap> Stroke(int x, int label)
    {
        auto t = std::make_unique<Trimap>(20, 10);
        t->SetRun(x, 4, 6, label);
        return t;
    }
    // 20 by 10, known foreground left of 8, a matte of three cells on row 4, background after.
    static Trimap Matte()
    {
        Trimap t(20, 10);
        // Has to come before the last SetRun: run afterwards, it would also turn the three unknown
        // cells of the matte into background.
        t.ReplaceLabel(TrimapUnknown, TrimapBackground);
        for (int y = 0; y < 10; ++y) t.SetRun(0, y, 8, TrimapForeground);
        t.SetRun(8, 4, 3, TrimapUnknown);
        return t;
    }
    // The values grow with the index, so a lost, shifted or swapped entry shows up: entry 2 has
    // alpha 0.5 and a background starting with 2.0.
    static MatteResult Entries(std::size_t count)
    {
        MatteResult r;
        for (std::size_t i = 0; i < count; ++i) {
            r.alpha.push_back(0.25f * float(i));
            r.foreground.push_back({0.1f, 0.2f, float(i)});
            r.background.push_back({float(i), 0.5f, 0.6f});
        }
        return r;
    }
};

} // namespace

TEST_F(UndoPaintSelectionTest, TheRecordReadsBackWholeAndRefusesDamage)
{
    CUndoPaintSelectionEdit record(&doc);
    CRegion selection(8);
    selection.Create(CRect(2, 2, 9, 6), 255, 8);
    record.SetRegion(selection);
    record.SetGeneration(7);
    std::vector<StrokeListChange> changes;
    // The first change has a trimap on both sides, the second has none before it, so the null case
    // goes through the archive too.
    changes.push_back({false, 3, Stroke(1, TrimapBackground), Stroke(5, TrimapBackground)});
    changes.push_back({true, 0, nullptr, Stroke(2, TrimapForeground)});
    record.AddChanges(std::move(changes));

    const std::vector<BYTE> bytes = Store(record);
    const Kernel::CPtr<CUndoPaintSelectionEdit> back = Load(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetTag(), 7);
    ASSERT_EQ(back->GetChanges().size(), 2u);
    EXPECT_FALSE(back->GetChanges()[0].addList);
    EXPECT_EQ(back->GetChanges()[0].index, 3u);
    // The trimaps are compared by value, since the loaded record holds its own copies.
    EXPECT_TRUE(*back->GetChanges()[0].before == *Stroke(1, TrimapBackground));
    EXPECT_EQ(back->GetChanges()[1].before, nullptr);
    EXPECT_TRUE(*back->GetChanges()[1].after == *Stroke(2, TrimapForeground));
    EXPECT_EQ(back->GetMemorySize(), record.GetMemorySize());
    // Storing the loaded record again must give the same bytes. This also covers what is not
    // compared above, such as the selection.
    EXPECT_EQ(Store(*back), bytes);

    // Cuts the stream at 0, 7, 14 and so on, short of its full length. CException is expected here
    // because the kind of error may depend on where the cut falls.
    for (std::size_t length = 0; length < bytes.size(); length += 7)
        EXPECT_THROW(Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), CException)
            << length;

    CUndoPaintSelectionEdit negative(&doc);
    std::vector<StrokeListChange> bad;
    // The index is unsigned in memory, so -1 wraps to the largest std::size_t.
    bad.push_back({true, std::size_t(-1), nullptr, nullptr});
    negative.AddChanges(std::move(bad));
    EXPECT_THROW(Load(Store(negative)), CArchiveException);
}

TEST_F(UndoPaintSelectionTest, TheMatteRecordReadsBackWholeAndRefusesDamage)
{
    CUndoMatteEdit record(&doc);
    CRegion selection(8);
    selection.Create(CRect(2, 2, 9, 6), 255, 8);
    record.SetRegion(selection);
    record.SetGeneration(5);
    Trimap marks(20, 10);
    marks.ReplaceLabel(TrimapUnknown, TrimapExcluded);
    marks.SetRun(3, 2, 4, TrimapForeground);
    const Trimap matte = Matte();
    // Matte() has three unknown cells, so three entries are the matching count.
    record.CaptureState(&marks, &matte, Entries(3));

    const std::vector<BYTE> bytes = Store(record);
    const Kernel::CPtr<CUndoMatteEdit> back = Load<CUndoMatteEdit>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetTag(), 5);
    const MatteState& state = back->GetState();
    ASSERT_TRUE(state.marks && state.matte);
    EXPECT_TRUE(*state.marks == marks);
    EXPECT_TRUE(*state.matte == matte);
    ASSERT_EQ(state.result.alpha.size(), 3u);
    // The numbers checked here, 0.5, 1.0 and 2.0, are exact in binary, so plain equality works on
    // the floats.
    EXPECT_EQ(state.result.alpha[2], 0.5f);
    EXPECT_EQ(state.result.foreground[1].c2, 1.0f);
    EXPECT_EQ(state.result.background[2].c0, 2.0f);
    EXPECT_EQ(Store(*back), bytes);

    for (std::size_t length = 0; length < bytes.size(); length += 7)
        EXPECT_THROW(Load<CUndoMatteEdit>(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), CException)
            << length;

    // Entries for cells the matte does not have, or a matte without its entries.
    const struct {
        const Trimap* matte;
        std::size_t entries;
    } wrong[] = {{&matte, 2}, {&matte, 4}, {nullptr, 1}};
    for (const auto& c : wrong) {
        CUndoMatteEdit bad(&doc);
        // Runs outside EXPECT_THROW, so it must accept a wrong count without throwing. Against
        // three unknown cells, 2 is one short and 4 one over; without a matte there are no cells,
        // so even 1 is too many.
        bad.CaptureState(nullptr, c.matte, Entries(c.entries));
        EXPECT_THROW(Load<CUndoMatteEdit>(Store(bad)), CArchiveException) << c.entries;
    }

    // No matte yet: nothing but the selection.
    CUndoMatteEdit empty(&doc);
    empty.CaptureState(nullptr, nullptr, {});
    const Kernel::CPtr<CUndoMatteEdit> none = Load<CUndoMatteEdit>(Store(empty));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetState().matte, nullptr);
    EXPECT_TRUE(none->GetState().result.alpha.empty());
}
