/*
 * Runs meshes through in-memory archives and property lists and compares what comes back. Some
 * archives are stored by CMesh itself; others are written field by field, to hold nets that
 * CreateGrid never makes. The handwritten ones must follow the field order of CMesh::Serialize, so
 * a change of the format has to be made here too.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/document/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

// Exceptions from reading pass through to the caller, which the refusal test relies on.
void Load(CMesh& mesh, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    mesh.Serialize(ar);
}

// One stored node record: identifier, junction, x, y, data, state, then right, down, left, up.
void WriteNode(CArchive& ar, DWORD id, double x, const std::array<DWORD, 4>& neighbours)
{
    // The state is written with the selection bit set, so a reader has to clear it.
    ar << id << BYTE(1) << x << 0.0 << LONG(0) << DWORD(1);
    for (DWORD n : neighbours) ar << n;
}
} // namespace

TEST(CMesh, GridArchiveHasTheRecordLayout)
{
    CMesh mesh;
    mesh.CreateGrid(1, 1);
    const auto bytes = Store([&](CArchive& ar) { mesh.Serialize(ar); });
    // That is 4 x 45 = 180 bytes of nodes and three 4-byte numbers, 192 in all.
    EXPECT_EQ(bytes.size(), 192u) << "four 45-byte nodes, end mark, head, trailer";
    CMesh read;
    Load(read, bytes);
    EXPECT_TRUE(read == mesh);
    EXPECT_EQ(read.GetNode(read.GetHead()).links[CMesh::Left], CMesh::kNone);
}

TEST(CMesh, ReadingLinksByIdentifierAndDropsWhatTheHeadCannotReach)
{
    const auto bytes = Store([](CArchive& ar) {
        // Identifiers 7 and 9 are not positions plus one, so the links come out right just when
        // they are looked up by identifier; the two nodes end up at 0 and 1.
        WriteNode(ar, 7, 0.0, {9, 0, 0, 0});
        WriteNode(ar, 9, 1.0, {44, 0, 7, 0}); // 44 names no node: the link stays null
        WriteNode(ar, 5, 0.5, {0, 0, 0, 0});  // nothing reaches it
        ar << DWORD(0) << DWORD(7) << DWORD(16);
    });
    CMesh mesh;
    Load(mesh, bytes);
    ASSERT_EQ(mesh.GetNodeCount(), 2);
    const CMesh::Node& head = mesh.GetNode(mesh.GetHead());
    EXPECT_EQ(head.x, 0.0);
    EXPECT_EQ(head.state, 0u) << "the selection bit is not kept";
    const CMesh::Node& right = mesh.GetNode(head.links[CMesh::Right]);
    EXPECT_EQ(right.links[CMesh::Right], CMesh::kNone);
    EXPECT_EQ(right.links[CMesh::Left], mesh.GetHead());
}

TEST(CMesh, DamagedNetsAreRefused)
{
    // The first two archives can be read to the end and are refused by Link; the third stops after
    // 5 bytes of a 45-byte record, before Link is called.
    const auto unknownHead = Store([](CArchive& ar) {
        WriteNode(ar, 1, 0.0, {0, 0, 0, 0});
        ar << DWORD(0) << DWORD(2) << DWORD(16);
    });
    const auto repeated = Store([](CArchive& ar) {
        WriteNode(ar, 1, 0.0, {0, 0, 0, 0});
        WriteNode(ar, 1, 0.0, {0, 0, 0, 0});
        ar << DWORD(0) << DWORD(1) << DWORD(16);
    });
    const auto truncated = Store([](CArchive& ar) { ar << DWORD(3) << BYTE(1); });
    for (const auto* bytes : {&unknownHead, &repeated, &truncated}) {
        CMesh mesh;
        EXPECT_THROW(Load(mesh, *bytes), CArchiveException);
    }
}

TEST(CMesh, PropertyFormKeepsPositionsExactly)
{
    CMesh mesh;
    mesh.CreateGrid(3, 2);
    IClassProperty list;
    ASSERT_TRUE(mesh.GetProperties(list));
    CMesh read;
    ASSERT_TRUE(read.SetProperties(list));
    EXPECT_TRUE(read == mesh);
    EXPECT_EQ(read.GetNode(1).x, 0.5);
    // Node 4 is row 1, column 1 of a grid with 3 nodes a row. One third has no exact binary form,
    // so equality holds only if the text keeps enough digits.
    EXPECT_EQ(read.GetNode(4).y, 1.0 / 3.0);

    CMesh untouched(mesh);
    IClassProperty empty;
    ASSERT_TRUE(untouched.SetProperties(empty));
    EXPECT_TRUE(untouched == mesh) << "a list without a net leaves the mesh";
}

TEST(CMesh, DamagedRecordsAreRefusedOrReadAsMeshesThatStoreAgain)
{
    CMesh mesh;
    mesh.CreateGrid(1, 2);
    const auto record = Store([&](CArchive& ar) { mesh.Serialize(ar); });
    // A damaged record may throw; if it does not, the mesh it gave must survive being copied and
    // stored.
    const auto read = [](CArchive& ar) {
        CMesh loaded;
        loaded.Serialize(ar);
        CMesh copy(loaded);
        Store([&](CArchive& out) { copy.Serialize(out); });
    };
    ArchiveDamage::ExpectRefusedOrRead(record, read, 3);
}
