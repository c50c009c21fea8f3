/*
 * Checks what text layers keep when they are stored, read, converted and copied. Type layers go
 * through an archive and back with RoundTrip or through a property list, while old plain text
 * layers are read from records that PlainRecord writes field by field and ReadPlain loads.
 * Malformed records must end in an archive exception. Each test builds its own layers and, where
 * it needs one, its own document, so the order of the tests does not matter.
 */
#include "platform/kernel/PropertyList.h"
#include "platform/prosel/Commands.h"
#include "platform/schema/OCFF.h"
#include "platform/win/Unicode.h"
#include "src/document/text/TextLayer.h"
#include "src/document/text/TypeLayerLayout.h"
#include "src/tools/text/TextKeyController.h"
#include "src/tools/text/tests/TextTestDocument.h"

#include <gtest/gtest.h>

#include <cstring>

using TextTest::CDocument;
using TextTest::RoundTrip;

namespace {

// The face name is a fixed array, so the copy stops at the first zero or, when the name fills the
// array, at its end.
std::string FaceName(const LOGFONTW& font)
{
    std::u16string face;
    for (char16_t c : font.lfFaceName) {
        if (!c) break;
        face.push_back(c);
    }
    return Utf16ToUtf8(face);
}

TEST(TypeLayerRecord, RoundTripKeepsTextAndTheLayoutPointsBackToItsLayer)
{
    CDocument document;
    auto layer = document.NewText(U"Hello");
    auto copy = RoundTrip<CTypeLayer>(*layer, document);
    ASSERT_TRUE(copy && copy->GetLayout());
    // The owner must be the new layer: a layout still pointing at the source would tie the copy to
    // another layer's lifetime.
    EXPECT_EQ(copy->GetLayout()->GetOwnerLayer(), copy.get());
    EXPECT_EQ(copy->GetProsel()->GetText(), U"Hello");
    EXPECT_EQ(copy->GetLocalRect(), layer->GetLocalRect());
}

TEST(TypeLayerRecord, TypedCharactersReadBackAndLoneSurrogatesAreNotTyped)
{
    CDocument document;
    auto layer = document.NewText(U"");
    Prosel::CSelection& selection = *layer->GetLayout()->GetSelection();
    // These two values are the surrogate halves of U+1F600. Each alone gives no command, while the
    // whole code point below gives one that types a single character.
    for (const UINT ch : {0xD83Du, 0xDE00u}) EXPECT_FALSE(TextKeyController::CommandForChar(selection, ch)) << ch;
    for (const UINT ch : {UINT('a'), 0x1F600u}) TextKeyController::CommandForChar(selection, ch)->Do();
    auto copy = RoundTrip<CTypeLayer>(*layer, document);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetProsel()->GetText(), U"a\U0001F600");
}

TEST(TypeLayerRecord, QualityIsStoredAsAnAntialiasFlag)
{
    struct Case { int stored; int read; };
    // Only zero or not zero survives the record: 7 and 3 both read back as 1.
    for (const Case c : {Case{7, 1}, Case{3, 1}, Case{0, 0}}) {
        CDocument document;
        auto layer = document.NewText(U"a", 40, c.stored);
        EXPECT_EQ(RoundTrip<CTypeLayer>(*layer, document)->GetQuality(), c.read) << c.stored;
    }
}

TEST(TypeLayerRecord, LayoutRefusesAnOwnerThatIsNoTextLayer)
{
    // A layout record whose owner is an ordinary layer written before it.
    CDocument document;
    CLayer plain;
    CTypeLayerLayout layout;
    CMemFile file;
    {
        // The inner scope ends the archive before the file's bytes are taken, so that everything
        // buffered has been written.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&plain);
        int schema = 0;
        OCFF::SerializeSchema(ar, schema);
        layout.Prosel::CLayout::Serialize(ar);
        // The same object is written a second time, so the archive stores a reference to the first
        // one instead of another copy.
        ar.WriteObject(&plain);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    // The plain layer has to be read first, or the owner reference in the layout's record would
    // have nothing to refer to.
    std::unique_ptr<CObject> first(ar.ReadOwnedObject(nullptr));
    CTypeLayerLayout read;
    EXPECT_THROW(read.Serialize(ar), CArchiveException);
}

TEST(TypeLayerProperties, QualityFromTheKeysPresent)
{
    struct Case { const char* name; int quality; int antialiased; bool resets; int expected; };
    // A value of -1 leaves the key out of the list. A list with neither key gives quality 1, or 0
    // when it resets missing values.
    const Case cases[] = {
        {"quality present", 2, -1, false, 2},
        {"antialiased 0 only", -1, 0, false, 0},
        {"antialiased 1 only", -1, 1, true, 1},
        {"neither", -1, -1, false, 1},
        {"neither, resetting", -1, -1, true, 0},
    };
    for (const Case& c : cases) {
        CDocument document;
        // The layer starts with quality 3, which no case expects, so a quality left untouched
        // fails the test.
        auto layer = document.NewText(U"a", 40, 3);
        IClassProperty list;
        list.SetResetsMissing(c.resets);
        if (c.quality >= 0) list.SetValue("Quality", CVariant(c.quality));
        if (c.antialiased >= 0) list.SetValue("AntiAliased", CVariant(c.antialiased));
        ASSERT_TRUE(layer->SetProperties(list)) << c.name;
        EXPECT_EQ(layer->GetQuality(), c.expected) << c.name;
    }
}

// Old plain text record bytes after the layer base's record, at a schema.
std::vector<BYTE> PlainRecord(int schema, const void* font, WORD fontLength, LONG pointSize, const char* text)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CLayer base;
        base.Serialize(ar);
        OCFF::SerializeSchema(ar, schema);
        // The font's byte count goes before its bytes, which lets the tests store a narrow font, a
        // wide one or a block of the wrong length.
        ar << std::string(text) << fontLength;
        ar.Write(font, fontLength);
        ar << pointSize;
        // The layout depends on the schema: 13 has an extra number right after the point size, and
        // from 14 on there is one at the very end instead.
        if (schema == 13) ar << LONG(0);
        ar << DWORD(RGB(10, 20, 30)) << std::int16_t(7);
        ar.WriteObject(nullptr);
        if (schema >= 14) ar << LONG(0);
    }
    return file.Detach();
}

