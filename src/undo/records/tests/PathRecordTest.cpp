/*
 * Covers the undo records for vector paths: adding, removing and editing them, and storing the
 * records in an archive. A path sits in an owner, which is either a path object in the document's
 * list or a layer, and EditPath treats both alike. Later records address paths by index, so a
 * removed path must return to its exact place for the rest of the history to fit. The last test
 * bypasses the stack and works on the records' bytes.
 */
#include "src/undo/records/UndoPaths.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "platform/afx/Archive.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/document/vector/PathObject.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

// The shapes grow in width so that they differ: two items are 320 and 640 wide. With no items the
// path has only a name.
std::unique_ptr<CPath> NamedPath(const std::string& name, int items = 0)
{
    auto path = std::make_unique<CPath>();
    path->SetName(name);
    for (int i = 0; i < items; ++i)
        path->AddItem(std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(1),
                                                        CRect(0, 0, 320 * (i + 1), 320)));
    return path;
}

struct UndoPathTest : UndoDocTest {
    void AddPaths(std::initializer_list<const char*> names)
    {
        for (const char* name : names) doc.AddPath(std::make_unique<CPathObject>(NamedPath(name)));
    }
    std::string Names() const
    {
        // Names are joined without a separator, so "ac2" means the paths "a" and "c2". Each object
        // must have a path.
        std::string names;
        for (int i = 0; i < doc.GetPathCount(); ++i) names += doc.GetPathObject(i)->GetPath()->GetName();
        return names;
    }
    // Edits the path of the owner in one command: the record, then the new path.
    void EditPath(CPathOwner& owner, std::unique_ptr<CPath> path)
    {
        Run([&](FunctionCmd& command) {
            const auto record = CreateUndoRecord<CUndoPathEdit>(&doc, UndoType::PathEdit);
            // Has to come before SetPath, which replaces the path that undo must give back. The
            // owner may have no path yet, as with the layer below; undo then leaves it without
            // one.
            record->SetPath(owner);
            owner.SetPath(std::move(path));
            command.AddUndoEvent(record.get());
        });
    }
};

} // namespace

TEST_F(UndoPathTest, AnUndeletedPathReturnsToItsPlace)
{
    AddPaths({"a", "b", "c"});
    CPathObject* b = doc.GetPathObject(1);
    Run([&](FunctionCmd& command) {
        const auto record = CreateUndoRecord<CUndoRemovePath>(&doc, UndoType::RemovePath);
        // The record takes over the removed object together with 1, the index it had before the
        // removal.
        record->SetPath(doc.RemovePathObject(b), 1);
        command.AddUndoEvent(record.get());
    });
    EXPECT_EQ(Names(), "ac");
    // A later edit addresses the last path by its index.
    EditPath(*doc.GetPathObject(1), NamedPath("c2"));

    // Takes back the edit of the last path only; the next undo returns "b".
    stack->Undo();
    EXPECT_EQ(Names(), "ac");
    stack->Undo();
    EXPECT_EQ(Names(), "abc") << "back at index 1, not appended";
    EXPECT_EQ(doc.GetActivePathOwner(), doc.GetPathObject(1));
    EXPECT_EQ(hints.codes.back(), Hint::PathsAddedOrRemoved);
    // The removal is redone first, which makes index 1 the path "c" again, and so the second redo
    // edits the right one.
    stack->Redo();
    stack->Redo();
    EXPECT_EQ(Names(), "ac2") << "the redone edit reaches the path it was made on";
    stack->Undo();
    stack->Undo();
    EXPECT_EQ(Names(), "abc");
}

TEST_F(UndoPathTest, AnAddedPathIsTakenAwayAndComesBack)
{
    AddPaths({"a"});
    Run([&](FunctionCmd& command) {
        doc.AddPath(std::make_unique<CPathObject>(NamedPath("new", 1)));
        const auto record = CreateUndoRecord<CUndoAddPath>(&doc, UndoType::AddPath);
        // Filled after the path has joined the list, as it refers to the object at its index
        // there.
        record->SetPath(*doc.GetPathObject(1));
        command.AddUndoEvent(record.get());
    });
    stack->Undo();
    EXPECT_EQ(Names(), "a");
    stack->Redo();
    EXPECT_EQ(Names(), "anew");
    // The item count shows that the content came back and not just the name.
    EXPECT_EQ(doc.GetPathObject(1)->GetPath()->GetItemCount(), 1);
}

