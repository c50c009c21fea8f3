/*
 * Holds a pattern as a small icon and a full bitmap that is loaded late. The group file keeps the
 * bitmap either as a raw pixel block, found by position and length, or as a named image stream,
 * and m_archiveForm tells GetBitmap which to read. Both need the path of the group holding the
 * item, which is looked up through the pattern manager. Loaded bitmaps go into the manager's cache
 * under path and position. Saving to an archive copies a block that is not in memory straight from
 * the old file, while saving as properties loads it first.
 */
#include "src/galleries/patterns/PatternItem.h"

#include "platform/afx/Archive.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCCompressionFile.h"
#include "platform/common/OCMessage.h"
#include "platform/gdi/PngCodec.h"
#include "platform/gdi/filters/FilterManager.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/ColourOrder.h"
#include "src/galleries/core/GalleryCanvas.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/util/bitmap/LockedLTB.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CPatternItem, CGalleryItem, 1)

namespace {

constexpr UINT kPatternFileBlock = 524288;
// The most CopyStoredBlock holds at a time, so its memory use does not grow with the pattern.
constexpr UINT kCopyChunk = 32768;
constexpr int kPatternColourOrder = 1;

// Halves go up for negative values too: 2.5 gives 3, -2.5 gives -2.
int RoundHalfUp(double value) { return int(std::floor(value + 0.5)); }

} // namespace

// Copying an item whose bitmap is not in memory gives one with an icon only, and GetBitmap on the
// copy then returns null. Call GetBitmap on the original first where the copy needs the full
// picture.
CPatternItem::CPatternItem(const CPatternItem& other) : CGalleryItem(other), m_bitmap(other.m_bitmap), m_icon(other.m_icon)
{
    // A copy shares the pictures but none of the way back to the file, nor the name.
    SetName({});
}

CSize CPatternItem::IconSize(CSize bitmap)
{
    if (bitmap.cx < 1 || bitmap.cy < 1) return CSize(0, 0);
    // The tighter side sets the scale. A bitmap of 200 by 100 gives the smaller of 0.32 and 0.64,
    // so the icon is 64 by 32; one that already fits keeps scale 1.
    double scale = 1;
    if (bitmap.cx > kIconSide || bitmap.cy > kIconSide)
        scale = std::min(double(kIconSide) / bitmap.cx, double(kIconSide) / bitmap.cy);
    return CSize(RoundHalfUp(bitmap.cx * scale), RoundHalfUp(bitmap.cy * scale));
}

CRect CPatternItem::FitInto(CSize image, const CRect& cell)
{
    if (image.cx < 1 || image.cy < 1 || cell.IsRectEmpty()) return CRect();
    // The 1.0 is what prevents enlarging. An image of 64 by 32 in a cell from (0, 0) to (48, 48)
    // gets the smallest of 1, 1.5 and 0.75, so it is drawn 48 by 24 with its top at (48 - 24) / 2
    // = 12.
    const double scale = std::min({1.0, double(cell.Height()) / image.cy, double(cell.Width()) / image.cx});
    const int width = RoundHalfUp(image.cx * scale), height = RoundHalfUp(image.cy * scale);
    const int left = RoundHalfUp((cell.left + cell.right - image.cx * scale) / 2);
    const int top = RoundHalfUp((cell.top + cell.bottom - image.cy * scale) / 2);
    return CRect(left, top, left + width, top + height);
}

void CPatternItem::MakeIcon()
{
    // Cleared first, so an empty bitmap or a failed resize leaves no icon instead of one that
    // shows the former picture.
    m_icon = nullptr;
    if (!m_bitmap || m_bitmap->Width() < 1 || m_bitmap->Height() < 1) return;
    const CSize size = IconSize(m_bitmap->GetSize());
    // Works on a clone, because the resize would otherwise shrink the full pattern itself.
    Kernel::CPtr<LockedBitmap> icon = m_bitmap->Clone();
    if (icon && (size == m_bitmap->GetSize() || icon->Resize(size, 1))) m_icon = icon;
}

