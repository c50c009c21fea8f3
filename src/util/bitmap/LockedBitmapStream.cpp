// LockedBitmap's stream form (framework archives) and property form (property stores).
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/PngCodec.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/EnumNames.h"
#include "platform/win/Guid.h"
#include "src/util/bitmap/BitmapEncodeScope.h"
#include "src/util/bitmap/BitmapRows.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <utility>

namespace {

constexpr LONG kStreamMarker = -100;
constexpr LONG kStreamVersion = 10;
constexpr const char* kGroup = "LockedBitmap";
constexpr const char* kImage = "Image";
// The format id of the program's PNG filter, under which the codec form is stored.
constexpr GUID kPngFormat = {0xA2B93EB1, 0x5A05, 0x4B71, {0x9A, 0x18, 0xA4, 0xAC, 0xF1, 0x75, 0x64, 0x2A}};

bool IsRawOrder(int order)
{
    return order == Kernel::ColourOrder::CMYK || order == Kernel::ColourOrder::KYMC;
}

// Keeps the bitmap alive while an archive that may refer to it is read.
class CHeldWhileReading {
public:
    CHeldWhileReading(LockedBitmap& bitmap, CArchive& ar) : m_bitmap(bitmap), m_ar(ar)
    {
        Persist::CArchiveMaps::Instance().OpenArchive(ar);
        bitmap.AddRef();
    }
    ~CHeldWhileReading()
    {
        Persist::CArchiveMaps::Instance().CloseArchive(m_ar);
        m_bitmap.ReleaseNoDel();
    }
    CHeldWhileReading(const CHeldWhileReading&) = delete;
    CHeldWhileReading& operator=(const CHeldWhileReading&) = delete;

private:
    LockedBitmap& m_bitmap;
    CArchive& m_ar;
};

// The picture's bytes: in an archive, a stream of its own beside the forks (stored as it is
// when packed), so that opening reads them without inflating and decoding a copy held in the
// fork's text; elsewhere (or when the stream cannot be added) a blob in the list.
void SaveImage(IClassProperty& group, const std::vector<BYTE>& bytes, std::string_view extension, bool packed)
{
    const OCClassPropertySession* session = group.GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    const std::string stream = marshall ? marshall->SaveStream(bytes, extension, packed) : std::string();
    if (stream.empty())
        CP_SaveBlob(group, kImage, bytes, extension);
    else
        group.SetValue(kImage, CVariant(stream));
}

// The picture's bytes in either form, read into holder when they are in a stream; null when
// absent or unreadable.
const std::vector<BYTE>* LoadImage(const IClassProperty& group, std::vector<BYTE>& holder)
{
    if (const std::vector<BYTE>* blob = CP_FindBlob(group, kImage)) return blob;
    const OCClassPropertySession* session = group.GetSession();
    const OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    std::string stream;
    if (!marshall || !GetPropString(group, kImage, stream) || !marshall->LoadStream(stream, holder)) return nullptr;
    return &holder;
}

} // namespace

void LockedBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStreamMarker << kStreamVersion;
        Kernel::CBaseBitmap::Serialize(ar);
        return;
    }
    CHeldWhileReading hold(*this, ar);
    LONG first = 0;
    ar >> first;
    if (first < 0) {
        LONG version = 0;
        ar >> version;
        Kernel::CBaseBitmap::Serialize(ar);
    } else {
        // An older stream without this part: the value belongs to what follows.
        ar.GetFile()->Seek(-LONGLONG(sizeof first), CFile::current);
    }
}

bool LockedBitmap::GetProperties(IClassProperty& list) const
{
    const int order = GetColourOrder();
    if (order < 0 || order >= Kernel::ColourOrder::kCount || !HasPixels()) return false;
    IClassProperty* group = list.AddChild(kGroup);
    if (order != Kernel::ColourOrder::BGR || list.WritesDefaults())
        group->SetValue("ColourOrder", CVariant(GetColourOrderName(order)));
    if (IsRawOrder(order)) {
        const CRect clip = GetClipRect() & GetBounds();
        group->SetValue("ClipWidth", CVariant(int(clip.Width())));
        group->SetValue("ClipHeight", CVariant(int(clip.Height())));
        group->SetValue("BPP", CVariant(GetBitsPerPixel()));
        if (!clip.IsRectEmpty()) SaveImage(*group, BitmapRows::ClipRowBytes(*this), "bmp", false);
        return true;
    }
    std::vector<BYTE> png;
    if (auto encoded = BitmapEncodeScope::Take(*this)) png = std::move(*encoded);
    else if (!OndixGDI::Png::Encode(*this, png)) return false;
    group->SetValue("Format", CVariant(kPngFormat));
    SaveImage(*group, png, "png", true);
    group->SetValue("bitDepth", CVariant(GetBitsPerPixel()));
    return true;
}

bool LockedBitmap::SetProperties(IClassProperty& list)
{
    IClassProperty* group = list.GetChild(kGroup);
    if (!group) return false;
    // An absent name is the default order, which the writer leaves out.
    int order = Kernel::ColourOrder::BGR;
    std::string name;
    if (GetPropString(*group, "ColourOrder", name) &&
        !Kernel::GetEnumFromName(name, order, Kernel::GetColourOrderNames()))
        return false;
    // Pictures read one after another (a document's layers) share the decode scope's buffer.
    std::vector<BYTE> ownBytes;
    std::vector<BYTE>* kept = OndixGDI::Png::CDecodeBufferScope::EncodedBytes();
    std::vector<BYTE>& streamed = kept ? *kept : ownBytes;
    const std::vector<BYTE>* found = LoadImage(*group, streamed);
    if (!found) return false;
    const std::vector<BYTE>& image = *found;

    if (IsRawOrder(order)) {
        int width = 0, height = 0, bits = 0;
        GetPropInt(*group, "ClipWidth", width);
        GetPropInt(*group, "ClipHeight", height);
        GetPropInt(*group, "BPP", bits);
        const std::int64_t size = BitmapRows::RawSize(width, height, bits, order);
        if (size < 0 || std::uint64_t(size) != image.size()) return false;
        if (!CreateBitmap(width, height, bits == 8 ? 0 : bits, order, 0, false, 0)) return false;
        return BitmapRows::CopyRows(image, *this);
    }
    GUID format{};
    if (!GetPropGuid(*group, "Format", format) || !(format == kPngFormat)) return false;
    SetColourOrder(order);
    if (!OndixGDI::Png::Decode(image.data(), image.size(), *this)) return false;
    SetClipRect(GetBounds());
    return GetColourOrder() == order;
}
