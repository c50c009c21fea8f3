/*
 * Writes undo records of four kinds to a memory archive and reads them back, checking that the
 * copy stores to the same bytes and that a stream cut short throws. Store and Load are a pair:
 * both hand the document to the archive before any object passes through it, since a record
 * belongs to a document that is not itself in the stream. A pixel record read back must also still
 * change the layer when undone.
 */
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/undo/records/UndoSelection.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "platform/afx/Archive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

struct UndoStoredFormTest : UndoDocTest {
    std::vector<BYTE> Store(const CUndoEvent& record)
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        ar.WriteObject(&record);
        return file.Detach();
    }
    Kernel::CPtr<CUndoEvent> Load(std::vector<BYTE> bytes)
    {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        // The caller owns the object read, so it goes straight into a CPtr.
        return Kernel::CPtr<CUndoEvent>(static_cast<CUndoEvent*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoEvent))));
    }
};

} // namespace

TEST_F(UndoStoredFormTest, RecordsReadBackWholeAndRefuseEveryShorterStream)
{
    CLayer* layer = Add(MakeLayer("L", CSize(9, 7), CPoint(2, 1)));
    layer->SetMask(MakeRegion(CRect(0, 0, 5, 5), 77));
    CCompositeLayer* group = static_cast<CCompositeLayer*>(Add(MakeGroup("G")));
    group->AddLayer(MakeLayer("G1"));
    // Mask, group child and selection are set up first, so that the records made below have such
    // content to take in.
    doc.SetSelectionRegion(MakeRegion(CRect(1, 1, 4, 4), 200));

    const Kernel::CPtr<CUndoDiff> diff = CreateUndoRecord<CUndoDiff>(&doc, UndoType::Diff);
    // The edit is bracketed: Begin must come before the pixels change and End after, with the
    // rectangle that was touched.
    diff->BeginLayerEdit(layer, LayerPlane::Pixels, 0, -1);
    Scribble(*layer->GetBitmap(), CRect(1, 1, 4, 3), 5);
    const CRect changed(1, 1, 4, 3);
    diff->EndLayerEdit(layer, &changed);
    const Kernel::CPtr<CUndoEditLayer> edit = CreateUndoRecord<CUndoEditLayer>(&doc, UndoType::EditLayer);
    edit->AddLayer(*layer);
    const Kernel::CPtr<CUndoSelectionEdit> selection =
        CreateUndoRecord<CUndoSelectionEdit>(&doc, UndoType::SelectionEdit);
    selection->SetRegion(*MakeRegion(CRect(2, 2, 6, 6), 90));
    const Kernel::CPtr<CUndoRemLayer> removed = CreateUndoRecord<CUndoRemLayer>(&doc, UndoType::RemLayer);
    removed->AddLayer(*group, false, false);

    for (const CUndoEvent* record : std::initializer_list<const CUndoEvent*>{diff.get(), edit.get(), selection.get(), removed.get()}) {
        SCOPED_TRACE(record->GetRuntimeClass()->m_lpszClassName);
        const std::vector<BYTE> bytes = Store(*record);
        const Kernel::CPtr<CUndoEvent> whole = Load(bytes);
        ASSERT_TRUE(whole);
        // A read-back pixel record holds only the changed part of the layer.
        if (record == diff.get())
            EXPECT_LT(whole->GetMemorySize(), record->GetMemorySize());
        else
            EXPECT_EQ(whole->GetMemorySize(), record->GetMemorySize());
        // Comparing bytes catches a field that is read wrongly without changing the memory size.
        EXPECT_EQ(Store(*whole), bytes);
        // Limits the number of cuts for long streams: 3000 bytes are cut at every tenth length,
        // while anything under 600 bytes is cut at each length.
        const size_t stride = std::max<size_t>(1, bytes.size() / 300);
        // Starts with the empty stream and stops short of the full length, which must load.
        for (size_t length = 0; length < bytes.size(); length += stride)
            EXPECT_THROW(Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), CException)
                << length;
    }

    // The read-back pixel record still undoes the edit.
    const std::vector<BYTE> edited = RowBytes(layer->GetBitmap());
    // The loaded record is a temporary that lives until Undo has returned; the layer is found
    // again through the document.
    Load(Store(*diff))->Undo();
    EXPECT_NE(RowBytes(layer->GetBitmap()), edited);
}
