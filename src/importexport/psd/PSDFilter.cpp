// PSD container: header, colour mode data, image resources (resolution, alpha names, layer
// group ids, guides) and the merged image data, whose planes after the fourth are the stored
// selection channels.
#include "src/importexport/psd/PSDFilter.h"

#include "platform/gdi/filters/FileBytes.h"
#include "platform/gdi/filters/ImportLib.h"
#include "platform/gdi/filters/PSDPlanes.h"
#include "platform/gdi/filters/PackBits.h"
#include "platform/kernel/AllocationCap.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/names/DocumentNameGenerators.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/util/region/Region.h"

#include <algorithm>

namespace {
// Carries a whole file through one forward cursor, with the layer section handled in the middle.
// Reading goes through header, colour data, resources, layers and merged planes, and each step
// leaves the cursor where the next begins, so their order is fixed. What the resources yield waits
// in members: group ids for the layer records, names for the stored channels. The document takes
// the file's colour mode and depth last, once its layers and channels exist. Writing follows the
// same order into a growing buffer, where length fields are reserved first and patched when the
// data behind them is complete.
constexpr std::uint32_t kSignature = PSDKey("8BPS");
constexpr int kVersion = 1;
constexpr int kDepth = 8;
constexpr int kColourModeGreyscale = 1;
constexpr int kColourModeRGB = 3;
constexpr int kRLECompression = 1;
constexpr int kResolutionInfo = 1005;
constexpr int kAlphaNames = 1006;
constexpr int kLayerGroupIds = 1026;
constexpr int kGridAndGuides = 1032;
// Written: red, green, blue and the merged transparency.
constexpr int kMergedColourPlanes = 4;
constexpr int kGridCycle = 576;
constexpr int kGuideUnitsPerPixel = 32;
constexpr double kFixedOne = 65536.0;
constexpr std::size_t kResourceHeader = 12; // signature, id, the shortest name, data size

} // namespace

CPSDFilter::CPSDFilter() = default;
CPSDFilter::~CPSDFilter() = default;

// The two bytes are the compression word in front of the plane. Rows are counted in bytes, so a
// width of 100 at 16 bits goes in as 200, and 64-bit arithmetic keeps large sides from wrapping.
std::uint64_t CPSDFilter::FewestChannelBytes(std::uint64_t width, std::uint64_t height, int depth)
{
    return 2 + OndixIMG::PSDPlanes::FewestBytes(width * std::uint64_t(depth / 8), height);
}

bool CPSDFilter::ReadFile(const std::filesystem::path& path, CTavrinDoc& document)
{
    std::vector<BYTE> bytes;
    return OndixGDI::ReadFileBytes(path, bytes) && ReadFile(std::span<const BYTE>(bytes), document);
}

// A file without a layer section is refused too, because ReadLayerSection needs one. By then the
// document may already have a new size, resolution and guides.
bool CPSDFilter::ReadFile(std::span<const BYTE> bytes, CTavrinDoc& document)
{
    m_document = &document;
    // One filter object can read several files, so what the last read left is cleared first; old
    // group ids and names would otherwise be given to the new layers and channels.
    m_groupIdsPresent = false;
    m_groupIds.clear();
    m_alphaNames.clear();
    m_layersLost = false;
    CPSDInput in(bytes.data(), bytes.size());
    std::uint32_t colourDataLength = 0;
    if (!ReadHeader(in) || !in.Read32(colourDataLength) || !in.Skip(colourDataLength) || !ReadResources(in))
        return false;
    // Other colour modes get this far but no layers can be built from them. The cursor stands at
    // the layer section here, which lets HoldsLayers look into it before the refusal.
    if (m_colourMode != kColourModeRGB && m_colourMode != kColourModeGreyscale) {
        m_layersLost = HoldsLayers(in);
        return false;
    }
    // ReadLayerSection takes its whole section off the cursor, which then stands at the
    // compression word of the merged image.
    if (!ReadLayerSection(in) || !ReadMergedChannels(in)) return false;
    TakeFileFormat();
    return true;
}

