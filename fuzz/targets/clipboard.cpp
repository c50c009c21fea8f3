// Clipboard and drag-and-drop data: the input's first byte chooses the format, the rest is
// the data under that format's MIME type, read as pasting or dropping reads it. The program's
// own effect and macro packages that decode encode to bytes that decode and encode the same.
#include "fuzz/FuzzSupport.h"
#include "src/importexport/clipboard/ClipboardBitmap.h"
#include "src/importexport/clipboard/ClipboardFormats.h"
#include "src/importexport/clipboard/LayerEffectsClipboard.h"
#include "src/importexport/clipboard/MacroClipboard.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QMimeData>

namespace {

template <class Package>
void CheckReencoded(const QByteArray& bytes)
{
    const std::optional<Package> read = Package::Decode(bytes);
    if (!read) return;
    const QByteArray encoded = read->Encode();
    const std::optional<Package> again = Package::Decode(encoded);
    Fuzz::Check(again.has_value(), "an encoded package decodes");
    Fuzz::Check(again->Encode() == encoded, "an encoded package decodes to the same package");
}

void ReadBitmap(const char* mime, const QByteArray& bytes, ClipboardKind kind)
{
    QMimeData data;
    data.setData(mime, bytes);
    if (!HasClipboardKind(data, kind)) return;
    if (const Kernel::CPtr<LockedBitmap> bitmap = ReadClipboardBitmap(data, kind))
        Fuzz::Check(bitmap->Width() > 0 && bitmap->Height() > 0, "a pasted picture has pixels");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Fuzz::CInputScope run(size);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 6) {
    case 0: ReadBitmap(ClipboardFormats::SelectionMime().c_str(), bytes, ClipboardKind::Own); break;
    case 1: ReadBitmap(ClipboardFormats::TransparentDibMime().c_str(), bytes, ClipboardKind::TransparentDib); break;
    case 2: ReadBitmap(ClipboardFormats::kBmp, bytes, ClipboardKind::Picture); break;
    case 3: ReadBitmap(ClipboardFormats::kPng, bytes, ClipboardKind::Picture); break;
    case 4: CheckReencoded<LayerEffectsPackage>(bytes); break;
    case 5: CheckReencoded<MacroPackage>(bytes); break;
    }
    return 0;
}
