// PSD layer and mask information: the layer records (bounds, channels, blend key, opacity,
// flags, mask, blending ranges, name, additional information blocks), the channel image data,
// and how records become the document's layers and groups and are made from them.
#include "src/importexport/psd/PSDFilter.h"

#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/PSDPlanes.h"
#include "platform/gdi/filters/PackBits.h"
#include "platform/kernel/AllocationCap.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Turns layer records into the document's layers and groups, and those back into records. Reading
// parses all records first, since the channel data starts behind the last one, then gives each
// channel its offset and builds the layers. A stack of open groups restores the nesting from the
// flat list, and a layer's bitmap and mask exist before planes are decoded into them. Writing also
// takes two passes: records go out with provisional channel lengths, remembered in m_written, and
// the second pass writes the planes in the same order and patches those lengths.
struct BlendKey {
    std::uint32_t key;
    int mode;
};
// No key and no mode appears twice, so a listed mode that is written and read back comes out the
// same. A new entry has to keep that, because both lookups stop at the first match.
constexpr BlendKey kBlendKeys[] = {
    {PSDKey("norm"), 0},  {PSDKey("dark"), 6},  {PSDKey("lite"), 5},  {PSDKey("hue "), 7},  {PSDKey("sat "), 8},
    {PSDKey("colr"), 15}, {PSDKey("mul "), 1},  {PSDKey("scrn"), 4},  {PSDKey("diss"), 13}, {PSDKey("over"), 14},
    {PSDKey("hLit"), 12}, {PSDKey("lum "), 16}, {PSDKey("sLit"), 11}, {PSDKey("diff"), 9},  {PSDKey("smud"), 10},
    {PSDKey("div "), 2},  {PSDKey("idiv"), 3},  {PSDKey("pass"), 35}};

constexpr std::uint32_t kBlockSignature = PSDKey("8BIM");
constexpr std::uint32_t kBlock64Signature = PSDKey("8B64");
constexpr std::size_t kBlockHeader = 12;
// Colour channels count up from zero, so alpha and mask use negative ids; that is why ids are read
// as signed 16-bit values.
constexpr int kAlphaId = -1;
constexpr int kMaskId = -2;
constexpr int kRLE = 1;
// Stands in a channel's length field until WriteLayerSection has written the channel and patches
// in the real length.
constexpr std::uint32_t kPlaceholderLength = 160002;
// Section types of "lsct".
constexpr int kOpenFolder = 1;
constexpr int kClosedFolder = 2;
constexpr int kDivider = 3;
// Record flags.
constexpr BYTE kTransparencyProtected = 0x1;
constexpr BYTE kInvisible = 0x2;
// Mask flags.
constexpr BYTE kMaskRelative = 0x1;
constexpr BYTE kMaskDisabled = 0x2;
// Protection flags of "lspf".
constexpr std::uint32_t kProtectTransparency = 0x1;
constexpr std::uint32_t kProtectPixels = 0x2;
constexpr std::uint32_t kProtectPosition = 0x4;
constexpr std::uint32_t kProtectAll = 0x80000000u;

// The samples of a BGRA pixel a colour or alpha channel goes to: a greyscale file's one
// colour channel goes to all three colours. None for channels not read.
std::vector<int> SamplesOf(int id, bool grey, bool withAlpha)
{
    // An empty list means the bitmap has no place for the channel. ReadChannels then skips it, and
    // WriteChannelData writes 255 for each pixel.
    if (id == kAlphaId) return withAlpha ? std::vector<int>{3} : std::vector<int>{};
    if (grey) return id == 0 ? std::vector<int>{0, 1, 2} : std::vector<int>{};
    switch (id) {
    case 0: return {2};
    case 1: return {1};
    default: return id > 1 ? std::vector<int>{0} : std::vector<int>{};
    }
}


