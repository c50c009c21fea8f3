#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CNode : public CObject {
    DECLARE_SERIAL(CNode)
public:
    LONG value = 0;
    std::string name;
    CNode* next = nullptr; // not owned: nodes may share a successor

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value << name;
            ar.WriteObject(next);
        } else {
            ar >> value >> name >> next;
        }
    }
};
IMPLEMENT_SERIAL(CNode, CObject, 1)

class CVersioned : public CObject {
    DECLARE_SERIAL(CVersioned)
public:
    UINT loadedSchema = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading()) loadedSchema = ar.GetObjectSchema();
    }
};
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 3)

// A node that owns the node after it, as the program's objects own their parts.
class COwningNode : public CObject {
    DECLARE_SERIAL(COwningNode)
public:
    std::string name;
    std::unique_ptr<COwningNode> next;

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << name;
            ar.WriteObject(next.get());
        } else {
            ar >> name;
            next.reset(static_cast<COwningNode*>(ar.ReadOwnedObject(RUNTIME_CLASS(COwningNode))));
        }
    }
};
IMPLEMENT_SERIAL(COwningNode, CObject, 1)

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

} // namespace

TEST(CArchive, ObjectsRoundTripByClassNameAndSharedObjectsStayShared)
{
    CNode shared;
    shared.value = 7;
    shared.name = "t\xC3\xA4il";
    CNode a, b;
    a.value = 1;
    b.value = 2;
    a.next = b.next = &shared;

    auto bytes = Store([&](CArchive& ar) { ar << &a << &b; });

    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CNode *ra = nullptr, *rb = nullptr;
    ar >> ra >> rb;
    std::unique_ptr<CNode> ownA(ra), ownB(rb), ownShared(ra->next);
    EXPECT_EQ(ra->value, 1);
    EXPECT_EQ(rb->value, 2);
    ASSERT_NE(ra->next, nullptr);
    EXPECT_EQ(ra->next, rb->next) << "an object written twice reads back as one object";
    EXPECT_EQ(ra->next->name, "t\xC3\xA4il");
    EXPECT_EQ(ra->next->next, nullptr);
}

TEST(CArchive, WireFormatMatchesTheFramework)
{
    CNode n;
    n.value = 5;
    n.name = "ab";
    auto bytes = Store([&](CArchive& ar) { ar << &n << &n; });
    const std::vector<BYTE> expected = {
        0xFF, 0xFF, 1, 0, 5, 0, 'C', 'N', 'o', 'd', 'e', // new class tag, schema 1, name
        5, 0, 0, 0,                                       // value
        0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0,              // Unicode string "ab"
        0, 0,                                             // null successor
        2, 0,                                             // back-reference to object index 2
    };
    EXPECT_EQ(bytes, expected);
}

TEST(CArchive, VersionableClassesSeeTheStoredSchema)
{
    auto bytes = Store([&](CArchive& ar) {
        ar << WORD(0xFFFF) << WORD(2) << WORD(10);
        ar.Write("CVersioned", 10);
    });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CVersioned* v = nullptr;
    ar >> v;
    std::unique_ptr<CVersioned> own(v);
    EXPECT_EQ(v->loadedSchema, 2u);
}

