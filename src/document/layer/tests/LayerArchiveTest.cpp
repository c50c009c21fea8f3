/*
 * Checks that layer records of the present schema and of several older ones load correctly, and
 * that damaged ones are refused for the expected reason. Small helpers write a record field by
 * field into memory, in the order that its schema lays down, and load it through
 * CLayer::Serialize. Older records lack some fields, so the tests look at what the loader puts in
 * their place. The damaged cases sit in one table that pairs each record with the cause its
 * exception must carry.
 */
#include "platform/schema/OCFF.h"
#include "src/document/layer/ImageInsertFilter.h"
#include "src/document/layer/tests/RichLayer.h"
#include "src/document/vector/PathItem.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {
// An effect kind and an older effect object that converts into it, as older files hold them.
class CTestGlow : public CLayerEffect {
public:
    // The effect is enabled from the start, which the schema 13 test relies on when it asks
    // whether any effect of the loaded layer is enabled.
    CTestGlow() { SetEnabled(true); }
    int GetKind() const override { return OuterGlow; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CTestGlow>(*this); }
};

// Stands in for an older effect object with no fields of its own. It overrides Serialize so that a
// test can store it.
class CTestOldGlow : public ImageInsertFilter {
    DECLARE_SERIAL(CTestOldGlow)
public:
    std::unique_ptr<CLayerEffect> CreateEffect() const override { return std::make_unique<CTestGlow>(); }
    // Written here only to make fixtures; the object has no fields.
    void Serialize(CArchive&) override {}
};
// Registers the class by name, so the archive can create the object again when it meets that name
// in a record.
IMPLEMENT_SERIAL(CTestOldGlow, ImageInsertFilter, 1)

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

// Loads a layer record from bytes; the exception of a refused record passes through.
std::unique_ptr<CLayer> Load(const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    auto layer = std::make_unique<CLayer>();
    layer->Serialize(ar);
    return layer;
}

// Turns a load into a cause that can be compared. A record that loads without complaint gives
// none, so an accepted damaged record fails its case instead of passing unseen.
CArchiveException::Cause RefusalOf(const std::vector<BYTE>& bytes)
{
    try {
        Load(bytes);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return CArchiveException::none;
}

// The head of an older record up to the state: schema, name, blend mode, (position,) size,
// opacity and state.
void WriteHead(CArchive& ar, int schema, CPoint position, LONG opacity = 80, CSize size = CSize(4, 3),
               LONG blendMode = 0)
{
    ar << LONG(schema);
    // From schema 20 on, the drawn object's data comes right after the schema and carries the
    // placement. Older records have a plain position between blend mode and size, so the position
    // argument has no effect for schema 20 and above.
    if (schema >= 20) CDrawObject().Serialize(ar);
    ar << std::string("old") << blendMode;
    if (schema < 20) ar << position;
    ar << size << opacity << DWORD(LayerState::Visible);
}

// Closes the records of schema 19 and 23. A schema 13 record has a counted list of old effect
// objects instead and doesn't use this.
void WriteEmptyEffects(CArchive& ar)
{
    ar << LONG(10) << LONG(0);
}

// A schema-19 record: no transform, a position, no id, no effects origin.
std::vector<BYTE> Schema19Record(CPoint position)
{
    return Store([&](CArchive& ar) {
        WriteHead(ar, 19, position);
        ar << LONG(1) << LONG(-1);                 // mask enabled, group
        ar.WriteObject(nullptr);                   // mask region
        ar.WriteObject(nullptr);                   // mesh
        ar.WriteObject(nullptr);                   // path
        ar << DWORD(1) << DWORD(1) << DWORD(0);    // mask linked, height map linked, enabled
        ar.WriteObject(nullptr);                   // height map
        ar.WriteObject(nullptr);                   // bitmap
        WriteEmptyEffects(ar);
    });
}
} // namespace

TEST(LayerArchive, RecordRoundTripsFromSchema28)
{
    const auto written = RichLayer();
    // Serialize is called directly, with no class header in front, so the record begins with its
    // schema number.
    const auto bytes = Store([&](CArchive& ar) { written->Serialize(ar); });
    // The test ends here if the record is too short, because the next lines index its first four
    // bytes.
    ASSERT_GE(bytes.size(), 4u);
    // The schema is a 32-bit number stored low byte first: 28 in the first byte and zeros in the
    // other three.
    EXPECT_EQ(bytes[0], 28);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);

    const auto read = Load(bytes);
    ExpectSameLayer(*read, *written);
    EXPECT_EQ(read->IsVectorMaskEnabled(), true);
}