// Sides come in the order top, left, bottom, right and can be negative, since a layer may begin
// off the canvas. They are widened to 64 bits, so neither the absolute values nor the differences
// can overflow.
bool ReadRect(CPSDInput& in, CRect& rect)
{
    std::uint32_t top = 0, left = 0, bottom = 0, right = 0;
    if (!in.Read32(top) || !in.Read32(left) || !in.Read32(bottom) || !in.Read32(right)) return false;
    const std::int64_t t = std::int32_t(top), l = std::int32_t(left), b = std::int32_t(bottom), r = std::int32_t(right);
    // Within the sides a version-1 file can hold, on either side of the canvas.
    const std::int64_t reach = 2 * std::int64_t(CPSDFilter::kMaxSide);
    if (std::llabs(t) > reach || std::llabs(l) > reach || std::llabs(b) > reach || std::llabs(r) > reach) return false;
    // Reversed sides collapse to an empty rectangle: left 10 and right 4 give a width of 0, which
    // callers handle as empty bounds. The size test below still refuses a rectangle from -20000 to
    // 20000, though each side alone is within reach.
    rect = CRect(int(l), int(t), int(std::max(l, r)), int(std::max(t, b)));
    return r - l <= CPSDFilter::kMaxSide && b - t <= CPSDFilter::kMaxSide;
}

void WriteRect(CPSDOutput& out, const CRect& rect)
{
    out.Write32(std::uint32_t(rect.top));
    out.Write32(std::uint32_t(rect.left));
    out.Write32(std::uint32_t(rect.bottom));
    out.Write32(std::uint32_t(rect.right));
}

// Uses the same bits that ApplyRecord takes apart, so the four locks survive writing and reading.
std::uint32_t ProtectionOf(const CLayer& layer)
{
    return (layer.IsTransparencyLocked() ? kProtectTransparency : 0) | (layer.ArePixelsLocked() ? kProtectPixels : 0) |
           (layer.IsPositionLocked() ? kProtectPosition : 0) | (layer.IsLockedAll() ? kProtectAll : 0);
}

// Changes just the given bits and leaves the rest of the layer's state as it was.
void SetStateBits(CLayer& layer, DWORD bits, bool on)
{
    layer.SetState(on ? layer.GetState() | bits : layer.GetState() & ~bits);
}

} // namespace

// A null bitmap comes back as null, which callers test for. An 8-bit colour bitmap is returned as
// it is, not copied, so it must not be changed through the result, and it may be red-first or
// blue-first.
Kernel::CPtr<LockedBitmap> CPSDFilter::RgbAtEightBits(LockedBitmap* bitmap)
{
    const int order = bitmap ? bitmap->GetColourOrder() : 0;
    if (!bitmap || (bitmap->GetBitsPerChannel() == 8 && (order == Kernel::ColourOrder::BGR || order == Kernel::ColourOrder::RGB)))
        return Kernel::CPtr<LockedBitmap>(bitmap);
    return CLayer::ConvertBitmapFormat(bitmap, Kernel::ColourOrder::BGR, 8);
}

int CPSDFilter::BlendModeOfKey(std::uint32_t key)
{
    for (const BlendKey& entry : kBlendKeys)
        if (entry.key == key) return entry.mode;
    return 0;
}

std::uint32_t CPSDFilter::KeyOfBlendMode(int mode)
{
    for (const BlendKey& entry : kBlendKeys)
        if (entry.mode == mode) return entry.key;
    return PSDKey("norm");
}

// Walks the whole layer tree with a work list, so a feature inside a nested group counts as much
// as one at the top.
std::vector<std::string> CPSDFilter::LostFeatures(const CTavrinDoc& document)
{
    std::vector<std::string> lost;
    // Adds a feature once, however many layers have it.
    const auto note = [&lost](const char* feature) {
        if (std::find(lost.begin(), lost.end(), feature) == lost.end()) lost.emplace_back(feature);
    };
    if (document.IsAnimated()) note("animation frames");
    if (document.GetColourMode() != ColourMode::RGB) note("its colour mode");
    if (document.GetBitsPerChannel() != 8) note("16 bits per channel");
    std::vector<const CLayer*> layers;
    for (int i = 0; i < document.GetLayerCount(); ++i) layers.push_back(document.GetLayer(i));
    while (!layers.empty()) {
        const CLayer* layer = layers.back();
        layers.pop_back();
        // A text layer is a vector layer too: it is named as what the user made.
        if (layer->IsTextLayer()) note("text layers");
        else if (layer->IsVectorLayer()) note("vector layers");
        if (layer->IsFilterLayer()) note("filter layers");
        if (layer->IsAnyEffectEnabled()) note("layer effects");
        if (layer->IsAdjustmentLayer()) {
            // Asks the writer itself instead of keeping a second list of kinds: an adjustment
            // layer that leaves the probe empty has no block in a PSD file. A kind added to
            // WriteAdjustmentRecord is then accepted here without a change.
            CPSDOutput probe;
            WriteAdjustmentRecord(probe, *layer);
            if (probe.Position() == 0) note("adjustment layers of kinds PSD files do not hold");
        }
        if (const CCompositeLayer* group = layer->AsGroup())
            for (int i = 0; i < group->GetCount(); ++i) layers.push_back(group->GetLayer(i));
    }
    return lost;
}

