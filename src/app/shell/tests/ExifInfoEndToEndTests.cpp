// File > EXIF Info in the running program shows the metadata of the active document's file and
// leaves the document as it was.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/dialogs/exif/ExifDlg.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"

#include <QBuffer>
#include <QTreeWidget>

#include <fstream>

#include <gtest/gtest.h>

namespace {

// A JPEG with an EXIF block holding only the camera maker "Maker One": after the start of
// image, an APP1 segment with a little-endian TIFF header and one directory entry (Make, ASCII).
QByteArray JpegWithMaker(const QImage& picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    const QByteArray maker("Maker One", 10); // with its terminating zero
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);                                     // one entry
    tiff += QByteArray("\x0F\x01\x02\0", 4);                             // Make, ASCII
    tiff += QByteArray("\x0A\0\0\0", 4);                                 // ten characters
    tiff += QByteArray("\x1A\0\0\0", 4);                                 // at offset 26
    tiff += QByteArray("\0\0\0\0", 4);                                   // no next directory
    tiff += maker;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = int(body.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

struct ExifInfoEndToEnd : RunningProgram {
    void SetUp() override { Start(QSize(8, 8), qRgb(255, 0, 0)); }
};

} // namespace

TEST_F(ExifInfoEndToEnd, TheMenuItemShowsTheFilesMetadataAndChangesNothing)
{
    QImage picture(12, 10, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    const std::string path = files.path().toStdString() + "/photo.jpg";
    const QByteArray jpeg = JpegWithMaker(picture);
    std::ofstream(path, std::ios::binary).write(jpeg.constData(), jpeg.size());
    app.OpenDocumentFile(path);
    CTavrinDoc* photo = Active();
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->GetPathName(), path);
    ASSERT_TRUE(Enabled(ID_FILE_EXIFINFO));
    const DWORD pixel = photo->GetLayer(0)->GetPixelAt({5, 5});

    std::vector<std::pair<QString, QString>> rows;
    CDialog::SetRunHook([&](CDialog& dialog) {
        const QTreeWidget* list = static_cast<CExifDlg&>(dialog).GetList(0);
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.emplace_back(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        dialog.EndDialog(IDOK);
    });
    Command(ID_FILE_EXIFINFO);

    EXPECT_EQ(rows, (std::vector<std::pair<QString, QString>>{{"Exif.Image.Make", "Maker One"}}));
    EXPECT_EQ(Active(), photo);
    EXPECT_FALSE(photo->IsModified());
    EXPECT_EQ(photo->GetLayer(0)->GetPixelAt({5, 5}), pixel);
}
