/*
 * Checks property trees, their XML and text forms, counted pointers and enum name tables. A test
 * object writes its fields into a tree node and adds a child node for a nested object; reading
 * runs the other way, creating the object from the class recorded in the node. Switches on the
 * tree decide whether default values are written and whether missing ones are reset. The remaining
 * tests feed in long, damaged or repeated data, where the result must be exact or refused.
 */
#include "platform/afx/Object.h"
#include "platform/kernel/EnumNames.h"
#include "platform/kernel/PropertyXml.h"
#include "platform/kernel/RefCount.h"

#include <gtest/gtest.h>

namespace {

// A small object with a default-valued field and a child object, as layers and masks are.
class CShape : public CObject, public IPropHandler {
    // Run-time class information lets a reader create the object from the class name held in a
    // node, so the class needs a default constructor.
    DECLARE_DYNCREATE(CShape)
public:
    int opacity = 100;
    std::string name = "Shape";
    CRect bounds;
    std::unique_ptr<CShape> child;

    bool GetProperties(IClassProperty& list) const override
    {
        WritePropUnlessDefault(list, "Opacity", opacity, 100);
        list.SetValue("Name", name);
        list.SetValue("Bounds", bounds);
        // Writing the child runs this same method on it, so nesting goes on until a shape has no
        // child. Without a child no node is written, and the reader can tell that from its
        // absence.
        if (child) list.AddChild("Child")->WriteObject(*child);
        return true;
    }
    bool SetProperties(IClassProperty& list) override
    {
        // A failure here returns before the name, bounds and child are touched, so they keep their
        // old values.
        if (!ReadPropOrDefault(list, "Opacity", opacity, 100, GetPropInt)) return false;
        GetPropString(list, "Name", name);
        CVariant v;
        // A missing value or one that is not a rectangle leaves the bounds as they were.
        if (list.GetValue("Bounds", v) && v.AsRect()) bounds = *v.AsRect();
        // A node of another class reads as null, which also drops the child held before. Without a
        // node the old child stays.
        if (IClassProperty* node = list.GetChild("Child")) child = node->ReadObjectOf<CShape>();
        return true;
    }
};
IMPLEMENT_DYNCREATE(CShape, CObject)

class COther : public CObject, public IPropHandler {
    DECLARE_DYNCREATE(COther)
public:
    bool GetProperties(IClassProperty&) const override { return true; }
    bool SetProperties(IClassProperty&) override { return true; }
};
IMPLEMENT_DYNCREATE(COther, CObject)

class CCounted : public Kernel::CRefCount {
public:
    // The counter belongs to the caller and must outlive the object, since the destructor writes
    // to it.
    explicit CCounted(int* deaths) : m_deaths(deaths) {}
    ~CCounted() override { ++*m_deaths; }
    int* m_deaths;
};

// Sends a tree through XML text and back, so that nothing held only in memory can make a
// comparison succeed. The parser's error becomes the failure message.
std::unique_ptr<IClassProperty> RoundTrip(const IClassProperty& tree)
{
    std::string error;
    auto back = PropertyTreeFromXml(PropertyTreeToXml(tree), &error);
    EXPECT_TRUE(back) << error;
    return back;
}

} // namespace