// Each nested length is cut out as its own input, so a read inside the layer information cannot
// run past its end. Empty sections answer false, which makes the caller fall back to the merged
// image.
bool CPSDFilter::ReadLayerSection(CPSDInput& in)
{
    std::uint32_t sectionLength = 0, infoLength = 0;
    CPSDInput section(nullptr, 0), info(nullptr, 0);
    if (!in.Read32(sectionLength) || sectionLength == 0 || !in.Sub(sectionLength, section)) return false;
    if (!section.Read32(infoLength) || infoLength == 0 || !section.Sub(infoLength, info)) return false;
    int count = 0;
    if (!info.ReadSigned16(count)) return false;
    std::vector<PSDLayerRecord> records;
    // The sign of the count plays no part here: 3 and -3 both mean three records.
    for (int i = 0; i < std::abs(count); ++i) {
        PSDLayerRecord& record = records.emplace_back();
        // Ids are matched by record index, with dividers and folder records counted too. An id of
        // zero, or a list that is too short, leaves the record's -1.
        if (m_groupIdsPresent && size_t(i) < m_groupIds.size() && m_groupIds[size_t(i)] > 0)
            record.groupId = m_groupIds[size_t(i)];
        if (!ReadLayerRecord(info, record)) return false;
    }
    // Channel data follows the records in their order; every channel must lie within it.
    CPSDInput channelData(info.Here(), info.Remaining());
    // Offsets are running sums: lengths of 100, 50 and 70 give offsets 0, 100 and 150 and a total
    // of 220, which must fit into the remaining data. The sum is 64 bits wide so that many large
    // lengths cannot wrap round and pass the test.
    std::uint64_t offset = 0;
    for (PSDLayerRecord& record : records) {
        for (PSDLayerRecord::Channel& channel : record.channels) {
            channel.offset = std::size_t(offset);
            offset += channel.length;
        }
    }
    return offset <= channelData.Size() && BuildLayers(records, channelData);
}

