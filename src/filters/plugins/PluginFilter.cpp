/*
 * Runs a plug-in on a bitmap and stores or reloads the filter with the blocks the plug-in left
 * behind. Apply hands the run two callbacks that convert rows between the bitmap's format and four
 * bytes a pixel, then keeps the returned blocks in the plug-in entry and in this filter. Serialize
 * writes the category and name instead of the plug-in pointer and looks the entry up again on
 * reading, so the plug-in list has to be filled before a filter is read.
 */
#include "src/filters/plugins/PluginFilter.h"

#include "platform/afx/Exceptions.h"
#include "platform/kernel/BaseBitmap.h"
#include "src/filters/plugins/PluginArchive.h"
#include "src/filters/plugins/PluginList.h"

#include <cstring>
#include <vector>

// This 10 is the class schema for the archive, apart from the kSchema byte that Serialize writes.
// It has to match kClassSchema in PluginArchive.cpp, which looks for the stored byte only when 10
// or no schema is pending.
IMPLEMENT_SERIAL(CPluginParams, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CPluginFilter, CObject, VERSIONABLE_SCHEMA | 10)

namespace {

void WriteBlock(CArchive& ar, const std::vector<std::uint8_t>& block)
{
    // An empty block is stored as its zero length alone, which ReadBlock turns back into an empty
    // vector.
    ar << DWORD(block.size());
    if (!block.empty()) ar.Write(block.data(), UINT(block.size()));
}

std::vector<std::uint8_t> ReadBlock(CArchive& ar)
{
    DWORD length = 0;
    ar >> length;
    // Checked before the vector is allocated, since a damaged 32-bit length could otherwise ask
    // for nearly 4 GB.
    if (length > kMaxPluginMessage) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<std::uint8_t> block(length);
    if (length) ar.ReadExact(block.data(), length);
    return block;
}

// Rows of the run's image from a bitmap of 8 (grey), 16 (grey, alpha), 24 or 32 bits a pixel,
// and back.
void ToRunImage(const Kernel::CBaseBitmap& bitmap, std::int32_t first, std::int32_t count, std::uint8_t* image)
{
    const int bytes = bitmap.GetBytesPerPixel(), width = bitmap.Width();
    for (int y = first; y < first + count; ++y) {
        const BYTE* from = bitmap.GetRow(y);
        // The image holds only the rows asked for, so offsets count from first: with first 10 and
        // a width of 100, row 12 starts at byte 800.
        std::uint8_t* to = image + std::size_t(y - first) * std::size_t(width) * 4;
        if (bytes == 4) {
            std::memcpy(to, from, std::size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, from += bytes, to += 4) {
            if (bytes == 3) {
                to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 0;
            } else {
                // Grey is repeated in the three colour bytes, and the fourth takes the alpha if
                // there is one: a 16-bit pixel of 200, 128 becomes 200, 200, 200, 128.
                to[0] = to[1] = to[2] = from[0];
                to[3] = bytes == 2 ? from[1] : 0;
            }
        }
    }
}

void FromRunImage(const std::uint8_t* image, std::int32_t first, std::int32_t count, Kernel::CBaseBitmap& bitmap)
{
    const int bytes = bitmap.GetBytesPerPixel(), width = bitmap.Width();
    for (int y = first; y < first + count; ++y) {
        BYTE* to = bitmap.GetRow(y);
        const std::uint8_t* from = image + std::size_t(y - first) * std::size_t(width) * 4;
        if (bytes == 4) {
            std::memcpy(to, from, std::size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, to += bytes, from += 4) {
            // For 8 and 16 bits the grey is taken from the first colour byte alone; the other two
            // are not averaged in. The fourth byte goes back only as 16-bit alpha here, and is
            // dropped for 8 and 24 bits.
            to[0] = from[0];
            if (bytes == 3) to[1] = from[1], to[2] = from[2];
            if (bytes == 2) to[1] = from[3];
        }
    }
}

} // namespace

void CPluginParams::Serialize(CArchive& ar)
{
    int schema = kSchema;
    SerializeSchemaByte(ar, schema);
    if (ar.IsStoring()) {
        const std::vector<std::uint8_t> record(kRecordBytes, 0);
        ar.Write(record.data(), UINT(record.size()));
        ar << DWORD(0);
        WriteBlock(ar, m_blocks.parameters);
        WriteBlock(ar, m_blocks.data);
        return;
    }
    // The record and the data value are read only to move past them, so that the length of the
    // parameter block comes next.
    std::vector<std::uint8_t> record(kRecordBytes);
    ar.ReadExact(record.data(), record.size());
    DWORD dataValue = 0;
    ar >> dataValue;
    m_blocks.parameters = ReadBlock(ar);
    m_blocks.data = ReadBlock(ar);
}

CPluginFilter::CPluginFilter(CAdobePlugin* plugin) : m_plugin(plugin)
{
    // The names are copied because Serialize stores them in place of the pointer. Without a
    // plug-in they stay empty.
    if (plugin) {
        m_category = plugin->GetCategory();
        m_name = plugin->GetName();
    }
}

CPluginFilter::~CPluginFilter() = default;

void CPluginFilter::CopyFrom(const CPluginFilter& other)
{
    m_plugin = other.m_plugin;
    m_category = other.m_category;
    m_name = other.m_name;
    m_repeat = other.m_repeat;
    // Each filter owns its parameter object, so the blocks are copied into a new one. m_settings
    // is not copied either.
    m_params = other.m_params ? std::make_unique<CPluginParams>(other.m_params->GetBlocks()) : nullptr;
}

void CPluginFilter::Serialize(CArchive& ar)
{
    int schema = kSchema;
    SerializeSchemaByte(ar, schema);
    if (ar.IsStoring()) {
        ar << m_category << m_name << LONG(m_repeat);
        ar.WriteObject(m_params.get());
        return;
    }
    LONG repeat = 0;
    ar >> m_category >> m_name >> repeat;
    m_repeat = repeat != 0;
    // Dropped before the read, so that a read that throws cannot leave the old parameters beside
    // the new names.
    m_params.reset();
    m_params.reset(static_cast<CPluginParams*>(ar.ReadOwnedObject(RUNTIME_CLASS(CPluginParams))));
    // The entry belongs to the list, and the filter only points to it. Without a match the pointer
    // is null and Apply returns kNothingToRun.
    const CPluginList* list = GetPluginList();
    m_plugin = list ? list->FindPlugin(m_category, m_name) : nullptr;
}

bool CPluginFilter::SupportsGreyscale() const { return m_plugin && m_plugin->GetDescription().supportsGreyscale; }
bool CPluginFilter::SupportsRGB() const { return m_plugin && m_plugin->GetDescription().supportsRGB; }

int CPluginFilter::Apply(Kernel::CBaseBitmap& bitmap, CEffectFilterProgress* progress)
{
    const int bits = bitmap.GetBitsPerPixel();
    if (!m_plugin || !bitmap.HasPixels() || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) return kNothingToRun;
    // The callbacks refer to the caller's bitmap, which has to outlive the run. The rectangle is
    // in the order top, left, bottom, right and starts as the whole bitmap.
    PluginRunTarget target{bitmap.Width(),
                           bitmap.Height(),
                           [&bitmap](std::int32_t first, std::int32_t count, std::uint8_t* rows) {
                               ToRunImage(bitmap, first, count, rows);
                           },
                           [&bitmap](std::int32_t first, std::int32_t count, const std::uint8_t* rows) {
                               FromRunImage(rows, first, count, bitmap);
                           },
                           m_mask,
                           {0, 0, bitmap.Height(), bitmap.Width()}};
    // The selection rectangle counts only together with a mask; without one the whole bitmap is
    // filtered.
    if (m_mask) target.rect = {m_rect.top, m_rect.left, m_rect.bottom, m_rect.right};
    PluginRunSettings settings = m_settings;
    settings.repeat = m_repeat;
    settings.progress = progress;
    // The filter's own blocks come before those kept by the plug-in entry. The run works on a
    // local copy, so a failed run leaves both as they were.
    PluginStoredBlocks blocks = m_params ? m_params->GetBlocks() : m_plugin->StoredBlocks();
    const int result = RunPluginEntry(*m_plugin, target, settings, blocks);
    if (result != 0) return result;
    // This copy has to come first, as the next line moves the blocks away.
    m_plugin->StoredBlocks() = blocks;
    m_params = std::make_unique<CPluginParams>(std::move(blocks));
    return 0;
}
