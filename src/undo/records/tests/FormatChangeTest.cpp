/*
 * Checks the record of a document's size and resolution. One test undoes and redoes it in memory;
 * the other stores it to bytes, patches those bytes and loads them, to cover the older schema and
 * refused input.
 */
#include "src/undo/records/UndoFormatChange.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "platform/afx/Archive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

struct UndoFormatChangeTest : UndoDocTest {
    std::vector<BYTE> Store(CUndoFormatChange& record)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // The archive carries the document for the record to find while it is read or written.
        ar.m_pDocument = static_cast<CObject*>(&doc);
        record.Serialize(ar);
        // Closing flushes the archive's buffer, so it has to come before the bytes are taken out.
        ar.Close();
        return file.Detach();
    }
    void Load(std::vector<BYTE> bytes, CUndoFormatChange& record)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        record.Serialize(ar);
    }
};

} // namespace

TEST_F(UndoFormatChangeTest, UndoGivesBackSizeAndFractionalResolutionAndRedoTheNewOnes)
{
    doc.SetSize(CSize(100, 80));
    doc.SetResolution(72.5);
    // The record reads size and resolution when it is created, so it must be made before the
    // change.
    const Kernel::CPtr<CUndoFormatChange> record = CreateUndoRecord<CUndoFormatChange>(&doc, UndoType::FormatChange);
    ASSERT_TRUE(record);
    doc.SetSize(CSize(103, 81));
    doc.SetResolution(300.0);
    hints.codes.clear();
    hints.objects.clear();

    const Kernel::CPtr<CUndoEvent> redo = record->Undo();
    EXPECT_EQ(doc.GetSize(), CSize(100, 80));
    EXPECT_EQ(doc.GetResolution(), 72.5);
    EXPECT_EQ(hints.codes, std::vector<int>{Hint::FormatChanged});
    ASSERT_TRUE(redo);
    redo->Undo();
    EXPECT_EQ(doc.GetSize(), CSize(103, 81));
    EXPECT_EQ(doc.GetResolution(), 300.0);
}

TEST_F(UndoFormatChangeTest, TheStoredFormKeepsTheDoubleAndAnOlderOneReadsAWholeNumber)
{
    doc.SetSize(CSize(7, 5));
    doc.SetResolution(72.5);
    CUndoFormatChange record(&doc);
    std::vector<BYTE> bytes = Store(record);
    CUndoFormatChange back;
    Load(bytes, back);
    EXPECT_EQ(back.GetSize(), CSize(7, 5));
    EXPECT_EQ(back.GetResolution(), 72.5);
    std::vector<BYTE> negative = bytes;
    // The stored form ends with width, height (4 bytes each) and an 8-byte double, so size - 16 is
    // the width's lowest byte and + 3 its highest.
    negative[negative.size() - 8 - 8 + 3] = 0xFF; // the width's top byte: a negative width
    CUndoFormatChange refused;
    EXPECT_THROW(Load(negative, refused), CException);

    // Schema 10 ends with a 32-bit whole resolution in place of the double.
    bytes[bytes.size() - 8 - 8 - 4] = 10;
    bytes.resize(bytes.size() - 8);
    const BYTE whole[4] = {72, 0, 0, 0};
    bytes.insert(bytes.end(), whole, whole + 4);
    CUndoFormatChange older;
    Load(bytes, older);
    EXPECT_EQ(older.GetResolution(), 72.0);
    // Leaves two of the four resolution bytes, so the read runs out of data.
    bytes.resize(bytes.size() - 2);
    CUndoFormatChange cut;
    EXPECT_THROW(Load(bytes, cut), CException);
}
