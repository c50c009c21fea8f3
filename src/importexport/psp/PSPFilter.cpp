// Paint Shop Pro files: the header, the top-level blocks (general image attributes, layer
// bank, picture tube), each layer block (information chunk, channel counts, channels) and
// the channels' RLE or zlib data.
#include "src/importexport/psp/PSPFilter.h"

#include "platform/common/OCCompressorZLib.h"
#include "platform/common/ResString.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/LibPSP.h"
#include "platform/kernel/AllocationCap.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/win/Unicode.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/importexport/psp/PSPInput.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <fstream>

namespace {
namespace Psp = OndixIMG::LibPSP;

constexpr int kLayerBankBlock = 3;
constexpr int kLayerBlock = 4;
constexpr int kChannelBlock = 5;
constexpr int kTubeBlock = 11;
constexpr std::size_t kTubeSize = 30;
constexpr int kSupportedDepth = 24;
constexpr int kRasterContents = 1;
constexpr double kCentimetresPerInch = 2.54;

enum { kUncompressed = 0, kRLE = 1, kZLib = 2 };
enum { kRasterLayer = 1, kFloatingSelection = 2, kVectorLayer = 3, kAdjustmentLayer = 4 };
enum { kImageBitmap = 0, kTransparencyBitmap = 1, kUserMask = 2, kAdjustmentBitmap = 7 };
constexpr int kVisibleFlag = 1;
constexpr int kMaskFlag = 2;

// The most samples a byte of each compression can give: RLE repeats at most 127 samples for
// two bytes; zlib's deflate expands at most about 1032 to 1.
constexpr std::uint64_t kRLESamplesPerTwoBytes = 127;
constexpr std::uint64_t kZLibRatio = 1032;

// The flattened picture of a canvas, at 4 bytes a pixel, that any file may ask for: 64 MB,
// a 4096 x 4096 canvas.
constexpr std::uint64_t kFlatBytesPerPixel = 4;
constexpr std::uint64_t kFreeCanvasBytes = std::uint64_t(64) << 20;

// Program blend modes of the file's values 0 to 16; others read as Normal.
constexpr int kBlendModes[] = {0, 6, 5, 7, 8, 15, 16, 1, 4, 13, 14, 12, 11, 9, 2, 3, 10};

int BlendModeOf(int value) { return value >= 0 && value < int(std::size(kBlendModes)) ? kBlendModes[value] : 0; }

// A rectangle whose corners lie within the largest picture side of the origin, so that the
// sums and the compositing of placed layers stay within their integers.
bool ReadRect(CPSPInput& in, CRect& rect)
{
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    if (!in.Read(left) || !in.Read(top) || !in.Read(right) || !in.Read(bottom)) return false;
    for (const std::int32_t v : {left, top, right, bottom})
        if (v < -OndixIMG::ImportLib::kMaxSide || v > OndixIMG::ImportLib::kMaxSide) return false;
    rect = CRect(left, top, right, bottom);
    return true;
}

// A block header: id and the data that follows as a view.
bool ReadBlock(CPSPInput& in, int& id, CPSPInput& data)
{
    std::uint32_t signature = 0, length = 0;
    std::uint16_t blockId = 0;
    if (!in.Read(signature) || !in.Read(blockId) || !in.Read(length) || !in.Sub(length, data)) return false;
    id = blockId;
    return true;
}

// A rectangle the file places data in: a sane size the program can allocate.
bool IsAcceptableRect(const CRect& rect, std::uint64_t bytesPerPixel)
{
    return rect.Width() > 0 && rect.Height() > 0 && OndixIMG::ImportLib::IsAcceptableSize(rect.Width(), rect.Height()) &&
           Kernel::AllocationCap::Permits(std::uint64_t(rect.Width()) * std::uint64_t(rect.Height()) * bytesPerPixel);
}

// RLE: a count above 128 repeats the next byte count - 128 times, 128 is nothing, below 128
// the next count bytes are copied. False when the output would pass its end or the data is cut.
bool DecodeRLE(const BYTE* in, std::size_t size, BYTE* out, std::size_t length)
{
    std::size_t at = 0, written = 0;
    while (at < size) {
        const unsigned count = in[at++];
        if (count > 128) {
            const std::size_t run = count - 128;
            if (at >= size || run > length - written) return false;
            std::fill_n(out + written, run, in[at++]);
            written += run;
        } else if (count < 128) {
            if (count > size - at || count > length - written) return false;
            std::copy_n(in + at, count, out + written);
            at += count;
            written += count;
        }
    }
    return true;
}
} // namespace