bool CPSDFilter::ReadLayerRecord(CPSDInput& in, PSDLayerRecord& record) const
{
    std::uint16_t channelCount = 0;
    if (!ReadRect(in, record.rect) || !in.Read16(channelCount) || channelCount > kMostChannels) return false;
    for (int i = 0; i < channelCount; ++i) {
        PSDLayerRecord::Channel& channel = record.channels.emplace_back();
        if (!in.ReadSigned16(channel.id) || !in.Read32(channel.length)) return false;
    }
    std::uint32_t signature = 0, key = 0, extraLength = 0;
    BYTE opacity = 0, clipping = 0, filler = 0;
    CPSDInput extra(nullptr, 0);
    if (!in.Read32(signature) || !in.Read32(key) || !in.Read8(opacity) || !in.Read8(clipping) ||
        !in.Read8(record.flags) || !in.Read8(filler) || !in.Read32(extraLength) || !in.Sub(extraLength, extra))
        return false;
    record.blendMode = BlendModeOfKey(key);
    // Opacity goes from 0..255 to percent with rounding. WriteLayerRecord cuts 50 percent down to
    // 127, and 127 gives 49.8 here, which rounds back to 50.
    record.opacity = int(std::lround(opacity * 100.0 / 255.0));

    std::uint32_t maskSize = 0, rangesLength = 0;
    CPSDInput mask(nullptr, 0), ranges(nullptr, 0);
    if (!extra.Read32(maskSize) || !extra.Sub(maskSize, mask)) return false;
    // The mask counts as present only when its rectangle, default value and flags were all read.
    // Otherwise the layer is kept without a mask instead of refusing the file.
    record.maskPresent = maskSize != 0 && ReadRect(mask, record.maskRect) && mask.Read8(record.maskDefault) &&
                         mask.Read8(record.maskFlags);
    if (!extra.Read32(rangesLength) || !extra.Sub(rangesLength, ranges)) return false;
    // Shorter data leaves the default ranges in place. The length test guarantees four bytes for
    // each range, and surplus data is dropped with its own input.
    if (rangesLength >= 4 * CBlendRanges::kRanges) {
        for (int i = 0; i < CBlendRanges::kRanges; ++i) {
            BYTE b[4];
            ranges.ReadBytes(b, 4);
            record.blendRanges.SetRange(i, CBlendRanges::Range{b[0], b[1], b[2], b[3]});
        }
    }
    if (!extra.ReadName(record.name, 4)) return false;
    // Each pass takes at least a block header, so the loop ends. An unknown signature means the
    // position within the blocks is lost, and the file is refused.
    while (extra.Remaining() >= kBlockHeader) {
        std::uint32_t blockSignature = 0, blockKey = 0, length = 0;
        CPSDInput block(nullptr, 0);
        if (!extra.Read32(blockSignature) || (blockSignature != kBlockSignature && blockSignature != kBlock64Signature) ||
            !extra.Read32(blockKey) || !extra.Read32(length) || !extra.Sub(length, block))
            return false;
        if (blockKey == PSDKey("lsct")) {
            std::uint32_t type = 0, dividerSignature = 0, dividerKey = 0;
            // A type above the divider's is read as 0, an ordinary layer.
            if (block.Read32(type)) record.sectionType = type <= kDivider ? int(type) : 0;
            // The key in this block replaces the one from the record itself, so it has to be
            // applied after it. A folder whose record says "norm" and whose block says "pass" ends
            // with mode 35.
            if (length >= 12 && block.Read32(dividerSignature) && block.Read32(dividerKey) &&
                dividerSignature == kBlockSignature)
                record.blendMode = BlendModeOfKey(dividerKey);
        } else if (blockKey == PSDKey("lspf")) {
            record.hasProtection = block.Read32(record.protection);
        } else if (blockKey == PSDKey("lrFX")) {
            // The answer is not used: effects or adjustments that cannot be read do not refuse the
            // layer.
            ReadEffects(block, record);
        } else {
            ReadAdjustment(blockKey, block, record);
        }
    }
    return true;
}

// Records run from the bottom up, so a group's divider comes before its children and its folder
// record after them. The sequence divider, A, B, folder becomes one group holding A and B.
bool CPSDFilter::BuildLayers(std::vector<PSDLayerRecord>& records, CPSDInput& channelData)
{
    // Groups open at a divider and close at their folder record; the stack is never deeper
    // than the records.
    std::vector<std::unique_ptr<CCompositeLayer>> open;
    // Puts a finished layer into the innermost open group, or into the document when none is open.
    const auto place = [&](std::unique_ptr<CLayer> layer) {
        if (open.empty())
            m_document->AddLayer(std::move(layer), false);
        else
            open.back()->AddLayer(std::move(layer));
    };
    for (PSDLayerRecord& record : records) {
        if (record.sectionType == kDivider) {
            open.push_back(std::make_unique<CCompositeLayer>());
        } else if ((record.sectionType == kOpenFolder || record.sectionType == kClosedFolder) && !open.empty()) {
            // The group leaves the stack before it is placed, so that it lands in its parent and
            // not in itself. Name, opacity, mask and the rest come from the folder record; the
            // divider gives nothing but the start.
            std::unique_ptr<CCompositeLayer> group = std::move(open.back());
            open.pop_back();
            if (!ApplyRecord(*group, record, channelData, false)) return false;
            group->SetExpanded(record.sectionType == kOpenFolder);
            place(std::move(group));
        } else {
            // A folder record with no open group also comes here and is built as an ordinary
            // layer.
            std::unique_ptr<CLayer> layer = BuildLayer(record, channelData);
            if (!layer) return false;
            place(std::move(layer));
        }
    }
    // A divider without its folder record leaves a group open, and the file is refused because
    // that group was never placed.
    return open.empty();
}

