/*
 * Puts a small two-tone document through the clipboard and checks what comes back: MakeDocument
 * builds it, a CTavrinDataSource offers a copy, and ReadClipboardBitmap turns the offered bytes
 * into a bitmap again. Other tests put hand-made bytes into a QMimeData and expect a null bitmap
 * for those that cannot be used. The last test replaces the shared clipboard hooks, so it has to
 * reset them before its own locals go away.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/kernel/ColourOrder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardBitmap.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/importexport/clipboard/LumivexDropTarget.h"
#include "src/importexport/clipboard/PackedDib.h"
#include "src/importexport/clipboard/TavrinDataSource.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstring>

namespace {

const QString kSelection = QString::fromStdString(ClipboardFormats::SelectionMime());
const QString kTransparentDib = QString::fromStdString(ClipboardFormats::TransparentDibMime());

// A document of one transparent layer: the left half opaque red, the right half clear.
void MakeDocument(CTavrinDoc& doc, int colourMode = 0, int bits = 8)
{
    doc.SetSize(CSize(8, 4));
    doc.SetColourMode(colourMode);
    doc.SetBitsPerChannel(bits);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(CSize(8, 4), colourMode, bits, true);
    // Only the 8-bit RGB layer is painted, since x * 4 fits pixels of four bytes alone. The bytes
    // are blue, green, red and alpha, so columns 0 to 3 become opaque red; in other modes and
    // depths the layer stays as CreateBitmap left it.
    if (colourMode == 0 && bits == 8)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) std::memcpy(layer->GetBitmap()->GetRow(y) + x * 4, "\0\0\xFF\xFF", 4);
    doc.AddLayer(std::move(layer), true);
    // The move has emptied the local pointer, so the layer is fetched back from the document. It
    // becomes the edit target that a copy with merged false takes its pixels from.
    doc.SetCurrentLayer(doc.GetTopLayer());
}

// QByteArray copies the bytes here, so a test may go on changing its vector after handing the data
// over.
QByteArray DibBytes(const std::vector<BYTE>& dib) { return QByteArray(reinterpret_cast<const char*>(dib.data()), dib.size()); }

TEST(ClipboardDataTest, ACopyOffersTheTransparentDibOnlyForEightBitRgbPixels)
{
    // The second case fails on depth alone and the third on mode alone, so each condition is seen
    // to withhold the DIB by itself. The program's own format and PNG are expected in all three.
    struct Case {
        int mode, bits;
        bool offered;
    } cases[] = {{0, 8, true}, {0, 16, false}, {1, 8, false}};
    for (const Case& c : cases) {
        // Labels a failure with mode and depth in one number: 16 is mode 0 at 16 bits, 108 is mode
        // 1 at 8 bits.
        SCOPED_TRACE(c.mode * 100 + c.bits);
        CTavrinDoc doc;
        MakeDocument(doc, c.mode, c.bits);
        CTavrinDataSource source;
        ASSERT_TRUE(source.SetBitmap(doc, false));
        EXPECT_EQ(source.hasFormat(kTransparentDib), c.offered);
        EXPECT_TRUE(source.hasFormat(kSelection));
        EXPECT_TRUE(source.hasFormat(ClipboardFormats::kPng));
    }
}

// One source serves all three readings, so making the data of one format must not use up or change
// the bitmap it keeps.
TEST(ClipboardDataTest, EachFormatReadsBackWhatWasCopied)
{
    CTavrinDoc doc;
    MakeDocument(doc);
    CTavrinDataSource source;
    ASSERT_TRUE(source.SetBitmap(doc, false));

    const Kernel::CPtr<LockedBitmap> own = ReadClipboardBitmap(source, ClipboardKind::Own);
    ASSERT_NE(own, nullptr);
    // Byte 2 of a pixel is red and byte 3 alpha. Column 7 starts at byte 28, so its alpha is byte
    // 31.
    EXPECT_EQ(own->GetRow(0)[2], 0xFF);
    EXPECT_EQ(own->GetRow(0)[7 * 4 + 3], 0); // transparent on the right

    const Kernel::CPtr<LockedBitmap> dib = ReadClipboardBitmap(source, ClipboardKind::TransparentDib);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetRow(3)[2], 0xFF);
    EXPECT_EQ(dib->GetRow(3)[7 * 4 + 3], 0);

    // Other programs see the copy over white, opaque.
    const Kernel::CPtr<LockedBitmap> picture = ReadClipboardBitmap(source, ClipboardKind::Picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetRow(0)[7 * 4 + 0], 0xFF);
    EXPECT_EQ(picture->GetRow(0)[7 * 4 + 3], 0xFF);
    // Blue stays 0 where the layer was opaque red, so the white shows only through the clear half.
    EXPECT_EQ(picture->GetRow(0)[0], 0);
}

TEST(ClipboardDataTest, AnArchiveHoldingAnotherClassIsRefused)
{
    CMemFile file;
    {
        // The archive lives in its own scope and is flushed, so that all its bytes are in the file
        // before they are read below.
        CArchive ar(&file, CArchive::store);
        const CDocParams params(1, 4, 4, 96.0, 0, 8, 0, 0);
        ar.WriteObject(&params);
        ar.Flush();
    }
    QMimeData data;
    data.setData(kSelection, QByteArray(reinterpret_cast<const char*>(file.Data().data()), file.Data().size()));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::Own), nullptr);
    // First a well-formed archive with an object of the wrong class, now bytes that are no archive
    // at all; setData replaces the earlier data of the same type.
    data.setData(kSelection, QByteArray("garbage"));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::Own), nullptr);
}

TEST(ClipboardDataTest, HugeOrShortDibsAreRefusedBeforeAllocating)
{
    std::vector<BYTE> dib(PackedDib::kHeaderSize + 64, 0);
    // Writes a header field low byte first, the order DIB headers use whatever the machine.
    auto put = [&](size_t at, DWORD value) {
        for (int i = 0; i < 4; ++i) dib[at + i] = BYTE(value >> (8 * i));
    };
    put(0, 40);
    // 100000 by 100000 pixels of four bytes would take 40,000,000,000 bytes, more than 32 bits can
    // count, while only 64 follow the header.
    put(4, 100000);
    put(8, 100000);
    dib[12] = 1;
    dib[14] = 32;
    QMimeData data;
    data.setData(kTransparentDib, DibBytes(dib));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::TransparentDib), nullptr);

    // The same DIB behind a BMP file header checks the picture route as well. Only the signature
    // is filled in; the other bytes of the file header stay zero.
    std::vector<BYTE> bmp = {'B', 'M'};
    bmp.resize(PackedDib::kFileHeaderSize, 0);
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    data.setData(ClipboardFormats::kBmp, DibBytes(bmp));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::Picture), nullptr);

    put(4, 4);
    put(8, 4); // 64 bytes of rows needed, 64 present: accepted; one row more is not
    data.setData(kTransparentDib, DibBytes(dib));
    EXPECT_NE(ReadClipboardBitmap(data, ClipboardKind::TransparentDib), nullptr);
    put(8, 5);
    data.setData(kTransparentDib, DibBytes(dib));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::TransparentDib), nullptr);

    // Bit fields named by a header too short to hold their three masks.
    std::vector<BYTE> shortMasks(dib.begin(), dib.begin() + PackedDib::kHeaderSize + 4);
    // The header gives its own length as everything present, which leaves four bytes after the
    // basic fields where three masks need 12. Setting one byte is enough while that length stays
    // below 256.
    shortMasks[0] = BYTE(shortMasks.size());
    shortMasks[16] = 3;
    data.setData(kTransparentDib, DibBytes(shortMasks));
    EXPECT_EQ(ReadClipboardBitmap(data, ClipboardKind::TransparentDib), nullptr);
}

TEST(ClipboardDataTest, APictureDroppedOnTheMainWindowOpensAsANewDocument)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QMimeData data;
    data.setData(ClipboardFormats::kPng, png);

    CDocParams opened;
    // Starts as true so that the check for false below passes only if the hook has run.
    bool transparent = true;
    // The hook records what the drop hands over. It returns a pointer, so its document is static
    // and outlives the call.
    GetClipboardHooks().openImage = [&](const CDocParams& params, LockedBitmap&, bool t) -> CTavrinDoc* {
        opened = params;
        transparent = t;
        static CTavrinDoc doc;
        return &doc;
    };
    EXPECT_TRUE(CLumivexDropTarget::AcceptsDrag(data, false));
    EXPECT_FALSE(CLumivexDropTarget::AcceptsDrag(data, true));
    EXPECT_TRUE(CLumivexDropTarget::Drop(data));
    // The hook refers to locals of this test and must not stay installed after it. The empty drop
    // below therefore runs without it.
    GetClipboardHooks() = {};
    EXPECT_EQ(opened.m_width, 640);
    EXPECT_EQ(opened.m_height, 480);
    EXPECT_EQ(opened.m_resolution, 96.0);
    EXPECT_FALSE(transparent);
    EXPECT_FALSE(CLumivexDropTarget::Drop(QMimeData()));
}

} // namespace
