// The effect objects of older layers, read from their archive form.
#include "platform/afx/Archive.h"
#include "src/document/layer/ImageInsertFilter.h"
#include "src/effects/BlurredAlphaEffects.h"
#include "src/effects/SurfaceEffects.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Stores what the callback writes and reads it back as one object of the base class or a class
// derived from it. The callback has to write the class header before the fields, as these objects
// refuse to be stored themselves. An exception raised while reading passes through to the test.
std::unique_ptr<ImageInsertFilter> InsertFilterRead(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    // The caller becomes the owner of the object. The static_cast relies on the class given to
    // ReadOwnedObject.
    return std::unique_ptr<ImageInsertFilter>(
        static_cast<ImageInsertFilter*>(ar.ReadOwnedObject(RUNTIME_CLASS(ImageInsertFilter))));
}

} // namespace

TEST(ImageInsertFilter, ShadowAndBevelReadTheirFieldsInTheirOrder)
{
    const auto shadow = InsertFilterRead([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(ImageDropShadowFilter));
        // Angle, distance, opacity, blur and colour all differ, so two fields read in the wrong
        // order would show.
        ar << LONG(45) << LONG(5) << LONG(50) << LONG(3) << DWORD(0x112233);
    });
    ASSERT_NE(dynamic_cast<ImageDropShadowFilter*>(shadow.get()), nullptr);
    EXPECT_EQ(shadow->GetAngle(), 45);
    EXPECT_EQ(shadow->GetDistance(), 5);
    EXPECT_EQ(shadow->GetOpacity(), 50);
    EXPECT_EQ(shadow->GetBlur(), 3);
    EXPECT_EQ(shadow->GetColour(), 0x112233u);

    const auto bevel = InsertFilterRead([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(ImageBevelFilter));
        // A bevel has a string ahead of its numbers, unlike the shadow. After the same four
        // numbers come two colours, the second of which is the highlight.
        ar << std::string("Bevel");
        ar << LONG(270) << LONG(9) << LONG(70) << LONG(4) << DWORD(0x000000) << DWORD(0xFFFFFF);
    });
    const auto* read = dynamic_cast<ImageBevelFilter*>(bevel.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAngle(), 270);
    EXPECT_EQ(read->GetOpacity(), 70);
    EXPECT_EQ(read->GetBlur(), 4);
    EXPECT_EQ(read->GetHighlightColour(), 0xFFFFFFu);

    // The base object has a class header and no fields, so the reading must succeed on the header
    // alone.
    const auto base = InsertFilterRead([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(ImageInsertFilter)); });
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->CreateEffect(), nullptr) << "the base adds no effect";
}

// Conversion turns the stored degrees, percentages and pixel sizes into the units of the layer
// effects.
TEST(ImageInsertFilter, ShadowAndBevelBecomeLayerEffects)
{
    const auto shadowObject = InsertFilterRead([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(ImageDropShadowFilter));
        // The negative angle tests the sign rule: -200 + 180 = -20, and a C++ remainder keeps the
        // sign, so the result is -20 degrees and not 340.
        ar << LONG(-200) << LONG(5) << LONG(50) << LONG(3) << DWORD(0x112233);
    });
    const auto effect = shadowObject->CreateEffect();
    const auto* shadow = dynamic_cast<const CDropShadowEffect*>(effect.get());
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->IsEnabled());
    EXPECT_NEAR(shadow->GetAngle(), -20 * 3.141592653589793 / 180, 1e-12) << "(angle + 180) remainder 360";
    EXPECT_EQ(shadow->GetDistance(), 5);
    EXPECT_EQ(shadow->GetRadius(), 3);
    // The product is cut off, not rounded: exact arithmetic would give 127.5, and rounding that up
    // would give 128.
    EXPECT_EQ(shadow->GetOpacity(), 127) << "50 x 2.55 is 127.4999... in double precision";
    EXPECT_EQ(shadow->GetBlendMode(), 0);
    EXPECT_EQ(shadow->GetColour(), 0x112233u);

    const auto bevelObject = InsertFilterRead([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(ImageBevelFilter));
        ar << std::string("Bevel");
        ar << LONG(90) << LONG(9) << LONG(100) << LONG(4) << DWORD(0x010203) << DWORD(0xFFFFFF);
    });
    const auto bevelEffect = bevelObject->CreateEffect();
    const auto* bevel = dynamic_cast<const CBevelEmbossEffect*>(bevelEffect.get());
    ASSERT_NE(bevel, nullptr);
    EXPECT_TRUE(bevel->IsEnabled());
    EXPECT_EQ(bevel->GetStyle(), CBevelEmbossEffect::Emboss);
    // The stored 90 degrees become 90 + 180 = 270, by the same half turn as for the shadow.
    EXPECT_NEAR(bevel->GetAngle(), 270 * 3.141592653589793 / 180, 1e-12);
    // The elevation of 45 degrees has no field in the record; the conversion supplies it.
    EXPECT_NEAR(bevel->GetElevation(), 3.141592653589793 / 4, 1e-12);
    // One stored opacity of 100 feeds both the shadow and the highlight side, each at 100 x 2.55 =
    // 255.
    EXPECT_EQ(bevel->GetOpacity(), 255);
    EXPECT_EQ(bevel->GetHighlightOpacity(), 255);
    EXPECT_EQ(bevel->GetBlur(), 4);
    // The depth is 4, like the stored blur, and not the stored distance of 9.
    EXPECT_EQ(bevel->GetDepth(), 4);
    EXPECT_EQ(bevel->GetColour(), 0x010203u);
    EXPECT_EQ(bevel->GetHighlightColour(), 0xFFFFFFu);
    EXPECT_EQ(bevel->GetBlendMode(), 0);
    EXPECT_EQ(bevel->GetHighlightBlendMode(), 0);
}

// These objects exist to be read and converted, so storing one must throw instead of producing a
// record.
TEST(ImageInsertFilter, TheObjectsAreNeverWritten)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (ImageInsertFilter* object : {new ImageInsertFilter, static_cast<ImageInsertFilter*>(new ImageDropShadowFilter),
                                      static_cast<ImageInsertFilter*>(new ImageBevelFilter)}) {
        // Takes ownership at the start of each pass, so the object is freed whatever Serialize
        // does.
        const std::unique_ptr<ImageInsertFilter> owned(object);
        EXPECT_THROW(owned->Serialize(ar), CArchiveException);
    }
}

// The record stops after two of the shadow's five fields. The exception must leave the reader,
// with no half-filled object returned.
TEST(ImageInsertFilter, AShortObjectIsRefused)
{
    EXPECT_THROW(InsertFilterRead([](CArchive& ar) {
                     ar.WriteClass(RUNTIME_CLASS(ImageDropShadowFilter));
                     ar << LONG(45) << LONG(5);
                 }),
                 CArchiveException);
}