std::unique_ptr<CLayer> CPSDFilter::BuildLayer(PSDLayerRecord& record, CPSDInput& channelData) const
{
    std::unique_ptr<CLayer> layer;
    if (record.adjustment) {
        auto adjustment = std::make_unique<CAdjustmentLayer>();
        adjustment->SetParams(std::move(record.adjustment));
        layer = std::move(adjustment);
    } else {
        CRect rect = record.rect;
        // Empty bounds still get a bitmap, as large as the canvas, so the layer can be painted on.
        // No channel data is asked for in that case.
        if (rect.IsRectEmpty()) {
            rect = CRect(CPoint(0, 0), m_document->GetSize());
        } else {
            // A bitmap is made only when the record's channels can fill one plane of it.
            std::uint64_t bytes = 0;
            // The mask's bytes are left out because they say nothing about the pixels. Without
            // this test a tiny record could claim 30000 by 30000 pixels and have them allocated.
            for (const PSDLayerRecord::Channel& channel : record.channels)
                if (channel.id != kMaskId) bytes += channel.length;
            if (bytes < FewestChannelBytes(std::uint64_t(rect.Width()), std::uint64_t(rect.Height()), m_depth))
                return nullptr;
        }
        // Counts four samples a pixel even for a bitmap without alpha: 1000 by 1000 at 16 bits
        // asks for 8000000 bytes.
        if (!OndixIMG::ImportLib::IsAcceptableSize(rect.Width(), rect.Height()) ||
            !Kernel::AllocationCap::Permits(std::uint64_t(rect.Width()) * std::uint64_t(rect.Height()) * 4 *
                                            std::uint64_t(m_depth / 8)))
            return nullptr;
        layer = std::make_unique<CLayer>();
        const bool transparent = int(record.channels.size()) > m_colourChannels;
        if (!layer->CreateBitmap(rect.Size(), ColourMode::RGB, m_depth, transparent)) return nullptr;
        // A bitmap without alpha starts out white, so a plane that ReadChannels skips leaves
        // defined content.
        if (!transparent) layer->FillColour(0xFFFFFFFF, 100, nullptr, 7);
        layer->Offset(rect.TopLeft());
        // Stored back so that a mask with empty bounds gets the rectangle the layer really has.
        record.rect = rect;
    }
    return ApplyRecord(*layer, record, channelData, true) ? std::move(layer) : nullptr;
}

// Used for plain layers, adjustment layers and groups alike. For groups the caller turns the link
// group off, so the folder record's id is not applied.
bool CPSDFilter::ApplyRecord(CLayer& layer, PSDLayerRecord& record, CPSDInput& channelData, bool withLinkGroup) const
{
    layer.SetName(record.name);
    layer.SetBlendMode(record.blendMode);
    layer.SetOpacity(unsigned(record.opacity));
    if (withLinkGroup) layer.SetLinkGroup(record.groupId);
    SetStateBits(layer, LayerState::Visible, (record.flags & kInvisible) == 0);
    SetStateBits(layer, LayerState::LockTransparency, (record.flags & kTransparencyProtected) != 0);
    // The protection block comes after the record flags and overrides their transparency lock;
    // without the block the flag alone decides.
    if (record.hasProtection) {
        SetStateBits(layer, LayerState::LockTransparency, (record.protection & kProtectTransparency) != 0);
        SetStateBits(layer, LayerState::LockPixels, (record.protection & kProtectPixels) != 0);
        SetStateBits(layer, LayerState::LockPosition, (record.protection & kProtectPosition) != 0);
        SetStateBits(layer, LayerState::LockAll, (record.protection & kProtectAll) != 0);
    }
    layer.GetLayerEffects().SetEffects(record.effects);
    layer.SetBlendRanges(record.blendRanges);
    if (record.maskPresent) {
        CRect rect = record.maskRect;
        // A mask with empty bounds covers the layer's rectangle, or the canvas when that is empty
        // too. One with bounds must have enough channel data for its size before it is allocated.
        if (rect.IsRectEmpty()) {
            rect = record.rect.IsRectEmpty() ? CRect(CPoint(0, 0), m_document->GetSize()) : record.rect;
        } else {
            std::uint64_t bytes = 0;
            for (const PSDLayerRecord::Channel& channel : record.channels)
                if (channel.id == kMaskId) bytes += channel.length;
            if (bytes < FewestChannelBytes(std::uint64_t(rect.Width()), std::uint64_t(rect.Height()), m_depth)) return false;
        }
        if (!OndixIMG::ImportLib::IsAcceptableSize(rect.Width(), rect.Height()) ||
            !Kernel::AllocationCap::Permits(std::uint64_t(rect.Width()) * std::uint64_t(rect.Height())))
            return false;
        auto mask = std::make_unique<CRegion>(8);
        // The mask is filled with its default value, so it is usable even if its channel turns out
        // to be empty or cannot be decoded.
        if (!mask->Create(rect, record.maskDefault, 8)) return false;
        mask->SetDefaultValue(record.maskDefault);
        layer.SetMask(std::move(mask));
        // Both flags have the opposite sense of the layer's properties: a set bit means unlinked
        // or disabled.
        layer.SetMaskLinked((record.maskFlags & kMaskRelative) == 0);
        layer.SetMaskEnabled((record.maskFlags & kMaskDisabled) == 0);
    }
    // Comes last because the planes are decoded into the bitmap and the mask, which must exist by
    // now.
    return ReadChannels(layer, record, channelData);
}