TEST_F(UndoPathTest, PathEditsOfPathObjectsAndLayersUndoAndRedo)
{
    AddPaths({"a"});
    EditPath(*doc.GetPathObject(0), NamedPath("a", 2));
    CLayer* layer = Add(MakeLayer("L"));
    EditPath(*layer, NamedPath("mask", 1));

    // The layer was edited last, so its path goes first.
    stack->Undo();
    EXPECT_EQ(layer->GetPath(), nullptr);
    EXPECT_EQ(hints.codes.back(), Hint::ActivePathChanged);
    stack->Undo();
    EXPECT_EQ(doc.GetPathObject(0)->GetPath()->GetItemCount(), 0);
    // The restored path must point back to the object that owns it.
    EXPECT_EQ(doc.GetPathObject(0)->GetPath()->GetParent(), doc.GetPathObject(0));
    stack->Redo();
    stack->Redo();
    EXPECT_EQ(doc.GetPathObject(0)->GetPath()->GetItemCount(), 2);
    ASSERT_NE(layer->GetPath(), nullptr);
    EXPECT_EQ(layer->GetPath()->GetName(), "mask");
}

TEST_F(UndoPathTest, StoredRecordsReadBackAndRefuseShortStreams)
{
    AddPaths({"a", "b"});
    CLayer* layer = Add(MakeLayer("L"));
    layer->SetPath(NamedPath("mask", 2));
    const auto add = CreateUndoRecord<CUndoAddPath>(&doc, UndoType::AddPath);
    add->SetPath(*doc.GetPathObject(1));
    const auto remove = CreateUndoRecord<CUndoRemovePath>(&doc, UndoType::RemovePath);
    // This object was never in the document; the record needs only the object and an index.
    remove->SetPath(std::make_unique<CPathObject>(NamedPath("gone", 1)), 1);
    const auto edit = CreateUndoRecord<CUndoPathEdit>(&doc, UndoType::PathEdit);
    edit->SetPath(*layer);

    const auto store = [&](const CUndoEvent& record) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // The archive carries the document, on the loading side as well, so that a record read
        // back can reach the layers and paths it is about.
        ar.m_pDocument = static_cast<CObject*>(&doc);
        ar.WriteObject(&record);
        return file.Detach();
    };
    const auto load = [&](std::vector<BYTE> bytes) {
        CMemFile file(std::move(bytes));
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = static_cast<CObject*>(&doc);
        return Kernel::CPtr<CUndoEvent>(static_cast<CUndoEvent*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoEvent))));
    };
    // The list type is spelled out because the three pointers differ in type and none could be
    // deduced.
    for (const CUndoEvent* record : std::initializer_list<const CUndoEvent*>{add.get(), remove.get(), edit.get()}) {
        SCOPED_TRACE(record->GetRuntimeClass()->m_lpszClassName);
        const std::vector<BYTE> bytes = store(*record);
        const Kernel::CPtr<CUndoEvent> whole = load(bytes);
        ASSERT_TRUE(whole);
        // Storing the loaded record again must give the same bytes, which shows up a field lost or
        // altered on the way.
        EXPECT_EQ(store(*whole), bytes);
        // Tries every third length from an empty stream upwards. The length stays below the full
        // size, so each stream is cut short and has to throw.
        for (size_t length = 0; length < bytes.size(); length += 3)
            EXPECT_THROW(load(std::vector<BYTE>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length))), CException)
                << length;
    }
    const Kernel::CPtr<CUndoEvent> read = load(store(*edit));
    // With the path gone from the layer, the two items found below can only come from the record
    // that was read back.
    layer->SetPath(nullptr);
    read->Undo();
    ASSERT_NE(layer->GetPath(), nullptr);
    EXPECT_EQ(layer->GetPath()->GetItemCount(), 2);
}