TEST(CPtr, CountsOwnersAndDeletesWithTheLast)
{
    int deaths = 0;
    {
        // The pointer takes over the new object; nothing else deletes it.
        Kernel::CPtr<CCounted> a(new CCounted(&deaths));
        Kernel::CPtr<CCounted> b = a;
        EXPECT_EQ(a->GetRefCount(), 2);
        a = a; // self-assignment keeps the count
        EXPECT_EQ(a->GetRefCount(), 2);
        b = nullptr;
        EXPECT_EQ(a->GetRefCount(), 1);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(PropertyTree, NestedObjectsRoundTripThroughXml)
{
    CShape shape;
    shape.opacity = 40;
    // Holds the characters XML must escape and a two-byte UTF-8 letter, so both escaping and
    // encoding have to survive the trip.
    shape.name = "Outer <&> \xC3\xA9";
    shape.bounds = CRect(-3, 4, 50, 60);
    shape.child = std::make_unique<CShape>();
    shape.child->name = "Inner";
    // A third level, all at defaults: its opacity is not written, and it must come back as an
    // object without a child of its own.
    shape.child->child = std::make_unique<CShape>();

    IClassProperty root("Layer");
    ASSERT_TRUE(root.AddChild("Shape")->WriteObject(shape));
    root.SetValue("Id", GUID::Parse("{D70E2709-AD78-424A-8B89-E044E3062283}").value());
    CP_SaveBlob(root, "Thumb", {0, 1, 2, 255, 254}, "png");

    auto back = RoundTrip(root);
    auto read = back->GetChild("Shape")->ReadObjectOf<CShape>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->opacity, 40);
    EXPECT_EQ(read->name, shape.name);
    EXPECT_EQ(read->bounds, shape.bounds);
    ASSERT_TRUE(read->child);
    EXPECT_EQ(read->child->name, "Inner");
    ASSERT_TRUE(read->child->child);
    EXPECT_FALSE(read->child->child->child);
    GUID id;
    EXPECT_TRUE(GetPropGuid(*back, "Id", id));
    EXPECT_EQ(id.ToString(), "{D70E2709-AD78-424A-8B89-E044E3062283}");
    std::vector<BYTE> blob;
    EXPECT_TRUE(CP_LoadBlob(*back, "Thumb", blob));
    EXPECT_EQ(blob, (std::vector<BYTE>{0, 1, 2, 255, 254}));
}

TEST(PropertyTree, BlobsTakeTheirTextFormAndBack)
{
    struct Case {
        std::vector<BYTE> bytes;
        // Base64 with + and / and with padding. FF FE is 16 bits, split into 63, 63 and 56 after
        // two zero bits are added, which gives "//4" and one "=".
        std::string text;
    } cases[] = {{{}, ""},
                 {{0}, "AA=="},
                 {{0xFF, 0xFE}, "//4="},
                 {{'M', 'a', 'n'}, "TWFu"},
                 {{0, 1, 2, 255, 254}, "AAEC//4="},
                 {{0xFB, 0xFF, 0xBF, 0x10}, "+/+/EA=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(CVariant(c.bytes).ToText(), c.text);
        const std::optional<CVariant> back = CVariant::FromText(CVariant::Type::Blob, c.text);
        ASSERT_TRUE(back && back->AsBlob()) << c.text;
        EXPECT_EQ(*back->AsBlob(), c.bytes) << c.text;
    }
    // Line breaks and spaces are skipped; anything after padding, a third '=' or a character
    // outside the alphabet makes the text unreadable.
    const std::optional<CVariant> spaced = CVariant::FromText(CVariant::Type::Blob, "TW\r\nFu\t ");
    ASSERT_TRUE(spaced && spaced->AsBlob());
    EXPECT_EQ(*spaced->AsBlob(), (std::vector<BYTE>{'M', 'a', 'n'}));
    // The last text ends in a byte above 127, which is negative where char is signed, so values
    // outside ASCII are covered too.
    for (const char* bad : {"AA==AA", "A===", "TW-u", "TWFu\x80"})
        EXPECT_FALSE(CVariant::FromText(CVariant::Type::Blob, bad)) << bad;
}

// A blob far longer than the decoder's buffer comes back whole, also with line breaks between
// groups and spaces inside them.
TEST(PropertyTree, LongBlobsComeBackWholeThroughTheirTextForm)
{
    // 100003 is 3 * 33334 + 1, so the last group holds a single byte and the text ends in two
    // padding characters.
    std::vector<BYTE> bytes(100003);
    std::uint32_t state = 1;
    // A fixed start value gives the same bytes in every run. The top byte is taken because the low
    // bits of such a generator repeat after short periods.
    for (BYTE& b : bytes) b = BYTE((state = state * 1664525u + 1013904223u) >> 24);
    const std::string text = CVariant(bytes).ToText();
    std::string broken;
    // 76 is a multiple of 4, so each break falls between two groups.
    for (size_t i = 0; i < text.size(); i += 76) broken += text.substr(i, 76) + "\r\n";
    std::string spaced = text;
    // Each insertion moves the rest by one, so the spaces land at 1001, 5999, 10997 and so on in
    // the original text. These offsets are odd, so every space falls inside a group of four.
    for (size_t i = 1001; i < spaced.size(); i += 4999) spaced.insert(i, " ");
    for (const std::string& form : {text, broken, spaced}) {
        const std::optional<CVariant> back = CVariant::FromText(CVariant::Type::Blob, form);
        ASSERT_TRUE(back && back->AsBlob());
        EXPECT_EQ(*back->AsBlob(), bytes);
    }
}

TEST(PropertyTree, DefaultsAreWrittenAndAppliedOnlyWhenAsked)
{
    CShape shape; // opacity at its default
    // With the switches untouched, a field at its default leaves no value in the node.
    IClassProperty quiet("q");
    shape.GetProperties(quiet);
    EXPECT_FALSE(quiet.HasValue("Opacity"));
    IClassProperty full("f");
    full.SetWritesDefaults(true);
    shape.GetProperties(*full.AddChild("x"));
    EXPECT_TRUE(full.GetChild("x")->HasValue("Opacity")) << "the root's switch reaches the children";

    CShape target;
    target.opacity = 7;
    // The tree holds no values, so only its reset switch can change what the target ends up with.
    IClassProperty empty("e");
    target.SetProperties(empty);
    EXPECT_EQ(target.opacity, 7) << "a missing value leaves the field unchanged";
    empty.SetResetsMissing(true);
    target.SetProperties(empty);
    EXPECT_EQ(target.opacity, 100) << "a missing value takes its default when the reader asks";
}

TEST(PropertyTree, ObjectsOfTheWrongClassAreDiscarded)
{
    COther other;
    IClassProperty root("r");
    // The node records COther, which can be created but is no CShape, so the typed read must give
    // null.
    root.AddChild("Child")->WriteObject(other);
    CShape reader;
    reader.SetProperties(root);
    EXPECT_FALSE(reader.child);

    IClassProperty unknown("u");
    // This name belongs to no registered class, so no object can be created at all.
    unknown.AddAttribute(IClassProperty::kClassAttribute, "CNoSuchClass");
    EXPECT_FALSE(unknown.ReadObjectOf<CShape>());
}

TEST(PropertyTree, BadXmlIsRefused)
{
    // In order: no text, a number with trailing characters, an unknown value type, a wrong root
    // element and nodes left open. None may give a partial tree, and each must set an error text.
    for (const char* bad : {"", "<node name='a'><value name='x' type='int'>12a</value></node>",
                            "<node><value name='x' type='nonsense'>1</value></node>", "<other/>",
                            "<node><node><node>"}) {
        std::string error;
        EXPECT_FALSE(PropertyTreeFromXml(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PropertyTree, NodesWithVeryManyNamesReadInOrderAndNamesSetAgainReplace)
{
    // Many names read in one pass: a damaged file must not make reading quadratic.
    constexpr int kNames = 100000;
    std::string xml = "<node name='d'>";
    for (int i = 0; i < kNames; ++i) {
        const std::string n = std::to_string(i);
        xml += "<value name='v" + n + "' type='int'>" + n + "</value><attr name='a" + n + "' value='" + n + "'/>";
    }
    // The repeated name also changes type from int to string, so the new value must replace the
    // old one whole.
    xml += "<value name='v7' type='string'>again</value></node>";
    const std::unique_ptr<IClassProperty> tree = PropertyTreeFromXml(xml);
    ASSERT_TRUE(tree);
    // Still kNames entries: the second v7 added none.
    ASSERT_EQ(tree->Values().size(), size_t(kNames));
    ASSERT_EQ(tree->Attributes().size(), size_t(kNames));
    EXPECT_EQ(tree->Values()[kNames - 1].first, "v" + std::to_string(kNames - 1));
    EXPECT_EQ(tree->GetAttribute("a123"), "123");
    std::string replaced;
    EXPECT_TRUE(GetPropString(*tree, "v7", replaced));
    EXPECT_EQ(replaced, "again");
    EXPECT_EQ(tree->Values()[7].first, "v7") << "a value set again keeps its place";
    // One past the last name written, so a lookup that misses is covered in the large table too.
    EXPECT_FALSE(tree->HasValue("v" + std::to_string(kNames)));
}

TEST(EnumNames, MapBothWaysAndStopAtTheEnd)
{
    // The empty string closes the table. Index 3 reads it, but it cannot be looked up as a name.
    static const char* const kLimit[] = {"LimitContiguous", "LimitDiscontiguous", "LimitEdgedetect", ""};
    EXPECT_EQ(Kernel::GetEnumName(1, kLimit), "LimitDiscontiguous");
    EXPECT_EQ(Kernel::GetEnumName(3, kLimit), "");
    EXPECT_EQ(Kernel::GetEnumName(99, kLimit), "") << "beyond the table reads the empty name";
    EXPECT_EQ(Kernel::GetEnumName(-1, kLimit), "");
    // Starts outside the table's indices, so the 2 below can only come from the lookup.
    int v = -1;
    EXPECT_TRUE(Kernel::GetEnumFromName("LimitEdgedetect", v, kLimit));
    EXPECT_EQ(v, 2);
    // Lookup is case-sensitive.
    EXPECT_FALSE(Kernel::GetEnumFromName("limitedgedetect", v, kLimit));
    EXPECT_FALSE(Kernel::GetEnumFromName("", v, kLimit));
}
