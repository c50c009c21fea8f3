// Picture files a capture service hands the program (the screenshot portal's reply), read as
// the screen capture reads them: a picture read is RGB32 of a size the codecs accept.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/snapgrab/CapturePicture.h"

#include <QBuffer>
#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const QImage picture = ReadCapturePicture(file);
    if (!picture.isNull())
        Fuzz::Check(picture.format() == QImage::Format_RGB32 &&
                        OndixIMG::ImportLib::IsAcceptableSize(picture.width(), picture.height()),
                    "a capture picture of another form or of a size the codecs refuse");
    return 0;
}
