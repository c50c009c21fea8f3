// The effect objects of older layers, read from their archive form.
#include "platform/afx/Archive.h"
#include "src/document/layer/ImageInsertFilter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::unique_ptr<ImageInsertFilter> InsertFilterRead(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    return std::unique_ptr<ImageInsertFilter>(
        static_cast<ImageInsertFilter*>(ar.ReadOwnedObject(RUNTIME_CLASS(ImageInsertFilter))));
}

} // namespace

TEST(ImageInsertFilter, ShadowAndBevelReadTheirFieldsInTheirOrder)
{
    const auto shadow = InsertFilterRead([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(ImageDropShadowFilter));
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
        ar << std::string("Bevel");
        ar << LONG(270) << LONG(9) << LONG(70) << LONG(4) << DWORD(0x000000) << DWORD(0xFFFFFF);
    });
    const auto* read = dynamic_cast<ImageBevelFilter*>(bevel.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetAngle(), 270);
    EXPECT_EQ(read->GetOpacity(), 70);
    EXPECT_EQ(read->GetBlur(), 4);
    EXPECT_EQ(read->GetHighlightColour(), 0xFFFFFFu);

    const auto base = InsertFilterRead([](CArchive& ar) { ar.WriteClass(RUNTIME_CLASS(ImageInsertFilter)); });
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->CreateEffect(), nullptr) << "the base adds no effect";
}

TEST(ImageInsertFilter, TheObjectsAreNeverWritten)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (ImageInsertFilter* object : {new ImageInsertFilter, static_cast<ImageInsertFilter*>(new ImageDropShadowFilter),
                                      static_cast<ImageInsertFilter*>(new ImageBevelFilter)}) {
        const std::unique_ptr<ImageInsertFilter> owned(object);
        EXPECT_THROW(owned->Serialize(ar), CArchiveException);
    }
}

TEST(ImageInsertFilter, AShortObjectIsRefused)
{
    EXPECT_THROW(InsertFilterRead([](CArchive& ar) {
                     ar.WriteClass(RUNTIME_CLASS(ImageDropShadowFilter));
                     ar << LONG(45) << LONG(5);
                 }),
                 CArchiveException);
}
