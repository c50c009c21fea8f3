/*
 * Checks that settings forks, binary streams and file references written into a compressed archive
 * come back unchanged, and that damaged, truncated or misdeclared archives end in an error instead
 * of partial data. Writing goes through one OCCompressionArchive, which is closed before a second
 * one opens the same path, so what is read has been on disk. Forks travel from a session through
 * XMLSaveAllUsedForksToArchive and back through XMLLoadAllForksFromArchive, which reports the
 * number loaded or -1. The archive object carries the error state, even when the fault lies in the
 * XML of an entry. The tests also cover size limits, error reporting and saving a session as a
 * single XML file.
 */
#include "TempFolder.h"

#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCloakroom.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCMessage.h"
#include "platform/common/XMLForks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct ArchiveTest : ::testing::Test {
    TempFolder temp;
    // Built from temp, so it must stay declared after it: members are initialised in declaration
    // order.
    std::filesystem::path file = temp / "settings.tbr";

    // An archive with two forks, a binary stream and a referred file.
    void WriteSample(const std::string& referred = {})
    {
        OCCompressionArchive archive;
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with a
        // missing or partial file.
        ASSERT_TRUE(archive.CreateArchive(file));
        OCBinaryMarshall marshall(&archive);
        Kernel::CPtr<OCCloakroom> cloakroom(new OCCloakroom);
        cloakroom->StartSave(&archive, &marshall, OCCloakroom::kModeSave);
        // An empty path means the archive is written without any reference added.
        if (!referred.empty()) cloakroom->AddReference(referred);
        auto session = OCClassPropertySession::Create();
        session->SetMarshall(&marshall);
        session->SetCloakroom(cloakroom.get());
        IClassProperty* document = session->OpenFork("document");
        document->SetValue("Size", CVariant(42));
        // The property holds the string SaveStream returns, not the bytes. A reader passes that
        // string to LoadStream to get the bytes 1, 2, 3 back.
        document->SetValue("Picture", CVariant(marshall.SaveStream(std::vector<BYTE>{1, 2, 3}, "png")));
        session->OpenFork("Layer")->AddChild(IClassProperty::ITEM_TAG)->SetValue("Name", CVariant("Background"));
        // Opened but given no value or child, so it doesn't count as used: three forks are opened
        // and two are saved.
        session->OpenFork("Unused");
        EXPECT_EQ(XMLSaveAllUsedForksToArchive(*session, archive), 2);
        EXPECT_TRUE(archive.CloseArchive());
    }
};

} // namespace

TEST_F(ArchiveTest, ForksStreamsAndReferencesRoundTrip)
{
    std::string referred = (temp / "tip.png").string();
    // The file must exist on disk, since EndLoad succeeds further down only while the referred
    // file can be found.
    TempFolder::WriteFile(referred, "png");
    WriteSample(referred);

    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(file));
    Kernel::CPtr<OCCloakroom> cloakroom(new OCCloakroom);
    cloakroom->StartLoad(&archive, OCCloakroom::kModeLoad, nullptr);
    EXPECT_TRUE(cloakroom->IsGripping());
    OCBinaryMarshall marshall(&archive);
    auto session = OCClassPropertySession::Create();
    ASSERT_EQ(XMLLoadAllForksFromArchive(*session, archive), 2);

    ASSERT_EQ(session->GetForks().size(), 2u);
    EXPECT_EQ(session->GetForks()[0]->GetName(), "document"); // in the order they were made
    // Passing false looks the fork up without creating it, so an absent one gives nullptr, as
    // "Unused" does below.
    IClassProperty* document = session->OpenFork("document", false);
    EXPECT_EQ(document->GetSession(), session.get());
    int size = 0;
    EXPECT_TRUE(GetPropInt(*document, "Size", size));
    EXPECT_EQ(size, 42);
    std::string stream;
    ASSERT_TRUE(GetPropString(*document, "Picture", stream));
    std::vector<BYTE> bytes;
    EXPECT_TRUE(marshall.LoadStream(stream, bytes));
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 2, 3}));
    EXPECT_FALSE(marshall.LoadStream("forks/document.xml", bytes)); // only streams are streams
    std::string name;
    GetPropString(*session->OpenFork("Layer", false)->GetItems()[0], "Name", name);
    EXPECT_EQ(name, "Background");
    EXPECT_EQ(session->OpenFork("Unused", false), nullptr);

    EXPECT_EQ(cloakroom->GetReferences(), std::vector<std::string>{referred});
    EXPECT_TRUE(cloakroom->EndLoad());
    std::filesystem::remove(referred);
    // A second pass over the same archive with the same cloakroom. The only change is that the
    // referred file is gone, which is what makes EndLoad return false.
    cloakroom->StartLoad(&archive, OCCloakroom::kModeLoad, nullptr);
    EXPECT_FALSE(cloakroom->EndLoad());
}