bool CPSDFilter::ReadChannels(CLayer& layer, const PSDLayerRecord& record, CPSDInput& channelData) const
{
    const bool hasPixels = !layer.IsGroup() && !layer.IsAdjustmentLayer() && layer.GetBitmap() != nullptr;
    const std::size_t sampleBytes = std::size_t(m_depth / 8);
    std::vector<BYTE> plane;
    for (const PSDLayerRecord::Channel& channel : record.channels) {
        CPSDInput data(nullptr, 0);
        // Seeking to each stored offset keeps channels independent: one that is skipped or only
        // partly read does not shift the next.
        if (!channelData.Seek(channel.offset) || !channelData.Sub(channel.length, data)) return false;
        Kernel::CBaseBitmap* bitmap = nullptr;
        std::vector<int> samples;
        if (channel.id == kMaskId) {
            if (layer.GetMask()) bitmap = layer.GetMask()->GetBitmap();
            samples = {0};
        } else if (hasPixels) {
            bitmap = layer.GetBitmap();
            // Four samples a pixel mean the bitmap has alpha: 4 bytes at 8 bits, 8 bytes at 16
            // bits.
            samples = SamplesOf(channel.id, m_colourChannels == 1, bitmap->GetBytesPerPixel() == 4 * int(sampleBytes));
        }
        std::uint16_t compression = 0;
        // A channel of two bytes holds only its compression; unknown ones are skipped whole.
        if (!bitmap || samples.empty() || data.Size() <= 2 || !data.Read16(compression)) continue;
        const std::size_t width = std::size_t(bitmap->Width());
        const std::size_t height = std::size_t(bitmap->Height());
        // Masks are kept at 8 bits: a 16-bit mask sample gives its high byte.
        const std::size_t fileSample = sampleBytes;
        const std::size_t bitmapSample = channel.id == kMaskId ? 1 : sampleBytes;
        // A plane that cannot be decoded is passed over and its samples keep what the bitmap
        // started with. This function answers false only when a channel's data cannot be reached.
        if (!OndixIMG::PSDPlanes::DecodePlane(data.Here(), data.Remaining(), compression, width * fileSample, height, m_depth,
                                              plane))
            continue;
        const std::size_t step = std::size_t(bitmap->GetBytesPerPixel());
        for (std::size_t y = 0; y < height; ++y) {
            BYTE* pixels = bitmap->GetRow(int(y));
            const BYTE* row = plane.data() + y * width * fileSample;
            for (std::size_t x = 0; x < width; ++x) {
                const BYTE* in = row + x * fileSample;
                for (const int sample : samples) {
                    // In a 16-bit bitmap with alpha, red of the pixel at x = 2 lies at 2 * 8 + 2 *
                    // 2 = byte 20 of the row. A mask has one byte a sample, whatever the file's
                    // depth.
                    BYTE* out = pixels + x * step + std::size_t(sample) * bitmapSample;
                    if (bitmapSample == 2) {
                        // File samples are big-endian: bytes 0x12 and 0x34 make 0x1234, stored in
                        // the machine's own order. Copying with memcpy avoids assuming that the
                        // address is aligned.
                        const std::uint16_t value = std::uint16_t(in[0] << 8 | in[1]);
                        std::memcpy(out, &value, 2);
                    } else {
                        *out = in[0];
                    }
                }
            }
        }
    }
    return true;
}

