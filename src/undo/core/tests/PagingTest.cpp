/*
 * Exercises how a command moves its undo records to a temporary file and back, and what is left
 * when a step of that fails. The fixture gives each paging test a document, a command and a
 * temporary folder; records write their value to the shared UndoLog when undone, so the log shows
 * which ran and in what order. Later tests cover the stored bytes of records and commands,
 * cloning, unit conversion and the choice of document.
 */
#include "src/undo/core/Cmd.h"
#include "src/undo/core/tests/TestCommands.h"

#include "platform/schema/OCFF.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/OCCmdStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

struct UndoPagingTest : ::testing::Test {
    // Declared first and so destroyed last: the command goes before the document its records point
    // to, and deletes its page file while the folder is still there.
    PrivateTempFolder temp;
    CTavrinDoc doc;
    Kernel::CPtr<CCmd> command{new CCmd};

    // The log is shared between tests, so entries of an earlier one would spoil the comparisons.
    UndoPagingTest() { UndoLog().clear(); }
    // The raw pointer returned takes no reference, so keeping it does not hold the record in
    // memory; it must not be used once the record has been paged out.
    TestRecord* Add(int value, bool stayInMemory = false)
    {
        auto* record = new TestRecord(&doc, value);
        record->m_stayInMemory = stayInMemory;
        command->AddUndoEvent(record);
        return record;
    }
    // Each entry's value; -1 for an empty entry.
    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (int i = 0; i < command->GetUndoEventCount(); ++i) {
            // The cast relies on the fixture's commands holding nothing but TestRecord objects.
            const auto* record = static_cast<const TestRecord*>(command->GetUndoEvent(i));
            values.push_back(record ? record->m_value : -1);
        }
        return values;
    }
};

} // namespace