TEST_F(ArchiveTest, NothingToWriteIsAFailure)
{
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.CreateArchive(file));
    auto session = OCClassPropertySession::Create();
    session->OpenFork("document");
    EXPECT_EQ(XMLSaveAllUsedForksToArchive(*session, archive), 0);
    // The same empty fork counts as one when the third argument is true, so unused forks can be
    // written on request.
    EXPECT_EQ(XMLSaveAllUsedForksToArchive(*session, archive, true), 1);
}

TEST_F(ArchiveTest, DamagedArchivesFailWithAnError)
{
    WriteSample();
    std::string good = TempFolder::ReadFile(file);
    // A byte inside the data of the fork "document": after its entry's 30-byte local header
    // (which the name follows), the name and the extra field.
    std::string flipped = good;
    // If the name is not found, npos - 30 is still a huge number, so the check below stops the
    // test before any bad indexing.
    size_t header = good.find("forks/document.xml") - 30;
    ASSERT_LT(header, good.size());
    // Name and extra-field lengths are two-byte little-endian numbers at offsets 26 and 28. The
    // BYTE casts keep values above 127 from turning negative. The name here has 18 characters, so
    // without an extra field the data starts at header + 48.
    size_t data = header + 30 + BYTE(good[header + 26]) + 256 * BYTE(good[header + 27]) + BYTE(good[header + 28]) +
                  256 * BYTE(good[header + 29]);
    ASSERT_LT(data + 2, good.size());
    // XOR with a nonzero value is certain to change the byte, whatever it was.
    flipped[data + 2] ^= 0x55;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"no end record", good.substr(0, good.size() - 10)},
        {"random bytes", std::string(300, '\x5a')},
        {"empty", ""},
        {"flipped entry byte", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder::WriteFile(file, c.bytes);
        OCCompressionArchive archive;
        auto session = OCClassPropertySession::Create();
        // Damage may show on opening or only when entries are read; the flipped byte, for one,
        // leaves the directory intact. Either point is accepted, provided the archive ends up with
        // an error and a text for it.
        bool opened = archive.OpenArchive(file);
        if (opened) {
            EXPECT_EQ(XMLLoadAllForksFromArchive(*session, archive), -1);
        }
        EXPECT_TRUE(archive.HasError());
        EXPECT_FALSE(archive.GetErrorText().empty());
    }
    OCCompressionArchive missing;
    EXPECT_FALSE(missing.OpenArchive(temp / "missing.tbr"));
    EXPECT_EQ(missing.GetError(), STG_E_FILENOTFOUND);
}