// Stops at the first field that is missing or zero. The record count is signed and can be negative
// when layers are present, so it is compared with zero for inequality. The cursor moves on, so the
// layer section cannot be read after this call.
bool CPSDFilter::HoldsLayers(CPSDInput& in)
{
    std::uint32_t sectionLength = 0, infoLength = 0;
    int count = 0;
    return in.Read32(sectionLength) && sectionLength > 0 && in.Read32(infoLength) && infoLength > 0 &&
           in.ReadSigned16(count) && count != 0;
}

// Has to run after the layers and channels are in place, since it converts what it finds there.
// Masks and stored channels are built at 8 bits and layer bitmaps in colour, so a greyscale or
// 16-bit file needs this pass, while RGB at 8 bits already matches.
void CPSDFilter::TakeFileFormat()
{
    const int colourMode = m_colourMode == kColourModeGreyscale ? ColourMode::Greyscale : ColourMode::RGB;
    m_document->SetColourMode(colourMode);
    m_document->SetBitsPerChannel(m_depth);
    if (colourMode == ColourMode::RGB && m_depth == 8) return;
    std::vector<CLayer*> layers;
    for (int i = 0; i < m_document->GetLayerCount(); ++i) layers.push_back(m_document->GetLayer(i));
    // A work list takes the place of recursion: a group is taken off and its children are pushed,
    // which reaches nested groups at any depth.
    while (!layers.empty()) {
        CLayer* layer = layers.back();
        layers.pop_back();
        if (CCompositeLayer* group = layer->AsGroup())
            for (int i = 0; i < group->GetCount(); ++i) layers.push_back(group->GetLayer(i));
        if (layer->GetBitmap()) layer->ConvertFormat(colourMode, m_depth);
        else if (CRegion* mask = layer->GetMask()) mask->SetBitDepth(m_depth);
    }
    for (int i = 0; i < m_document->GetChannelCount(); ++i)
        if (CRegion* region = m_document->GetChannel(i)->GetRegion()) region->SetBitDepth(m_depth);
}

bool CPSDFilter::ReadHeader(CPSDInput& in)
{
    std::uint32_t signature = 0, height = 0, width = 0;
    std::uint16_t version = 0, channels = 0, depth = 0, mode = 0;
    if (!in.Read32(signature) || !in.Read16(version) || !in.Skip(6) || !in.Read16(channels) || !in.Read32(height) ||
        !in.Read32(width) || !in.Read16(depth) || !in.Read16(mode))
        return false;
    // The sides are tested while still unsigned, so 0xFFFFFFFF fails the upper limit instead of
    // becoming -1 in an int.
    if (signature != kSignature || version != kVersion || (depth != 8 && depth != 16) || channels < 1 ||
        channels > kMostChannels || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        !OndixIMG::ImportLib::IsAcceptableSize(width, height))
        return false;
    m_colourChannels = mode == kColourModeGreyscale ? 1 : 3;
    if (channels < m_colourChannels) return false;
    // The merged image holds every channel of the document's size: a file too short for that
    // is damaged, and the size must not be allocated for it.
    if (std::uint64_t(channels) * FewestChannelBytes(width, height, depth) > in.Size()) return false;
    m_width = int(width);
    m_height = int(height);
    m_depth = depth;
    m_channelCount = channels;
    m_colourMode = mode;
    // The size must be set before layers are read, because records and masks with empty bounds
    // fall back to the canvas rectangle.
    m_document->SetSize(CSize(m_width, m_height));
    return true;
}

bool CPSDFilter::ReadResources(CPSDInput& in)
{
    std::uint32_t length = 0;
    CPSDInput section(nullptr, 0);
    if (!in.Read32(length) || !in.Sub(length, section)) return false;
    // Each block takes at least its header, so the walk ends.
    while (section.Remaining() >= kResourceHeader) {
        std::uint32_t signature = 0, size = 0;
        std::uint16_t id = 0;
        std::string name;
        CPSDInput data(nullptr, 0);
        if (!section.Read32(signature) || !section.Read16(id) || !section.ReadName(name, 2) || !section.Read32(size) ||
            !section.Sub(size, data))
            return false;
        // Odd data is followed by a padding byte that the size leaves out: 5 bytes of data take up
        // 6. The result of the skip is not used, so the last block may lack its padding.
        if (size % 2 != 0) section.Skip(1);
        ReadResource(id, data);
    }
    return true;
}