CPSPFilter::CPSPFilter()
{
    Init(OCResString(OndixGDI::IDS_FILTER_PSP, CodecStrings::Module()).str(), OndixGDI::GUID_FilterPSP,
         "psp,tub,rfr,PSPTube,PSPImage", kImport);
}

CPSPFilter::~CPSPFilter() = default;

bool CPSPFilter::IsPSPFile(const std::filesystem::path& path, int* majorVersion)
{
    std::ifstream file(path, std::ios::binary);
    BYTE header[Psp::kHeaderSize];
    if (!file.read(reinterpret_cast<char*>(header), sizeof(header))) return false;
    int major = 0;
    if (!Psp::ReadHeader(header, sizeof(header), major)) return false;
    if (majorVersion) *majorVersion = major;
    return true;
}

bool CPSPFilter::GetFileInfo(const std::filesystem::path& path, OndixGDI::ImageInfo& info) const
{
    std::vector<BYTE> bytes;
    if (!OndixGDI::ReadFileBytes(path, bytes) || !Psp::GetInfo(bytes.data(), bytes.size(), info)) return false;
    info.filterGuid = GetGuid();
    return true;
}

bool CPSPFilter::ReadFile(const std::filesystem::path& path, CTavrinDoc& document)
{
    std::vector<BYTE> bytes;
    return OndixGDI::ReadFileBytes(path, bytes) && ReadFile(std::span<const BYTE>(bytes), document);
}

bool CPSPFilter::ReadFile(std::span<const BYTE> bytes, CTavrinDoc& document)
{
    m_document = &document;
    m_fileSize = bytes.size();
    m_attributesRead = false;
    if (!Psp::ReadHeader(bytes.data(), bytes.size(), m_majorVersion) || m_majorVersion < Psp::kFirstLayeredVersion)
        return false;
    CPSPInput in(bytes.data(), bytes.size());
    in.Skip(Psp::kHeaderSize);
    bool result = false;
    int id = 0;
    for (CPSPInput block; ReadBlock(in, id, block);) {
        if (id == Psp::kAttributesBlock) {
            if (!ReadAttributes(block)) return false;
        } else if (id == kLayerBankBlock) {
            result = m_attributesRead && ReadLayerBank(block);
            if (!result) return false;
        } else if (id == kTubeBlock && block.Remaining() >= kTubeSize) {
            block.Read(m_tube.chunkSize);
            block.Read(m_tube.version);
            block.Read(m_tube.step);
            block.Read(m_tube.cellsAcross);
            block.Read(m_tube.cellsDown);
            block.Skip(8);
            block.Read(m_tube.selectionMode);
        }
    }
    // A bank of layers none of which the program holds leaves nothing to open.
    return result && m_document->GetLayerCount() > 0;
}