TEST_F(ArchiveTest, ArchivesCutShortOrStatingFalseSizesFailWithAnError)
{
    WriteSample();
    const std::string good = TempFolder::ReadFile(file);
    // The sizes of the fork "document" in its local header (compressed at 18, uncompressed at
    // 22) and in its central-directory entry (at 20 and 24), both set to the same false value.
    const size_t local = good.find("forks/document.xml") - 30;
    // The first match sits at local + 30, so searching from local + 31 finds the next one, in the
    // central directory, where the name follows a 46-byte header.
    const size_t central = good.find("forks/document.xml", local + 31) - 46;
    ASSERT_LT(central, good.size());
    // Each call starts from a fresh copy of the good bytes. Both headers get the same values, so a
    // reader can't detect the falsehood merely by comparing them.
    const auto withSizes = [&](std::uint32_t compressed, std::uint32_t uncompressed) {
        std::string bytes = good;
        std::memcpy(bytes.data() + local + 18, &compressed, 4);
        std::memcpy(bytes.data() + central + 20, &compressed, 4);
        std::memcpy(bytes.data() + local + 22, &uncompressed, 4);
        std::memcpy(bytes.data() + central + 24, &uncompressed, 4);
        return bytes;
    };
    // The true compressed size, kept in the first three cases so that only the uncompressed size
    // is false there.
    std::uint32_t compressed = 0;
    std::memcpy(&compressed, good.data() + local + 18, 4);
    std::vector<std::pair<std::string, std::string>> cases = {
        {"uncompressed size beyond what is read", withSizes(compressed, 0xFFFFFFF0u)},
        {"uncompressed size just within what is read", withSizes(compressed, 0x3FFFFFF0u)},
        {"uncompressed size short", withSizes(compressed, 3)},
        {"compressed size beyond the file", withSizes(0x7FFFFFF0u, 0x7FFFFFF0u)},
    };
    // Lengths 0, 9, 18 and so on, always below the full size, so the intact archive is never among
    // the cases.
    for (size_t length = 0; length < good.size(); length += 9)
        cases.emplace_back("cut to " + std::to_string(length), good.substr(0, length));
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TempFolder::WriteFile(file, bytes);
        OCCompressionArchive archive;
        auto session = OCClassPropertySession::Create();
        if (archive.OpenArchive(file)) {
            EXPECT_EQ(XMLLoadAllForksFromArchive(*session, archive), -1);
        }
        EXPECT_TRUE(archive.HasError());
    }
}

TEST_F(ArchiveTest, ReferenceListsOfVeryManyPathsReadOnceEachInOrder)
{
    std::string list = "<references>";
    constexpr int kPaths = 100000;
    for (int i = 0; i < kPaths; ++i) list += "<file path=\"/absent/" + std::to_string(i) + "\"/>";
    // Path 7 is listed a second time, at the end. The 100001 elements must yield 100000
    // references, with the repeat dropped and the first position kept: index 7 stays and the last
    // is /absent/99999.
    list += "<file path=\"/absent/7\"/></references>";
    {
        OCCompressionArchive out;
        ASSERT_TRUE(out.CreateArchive(file));
        // The list is written straight to the entry the cloakroom reads, without using a cloakroom
        // to save it.
        ASSERT_TRUE(out.AddFile(OCCloakroom::kReferencesEntry, std::string_view(list)));
        ASSERT_TRUE(out.CloseArchive());
    }
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(file));
    Kernel::CPtr<OCCloakroom> cloakroom(new OCCloakroom);
    cloakroom->StartLoad(&archive, OCCloakroom::kModeLoad, nullptr);
    ASSERT_EQ(cloakroom->GetReferences().size(), size_t(kPaths));
    EXPECT_EQ(cloakroom->GetReferences()[7], "/absent/7");
    EXPECT_EQ(cloakroom->GetReferences().back(), "/absent/" + std::to_string(kPaths - 1));
    // The load ends in false because the listed files don't exist, though the list itself was read
    // in full.
    EXPECT_FALSE(cloakroom->EndLoad());
}

TEST_F(ArchiveTest, ArchivesOfManyForksReadEachOnceAndRefuseANameStoredTwice)
{
    constexpr int kForks = 2000;
    const auto write = [&](bool repeatOne) {
        OCCompressionArchive out;
        ASSERT_TRUE(out.CreateArchive(file, true, false)); // stored: compressing each is slow
        for (int i = 0; i < kForks; ++i) {
            const std::string name = "f" + std::to_string(i);
            // The view points into a temporary string, which lives until the end of this statement
            // and so outlasts the call.
            out.AddFile("forks/" + name + ".xml", std::string_view("<node name=\"" + name + "\"/>"));
        }
        // The entry name is new but the node inside is again called f7, so the refusal depends on
        // the fork's name, not the entry's.
        if (repeatOne) out.AddFile("forks/again.xml", std::string_view("<node name=\"f7\"/>"));
        ASSERT_TRUE(out.CloseArchive());
    };
    for (bool repeatOne : {false, true}) {
        SCOPED_TRACE(repeatOne ? "one name twice" : "every name once");
        write(repeatOne);
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(file));
        auto session = OCClassPropertySession::Create();
        EXPECT_EQ(XMLLoadAllForksFromArchive(*session, archive), repeatOne ? -1 : kForks);
    }
}