// Answers nothing, so a resource that ends early or has another id does not refuse the file; what
// was read before the end is kept.
void CPSDFilter::ReadResource(int id, CPSDInput& data)
{
    switch (id) {
    case kResolutionInfo: {
        // Fixed point with 16 fraction bits: 4718592 / 65536 gives 72. Only the first axis is
        // read.
        std::uint32_t fixed = 0;
        // A resolution below one pixel an inch keeps the document's.
        if (data.Read32(fixed) && fixed >= std::uint32_t(kFixedOne)) m_document->SetResolution(fixed / kFixedOne);
        break;
    }
    case kAlphaNames:
        for (std::string name; data.Remaining() > 0 && data.ReadName(name, 1);) m_alphaNames.push_back(name);
        break;
    case kLayerGroupIds:
        m_groupIdsPresent = true;
        // The list has no count of its own and runs to the end of the data. ReadLayerSection
        // matches the ids to layer records by position.
        for (std::uint16_t groupId = 0; data.Read16(groupId);) m_groupIds.push_back(groupId);
        break;
    case kGridAndGuides: {
        std::uint32_t version = 0, cycleH = 0, cycleV = 0, count = 0;
        if (!data.Read32(version) || !data.Read32(cycleH) || !data.Read32(cycleV) || !data.Read32(count)) break;
        // The count comes from the file, so nothing is reserved for it. A guide that cannot be
        // read whole ends the loop, and the guides before it stay.
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t location = 0;
            BYTE direction = 0;
            if (!data.Read32(location) || !data.Read8(direction)) break;
            // Positions are signed, with 32 units to a pixel, and the shift rounds down: 3216
            // gives 100 and -16 gives -1.
            const double position = std::int32_t(location) >> 5;
            m_document->GetGuides(direction == 0).Positions().push_back(position);
        }
        break;
    }
    default: break;
    }
}

bool CPSDFilter::ReadMergedChannels(CPSDInput& in)
{
    std::uint16_t compression = 0;
    if (!in.Read16(compression)) return false;
    // The colour planes and the merged transparency come first; stored channels follow.
    const int firstStored = m_colourChannels + 1;
    // Stored channels begin at the fifth plane of an RGB file and the third of a greyscale one.
    // With none, or with an unknown compression, the read still succeeds on the layers alone.
    if (m_channelCount <= firstStored || !OndixIMG::PSDPlanes::IsKnown(compression)) return true;
    const std::size_t rowBytes = std::size_t(m_width) * std::size_t(m_depth / 8);
    const std::size_t height = std::size_t(m_height);
    const std::size_t planeBytes = rowBytes * height;
    const std::size_t stored = std::size_t(m_channelCount - firstStored);
    if (!Kernel::AllocationCap::Permits(std::uint64_t(planeBytes) * (OndixIMG::PSDPlanes::IsZip(compression) ? m_channelCount : 1)))
        return false;
    // Every stored channel's plane as big-endian samples, one after the other.
    std::vector<BYTE> planes;
    // ZIP data is one stream over all planes, so the leading ones must be decoded as well and are
    // then dropped: six channels in RGB mean six planes decoded and two kept.
    if (OndixIMG::PSDPlanes::IsZip(compression)) {
        std::vector<BYTE> all(planeBytes * std::size_t(m_channelCount));
        if (!OndixIMG::PSDPlanes::DecodePlane(in.Here(), in.Remaining(), compression, rowBytes,
                                              height * std::size_t(m_channelCount), m_depth, all))
            return false;
        planes.assign(all.begin() + std::ptrdiff_t(planeBytes * std::size_t(firstStored)), all.end());
    } else if (compression == kRLECompression) {
        // The packed lengths of all rows stand in one table ahead of the data. With six RGB
        // channels of 100 rows it has 600 entries: the first 400 add up to the bytes to skip, and
        // the stored rows use entries 400 to 599.
        std::vector<std::uint32_t> counts(std::size_t(m_channelCount) * height);
        for (std::uint32_t& count : counts) {
            std::uint16_t value = 0;
            if (!in.Read16(value)) return false;
            count = value;
        }
        std::uint64_t skipped = 0;
        for (std::size_t i = 0; i < std::size_t(firstStored) * height; ++i) skipped += counts[i];
        if (!in.Skip(skipped)) return false;
        planes.assign(planeBytes * stored, 0);
        for (std::size_t row = 0; row < stored * height; ++row) {
            CPSDInput packed(nullptr, 0);
            if (!in.Sub(counts[std::size_t(firstStored) * height + row], packed)) return false;
            OndixIMG::PackBitsDecode(packed.Here(), packed.Size(), planes.data() + row * rowBytes, rowBytes);
        }
    } else {
        planes.resize(planeBytes * stored);
        if (!in.Skip(std::uint64_t(planeBytes) * std::uint64_t(firstStored)) || !in.ReadBytes(planes.data(), planes.size()))
            return false;
    }
    const std::size_t sampleBytes = std::size_t(m_depth / 8);
    for (std::size_t channel = 0; channel < stored; ++channel) {
        if (!Kernel::AllocationCap::Permits(std::uint64_t(m_width) * height)) return false;
        Kernel::CPtr<LockedBitmap> mask = CRegion::NewMaskBitmap(m_width, m_height, 0, 8);
        if (!mask) return false;
        // A 16-bit sample keeps its high byte, the first in the file.
        const BYTE* plane = planes.data() + channel * planeBytes;
        for (std::size_t y = 0; y < height; ++y) {
            BYTE* row = mask->GetRow(int(y));
            for (std::size_t x = 0; x < std::size_t(m_width); ++x) row[x] = plane[y * rowBytes + x * sampleBytes];
        }
        auto region = std::make_unique<CRegion>(8);
        region->AttachBitmap(CPoint(0, 0), mask.get());
        // The name list starts with the merged transparency, which is no stored channel. The sum
        // comes to channel + 1 in both colour modes, so the first stored channel takes the second
        // name, as WriteResources lays them out.
        const std::size_t nameIndex = channel + std::size_t(firstStored) - std::size_t(m_colourChannels);
        // A channel the file leaves unnamed takes the name the program gives a new stored channel.
        std::string name = nameIndex < m_alphaNames.size() && !m_alphaNames[nameIndex].empty()
                               ? m_alphaNames[nameIndex]
                               : AlphaChannelNameGenerator(m_document).GenerateName();
        m_document->AddChannel(std::make_unique<CSelectionChannel>(std::move(region), std::move(name)));
    }
    return true;
}