TEST(CArchive, BadInputRaisesTheArchiveException)
{
    CNode n;
    n.name = "long enough name";
    auto good = Store([&](CArchive& ar) { ar << &n; });

    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        CArchiveException::Cause cause;
    };
    auto unknown = good;
    unknown[6] = 'X'; // "XNode" is not a registered class
    auto wrongSchema = good;
    wrongSchema[2] = 9;
    std::vector<BYTE> hugeString = {0xFF, 0xFF, 1, 0, 5, 0, 'C', 'N', 'o', 'd', 'e', 0, 0, 0, 0,
                                    0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Case cases[] = {
        {"unknown class", unknown, CArchiveException::badClass},
        {"wrong schema", wrongSchema, CArchiveException::badSchema},
        {"truncated", std::vector<BYTE>(good.begin(), good.end() - 5), CArchiveException::endOfFile},
        {"dangling reference", {0x05, 0x00}, CArchiveException::badIndex},
        {"string longer than the file", hugeString, CArchiveException::endOfFile},
    };
    for (const auto& c : cases) {
        CMemFile file(c.bytes);
        CArchive ar(&file, CArchive::load);
        CNode* out = nullptr;
        try {
            ar >> out;
            ADD_FAILURE() << c.what << ": no exception";
            delete out;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
    }
}

TEST(CArchive, WrongClassIsRefused)
{
    CVersioned v;
    auto bytes = Store([&](CArchive& ar) { ar << &v; });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    CNode* out = nullptr;
    EXPECT_THROW(ar >> out, CArchiveException);
}

TEST(CArchive, OwnedReadsRefuseAnObjectReadBeforeAndAreNotReferredToAgain)
{
    CNode shared;
    CNode* nothing = nullptr;
    auto bytes = Store([&](CArchive& ar) { ar << &shared << nothing << &shared; });
    // The second reference read as an owned object, then as a shared one: its owner may have
    // deleted the object by then.
    for (bool secondOwned : {true, false}) {
        SCOPED_TRACE(secondOwned ? "owned twice" : "owned, then shared");
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CObject> first(ar.ReadOwnedObject(RUNTIME_CLASS(CNode)));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(ar.ReadOwnedObject(RUNTIME_CLASS(CNode)), nullptr) << "a stored null is read as null";
        try {
            secondOwned ? ar.ReadOwnedObject(RUNTIME_CLASS(CNode)) : ar.ReadObject(RUNTIME_CLASS(CNode));
            FAIL() << "an owned object was handed out again";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

TEST(CArchive, ObjectsNestedWithoutEndAreRefused)
{
    // A chain of CNode records each naming a new successor, far deeper than any document.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CNode first;
        ar.WriteObject(&first); // writes the class once; later records refer to it
    }
    std::vector<BYTE> bytes = file.Detach();
    bytes.resize(bytes.size() - 2); // drop the null successor
    for (int i = 0; i < 10000; ++i) {
        const BYTE record[] = {0x01, 0x80, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00}; // class 1, value 0, empty name
        bytes.insert(bytes.end(), std::begin(record), std::end(record));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    CNode* out = nullptr;
    EXPECT_THROW(ar >> out, CArchiveException);
}

TEST(CArchive, AnObjectRefusedForItsNestingIsNeverReferredToAfterwards)
{
    // CNode records nested one level too deep: the last one is refused as it starts.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CNode first;
        ar.WriteObject(&first);
    }
    std::vector<BYTE> bytes = file.Detach();
    bytes.resize(bytes.size() - 2); // drop the null successor
    for (int depth = 1; depth < CArchive::kMaxReadDepth; ++depth) {
        const BYTE record[] = {0x01, 0x80, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00}; // class 1, value 0, empty name
        bytes.insert(bytes.end(), std::begin(record), std::end(record));
    }
    bytes.insert(bytes.end(), {0x01, 0x80}); // the refused record: class 1
    // Then a reader that goes on after the refusal refers to every object index in turn: the
    // class is index 1, the nested objects 2 onwards, the refused one last.
    const WORD lastIndex = WORD(CArchive::kMaxReadDepth + 2);
    for (WORD index = 2; index <= lastIndex; ++index) {
        bytes.push_back(BYTE(index & 0xFF));
        bytes.push_back(BYTE(index >> 8));
    }

    CMemFile in(bytes);
    CArchive ar(&in, CArchive::load);
    EXPECT_THROW(ar.ReadObject(RUNTIME_CLASS(CNode)), CArchiveException);
    for (WORD index = 2; index <= lastIndex; ++index) {
        try {
            EXPECT_EQ(ar.ReadObject(nullptr), nullptr) << "index " << index << " names a deleted object";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << index;
        }
    }
}

TEST(CArchive, DamagedObjectRecordsAreRefusedOrReadWithoutLeaks)
{
    COwningNode first;
    first.name = "first \xC3\xA9";
    first.next = std::make_unique<COwningNode>();
    first.next->name = std::string(300, 'x'); // a length past the one-byte prefix
    first.next->next = std::make_unique<COwningNode>();
    const auto record = Store([&](CArchive& ar) { ar << &first; });
    const auto read = [](CArchive& ar) { delete ar.ReadOwnedObject(RUNTIME_CLASS(COwningNode)); };
    EXPECT_TRUE(ArchiveDamage::ReadsOrRefuses(record, read));
    ArchiveDamage::ExpectRefusedOrRead(record, read);
}

TEST(CArchive, OlderLayoutModesBelongToOneArchive)
{
    CMemFile first, second;
    CArchive older(&first, CArchive::load);
    CArchive current(&second, CArchive::load);
    older.SetOldO2DReadCompatability(true);
    older.SetOldOCReadCompatability(true);
    EXPECT_TRUE(older.IsOldO2DReadCompatability());
    EXPECT_TRUE(older.IsOldOCReadCompatability());
    EXPECT_FALSE(current.IsOldO2DReadCompatability()) << "another reader's modes stay its own";
    EXPECT_FALSE(current.IsOldOCReadCompatability());
    older.SetOldOCReadCompatability(false);
    EXPECT_TRUE(older.IsOldO2DReadCompatability());
    EXPECT_FALSE(older.IsOldOCReadCompatability());
}

// A reference is a link to an object read earlier in the same archive, owned or not (a type
// layer's layout links back to the layer that owns it): a stored null, or a back-reference of the
// requested class. A full object where a link belongs, a link to another class and an index past
// what was read are refused.
TEST(CArchive, ReferencesNameOnlyObjectsReadBeforeOfTheRequestedClass)
{
    CNode node;
    CVersioned versioned;
    CNode* nothing = nullptr;
    enum class Expect { Null, FirstObject, BadClass, BadIndex };
    struct Case {
        const char* what;
        std::function<void(CArchive&)> write;
        bool readOtherFirst; // the CVersioned object is read as a shared one before the link
        Expect expect;
    };
    const Case cases[] = {
        {"a stored null", [&](CArchive& ar) { ar << &node << nothing; }, false, Expect::Null},
        {"an owned object read before", [&](CArchive& ar) { ar << &node << &node; }, false, Expect::FirstObject},
        {"an object of another class", [&](CArchive& ar) { ar << &node << &versioned << &versioned; }, true,
         Expect::BadClass},
        {"a full object", [&](CArchive& ar) { ar << &node << &versioned; }, false, Expect::BadClass},
        {"an index past what was read", [&](CArchive& ar) { ar << &node << WORD(9); }, false, Expect::BadIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = Store(c.write);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CObject> first(ar.ReadOwnedObject(RUNTIME_CLASS(CNode)));
        std::unique_ptr<CObject> other(c.readOtherFirst ? ar.ReadObject(nullptr) : nullptr);
        try {
            CObject* linked = ar.ReadReference(RUNTIME_CLASS(CNode));
            ASSERT_TRUE(c.expect == Expect::Null || c.expect == Expect::FirstObject) << "accepted";
            EXPECT_EQ(linked, c.expect == Expect::Null ? nullptr : first.get());
        } catch (const CArchiveException& e) {
            ASSERT_TRUE(c.expect == Expect::BadClass || c.expect == Expect::BadIndex) << "refused: " << e.m_cause;
            EXPECT_EQ(e.m_cause, c.expect == Expect::BadClass ? CArchiveException::badClass : CArchiveException::badIndex);
        }
    }
}