TEST(LayerArchive, Schema19PlacesTheLayerAtItsPosition)
{
    const auto layer = Load(Schema19Record(CPoint(30, 40)));
    EXPECT_EQ(layer->GetTopLeft(), CPoint(30, 40));
    // The record has no effects origin, so it is derived as the negated position: (30, 40) gives
    // (-30, -40).
    EXPECT_EQ(layer->GetFXOrigin(), CPoint(-30, -40));
    EXPECT_EQ(layer->GetOpacity(), 80);
    EXPECT_TRUE(layer->IsMaskEnabled());
    // The record has no id either, so the loader has to make one.
    EXPECT_FALSE(layer->GetId().IsNull());
}

// A schema 23 record has an effects origin, an invert flag and an effects switch, but still no id.
// Mask, mesh and path are real objects here, so a field read out of order would disturb those
// behind it.
TEST(LayerArchive, Schema23GetsAFreshIdAndKeepsItsParts)
{
    CRegion mask(8);
    mask.Create(CRect(0, 0, 2, 2), 99, 8);
    CMesh mesh;
    mesh.CreateGrid(1, 1);
    CPath path;
    path.SetName("p");
    const auto bytes = Store([&](CArchive& ar) {
        WriteHead(ar, 23, CPoint());
        ar << LONG(1) << LONG(2); // mask enabled, group
        ar.WriteObject(&mask);
        ar.WriteObject(&mesh);
        ar << CPoint(3, 4); // effects origin
        ar.WriteObject(&path);
        ar << DWORD(1) << DWORD(1) << DWORD(0);
        ar.WriteObject(nullptr);
        ar.WriteObject(nullptr);
        WriteEmptyEffects(ar);
        ar << DWORD(1);  // invert mask
        // One byte, while the flag before it takes four. A wrong width here would make the record
        // come out too long or too short.
        ar << BYTE(0);   // effects enabled
    });
    const auto first = Load(bytes);
    const auto second = Load(bytes);
    EXPECT_FALSE(first->GetId().IsNull());
    // Both layers come from the same bytes, so differing ids show that the id is made on each load
    // and not derived from the record.
    EXPECT_NE(first->GetId(), second->GetId());
    ASSERT_NE(first->GetMask(), nullptr);
    EXPECT_EQ(first->GetMask()->GetValueAt(CPoint(1, 1)), 99);
    ASSERT_NE(first->GetMesh(), nullptr);
    // A grid of 1 x 1 cells has (1 + 1) x (1 + 1) = 4 corner nodes.
    EXPECT_EQ(first->GetMesh()->GetNodeCount(), 4);
    ASSERT_NE(first->GetPath(), nullptr);
    EXPECT_EQ(first->GetPath()->GetName(), "p");
    EXPECT_EQ(first->GetFXOrigin(), CPoint(3, 4));
    EXPECT_TRUE(first->GetInvertMaskWhenBlending());
    EXPECT_FALSE(first->GetEffectsEnabled());
    EXPECT_EQ(first->GetLinkGroup(), 2);
}

TEST(LayerArchive, Schema13OldEffectsEnterTheEffectSet)
{
    // Schema 13 keeps old effect objects in the record. Each must be converted on loading and end
    // up in the layer's effect set under its kind.
    CTestOldGlow glow;
    const auto bytes = Store([&](CArchive& ar) {
        WriteHead(ar, 13, CPoint(1, 2));
        ar << LONG(0);                  // mask enabled
        ar << LONG(1);                  // one old effect
        ar.WriteObject(&glow);
        // At this schema the mask is a bitmap object, not a region. Null stands for no mask.
        ar.WriteObject(nullptr);        // the mask as a bare bitmap
        ar.WriteObject(nullptr);        // bitmap
    });
    const auto layer = Load(bytes);
    ASSERT_NE(layer->GetLayerEffects().GetEffect(CLayerEffect::OuterGlow), nullptr);
    EXPECT_TRUE(layer->IsAnyEffectEnabled());
    // The record has no link group, and -1 is the value that the layer gets without one.
    EXPECT_EQ(layer->GetLinkGroup(), -1);
}

