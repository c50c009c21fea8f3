// Palette and packed pictures in the photo workspace: a file whose pixels are palette indices
// (1, 4 or 8 bits, with a transparent entry) or packed 16-bit words is opened by the program
// and taken into a Quenvel session; the picture the session holds is one of whole 8-bit
// channels, which its pixel loops have an iterator for, in the colours of the file.
#include "platform/kernel/PixelIterator.h"
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/image/EffectCommandIds.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using OndixCorvane::CCorvaneDlg;

namespace {

// A picture of four columns and two rows with the colours indices 0, 1, 2, ... of the table
// give, in order; Qt saves it as a palette PNG of 1 bit a pixel (Mono) or 8 (Indexed8).
QImage PalettePicture(QImage::Format format, const QList<QRgb>& table)
{
    QImage picture(4, 2, format);
    picture.setColorTable(table);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.setPixel(x, y, uint((y * 4 + x) % table.size()));
    return picture;
}

// A BMP of four columns and the height's bottom-up rows: the header for its bits a pixel and
// compression (0 plain, 3 bit fields), then the table (a palette, or the bit fields' masks) and
// the rows.
QByteArray Bmp(int bitCount, int compression, int height, const QByteArray& table, const QByteArray& rows)
{
    QByteArray bytes;
    const auto put = [&](unsigned value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xFF));
    };
    const unsigned pixels = 14 + 40 + unsigned(table.size());
    const unsigned colours = compression == 0 ? unsigned(table.size() / 4) : 0;
    bytes.append("BM");
    put(pixels + unsigned(rows.size()), 4), put(0, 4), put(pixels, 4);
    put(40, 4), put(4, 4), put(unsigned(height), 4);
    put(1, 2), put(unsigned(bitCount), 2), put(unsigned(compression), 4), put(unsigned(rows.size()), 4);
    put(2835, 4), put(2835, 4), put(colours, 4), put(0, 4);
    return bytes + table + rows;
}

// Four bits a pixel: two rows of indices 0 1 2 3 (top) and 4 5 6 7 into a palette of eight.
QByteArray FourBitBmp(const QList<QRgb>& table)
{
    QByteArray palette;
    for (const QRgb colour : table) palette.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append(char(0));
    const QByteArray rows("\x45\x67\x00\x00\x01\x23\x00\x00", 8); // bottom row first
    return Bmp(4, 0, 2, palette, rows);
}

// Sixteen bits a pixel, red in bits 11-15, green 5-10 and blue 0-4: full red, green, blue and
// white on one row.
QByteArray PackedBmp()
{
    const QByteArray masks("\x00\xF8\x00\x00\xE0\x07\x00\x00\x1F\x00\x00\x00", 12);
    const QByteArray row("\x00\xF8\xE0\x07\x1F\x00\xFF\xFF", 8);
    return Bmp(16, 3, 1, masks, row);
}

struct PalettePictureCase {
    const char* what;
    const char* name;
    QImage picture;             // saved as a PNG; when null, the file is the bytes
    QByteArray bytes;
    std::vector<QRgb> expected; // row by row; alpha 0 for a transparent pixel

    bool Write(const QString& path) const
    {
        if (!picture.isNull()) return picture.save(path, "PNG");
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

std::vector<PalettePictureCase> Cases()
{
    const QList<QRgb> two{qRgb(255, 0, 0), qRgb(0, 0, 255)};
    const QList<QRgb> four{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QList<QRgb> eight, many{qRgba(0, 0, 0, 0)};
    for (int i = 0; i < 8; ++i) eight.append(qRgb(i * 32, 255 - i * 32, 128));
    for (int i = 1; i < 40; ++i) many.append(qRgb(i * 6, 100, 255 - i * 6));
    const auto colours = [](const QList<QRgb>& table) {
        std::vector<QRgb> out;
        for (int i = 0; i < 8; ++i) out.push_back(table[i % table.size()]);
        return out;
    };
    return {
        {"1-bit palette", "one.png", PalettePicture(QImage::Format_Mono, two), {}, colours(two)},
        {"4-bit palette", "four.bmp", QImage(), FourBitBmp(eight), colours(eight)},
        {"8-bit palette", "eight.png", PalettePicture(QImage::Format_Indexed8, four), {}, colours(four)},
        {"8-bit palette with a transparent entry", "transparent.png", PalettePicture(QImage::Format_Indexed8, many), {}, colours(many)},
        {"packed 16-bit", "packed.bmp", QImage(), PackedBmp(), {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
    };
}

struct PalettePicturesInTheWorkspace : RunningProgram {
    void SetUp() override { Start(QSize(20, 20), qRgb(90, 90, 90)); }
};

// Whether the bitmap's pixel (BGRA) shows the colour: transparent where the colour is, else
// opaque and each channel within the step of a 5-bit field.
bool Shows(const LockedBitmap& bitmap, int x, int y, QRgb colour)
{
    const BYTE* p = bitmap.GetRow(y) + 4 * x;
    if (qAlpha(colour) == 0) return p[3] == 0;
    return p[3] == 255 && std::abs(p[2] - qRed(colour)) < 8 && std::abs(p[1] - qGreen(colour)) < 8 &&
           std::abs(p[0] - qBlue(colour)) < 8;
}

} // namespace

TEST_F(PalettePicturesInTheWorkspace, OpenAsWholeChannelsTheSessionIteratesInTheFilesColours)
{
    for (const PalettePictureCase& c : Cases()) {
        const QString path = files.path() + "/" + c.name;
        ASSERT_TRUE(c.Write(path)) << c.what;
        ASSERT_NE(app.GetDocumentWindows()->OpenDocumentFile(path.toStdString()), nullptr) << c.what;
        CTavrinDoc* doc = Active();
        const int width = doc->GetCanvasSize().cx;
        ASSERT_EQ(width * doc->GetCanvasSize().cy, int(c.expected.size())) << c.what;
        int sessions = 0;
        CDialog::SetRunHook([&](CDialog& dialog) {
            auto* window = dynamic_cast<CCorvaneDlg*>(&dialog);
            ASSERT_NE(window, nullptr);
            ++sessions;
            const LockedBitmap* picture = window->GetSession().GetCurrentResource()->GetOriginalImage();
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->GetBitsPerPixel(), 32) << c.what;
            EXPECT_NE(Kernel::GetIteratorType(*picture), Kernel::PIT_NONE) << c.what;
            for (int i = 0; i < int(c.expected.size()); ++i)
                EXPECT_TRUE(Shows(*picture, i % width, i / width, c.expected[size_t(i)])) << c.what << " pixel " << i;
            window->End(IDOK);
        });
        Command(ID_FIX_PHOTO);
        CDialog::SetRunHook({});
        EXPECT_EQ(sessions, 1) << c.what;
        const LockedBitmap& layer = *doc->GetActiveLayer()->GetBitmap();
        for (int i = 0; i < int(c.expected.size()); ++i)
            EXPECT_TRUE(Shows(layer, i % width, i / width, c.expected[size_t(i)])) << c.what << " pixel " << i;
    }
}