bool CPSDFilter::WriteFile(Kernel::CPtr<Kernel::RefRawData<>>& output, CTavrinDoc& document, const ExportOptions& options)
{
    return WriteFile(output, document, options.includeLayers);
}

bool CPSDFilter::WriteFile(Kernel::CPtr<Kernel::RefRawData<>>& output, CTavrinDoc& document, bool includeLayers)
{
    m_document = &document;
    const CSize size = document.GetSize();
    if (size.cx < 1 || size.cy < 1 || size.cx > kMaxSide || size.cy > kMaxSide) return false;
    CPSDOutput out;
    out.WriteKey("8BPS");
    out.Write16(kVersion);
    out.WriteZeros(6);
    // Must equal the number of planes WriteMergedData puts out, since the size of its row table
    // and the place of each plane follow from it.
    out.Write16(document.GetChannelCount() + kMergedColourPlanes);
    out.Write32(std::uint32_t(size.cy));
    out.Write32(std::uint32_t(size.cx));
    out.Write16(kDepth);
    out.Write16(kColourModeRGB);
    out.Write32(0);
    WriteResources(out);
    const bool written = WriteLayerSection(out, includeLayers) && WriteMergedData(out);
    // m_written holds bare pointers to the document's layers and to the dividers. Both lists are
    // emptied on failure too, so no pointer outlives the call and the next write counts its
    // records from zero.
    m_written.clear();
    m_dividers.clear();
    if (!written) return false;
    output = Kernel::CPtr<Kernel::RefRawData<>>(new Kernel::RefRawData<>(std::move(out.Bytes())));
    return true;
}

