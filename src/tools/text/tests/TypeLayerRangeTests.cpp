// A type layer whose stored transform carries its text far outside the coordinates the
// program stores (a scale of 1e12) is damaged: both stored forms refuse it while reading,
// before anything sizes a bitmap from it.
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/PropertyList.h"
#include "src/tools/text/tests/TextTestDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// The scale comes first and the layer's own placement is appended, so the placement's offset is
// not itself scaled. A scale of 1 leaves the placement as it was.
std::unique_ptr<CTypeLayer> ScaledText(TextTest::CDocument& document, double scale)
{
    std::unique_ptr<CTypeLayer> layer = document.NewText(U"Range");
    O2DLtGeneral placement = O2DLtScale(scale, scale);
    placement += layer->GetTransform();
    layer->SetTransform(placement);
    return layer;
}

} // namespace

TEST(TypeLayerRange, TextScaledOutOfRangeIsRefusedInBothStoredForms)
{
    // Scale 1 is the control: it shows that storing and reading work, so the refusal must come
    // from the scale.
    for (const double scale : {1.0, 1e12}) {
        const bool damaged = scale > 1;
        TextTest::CDocument document;
        const std::unique_ptr<CTypeLayer> layer = ScaledText(document, scale);
        if (damaged)
            EXPECT_THROW(TextTest::RoundTrip<CTypeLayer>(*layer, document), CArchiveException);
        else
            EXPECT_TRUE(TextTest::RoundTrip<CTypeLayer>(*layer, document));

        IClassProperty list;
        // Writing the properties succeeds for the damaged layer too; the refusal belongs to
        // reading.
        ASSERT_TRUE(layer->GetProperties(list));
        CTypeLayer copy;
        copy.SetDocument(&document);
        // This form reports damage by returning false, where the archive form throws.
        EXPECT_EQ(copy.SetProperties(list), !damaged) << scale;
    }
}

TEST(TypeLayerRange, TheStoredLayerOfScale1e12IsRefused)
{
    std::ifstream in(std::filesystem::path(LUMVEX_TEXT_TEST_FILES) / "type-layer-scale-1e12.bin", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stops here if the file could not be read, so that an empty archive is not mistaken for a
    // refused layer.
    ASSERT_FALSE(bytes.empty());
    TextTest::CDocument document;
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = static_cast<CObject*>(&document);
    // The delete frees the object if the read returns one instead of throwing.
    EXPECT_THROW(delete ar.ReadOwnedObject(CTypeLayer::GetThisClass()), CArchiveException);
}