bool CPSDFilter::WriteLayerSection(CPSDOutput& out, bool includeLayers)
{
    const std::size_t sectionStart = out.Position();
    out.Write32(0);
    const int count = m_document->GetLayerCount();
    // A lone background layer, like an empty document, adds nothing to the merged image, so the
    // section has length zero. ReadLayerSection refuses such a file, and it is then opened flat.
    if (!includeLayers || count == 0 || (count == 1 && m_document->IsBackgroundLayer(m_document->GetBottomLayer())))
        return true;
    const std::size_t infoLength = out.Position();
    out.Write32(0);
    const std::size_t recordCount = out.Position();
    // Holds the place only: the number of records is known once the groups are unfolded.
    out.Write16(-count);
    for (int i = 0; i < count; ++i) {
        const CLayer* layer = m_document->GetLayer(i);
        if (const CCompositeLayer* group = layer->AsGroup())
            WriteGroupRecords(out, *group);
        else
            WriteLayerRecord(out, *layer, false);
    }
    // Dividers and folder records count as well: one group with two layers is one layer in the
    // document but four records.
    out.Patch16(recordCount, int(m_written.size()));
    for (const WrittenLayer& written : m_written) {
        const CLayer& layer = *written.layer;
        const bool pixels = !written.divider && !layer.IsGroup() && !layer.IsAdjustmentLayer();
        // The order must match the one in WriteLayerRecord, because a length field is paired with
        // its channel by index. A layer without a mask has four fields, so the mask id is then not
        // reached.
        static constexpr int kIds[] = {kAlphaId, 0, 1, 2, kMaskId};
        for (std::size_t c = 0; c < written.lengthFields.size(); ++c) {
            const std::size_t start = out.Position();
            out.Write16(kRLE);
            // Groups, dividers and adjustment layers get just the compression word for their
            // colour and alpha channels, a length of 2 that ReadChannels skips. Groups and
            // adjustment layers can still have a real mask.
            if (kIds[c] == kMaskId ? !written.divider : pixels) WriteChannelData(out, layer, kIds[c]);
            out.Patch32(written.lengthFields[c], std::uint32_t(out.Position() - start));
        }
    }
    // The padding byte goes in before the lengths are patched, so both include it.
    if ((out.Position() - recordCount) % 2 != 0) out.Write8(0);
    out.Patch32(infoLength, std::uint32_t(out.Position() - recordCount));
    out.Patch32(sectionStart, std::uint32_t(out.Position() - sectionStart - 4));
    return true;
}

void CPSDFilter::WriteGroupRecords(CPSDOutput& out, const CCompositeLayer& group)
{
    // The document has no layer for a divider, so one is made and owned by m_dividers until the
    // write ends. The list holds pointers, so a divider stays at its address for m_written while
    // the list grows.
    auto& divider = m_dividers.emplace_back(std::make_unique<CCompositeLayer>());
    divider->SetName("<Layer Set>");
    // The reference is last used here: nested groups below add to the list and may move its
    // elements.
    WriteLayerRecord(out, *divider, true);
    for (int i = 0; i < group.GetCount(); ++i) {
        const CLayer* child = group.GetLayer(i);
        if (const CCompositeLayer* inner = child->AsGroup())
            WriteGroupRecords(out, *inner);
        else
            WriteLayerRecord(out, *child, false);
    }
    // The group's own record closes it, after all its children, which is the order BuildLayers
    // needs.
    WriteLayerRecord(out, group, false);
}