TEST_F(ArchiveTest, EmptyEntriesRoundTrip)
{
    OCCompressionArchive out;
    ASSERT_TRUE(out.CreateArchive(file));
    ASSERT_TRUE(out.AddFile("empty.bin", std::span<const BYTE>()));
    ASSERT_TRUE(out.AddFile("empty.txt", std::string_view()));
    ASSERT_TRUE(out.CloseArchive());
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(file));
    // Starts with one byte so that the check for emptiness proves Extract cleared it.
    std::vector<BYTE> bytes{1};
    EXPECT_TRUE(archive.Extract("empty.bin", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(archive.Extract("empty.txt", bytes));
    EXPECT_FALSE(archive.HasError());
}

TEST_F(ArchiveTest, ForkEntriesThatAreNotPropertyTreesAreRefused)
{
    // In turn: a value that doesn't parse as its declared int, a root element that isn't a node,
    // and a node with an empty name.
    for (const char* xml : {"<node name=\"document\"><value name=\"x\" type=\"int\">abc</value></node>",
                            "<other/>", "<node name=\"\"/>"}) {
        OCCompressionArchive out;
        ASSERT_TRUE(out.CreateArchive(file));
        out.AddFile("forks/document.xml", std::string_view(xml));
        ASSERT_TRUE(out.CloseArchive());
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(file));
        auto session = OCClassPropertySession::Create();
        EXPECT_EQ(XMLLoadAllForksFromArchive(*session, archive), -1) << xml;
        EXPECT_EQ(archive.GetError(), STG_E_INVALIDHEADER);
    }
}