void CPatternItem::SetBitmap(Kernel::CPtr<LockedBitmap> bitmap)
{
    m_bitmap = std::move(bitmap);
    MakeIcon();
    // Position 0 means there is no cache key. With the old key kept, a later GetBitmap could fetch
    // the former picture from the cache.
    m_position = 0;
    m_length = 0;
}

void CPatternItem::DrawItem(IGalleryCanvas& canvas, const CRect& cell, const CRect&) const
{
    // Only the icon is drawn, so painting the gallery loads no full pattern from disk.
    if (!m_icon || !m_icon->HasPixels()) return;
    const CRect dest = FitInto(m_icon->GetSize(), cell);
    if (!dest.IsRectEmpty()) canvas.DrawBitmap(*m_icon, dest);
}

// Tries the item's own bitmap, then the cache, then the file. A failed load leaves m_bitmap null,
// so the next call tries again.
Kernel::CPtr<LockedBitmap> CPatternItem::GetBitmap()
{
    if (m_bitmap) return m_bitmap;
    CPatternManager& manager = GetPatternManager();
    const CGalleryGroup* group = manager.FindGroupOfItem(this);
    if (!group || group->GetPath().empty()) return nullptr;
    const std::string path = group->GetPath().string();
    if (m_position != 0) {
        if (Kernel::CPtr<LockedBitmap> cached = manager.FindCachedBitmap(path, m_position)) return m_bitmap = cached;
    }
    if (m_archiveForm) {
        m_bitmap = LoadArchiveBlock(path);
        if (m_bitmap) manager.CacheBitmap(path, m_position, m_bitmap);
        return m_bitmap;
    }
    // A stream is found by name and has no position of its own, so after the first load it gets a
    // made-up one that serves only as the cache key.
    m_bitmap = LoadImageStream(path);
    if (m_bitmap) {
        // A reload after a save keeps the key the item had.
        if (m_position == 0) m_position = manager.NewPosition(path);
        manager.CacheBitmap(path, m_position, m_bitmap);
    }
    return m_bitmap;
}

Kernel::CPtr<LockedBitmap> CPatternItem::LoadArchiveBlock(const std::string& path) const
{
    // A length below 16 would wrap around in the subtraction that checks the row bytes below.
    if (m_position == 0 || m_length < kBlockHeaderBytes) return nullptr;
    OCCompressionFile file(false, kPatternFileBlock);
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return nullptr;
    try {
        CArchive ar(&file, CArchive::load);
        // The seek must come before the first value is read, since the header starts at the stored
        // position.
        file.Seek(m_position, CFile::begin);
        LONG version = 0, width = 0, height = 0, bits = 0;
        ar >> version >> width >> height >> bits;
        // The block must describe a bitmap the program makes, and hold exactly its rows.
        if (!OndixIMG::ImportLib::IsAcceptableSize(width, height) ||
            !Kernel::GetPixelLayout(kPatternColourOrder, bits).IsValid())
            return nullptr;
        Kernel::CPtr<LockedBitmap> bitmap = new LockedLTB;
        if (!bitmap->Create(width, height, bits, kPatternColourOrder, 0)) return nullptr;
        // Multiplied in 64 bits so that a large size cannot wrap to a small one that happens to
        // match. With 32 bytes per scanline and a height of 10 the rows take 320 bytes, so
        // m_length has to be 336.
        const ULONGLONG rows = ULONGLONG(bitmap->GetBytesPerScanline()) * ULONGLONG(height);
        if (rows != ULONGLONG(m_length) - kBlockHeaderBytes) return nullptr;
        ar.ReadExact(bitmap->GetBits(), size_t(rows));
        return bitmap;
    } catch (const std::exception&) {
        // A read that throws ends as null, the same answer as for a block that was refused.
        return nullptr;
    }
}

