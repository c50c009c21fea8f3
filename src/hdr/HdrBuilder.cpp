/*
 * Runs the exposure merge on a worker thread and parks the sources in a temporary file between
 * runs. Go takes the sources from memory or reloads them from the cache, checks that they still
 * match the builder, infers response curves if asked, and merges. After the first merge the
 * sources are written out and dropped; later runs only drop them, since the file still holds them.
 * The inclusion bits are guarded by a lock because they may change during a run, while the image
 * lists have none.
 */
#include "src/hdr/HdrBuilder.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCFileName.h"
#include "platform/raster/RasterMemoryBitmap.h"

#include <algorithm>
#include <cmath>

CHdrBuilder::CHdrBuilder(const BitmapList& sources, const BitmapList& masks, const std::vector<double>& exposures,
                         int referenceIndex, const O2DPolyPolygon& validRegion, bool infer, bool linear)
    : m_sources(sources), m_masks(masks), m_included(sources.size(), true), m_validRegion(validRegion),
      m_infer(infer), m_linear(linear), m_exposures(exposures), m_referenceIndex(referenceIndex)
{
    if (!m_sources.empty()) m_sourceSize = m_sources.front()->GetSize();
    // One entry per source, null where no mask was given, so the mask list can be indexed by
    // source.
    m_masks.resize(m_sources.size());
    // The merge subtracts logarithms instead of dividing by exposures, which must therefore be
    // above zero.
    for (double exposure : exposures) m_logExposures.push_back(std::log(exposure));
}

CHdrBuilder::~CHdrBuilder()
{
    // The run uses the members: it ends before they go.
    Abort();
    WaitUntilFinished(INFINITE);
    if (!m_cachePath.empty()) OCFileName(m_cachePath).DeleteFileW();
}

// An index out of range counts as not included. The lock is needed even for different indices,
// since neighbouring bits of a vector<bool> share storage.
bool CHdrBuilder::IsIncluded(int index) const
{
    std::lock_guard lock(m_includedLock);
    return index >= 0 && size_t(index) < m_included.size() && m_included[size_t(index)];
}

void CHdrBuilder::SetIncluded(int index, bool included)
{
    std::lock_guard lock(m_includedLock);
    if (index >= 0 && size_t(index) < m_included.size()) m_included[size_t(index)] = included;
}

std::vector<bool> CHdrBuilder::IncludedBits() const
{
    // Hands out a copy, so a step works on one fixed choice while the bits may go on changing.
    std::lock_guard lock(m_includedLock);
    return m_included;
}

CHdrBuilder::BitmapList CHdrBuilder::GetResults() const
{
    return m_results;
}

void CHdrBuilder::ReleaseImages()
{
    m_sources.clear();
    // The list keeps its length, so sources reloaded from the cache can still be indexed against
    // it; they are then merged without masks. No run may be active here, as Go reads these lists
    // without a lock.
    m_masks.assign(m_masks.size(), nullptr);
    m_results.clear();
}

CHdrBuilder::Included CHdrBuilder::CollectIncluded() const
{
    std::vector<bool> bits = IncludedBits();
    Included in;
    for (size_t i = 0; i < m_sources.size() && i < bits.size(); ++i) {
        if (!bits[i]) continue;
        in.sources.push_back(m_sources[i]);
        in.masks.push_back(i < m_masks.size() ? m_masks[i] : nullptr);
        in.logExposures.push_back(i < m_logExposures.size() ? m_logExposures[i] : 0.0);
    }
    return in;
}

void CHdrBuilder::Go()
{
    m_results.clear();
    std::vector<bool> bits = IncludedBits();
    if (std::none_of(bits.begin(), bits.end(), [](bool b) { return b; })) return;
    // If the cache file is gone, nothing is reloaded and the check for empty sources below ends
    // the run.
    if (m_sources.empty() && !m_cachePath.empty() && OCFileName(m_cachePath).Exists() && !ReloadSources()) {
        // A cache that is short, damaged or unreadable ends this run; it stays for the next.
        m_sources.clear();
        return;
    }
    if (m_sources.empty()) return;
    if (!SourcesFit()) {
        // A cache changed behind the builder's back: nothing is read outside a bitmap.
        m_sources.clear();
        return;
    }
    if (m_infer) {
        if (IsAborting()) return;
        // Without curves the merge falls back on a decoding table, so a failed inference does not
        // end the run.
        if (!InferResponseCurves()) m_curves.clear();
    }
    if (IsAborting()) return;
    BuildRadiance();
    // When writing fails, the path stays empty and the sources stay in memory, so the next run
    // merges from them and tries the cache again.
    if (m_cachePath.empty())
        WriteCache(); // releases the sources once they are safe in the file
    else
        m_sources.clear(); // the next run reloads them
}