void CPSDFilter::WriteLayerRecord(CPSDOutput& out, const CLayer& layer, bool divider)
{
    // Remembers the layer and the positions of its length fields for the second pass in
    // WriteLayerSection. Records and channel data stay matched because both follow this list.
    WrittenLayer& written = m_written.emplace_back();
    written.layer = &layer;
    written.divider = divider;
    const bool pixels = !divider && !layer.IsGroup() && !layer.IsAdjustmentLayer() && layer.GetBitmap();
    // Groups, dividers and adjustment layers carry no pixels: their bounds are empty.
    WriteRect(out, pixels ? CRect(layer.GetTopLeft(), layer.GetBitmap()->GetSize()) : CRect());
    const CRegion* mask = divider ? nullptr : layer.GetMask();
    // Alpha and three colours are listed even for layers without pixels; the mask makes a fifth
    // channel.
    const int channels = mask ? 5 : 4;
    out.Write16(channels);
    for (const int id : {kAlphaId, 0, 1, 2, kMaskId}) {
        if (id == kMaskId && !mask) break;
        out.Write16(id);
        written.lengthFields.push_back(out.Position());
        out.Write32(kPlaceholderLength);
    }
    out.WriteKey("8BIM");
    out.Write32(KeyOfBlendMode(layer.GetBlendMode()));
    out.Write8(layer.GetOpacity() * 255 / 100);
    out.Write8(0);
    out.Write8((layer.IsVisible() ? 0 : kInvisible) | (layer.IsTransparencyLocked() ? kTransparencyProtected : 0));
    out.Write8(0);
    const std::size_t extraLength = out.Position();
    out.Write32(0);
    if (mask) {
        // Sixteen bytes of bounds, one of default value, one of flags and two of padding.
        out.Write32(20);
        WriteRect(out, mask->GetBounds());
        out.Write8(mask->GetDefaultValue());
        out.Write8((layer.IsMaskLinked() ? 0 : kMaskRelative) | (layer.IsMaskEnabled() ? 0 : kMaskDisabled));
        out.WriteZeros(2);
    } else {
        out.Write32(0);
    }
    out.Write32(4 * CBlendRanges::kRanges);
    for (int i = 0; i < CBlendRanges::kRanges; ++i) {
        const CBlendRanges::Range& range = layer.GetBlendRanges().GetRange(i);
        for (const int value : {range.blackLow, range.blackHigh, range.whiteLow, range.whiteHigh}) out.Write8(value);
    }
    out.WriteName(layer.GetName(), 4);
    WriteAdjustmentRecord(out, layer);
    if (divider || layer.IsGroup()) {
        out.WriteKey("8BIM");
        out.WriteKey("lsct");
        // A divider's block holds only its type, 4 bytes. A folder's adds a signature and the
        // blend key, making the 12 bytes that ReadLayerRecord asks for before it takes the key.
        if (divider) {
            out.Write32(4);
            out.Write32(kDivider);
        } else {
            out.Write32(12);
            out.Write32(layer.IsExpanded() ? kOpenFolder : kClosedFolder);
            out.WriteKey("8BIM");
            out.Write32(KeyOfBlendMode(layer.GetBlendMode()));
        }
    }
    out.WriteKey("8BIM");
    out.WriteKey("lspf");
    out.Write32(4);
    out.Write32(ProtectionOf(layer));
    // The extra data covers mask, ranges, name and blocks, so its length is patched at the very
    // end; the four bytes of the field itself do not count.
    out.Patch32(extraLength, std::uint32_t(out.Position() - extraLength - 4));
}

// The caller has already written the compression word. For the mask id the layer must have a mask,
// which holds because that id is listed only for layers with one.
void CPSDFilter::WriteChannelData(CPSDOutput& out, const CLayer& layer, int id)
{
    const CRegion* mask = layer.GetMask();
    const CRect rect = id == kMaskId ? mask->GetBounds() : CRect(layer.GetTopLeft(), layer.GetBitmap()->GetSize());
    const std::size_t counts = out.Position();
    // The table of packed row lengths comes before the rows, two bytes each, and is filled in as
    // the rows are encoded.
    out.WriteZeros(std::size_t(rect.Height()) * 2);
    std::vector<BYTE> row(std::size_t(rect.Width()));
    const Kernel::CPtr<LockedBitmap> bitmap = id == kMaskId ? nullptr : RgbAtEightBits(layer.GetBitmap());
    const int step = bitmap ? bitmap->GetBytesPerPixel() : 0;
    const std::vector<int> samples = SamplesOf(id, false, step == 4);
    // Takes one sample, as each channel is written from a single plane; -1 marks alpha of a bitmap
    // that has none.
    const int sample = samples.empty() ? -1 : samples.front();
    for (int y = 0; y < rect.Height(); ++y) {
        if (id == kMaskId) {
            // Mask values are looked up by document position, so the mask's own corner is added;
            // bitmap rows count from their own top.
            for (int x = 0; x < rect.Width(); ++x) row[std::size_t(x)] = mask->GetValueAt(CPoint(rect.left + x, rect.top + y));
        } else {
            const BYTE* pixels = bitmap->GetRow(y);
            for (int x = 0; x < rect.Width(); ++x) row[std::size_t(x)] = sample >= 0 ? pixels[x * step + sample] : 255;
        }
        const std::size_t length = OndixIMG::PackBitsEncodeRow(row.data(), row.size(), out.Bytes());
        out.Patch16(counts + std::size_t(y) * 2, int(length));
    }
}