Kernel::CPtr<LockedBitmap> CPatternItem::LoadImageStream(const std::string& path) const
{
    // The reference needs at least one character after the prefix: "blob:a" passes, "blob:" does
    // not.
    if (m_imageStream.size() <= kStreamPrefix.size() || !m_imageStream.starts_with(kStreamPrefix)) return nullptr;
    OCCompressionArchive archive;
    if (!archive.OpenArchive(path)) return nullptr;
    OCBinaryMarshall marshall(&archive);
    std::vector<BYTE> bytes;
    if (!marshall.LoadStream(m_imageStream.substr(kStreamPrefix.size()), bytes)) return nullptr;
    // The class name stored with the pattern decides which object is filled. One that is not a
    // LockedBitmap is refused, and the unique_ptr deletes it.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(m_bitmapClass));
    auto* created = dynamic_cast<LockedBitmap*>(object.get());
    if (!created) return nullptr;
    Kernel::CPtr<LockedBitmap> bitmap(created);
    // The counted pointer owns the object from here; without the release it would be deleted
    // twice.
    object.release();
    if (OndixGDI::Png::Decode(bytes.data(), bytes.size(), *bitmap)) return bitmap;
    // Streams of other formats (JPEG XR) through the import filter that recognises them.
    OndixGDI::FilterManager* filters = OndixGDI::FilterManager::m_pInstance;
    OndixGDI::ImageInfo info;
    if (!filters || !filters->GetInfo(bytes.data(), bytes.size(), info)) return nullptr;
    Kernel::CPtr<OndixGDI::CBitmap> decoded = filters->Load(bytes.data(), bytes.size(), info.filterGuid, {});
    // The filter returns a bitmap of its own, so the pixels are copied over, which works only when
    // the stored class is a LockedLTB.
    auto* ltb = dynamic_cast<LockedLTB*>(bitmap.get());
    if (!decoded || !ltb || !ltb->CopyBitmap(decoded.get())) return nullptr;
    return bitmap;
}

// Copies the block byte for byte, without decoding it. Failures throw instead of returning,
// because the caller has already written the length and the archive would lack the bytes it
// promises.
void CPatternItem::CopyStoredBlock(CArchive& ar) const
{
    const CGalleryGroup* group = GetPatternManager().FindGroupOfItem(this);
    const std::string path = group ? group->GetPath().string() : std::string();
    OCCompressionFile file(false, kPatternFileBlock);
    CFileException error;
    if (path.empty() || !file.Open(path, CFile::modeRead | CFile::typeBinary, &error)) {
        OCShowMessage(OCMessageKind::Error, error.what());
        AfxThrowArchiveException(CArchiveException::genericException, path);
    }
    // Added in 64 bits, as the sum of two DWORD values could wrap and pass the test.
    if (ULONGLONG(m_position) + m_length > file.GetLength())
        AfxThrowArchiveException(CArchiveException::endOfFile, path);
    file.Seek(m_position, CFile::begin);
    std::vector<BYTE> chunk(kCopyChunk);
    for (DWORD left = m_length; left > 0;) {
        const UINT n = std::min<UINT>(left, kCopyChunk);
        if (file.Read(chunk.data(), n) != n) AfxThrowArchiveException(CArchiveException::endOfFile, path);
        ar.Write(chunk.data(), n);
        left -= n;
    }
}

void CPatternItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(11);
        CGalleryItem::Serialize(ar);
        ar.WriteObject(m_icon.get());
        if (m_bitmap) {
            const ULONGLONG rows = ULONGLONG(m_bitmap->GetBytesPerScanline()) * ULONGLONG(m_bitmap->Height());
            // The length counts the four header values and the rows. This is the layout
            // LoadArchiveBlock reads back, so both have to change together.
            ar << DWORD(rows + kBlockHeaderBytes) << LONG(10) << LONG(m_bitmap->Width()) << LONG(m_bitmap->Height())
               << LONG(m_bitmap->GetBitsPerPixel());
            ar.Write(m_bitmap->GetBits(), UINT(rows));
        } else {
            // m_length includes the 16 header bytes, so the copied block needs no header written
            // here.
            ar << m_length;
            CopyStoredBlock(ar);
        }
        return;
    }
    LONG schema = 0;
    ar >> schema;
    CGalleryItem::Serialize(ar);
    LockedBitmap* read = nullptr;
    // Schema 10 stores the full bitmap as an object and no icon, so the icon is made from it. The
    // other branch reads a stored icon and leaves the pixels in the file.
    if (schema == 10) {
        ar >> read;
        m_bitmap = read;
        MakeIcon();
    } else {
        ar >> read;
        m_icon = read;
        DWORD length = 0;
        ar >> length;
        if (length < kBlockHeaderBytes) AfxThrowArchiveException(CArchiveException::badIndex, ar.GetFile()->GetFilePath());
        ar.EnsureAvailable(length);
        m_length = length;
        // Notes where the block starts, at its version value, and then skips it, so opening a
        // group does not read the full pictures. The position doubles as the cache key.
        m_position = DWORD(ar.GetFile()->GetPosition());
        ar.GetFile()->Seek(length, CFile::current);
    }
    m_archiveForm = true;
}

bool CPatternItem::GetProperties(IClassProperty& list) const
{
    CGalleryItem::GetProperties(list);
    if (m_icon && !list.AddChild("Icon")->WriteObject(*m_icon)) return false;
    // Writing loads the pattern; one that was not in memory or cached before goes again after.
    auto& self = const_cast<CPatternItem&>(*this);
    // Both states are taken before GetBitmap runs, because it fills m_bitmap and the cache and
    // would make every pattern look loaded.
    const bool inMemory = bool(m_bitmap);
    CPatternManager& manager = GetPatternManager();
    const CGalleryGroup* group = manager.FindGroupOfItem(this);
    const std::string path = group ? group->GetPath().string() : std::string();
    const bool wasCached = m_position != 0 && !path.empty() && manager.FindCachedBitmap(path, m_position);
    Kernel::CPtr<LockedBitmap> bitmap = self.GetBitmap();
    if (!bitmap) return false;
    OCClassPropertySession* session = list.GetSession();
    OCBinaryMarshall* marshall = session ? session->GetMarshall() : nullptr;
    std::vector<BYTE> png;
    if (!marshall || !OndixGDI::Png::Encode(*bitmap, png)) return false;
    const std::string stream = marshall->SaveStream(png, "png", true);
    if (stream.empty()) return false;
    IClassProperty* stored = list.AddChild("Bitmap");
    stored->SetValue("_class", CVariant(std::string(bitmap->GetRuntimeClass()->m_lpszClassName)));
    // The item takes the new class and stream names as well as the list, since they are its way
    // back to the picture once it is dropped below.
    self.m_bitmapClass = bitmap->GetRuntimeClass()->m_lpszClassName;
    self.m_imageStream = std::string(kStreamPrefix) + stream;
    stored->AddChild("LockedBitmap")->SetValue("Image", CVariant(m_imageStream));
    if (!inMemory && !wasCached) {
        // Without this, saving a group would leave all its patterns in memory. m_position stays,
        // so a reload is cached under the same key.
        self.m_bitmap = nullptr;
        if (!path.empty() && m_position != 0) manager.UncacheBitmap(path, m_position);
        self.m_archiveForm = false; // the stream just written is where it is found again
    }
    return true;
}

bool CPatternItem::SetProperties(IClassProperty& list)
{
    if (!CGalleryItem::SetProperties(list)) return false;
    if (IClassProperty* icon = list.GetChild("Icon")) {
        if (std::unique_ptr<LockedBitmap> read = icon->ReadObjectOf<LockedBitmap>()) m_icon = read.release();
    }
    if (IClassProperty* stored = list.GetChild("Bitmap")) {
        // Only the names are read here; the picture stays in the file until GetBitmap asks for it.
        GetPropString(*stored, "_class", m_bitmapClass);
        if (IClassProperty* locked = stored->GetChild("LockedBitmap")) GetPropString(*locked, "Image", m_imageStream);
    }
    m_archiveForm = false;
    return true;
}