void CPSDFilter::WriteResources(CPSDOutput& out) const
{
    const std::size_t sectionLength = out.Position();
    out.Write32(0);
    // The size is unknown until writeData has run, so a zero holds its place and is patched; the
    // subtracted four is the size field itself. The two zeros before it are an empty name with
    // padding. Odd data gets a zero byte that the size includes, so 13 is written as 14.
    const auto resource = [&out](int id, const auto& writeData) {
        out.WriteKey("8BIM");
        out.Write16(id);
        out.WriteZeros(2);
        const std::size_t sizeField = out.Position();
        out.Write32(0);
        writeData();
        std::size_t length = out.Position() - sizeField - 4;
        if (length % 2 != 0) {
            out.Write8(0);
            ++length;
        }
        out.Patch32(sizeField, std::uint32_t(length));
    };
    resource(kResolutionInfo, [&] {
        const auto fixed = std::uint32_t(m_document->GetResolution() * kFixedOne);
        for (int axis = 0; axis < 2; ++axis) {
            out.Write32(fixed);
            out.Write16(1);
            out.Write16(1);
        }
    });
    resource(kAlphaNames, [&] {
        out.WriteName("Transparency", 1);
        for (int i = 0; i < m_document->GetChannelCount(); ++i) out.WriteName(m_document->GetChannel(i)->GetName(), 1);
    });
    resource(kGridAndGuides, [&] {
        const CGuides& horizontal = m_document->GetGuides(false);
        const CGuides& vertical = m_document->GetGuides(true);
        out.Write32(1);
        out.Write32(kGridCycle);
        out.Write32(kGridCycle);
        out.Write32(std::uint32_t(horizontal.GetCount() + vertical.GetCount()));
        for (const CGuides* guides : {&horizontal, &vertical}) {
            for (const double position : guides->Positions()) {
                // Half pixels survive in these units: 100.5 becomes 3216. The byte after it is 1
                // for horizontal and 0 for vertical, which is what ReadResource tests.
                out.Write32(std::uint32_t(std::int32_t(position * kGuideUnitsPerPixel)));
                out.Write8(guides == &horizontal ? 1 : 0);
            }
        }
    });
    out.Patch32(sectionLength, std::uint32_t(out.Position() - sectionLength - 4));
}

bool CPSDFilter::WriteMergedData(CPSDOutput& out) const
{
    const Kernel::CPtr<LockedBitmap> flat = RgbAtEightBits(CDocumentFlattener(m_document).FlattenOnWhite(false, true).get());
    if (!flat) return false;
    const int width = m_document->GetSize().cx;
    const int height = m_document->GetSize().cy;
    const int planes = kMergedColourPlanes + m_document->GetChannelCount();
    out.Write16(kRLECompression);
    const std::size_t table = out.Position();
    // Two bytes for each row of each plane are reserved before any data: five planes of 100 rows
    // take 1000 bytes.
    out.WriteZeros(std::size_t(planes) * std::size_t(height) * 2);
    std::vector<BYTE> row(std::size_t(width), 0);
    std::size_t entry = table;
    // The encoder appends to the output and answers the packed length, which goes into the next
    // table entry. Rows must therefore be written plane by plane from top to bottom.
    const auto writeRow = [&] {
        const std::size_t length = OndixIMG::PackBitsEncodeRow(row.data(), row.size(), out.Bytes());
        out.Patch16(entry, int(length));
        entry += 2;
    };
    const int step = flat->GetBytesPerPixel();
    const bool rgbOrder = flat->GetColourOrder() == Kernel::ColourOrder::RGB;
    // Red, green, blue, then the merged transparency (all opaque over white).
    for (const int plane : {0, 1, 2, 3}) {
        // In a blue-first bitmap red is sample 2 and blue sample 0, while green stays at 1. A
        // pixel of three bytes has no sample 3, so its transparency plane is filled with 255.
        const int sample = plane == 3 ? 3 : rgbOrder ? plane : 2 - plane;
        for (int y = 0; y < height; ++y) {
            const BYTE* pixels = flat->GetRow(y);
            for (int x = 0; x < width; ++x) row[std::size_t(x)] = sample < step ? pixels[x * step + sample] : 255;
            writeRow();
        }
    }
    for (int i = 0; i < m_document->GetChannelCount(); ++i) {
        const CRegion* region = m_document->GetChannel(i)->GetRegion();
        for (int y = 0; y < height; ++y) {
            // A channel without a region still writes its rows, as zeros, to keep the plane count
            // the header promised.
            for (int x = 0; x < width; ++x) row[std::size_t(x)] = region ? region->GetValueAt(CPoint(x, y)) : 0;
            writeRow();
        }
    }
    return true;
}