TEST_F(UndoPagingTest, NoRecordsOrOnlyRecordsThatStayMakeNoFile)
{
    // With no entries there is nothing to write, which counts as no page-out just as a list of
    // staying records does.
    EXPECT_FALSE(command->PageOutUndoItems());
    Add(1, true);
    Add(2, true);
    EXPECT_FALSE(command->PageOutUndoItems());
    EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(UndoPagingTest, PageOutEmptiesWrittenEntriesInAPrivateFileAndReloadRestoresTheOrder)
{
    Add(1);
    Add(2, true);
    Add(3);
    ASSERT_TRUE(command->PageOutUndoItems());
    // Entries keep their positions: the slots of 1 and 3 are emptied while 2 stays between them,
    // which lets the reload put each record back in its place.
    EXPECT_EQ(Values(), (std::vector<int>{-1, 2, -1}));
    // The only record left in memory is the one that stays, so a second call finds nothing to
    // write and leaves the first file alone.
    EXPECT_FALSE(command->PageOutUndoItems()); // already out

    const std::filesystem::path file = command->GetPagedOutFile();
    ASSERT_EQ(temp.Files(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(file.filename().string().substr(0, 3), "KWZ");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions, read and write for
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(command->ReloadUndoItems());
    EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(command->GetPagedOutFile().empty());
    EXPECT_TRUE(temp.Files().empty());
    // The first reload deleted the file and cleared its path, so there is nothing left to read.
    EXPECT_FALSE(command->ReloadUndoItems());
    // Read-back records belong to the same document.
    EXPECT_EQ(command->GetUndoEvent(0)->GetDocument(), &doc);
    // A record made for loading starts with tag -1, so 0 shows that the tag came from the file.
    EXPECT_EQ(command->GetUndoEvent(0)->GetTag(), 0);
}

TEST_F(UndoPagingTest, UndoRunsLastToFirstRedoFirstToLastEachPagingOutToANewFile)
{
    Add(1);
    Add(2);
    Add(3);
    ASSERT_TRUE(command->PageOutUndoItems());
    const std::filesystem::path first = command->GetPagedOutFile();

    // Undo is called while the records are still on disk, so it has to read them back itself
    // before running them from 3 down to 1.
    command->Undo();
    EXPECT_EQ(UndoLog(), (std::vector<int>{3, 2, 1}));
    const std::filesystem::path second = command->GetPagedOutFile();
    EXPECT_FALSE(second.empty());
    // The inverses went to a file of their own and the first file is gone; a command has at most
    // one file at a time.
    EXPECT_EQ(temp.Files(), std::vector<std::filesystem::path>{second});

    UndoLog().clear();
    // Redo runs the inverses that Undo left. They come out as 1, 2, 3, the reverse of the undo
    // order, and what they return is paged out to a third file.
    command->Redo();
    EXPECT_EQ(UndoLog(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(temp.Files().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));

    command = nullptr; // the last release deletes the file
    EXPECT_TRUE(temp.Files().empty());
}

TEST_F(UndoPagingTest, AFailedPageOutKeepsEveryRecordInMemoryAndUsable)
{
    enum Fault { NoTemporaryFolder, WriteFails };
    for (Fault fault : {NoTemporaryFolder, WriteFails}) {
        SCOPED_TRACE(fault);
        // A fresh command for each fault, so that records left by the first pass do not count in
        // the second.
        command = Kernel::CPtr<CCmd>(new CCmd);
        UndoLog().clear();
        Add(1);
        TestRecord* second = Add(2);
        Add(3);
        // The folder does not exist, so CreateUndoPageFile returns an empty path and the page-out
        // ends before anything is written.
        if (fault == NoTemporaryFolder) setenv("TMPDIR", (temp.folder.Path() / "missing").c_str(), 1);
        // The failing record sits between two good ones, so this also shows that no entry is
        // emptied before the whole write has succeeded.
        if (fault == WriteFails) second->m_failWhenWritten = true;

        EXPECT_FALSE(command->PageOutUndoItems());
        EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(command->GetPagedOutFile().empty());
        // When a write fails halfway the partly written file has to be deleted too.
        EXPECT_TRUE(temp.Files().empty());

        // The variable belongs to the whole process, so the test folder is put back before Undo
        // runs and before the next pass.
        setenv("TMPDIR", temp.folder.Path().c_str(), 1);
        command->Undo();
        EXPECT_EQ(UndoLog(), (std::vector<int>{3, 2, 1}));
    }
}

// A reload must take all records or none: after each kind of damage the entries are still empty
// and the file is still there.
TEST_F(UndoPagingTest, ADamagedFileRaisesAnArchiveErrorAndChangesNothing)
{
    const GUID& id = doc.GetDocumentId();
    // The raw bytes of the id, as they appear in the file, let the third case find the place to
    // damage.
    const std::string idBytes(reinterpret_cast<const char*>(&id), sizeof id);
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"count above the empty entries", [](std::string& bytes) { bytes[0] = 7; }},
        {"negative count", [](std::string& bytes) { bytes[3] = char(0x80); }},
        {"another document's id", [&](std::string& bytes) { bytes[bytes.find(idBytes)] ^= 0x5A; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        command = Kernel::CPtr<CCmd>(new CCmd);
        Add(1);
        Add(2);
        ASSERT_TRUE(command->PageOutUndoItems());
        {
            std::ifstream in(command->GetPagedOutFile(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            c.damage(bytes);
            // The temporary stream is flushed and closed at the end of this statement, so the
            // reload sees all the damaged bytes.
            std::ofstream(command->GetPagedOutFile(), std::ios::binary | std::ios::trunc) << bytes;
        }
        EXPECT_THROW(command->ReloadUndoItems(), CArchiveException);
        // Neither entry is filled, even where the failure comes only after reading has begun.
        EXPECT_EQ(Values(), (std::vector<int>{-1, -1}));
        EXPECT_TRUE(std::filesystem::exists(command->GetPagedOutFile()));
    }
    // A truncated file.
    std::filesystem::resize_file(command->GetPagedOutFile(), 10);
    // This is still the last case's command, whose file survived the failed reload. Ten bytes
    // cannot hold even one 16-byte document id, so reading runs out of data.
    EXPECT_THROW(command->ReloadUndoItems(), CArchiveException);
}

TEST_F(UndoPagingTest, UndoWithoutItsPagedOutFileFailsAndRunsNoRecord)
{
    // One record stays in memory and could be undone, which makes it possible to see that Undo
    // does not run part of a step.
    Add(1, true);
    Add(2);
    ASSERT_TRUE(command->PageOutUndoItems());
    std::filesystem::remove(command->GetPagedOutFile());
    // The missing file is noticed while the records are being fetched, before the first of them
    // runs.
    EXPECT_THROW(command->Undo(), CFileException);
    EXPECT_TRUE(UndoLog().empty());
    EXPECT_EQ(Values(), (std::vector<int>{1, -1}));
}

TEST_F(UndoPagingTest, ARecordHeldElsewhereStaysUntilItIsReleased)
{
    // The second reference raises the count to 2, so KeepInMemory is true and the holder and the
    // list go on sharing one object.
    Kernel::CPtr<CUndoEvent> held(Add(1));
    Add(2);
    ASSERT_TRUE(command->PageOutUndoItems());
    EXPECT_EQ(Values(), (std::vector<int>{1, -1}));
    ASSERT_TRUE(command->ReloadUndoItems());
    // The count falls back to 1, the list's own reference, and the next page-out takes this record
    // as well.
    held = nullptr;
    ASSERT_TRUE(command->PageOutUndoItems());
    EXPECT_EQ(Values(), (std::vector<int>{-1, -1}));
}

TEST_F(UndoPagingTest, AStepTheStackDropsLetsGoOfItsUndoDataButStaysUsableWhereItIsStillHeld)
{
    // Each case ends with the first command dropped by the stack and the second still in it.
    struct Case {
        const char* name;
        // The stack comes as the owning pointer, and the two commands are also held by the caller,
        // so a step dropped by the stack is not destroyed and can be inspected.
        std::function<void(std::unique_ptr<OCCmdStack>&, const Kernel::CPtr<CCmd>&, const Kernel::CPtr<CCmd>&)> run;
    } cases[] = {
        {"cleared", [](auto& stack, auto& first, auto& second) {
             stack->Add(first);
             stack->Clear();
             stack->Add(second);
         }},
        {"past the size limit", [](auto& stack, auto& first, auto& second) {
             stack->SetStackSize(1);
             stack->Add(first);
             stack->Add(second);
         }},
        {"a cut redo branch", [](auto& stack, auto& first, auto& second) {
             // Undoing moves the first command to the redo side, and adding a new one then
             // discards that side.
             stack->Add(first);
             stack->Undo();
             stack->Add(second);
         }},
        {"inside a group", [](auto& stack, auto& first, auto& second) {
             // The first command shares its transaction with another, so clearing the stack has to
             // reach it through the group.
             stack->Open("both");
             stack->Add(first);
             stack->Add(Kernel::CPtr<CCmd>(new CCmd));
             stack->Close();
             stack->Clear();
             stack->Add(second);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stack = std::make_unique<OCCmdStack>(10);
        Kernel::CPtr<CCmd> held[2];
        for (Kernel::CPtr<CCmd>& one : held) {
            one = Kernel::CPtr<CCmd>(new TestCmd(CmdResult::Done));
            one->SetDocument(&doc);
            one->AddUndoEvent(new TestRecord(&doc, 1));
            // Each command now has a file on disk, so letting go of the undo data must also delete
            // that file.
            ASSERT_TRUE(one->PageOutUndoItems());
        }
        const std::filesystem::path kept = held[1]->GetPagedOutFile();
        c.run(stack, held[0], held[1]);

        EXPECT_EQ(held[0]->GetUndoEventCount(), 0);
        EXPECT_TRUE(held[0]->GetPagedOutFile().empty());
        // GetDocument falls back to an active document when one is supplied; null here shows that
        // the command's own pointer was cleared and no source stood in for it.
        EXPECT_EQ(held[0]->GetDocument(), nullptr);
        EXPECT_EQ(temp.Files(), std::vector<std::filesystem::path>{kept}) << "the kept step's file only";
        EXPECT_EQ(held[1]->GetDocument(), &doc);
        // The dropped command still clones as a step would for playback.
        EXPECT_EQ(held[0]->Clone()->GetRuntimeClass(), RUNTIME_CLASS(TestCmd));

        stack.reset(); // the stack's end drops the rest
        EXPECT_TRUE(temp.Files().empty());
        // The caller's reference keeps the command alive, but its records went when the stack
        // ended.
        EXPECT_EQ(held[1]->GetUndoEventCount(), 0);
    }
}

TEST(UndoEventTest, TheStoredFormNamesTheDocumentByIdAndReadsBackOnlyIntoIt)
{
    CTavrinDoc doc, other;
    TestRecord record(&doc, 42);
    CMemFile file;
    {
        // The archive lives in its own block so that it is finished before the bytes are taken
        // from the file.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&record);
    }
    const std::vector<BYTE> bytes = file.Detach();
    const GUID& id = doc.GetDocumentId();
    // The base part: schema 10, the 16-byte document id, the tag; no address anywhere.
    const auto base = std::search(bytes.begin(), bytes.end(), reinterpret_cast<const BYTE*>(&id),
                                  reinterpret_cast<const BYTE*>(&id) + sizeof id);
    // Finding the id also fixes where the base part lies: the schema is the four bytes before it,
    // in the order CUndoEvent::Serialize writes them.
    ASSERT_NE(base, bytes.end());
    LONG schema = 0;
    // Copied with memcpy, as the position in the byte array need not be aligned for a LONG.
    std::memcpy(&schema, &*(base - 4), 4);
    EXPECT_EQ(schema, 10);

    for (CTavrinDoc* reader : {&doc, &other}) {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        // UndoArchiveDocument casts this field back to CObject*, so the pointer is stored as
        // exactly that type.
        ar.m_pDocument = static_cast<CObject*>(reader);
        if (reader == &other) {
            // The id in the bytes is that of doc, so the comparison in CUndoEvent::Serialize fails
            // for the other document.
            EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CUndoEvent)), CArchiveException);
            continue;
        }
        // The caller owns what ReadObject returns. Asking for the base class still yields a
        // TestRecord, since the stored run-time class decides what is made.
        std::unique_ptr<CObject> read(ar.ReadObject(RUNTIME_CLASS(CUndoEvent)));
        const auto* back = static_cast<const TestRecord*>(read.get());
        EXPECT_EQ(back->GetDocument(), &doc);
        EXPECT_EQ(back->GetTag(), 0);
        EXPECT_EQ(back->m_value, 42);
    }
    EXPECT_EQ(TestRecord().GetTag(), -1);
    EXPECT_EQ(TestRecord().GetDocument(), nullptr);
}

TEST(CmdTest, CloneCarriesOptionsAndParametersOnly)
{
    CTavrinDoc doc;
    Kernel::CPtr<TestCmd> command(new TestCmd(CmdResult::MacroPause));
    command->SetDocument(&doc);
    // Both flags are turned off before cloning, so the clone's values must have been copied and
    // not left at their defaults.
    command->SetStepEnabled(false);
    command->SetInteractive(false);
    command->AddUndoEvent(new TestRecord(&doc, 1));

    Kernel::CPtr<CCmd> clone = command->Clone();
    ASSERT_TRUE(clone);
    ASSERT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(TestCmd));
    EXPECT_EQ(static_cast<TestCmd*>(clone.get())->m_result, CmdResult::MacroPause);
    EXPECT_FALSE(clone->IsStepEnabled());
    EXPECT_FALSE(clone->IsInteractive());
    EXPECT_EQ(clone->GetUndoEventCount(), 0);
    EXPECT_EQ(clone->GetDocument(), nullptr);

    // Any schema number is accepted on loading.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // The flags differ from each other, so swapping them on reading would show.
        int schema = 99;
        bool enabled = true, interactive = false;
        OCFF::SerializeSchema(ar, schema);
        OCFF::Serialize(ar, enabled);
        OCFF::Serialize(ar, interactive);
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    CCmd loaded;
    loaded.Serialize(ar);
    EXPECT_TRUE(loaded.IsStepEnabled());
    EXPECT_FALSE(loaded.IsInteractive());
}

TEST(CmdTest, TheStoredFormIsSchemaTenAndOneByteForEachFlag)
{
    struct Case {
        bool stepEnabled, interactive;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {true, true, {0x0A, 0, 0, 0, 1, 1}},
        {false, true, {0x0A, 0, 0, 0, 0, 1}},
        {true, false, {0x0A, 0, 0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        CCmd command;
        command.SetStepEnabled(c.stepEnabled);
        command.SetInteractive(c.interactive);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            command.Serialize(ar);
        }
        EXPECT_EQ(file.Data(), c.bytes);

        // Whatever schema word a macro holds, both flags follow it.
        for (const BYTE schema : {BYTE(0x0A), BYTE(0x03), BYTE(0xFF)}) {
            std::vector<BYTE> stored = c.bytes;
            // All four bytes are overwritten, so 0xFF makes the schema -1 and 0x03 makes it
            // 0x03030303; neither may affect the flags.
            std::fill(stored.begin(), stored.begin() + 4, schema);
            CMemFile in(stored);
            CArchive ar(&in, CArchive::load);
            CCmd loaded;
            // Both flags start out opposite to the expected values, so the test passes only if
            // Serialize really sets them.
            loaded.SetStepEnabled(!c.stepEnabled);
            loaded.SetInteractive(!c.interactive);
            loaded.Serialize(ar);
            EXPECT_EQ(loaded.IsStepEnabled(), c.stepEnabled) << int(schema);
            EXPECT_EQ(loaded.IsInteractive(), c.interactive) << int(schema);
            // Four schema bytes and two flag bytes are read and no more, which matters when other
            // data follows a command in an archive.
            EXPECT_EQ(in.GetPosition(), 6u);
        }
    }
}

TEST(CmdTest, LengthsConvertBetweenUnits)
{
    CTavrinDoc doc;
    // Width and height differ so that using the wrong side shows: half is 100 across but 25 down.
    doc.SetSize(CSize(200, 50));
    CCmd command;
    command.SetDocument(&doc);
    struct Case {
        double value;
        int from, to;
        bool vertical;
        double expected;
    } cases[] = {
        {5, 3, 3, false, 5},          // same unit
        {5, 7, 1, false, 5},          // pixels stay
        {0.5, 22, 1, false, 100},     // per cent of the width
        {0.5, 22, 1, true, 25},       // of the height
        {100, 1, 22, false, 0.5},     // to per cent
        {2, 1, 3, false, 144},        // inches to points
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(command.ConvertLength(c.value, c.from, c.to, c.vertical), c.expected) << c.from << "->" << c.to;
    // Horizontal edges scale by the width and vertical ones by the height: 0.5 and 1 become 100
    // and 200 across, 25 and 50 down.
    const O2DDblRect rect = command.ConvertRect(O2DDblRect(0.5, 0.5, 1, 1), 22, 1);
    EXPECT_EQ(rect, O2DDblRect(100, 25, 200, 50));
}

TEST(CmdTest, ACommandWithoutItsOwnDocumentActsOnTheActiveOne)
{
    CTavrinDoc active, own;
    active.SetSize(CSize(300, 40));
    CCmd command;
    EXPECT_EQ(command.GetDocument(), nullptr) << "no source: no document";

    // The source is shared by all commands and captures a local by reference, so it has to be
    // removed before this test returns.
    CCmd::SetActiveDocumentSource([&active] { return &active; });
    EXPECT_EQ(command.GetDocument(), &active);
    // Half of the active document's width of 300; conversion goes through the same choice of
    // document as GetDocument.
    EXPECT_DOUBLE_EQ(command.ConvertLength(0.5, 22, 1, false), 150) << "per cent of the active document";
    command.SetDocument(&own);
    EXPECT_EQ(command.GetDocument(), &own) << "a document of its own comes first";

    CCmd::SetActiveDocumentSource({});
    command.SetDocument(nullptr);
    EXPECT_EQ(command.GetDocument(), nullptr);
}