bool CHdrBuilder::SourcesFit() const
{
    // Masks, exposures and inclusion bits are matched to sources by index, so a different count
    // would pair them wrongly.
    if (m_sources.size() != m_included.size()) return false;
    const int bitsPerChannel = m_sources.front()->GetBitsPerChannel();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        const Kernel::CBaseBitmap& source = *m_sources[i];
        const Kernel::PixelLayout layout = source.GetLayout();
        if (source.GetSize() != m_sourceSize || layout.bitsPerChannel != bitsPerChannel || layout.ColourChannels() < 3)
            return false;
        if (m_masks[i] && m_masks[i]->GetSize() != m_sourceSize) return false;
    }
    return true;
}

bool CHdrBuilder::ReloadSources()
{
    CFile file;
    if (!file.Open(m_cachePath, CFile::modeRead | CFile::typeBinary)) return true; // then step 4 ends the run
    try {
        CArchive ar(&file, CArchive::load);
        return ReadSourceCache(ar, m_sources);
    } catch (const CException&) {
        return false;
    }
}

void CHdrBuilder::WriteCache()
{
    // The sources go only once the whole cache is written and closed: after a failed write
    // (a full disk) they stay in memory and the partial file goes.
    OCFileName name = OCFileName::GetUnique({});
    if (name.IsEmpty()) return;
    bool written = false;
    try {
        CFile file;
        if (file.Open(name.GetPath(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
            CArchive ar(&file, CArchive::store);
            WriteSourceCache(ar, m_sources);
            // Closing flushes what the archive still buffers and can fail like a write, so the
            // file counts as written only after both closes.
            ar.Close();
            file.Close();
            written = true;
        }
    } catch (const CException&) {
    }
    if (!written) {
        name.DeleteFileW();
        return;
    }
    m_cachePath = name.GetFullName();
    m_sources.clear();
}

void CHdrBuilder::WriteSourceCache(CArchive& ar, const BitmapList& sources)
{
    ar << LONG(sources.size());
    for (const BitmapPtr& bitmap : sources) {
        const int width = bitmap->Width(), height = bitmap->Height(), bits = bitmap->GetBitsPerPixel();
        ar << LONG(width) << LONG(height) << LONG(bits) << LONG(bitmap->GetColourOrder())
           << LONG(bitmap->GetBitmapOrigin());
        // Whole pixels without row padding: 1001 pixels of 24 bits take 3003 bytes. The product is
        // formed in 64 bits so that it cannot overflow an int.
        const UINT rowBytes = UINT((long long)width * bits / 8);
        for (int y = 0; y < height; ++y) ar.Write(bitmap->GetRow(y), rowBytes);
    }
}

bool CHdrBuilder::ReadSourceCache(CArchive& ar, BitmapList& sources)
{
    // Five LONG fields of 4 bytes each.
    constexpr int kRecordHead = 20;
    LONG count = 0;
    ar >> count;
    // Bounds the count by what the file can hold before the list is allocated: with 100 bytes
    // left, at most 5 records are accepted.
    if (count < 0 || ULONGLONG(count) > ar.BytesRemaining() / kRecordHead)
        AfxThrowArchiveException(CArchiveException::badIndex);
    BitmapList read(static_cast<size_t>(count));
    for (BitmapPtr& entry : read) {
        LONG width = 0, height = 0, bits = 0, order = 0, origin = 0;
        ar >> width >> height >> bits >> order >> origin;
        Kernel::PixelLayout layout = Kernel::GetPixelLayout(order, bits);
        if (width <= 0 || height <= 0 || !layout.IsValid() || layout.ColourChannels() < 3)
            AfxThrowArchiveException(CArchiveException::badSchema);
        const ULONGLONG rowBytes = ULONGLONG(width) * ULONGLONG(bits) / 8;
        if (rowBytes * ULONGLONG(height) > ar.BytesRemaining()) AfxThrowArchiveException(CArchiveException::endOfFile);
        Kernel::CPtr<CRasterMemoryBitmap> bitmap(new CRasterMemoryBitmap);
        if (!bitmap->Create(width, height, bits, order, origin)) return false;
        for (int y = 0; y < height; ++y)
            if (ar.Read(bitmap->GetRow(y), UINT(rowBytes)) != rowBytes)
                AfxThrowArchiveException(CArchiveException::endOfFile);
        entry = bitmap;
    }
    // Replaced only after each bitmap has been read, so a throw or a false answer leaves the
    // caller's list as it was.
    sources = std::move(read);
    return true;
}

O2DLtGeneral ScaleTransform(const O2DLtGeneral& transform, double scale)
{
    O2DLtGeneral result(transform);
    result += O2DLtScale(scale);
    return result;
}