TEST_F(ArchiveTest, EntriesLargerThanAllowedAreNotRead)
{
    OCCompressionArchive out;
    ASSERT_TRUE(out.CreateArchive(file));
    out.AddFile("big.bin", std::vector<BYTE>(5000, 7));
    out.AddFile("text.txt", std::string_view("hello"));
    ASSERT_TRUE(out.CloseArchive());
    OCCompressionArchive archive;
    ASSERT_TRUE(archive.OpenArchive(file));
    EXPECT_EQ(archive.GetFileNames(), (std::vector<std::string>{"big.bin", "text.txt"}));
    EXPECT_GT(archive.GetStoredSize("big.bin"), 0u);
    EXPECT_LT(archive.GetStoredSize("big.bin"), 5000u) << "deflated";
    EXPECT_EQ(archive.GetStoredSize("absent"), 0u);
    std::vector<BYTE> bytes;
    // The limit is one byte below the entry's 5000, so the refusal is tested right at the edge.
    EXPECT_FALSE(archive.Extract("big.bin", bytes, 4999));
    EXPECT_TRUE(archive.HasError());
    EXPECT_TRUE(bytes.empty());
    // Needed because the error would otherwise persist and hide whether the absent entry raises
    // one of its own.
    archive.ClearError();
    EXPECT_FALSE(archive.Extract("absent", bytes));
    EXPECT_FALSE(archive.HasError()); // an absent entry is no error
    EXPECT_TRUE(archive.Extract("text.txt", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST(XMLForks, AForkMayInflateToItsFloorOrAFixedMultipleOfItsStoredBytes)
{
    constexpr unsigned long long kMiB = 1ull << 20;
    const struct {
        unsigned long long stored, allowed;
    } cases[] = {
        {0, kMaxForkBytes},
        {kMaxForkBytes / kMaxForkInflation, kMaxForkBytes},
        {3 * kMiB, 3 * kMiB * kMaxForkInflation},
        {100 * kMiB, OCCompressionArchive::kMaxEntryBytes},
        {~0ull, OCCompressionArchive::kMaxEntryBytes},
    };
    // The cases run from the floor, through the largest stored size still covered by it, to plain
    // multiplication at 3 MiB and then the entry ceiling. The last case, ~0, would wrap around if
    // simply multiplied, yet must still give the ceiling.
    for (const auto& c : cases) EXPECT_EQ(MaxForkBytes(c.stored), c.allowed) << c.stored;
}

TEST_F(ArchiveTest, LargeEntriesComeBackWhole)
{
    // Larger than the reading chunk and the large-page threshold, stored and deflated.
    std::vector<BYTE> pattern(5 << 20);
    // The first term alone repeats every 256 bytes; the second adds one every 4099 bytes and
    // breaks that up. Index 0 gives 0 and index 4352 gives 1, so shifted chunks don't match by
    // chance.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = BYTE(i * 7 + i / 4099);
    for (bool compress : {true, false}) {
        OCCompressionArchive out;
        ASSERT_TRUE(out.CreateArchive(file, true, compress));
        ASSERT_TRUE(out.AddFile("pattern.bin", pattern));
        ASSERT_TRUE(out.CloseArchive());
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.OpenArchive(file));
        std::vector<BYTE> bytes;
        ASSERT_TRUE(archive.Extract("pattern.bin", bytes));
        EXPECT_TRUE(bytes == pattern) << compress;
    }
}

TEST_F(ArchiveTest, ReportErrorShowsTheMessageWithTheError)
{
    std::vector<std::pair<OCMessageKind, std::string>> shown;
    // The handler captures the local vector by reference, so it has to be reset before the test
    // returns. That is why no ASSERT stands between here and the reset.
    OCSetMessageHandler([&](OCMessageKind kind, std::string_view text) { shown.emplace_back(kind, text); });
    OCCompressionArchive archive;
    archive.SetError(STG_E_MEDIUMFULL, "CompArchive::SaveToArchive");
    archive.ReportError("Failed to save file:\n\n/x/y.tbr");
    OCSetMessageHandler({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, OCMessageKind::Error);
    // The expected text is the message, a blank line and the system's wording for ENOSPC, to which
    // STG_E_MEDIUMFULL maps. The location string passed to SetError doesn't appear.
    EXPECT_EQ(shown[0].second, "Failed to save file:\n\n/x/y.tbr\n\n" + std::string(std::strerror(ENOSPC)));
}

TEST_F(ArchiveTest, SessionAsOneXmlFile)
{
    auto session = OCClassPropertySession::Create();
    session->OpenFork("document")->SetValue("Name", CVariant("a"));
    session->OpenFork("prosel")->SetValue("Flows", CVariant(2));
    session->GetRoot().SetResetsMissing(true);
    ASSERT_TRUE(session->SaveAsXMLFile(temp / "styles.xml"));

    auto back = OCClassPropertySession::Create();
    // Set before loading, so the check below shows that loaded forks take the switch from this
    // session's root.
    back->GetRoot().SetResetsMissing(true);
    ASSERT_TRUE(back->LoadXMLFile(temp / "styles.xml"));
    ASSERT_EQ(back->GetForks().size(), 2u);
    int flows = 0;
    EXPECT_TRUE(GetPropInt(*back->OpenFork("prosel", false), "Flows", flows));
    EXPECT_EQ(flows, 2);
    EXPECT_TRUE(back->OpenFork("prosel", false)->ResetsMissing()); // the switches stay the session's
    EXPECT_EQ(back->OpenFork("prosel", false)->GetSession(), back.get());

    // Neither node is closed, so parsing fails after a fork has already begun. The two forks from
    // the earlier load must survive.
    TempFolder::WriteFile(temp / "bad.xml", "<node name=\"forks\"><node name=\"x\">");
    std::string error;
    EXPECT_FALSE(back->LoadXMLFile(temp / "bad.xml", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(back->GetForks().size(), 2u); // a failed load keeps what was there
}