bool CPSPFilter::ReadAttributes(CPSPInput& block)
{
    std::uint32_t chunkSize = 0, width = 0, height = 0, colours = 0, imageSize = 0, activeLayer = 0, contents = 0;
    double resolution = 0;
    BYTE unit = 0, greyscale = 0;
    std::uint16_t compression = 0, depth = 0, planes = 0, layers = 0;
    if (!block.Read(chunkSize) || !block.Read(width) || !block.Read(height) || !block.ReadDouble(resolution) ||
        !block.Read(unit) || !block.Read(compression) || !block.Read(depth) || !block.Read(planes) ||
        !block.Read(colours) || !block.Read(greyscale) || !block.Read(imageSize) || !block.Read(activeLayer) ||
        !block.Read(layers) || !block.Read(contents))
        return false;
    if (depth != kSupportedDepth || (contents & kRasterContents) == 0 || width < 1 || height < 1 ||
        !OndixIMG::ImportLib::IsAcceptableSize(width, height))
        return false;
    m_compression = compression;
    // Layers may be smaller than the canvas, so the file need not hold a canvas's worth of
    // pixels. A canvas whose flattened picture stays within kFreeCanvasBytes opens whatever
    // the file holds; a larger one must be one the file's bytes could fill as one channel,
    // else it is a damaged or forged size that the program must not make a document of.
    const std::uint64_t canvas = std::uint64_t(width) * height;
    if (canvas * kFlatBytesPerPixel > kFreeCanvasBytes && !CanFill(canvas, m_fileSize)) return false;
    m_width = int(width);
    m_height = int(height);
    m_layerCount = layers;
    m_document->SetSize(CSize(m_width, m_height));
    m_document->SetColourMode(ColourMode::RGB);
    m_document->SetBitsPerChannel(8);
    if (unit == 1 && resolution > 0) m_document->SetResolution(resolution);
    if (unit == 2 && resolution > 0) m_document->SetResolution(resolution * kCentimetresPerInch);
    m_attributesRead = true;
    return true;
}

bool CPSPFilter::ReadLayerBank(CPSPInput& bank)
{
    for (int i = 0; i < m_layerCount; ++i) {
        int id = 0;
        CPSPInput block;
        // Each layer block is read within its length, so one that makes no layer, or whose
        // channels belong to no layer, leaves the next one where it starts.
        if (!ReadBlock(bank, id, block) || !ReadLayer(block)) return false;
    }
    return true;
}

bool CPSPFilter::ReadLayer(CPSPInput& block)
{
    LayerInfo info;
    if (!ReadLayerInfo(block, info)) return false;
    std::unique_ptr<CLayer> made;
    if (info.type == kRasterLayer) {
        made = NewRasterLayer(info, block.Remaining());
        if (!made) return false;
    } else if (info.type == kAdjustmentLayer) {
        std::unique_ptr<CFilterParams> params = ReadAdjustmentLayer(block);
        if (!params) return true;
        // Values the adjustment cannot take are held to its ranges.
        params->KeepInRange();
        auto adjustment = std::make_unique<CAdjustmentLayer>();
        adjustment->SetParams(std::move(params));
        made = std::move(adjustment);
    } else {
        return true;
    }
    if (!ApplyLayerInfo(*made, info, block.Remaining())) return false;
    CLayer& layer = *made;
    m_document->AddLayer(std::move(made), true);

    std::uint32_t chunkSize = 0;
    std::uint16_t bitmapCount = 0, channelCount = 0;
    if (!block.Read(chunkSize) || !block.Read(bitmapCount) || !block.Read(channelCount) || chunkSize < 8 ||
        !block.Skip(chunkSize - 8))
        return false;
    // A raster layer starts opaque white and turns transparent when its transparency channel
    // comes: a layer with a mask and no transparency has more than three channels and is
    // still opaque.
    if (info.type == kRasterLayer) {
        layer.SetStateFlag(3, false);
        layer.FillColour(0xFFFFFFFF, 100, nullptr, 7);
    }
    for (int c = 0; c < channelCount; ++c)
        if (!ReadChannel(block, layer, info)) return false;
    return true;
}