TEST(LayerArchive, DamagedRecordsAreRefused)
{
    const auto whole = Schema19Record(CPoint(1, 1));
    // The record ends with a four-byte zero. Cutting three bytes leaves one byte of it, so the
    // loader gets through the whole record and fails on the very last field.
    const auto truncated = std::vector<BYTE>(whole.begin(), whole.end() - 3);

    // Declared outside the table because one case writes this same object twice into one archive.
    CRegion shared(8);
    shared.Create(CRect(0, 0, 1, 1), 1, 8);
    CTestOldGlow glow;
    // The cause matters as much as the refusal. Several records below stop right after a bad head,
    // so a loader that let the bad value through would run out of data and report endOfFile
    // instead of genericException.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        CArchiveException::Cause cause;
    } const cases[] = {
        {"truncated", truncated, CArchiveException::endOfFile},
        {"newer schema", Store([](CArchive& ar) { ar << LONG(29); }), CArchiveException::badSchema},
        {"opacity out of range", Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(), 500); }),
         CArchiveException::genericException},
        {"position beyond the stored coordinates", Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(INT_MIN, 0)); }),
         CArchiveException::genericException},
        {"blend mode the program does not know",
         Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(), 80, CSize(4, 3), 27); }),
         CArchiveException::genericException},
        {"negative blend mode", Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(), 80, CSize(4, 3), -1); }),
         CArchiveException::genericException},
        {"negative size", Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(), 80, CSize(-5, 3)); }),
         CArchiveException::genericException},
        {"size beyond the stored coordinates",
         Store([](CArchive& ar) { WriteHead(ar, 19, CPoint(), 80, CSize(4, INT_MAX)); }),
         CArchiveException::genericException},
        {"transform that is not finite", Store([](CArchive& ar) {
             ar << LONG(28);
             CDrawObject object;
             // The transform is the first thing after the schema, so the record can stop here: a
             // NaN has to be caught as soon as it is read.
             object.SetTransform(O2DLtPlanar(std::nan(""), 0, 0, 1, 0, 0));
             object.Serialize(ar);
         }),
         CArchiveException::genericException},
        {"transform moving beyond the stored coordinates", Store([](CArchive& ar) {
             auto layer = RichLayer();
             // 1 << 30 still fits a 32-bit integer, so the offset itself is representable and the
             // refusal comes from the tighter range for stored coordinates.
             layer->Offset(CPoint(0, 1 << 30));
             layer->Serialize(ar);
         }),
         CArchiveException::genericException},
        {"effects origin beyond the stored coordinates", Store([](CArchive& ar) {
             auto layer = RichLayer();
             layer->SetFXOrigin(CPoint(INT_MIN, INT_MIN));
             layer->Serialize(ar);
         }),
         CArchiveException::genericException},
        {"vector mask reaching beyond the stored coordinates", Store([](CArchive& ar) {
             // The layer and its path's region item each scale by 10^5: each alone stays
             // within reach, the item seen through the layer does not.
             auto layer = RichLayer();
             layer->SetTransform(O2DLtScale(1e5));
             auto item = std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(0),
                                                           CRect(0, 0, 2, 2));
             // Together the scales give 10^5 x 10^5 = 10^10, which takes a corner at 2 to 2 x
             // 10^10, far beyond a 32-bit integer. One scale alone takes it to 200,000.
             item->SetTransform(O2DLtScale(1e5));
             layer->GetPath()->AddItem(std::move(item));
             layer->Serialize(ar);
         }),
         CArchiveException::genericException},
        {"old effect count beyond the data", Store([&](CArchive& ar) {
             WriteHead(ar, 13, CPoint());
             // The count claims 0x7FFFFFFF effects and one follows. The loader must stop at the
             // end of the data and must not trust the count for its work or memory.
             ar << LONG(0) << LONG(0x7FFFFFFF);
             ar.WriteObject(&glow);
         }),
         CArchiveException::endOfFile},
        {"old effect, converted and gone, referred to again as the mask", Store([&](CArchive& ar) {
             WriteHead(ar, 13, CPoint());
             ar << LONG(0) << LONG(1); // mask enabled, one old effect
             ar.WriteObject(&glow);    // index 1 its class, index 2 the effect
             // The converted effect no longer exists as an object of the archive, so its index
             // must not resolve; following it would reach a freed object.
             ar << WORD(2);            // the mask as a reference to that effect
         }),
         CArchiveException::badIndex},
        {"one region as mask and height map", Store([&](CArchive& ar) {
             WriteHead(ar, 19, CPoint());
             ar << LONG(1) << LONG(-1);
             ar.WriteObject(&shared);
             ar.WriteObject(nullptr);
             ar.WriteObject(nullptr);
             ar << DWORD(1) << DWORD(1) << DWORD(1);
             // The archive has already stored this region, so the second write produces a
             // reference and not a copy. Mask and height map would then both own one object, which
             // is why the reference is refused.
             ar.WriteObject(&shared);
         }),
         CArchiveException::badIndex},
        {"a path where the mask belongs", Store([&](CArchive& ar) {
             WriteHead(ar, 19, CPoint());
             ar << LONG(1) << LONG(-1);
             CPath path;
             // The record may end here, since the wrong class is noticed when the mask is read,
             // before any later field is needed.
             ar.WriteObject(&path);
         }),
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, which would otherwise show two causes without
        // telling which record they belong to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefusalOf(c.bytes), c.cause);
    }
}

// Goes through WriteObject and ReadLayer, unlike the tests above: the class header in the record
// decides what is created, and the caller owns the result.
TEST(LayerArchive, ArchivedObjectReadsBackAsALayerOfItsClass)
{
    const auto bytes = Store([&](CArchive& ar) {
        CLayer layer;
        layer.SetName("plain");
        ar.WriteObject(&layer);
    });
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CLayer> read(ReadLayer(ar));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "plain");
}