void ReadPlain(CTextLayer& layer, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    layer.Serialize(ar);
}

TEST(TextLayerRecord, NarrowFontRecordReadsItsFaceAsWindows1252)
{
    LOGFONTA narrow{};
    narrow.lfHeight = -30;
    narrow.lfWeight = 700;
    narrow.lfItalic = 1;
    // The byte E9 is an accented e in Windows-1252 and is not valid UTF-8 by itself, so the
    // expected bytes C3 A9 show that the name was converted.
    std::strcpy(narrow.lfFaceName, "Caf\xE9");
    CTextLayer layer;
    ReadPlain(layer, PlainRecord(15, &narrow, sizeof narrow, 12, "x"));
    EXPECT_EQ(FaceName(layer.Plain().font), "Caf\xC3\xA9");
    EXPECT_EQ(layer.Plain().font.lfHeight, -30);
    EXPECT_EQ(layer.Plain().font.lfWeight, 700);
    EXPECT_EQ(layer.Plain().font.lfItalic, 1);
    EXPECT_EQ(layer.Plain().pointSize, 12);
    EXPECT_FALSE(layer.IsAntialiased());
}

TEST(TextLayerRecord, SchemaThirteenTakesTheSizeFromTheFontHeight)
{
    LOGFONTW font{};
    font.lfHeight = -50;
    CTextLayer layer;
    // The record stores a point size of 99, so a result of 36 can only come from the font height.
    ReadPlain(layer, PlainRecord(13, &font, sizeof font, 99, "x"));
    EXPECT_EQ(layer.Plain().pointSize, 36); // -(-50 x 72 / 100)
    EXPECT_TRUE(layer.IsAntialiased());      // no flag stored before schema 14
}

TEST(TextLayerRecord, FontRecordOfAnotherLengthIsRefused)
{
    // 200 bytes match neither the narrow nor the wide font structure.
    const std::vector<BYTE> big(200, 0x41);
    CTextLayer layer;
    EXPECT_THROW(ReadPlain(layer, PlainRecord(15, big.data(), WORD(big.size()), 12, "x")), CArchiveException);
}

TEST(TextLayerConversion, KeepsLineFeedsOnlyAndTakesTheSizeAtTheResolution)
{
    CDocument document;
    // Set before the conversion, which reads it: 12 points at 300 pixels per inch are 50 pixels,
    // and the engine's size counts 32 units to the pixel.
    document.resolution = 300;
    CTextLayer old;
    old.Plain().text = "a\r\nb";
    old.Plain().pointSize = 12;
    old.Plain().alignment = 5;
    std::u16string face = u"DejaVu Sans";
    std::copy(face.begin(), face.end(), old.Plain().font.lfFaceName);
    const auto layer = old.ConvertToTypeLayer(document);
    EXPECT_EQ(layer->GetProsel()->GetText(), U"a\nb");
    EXPECT_EQ(layer->GetProsel()->GetAtts(0)->GetInt(Prosel::GlyphIntSize), 1600); // 12 x 300 x 32 / 72
    EXPECT_EQ(layer->GetLayout()->GetAlignment(), Prosel::AlignLeft);
    EXPECT_FLOAT_EQ(float(layer->GetProsel()->GetParaAtts(1)->GetFloat(Prosel::ParaFloatLeading)), 0.875f);
    // The column's top-left lands on the old layer's top-left.
    EXPECT_EQ(layer->GetBounds().TopLeft(), CPoint(0, 0));
}

TEST(TypeLayerCopy, AssignCopiesTheTextIndependentlyAndCopyFromDoesNot)
{
    CDocument document;
    auto source = document.NewText(U"abc");
    CTypeLayer assigned;
    assigned.SetDocument(&document);
    assigned.Assign(*source);
    ASSERT_TRUE(assigned.GetProsel());
    EXPECT_EQ(assigned.GetLayout()->GetOwnerLayer(), &assigned);
    // Changes the source after the copy was made; if the two layers shared one text, the copy
    // would no longer read "abc".
    Prosel::CCmdInsertText(source->GetLayout()->GetSelection(), U"d").Do();
    EXPECT_EQ(assigned.GetProsel()->GetText(), U"abc");
    CTypeLayer copied;
    copied.CopyFrom(*source);
    // CopyFrom leaves the text behind, so code that needs the text as well has to use Assign.
    EXPECT_EQ(copied.GetProsel(), nullptr);
}

} // namespace

namespace {

TEST(TypeLayerProperties, TextRoundTripsThroughAPropertyList)
{
    CDocument document;
    auto layer = document.NewText(U"Hi\nthere");
    IClassProperty list;
    ASSERT_TRUE(layer->GetProperties(list));
    // The copy starts without any text, so its text, line feed included, and its equal rectangle
    // must come from the list alone.
    CTypeLayer copy;
    copy.SetDocument(&document);
    ASSERT_TRUE(copy.SetProperties(list));
    ASSERT_TRUE(copy.GetProsel());
    EXPECT_EQ(copy.GetProsel()->GetText(), U"Hi\nthere");
    EXPECT_EQ(copy.GetLayout()->GetOwnerLayer(), &copy);
    EXPECT_EQ(copy.GetLocalRect(), layer->GetLocalRect());
}

} // namespace