bool CPSPFilter::ReadLayerInfo(CPSPInput& block, LayerInfo& info)
{
    std::uint32_t chunkSize = 0;
    CPSPInput chunk;
    const std::size_t start = block.Position();
    if (!block.Read(chunkSize) || !block.Seek(start) || !block.Sub(chunkSize, chunk) || !chunk.Skip(4)) return false;
    std::uint16_t nameLength = 0;
    CPSPInput name;
    BYTE type = 0, opacity = 0, blend = 0, flags = 0, protect = 0, linkGroup = 0, maskLinked = 0, maskDisabled = 0,
         invertMask = 0;
    std::uint16_t rangeCount = 0;
    if (!chunk.Read(nameLength) || !chunk.Sub(nameLength, name) || !chunk.Read(type) ||
        !ReadRect(chunk, info.imageRect) || !ReadRect(chunk, info.savedRect) || !chunk.Read(opacity) ||
        !chunk.Read(blend) || !chunk.Read(flags) || !chunk.Read(protect) || !chunk.Read(linkGroup) ||
        !ReadRect(chunk, info.maskRect) || !ReadRect(chunk, info.savedMaskRect) || !chunk.Read(maskLinked) ||
        !chunk.Read(maskDisabled) || !chunk.Read(invertMask) || !chunk.Read(rangeCount))
        return false;
    info.name = Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(name.Here()), nameLength));
    info.name = info.name.substr(0, info.name.find('\0'));
    info.type = type;
    info.opacity = opacity;
    info.blendMode = blend;
    info.flags = flags;
    info.transparencyProtected = protect != 0;
    info.blendRangeCount = rangeCount;
    if (rangeCount > 3)
        for (auto& range : info.blendRanges)
            for (BYTE& value : range)
                if (!chunk.Read(value)) return false;
    return true;
}

std::unique_ptr<CLayer> CPSPFilter::NewRasterLayer(const LayerInfo& info, std::uint64_t bytesLeft) const
{
    CRect rect = info.savedRect;
    rect.OffsetRect(info.imageRect.TopLeft());
    // A bitmap is made only when the block can fill one channel of it.
    if (!CanFill(std::uint64_t(std::max(rect.Width(), 0)) * std::uint64_t(std::max(rect.Height(), 0)), bytesLeft) ||
        !IsAcceptableRect(rect, 4))
        return nullptr;
    auto layer = std::make_unique<CLayer>();
    if (!layer->CreateBitmap(rect.Size(), ColourMode::RGB, 8, true)) return nullptr;
    layer->Offset(rect.TopLeft());
    return layer;
}

bool CPSPFilter::ApplyLayerInfo(CLayer& layer, const LayerInfo& info, std::uint64_t bytesLeft) const
{
    layer.SetName(info.name);
    layer.SetOpacity(unsigned(info.opacity * 100 / 255));
    layer.SetBlendMode(BlendModeOf(info.blendMode));
    if ((info.flags & kVisibleFlag) == 0) layer.SetState(layer.GetState() & ~DWORD(LayerState::Visible));
    if (info.transparencyProtected) layer.SetState(layer.GetState() | LayerState::LockTransparency);
    if (info.flags & kMaskFlag) {
        CRect rect = info.savedMaskRect;
        rect.OffsetRect(info.maskRect.TopLeft());
        if (!CanFill(std::uint64_t(std::max(rect.Width(), 0)) * std::uint64_t(std::max(rect.Height(), 0)), bytesLeft) ||
            !IsAcceptableRect(rect, 1))
            return false;
        auto mask = std::make_unique<CRegion>(8);
        if (!mask->Create(rect, 255, 8)) return false;
        layer.SetMask(std::move(mask));
    }
    if (info.blendRangeCount > 3) {
        CBlendRanges ranges;
        for (int i = 0; i < CBlendRanges::kRanges; ++i) {
            const auto& r = info.blendRanges[std::size_t(i)];
            ranges.SetRange(i, {r[0], r[1], r[2], r[3]});
        }
        layer.SetBlendRanges(ranges);
    }
    return true;
}

