// The Smart Selection Brush's undo record as it pages out and back: the selection, the
// generation and every stroke change read back whole; a cut stream and a negative index
// raise the archive error.
#include "src/tools/select/UndoPaintSelection.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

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
    Kernel::CPtr<CUndoPaintSelectionEdit> Load(std::vector<BYTE> bytes)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        return Kernel::CPtr<CUndoPaintSelectionEdit>(
            static_cast<CUndoPaintSelectionEdit*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoPaintSelectionEdit))));
    }
    static std::unique_ptr<Trimap> Stroke(int x, int label)
    {
        auto t = std::make_unique<Trimap>(20, 10);
        t->SetRun(x, 4, 6, label);
        return t;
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
    EXPECT_TRUE(*back->GetChanges()[0].before == *Stroke(1, TrimapBackground));
    EXPECT_EQ(back->GetChanges()[1].before, nullptr);
    EXPECT_TRUE(*back->GetChanges()[1].after == *Stroke(2, TrimapForeground));
    EXPECT_EQ(back->GetMemorySize(), record.GetMemorySize());
    EXPECT_EQ(Store(*back), bytes);

    for (std::size_t length = 0; length < bytes.size(); length += 7)
        EXPECT_THROW(Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), CException)
            << length;

    CUndoPaintSelectionEdit negative(&doc);
    std::vector<StrokeListChange> bad;
    bad.push_back({true, std::size_t(-1), nullptr, nullptr});
    negative.AddChanges(std::move(bad));
    EXPECT_THROW(Load(Store(negative)), CArchiveException);
}