bool CPSPFilter::CanFill(std::uint64_t samples, std::uint64_t bytes) const
{
    switch (m_compression) {
    case kUncompressed: return samples <= bytes;
    case kRLE: return samples <= bytes / 2 * kRLESamplesPerTwoBytes + kRLESamplesPerTwoBytes;
    case kZLib: return samples <= (bytes + 1) * kZLibRatio;
    default: return false;
    }
}

bool CPSPFilter::ReadChannel(CPSPInput& block, CLayer& layer, const LayerInfo& info) const
{
    int id = 0;
    CPSPInput data;
    if (!ReadBlock(block, id, data) || id != kChannelBlock) return false;
    std::uint32_t chunkSize = 0, uncompressedLength = 0;
    std::uint16_t bitmapType = 0, channelType = 0;
    ChannelInfo channel;
    if (!data.Read(chunkSize) || !data.Read(channel.compressedLength) || !data.Read(uncompressedLength) ||
        !data.Read(bitmapType) || !data.Read(channelType) || chunkSize < 16 || !data.Skip(chunkSize - 16))
        return false;
    channel.bitmapType = bitmapType;
    channel.channelType = channelType;
    // The length is computed from the rectangles, never taken from the file.
    const CRect& rect = bitmapType == kAdjustmentBitmap ? info.savedMaskRect : info.savedRect;
    const std::uint64_t length = std::uint64_t(std::max(rect.Width(), 0)) * std::uint64_t(std::max(rect.Height(), 0));
    const std::uint64_t stored = m_compression == kUncompressed ? length : channel.compressedLength;
    if (stored > data.Remaining() || !CanFill(length, stored) || !Kernel::AllocationCap::Permits(length)) return false;
    std::vector<BYTE> bytes(length);
    switch (m_compression) {
    case kUncompressed: std::copy_n(data.Here(), length, bytes.data()); break;
    case kRLE:
        if (!DecodeRLE(data.Here(), stored, bytes.data(), length)) return false;
        break;
    case kZLib:
        if (!OCCompressorZLib(2).Expand(data.Here(), stored, bytes.data(), length)) return false;
        break;
    default: return false;
    }
    StoreChannel(layer, bytes, channel);
    return true;
}

void CPSPFilter::StoreChannel(CLayer& layer, const std::vector<BYTE>& bytes, const ChannelInfo& channel)
{
    Kernel::CBaseBitmap* bitmap = nullptr;
    int sample = 0, step = 1;
    if (channel.bitmapType == kImageBitmap || channel.bitmapType == kTransparencyBitmap) {
        // Bytes blue, green, red, alpha; channel type 0 (composite) is the alpha.
        static constexpr int kSamples[] = {3, 2, 1, 0};
        bitmap = layer.IsAdjustmentLayer() ? nullptr : layer.GetBitmap();
        if (channel.channelType < 0 || channel.channelType > 3 || !bitmap || bitmap->GetBytesPerPixel() != 4) return;
        sample = kSamples[channel.channelType];
        step = 4;
        if (sample == 3) layer.SetStateFlag(3, true);
    } else if (channel.bitmapType == kUserMask || channel.bitmapType == kAdjustmentBitmap) {
        // A mask channel of a layer without the mask flag has nowhere to go.
        if (!layer.GetMask()) return;
        bitmap = layer.GetMask()->GetBitmap();
        if (!bitmap) return;
    } else {
        return;
    }
    const std::size_t width = std::size_t(bitmap->Width());
    const std::size_t rows = width == 0 ? 0 : std::min(std::size_t(bitmap->Height()), bytes.size() / width);
    for (std::size_t y = 0; y < rows; ++y) {
        BYTE* row = bitmap->GetRow(int(y));
        const BYTE* from = bytes.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) row[x * std::size_t(step) + std::size_t(sample)] = from[x];
    }
}
