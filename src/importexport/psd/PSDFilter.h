#pragma once
// CPSDFilter reads PSD files into a new layered document and writes a document as a PSD file:
// raster layers, groups, masks, blend modes, opacity, locks, blending ranges, adjustment layers
// of twelve kinds, drop shadows (read only), guides, resolution and stored selection channels.
// It reads RGB and greyscale files at 8 or 16 bits, with raw, PackBits or ZIP channel data, and
// writes RGB at 8 bits (a greyscale or 16-bit document's layers converted). The reader refuses what it cannot read faithfully (answers false), so
// the caller opens the file flat from its merged image instead.
//
// Container, resources and merged data: PSDFilter.cpp; layer records and channel data:
// PSDLayers.cpp; adjustment and effect records: PSDAdjustments.cpp.
#include "platform/kernel/RawData.h"
#include "platform/kernel/RefCount.h"
#include "platform/raster/BlendRanges.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/effects/LayerEffects.h"
#include "src/importexport/psd/PSDStream.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CCompositeLayer;
class CLayer;
class LockedBitmap;
class CRegion;
class CTavrinDoc;
class ExportOptions;

// A layer record as read, before it becomes a layer.
struct PSDLayerRecord {
    struct Channel {
        int id = 0;
        std::uint32_t length = 0;
        std::size_t offset = 0; // where its data starts in the channel image data
    };
    CRect rect;
    std::string name;
    int blendMode = 0;
    int opacity = 100;
    BYTE flags = 0;
    int sectionType = -1;
    int groupId = -1;
    bool hasProtection = false;
    std::uint32_t protection = 0;
    std::vector<Channel> channels;
    bool maskPresent = false;
    CRect maskRect;
    BYTE maskDefault = 0;
    BYTE maskFlags = 0;
    std::unique_ptr<CFilterParams> adjustment;
    CLayerEffects effects;
    CBlendRanges blendRanges;
};

class CPSDFilter {
public:
    CPSDFilter();
    ~CPSDFilter();
    // Version-1 files hold at most this many pixels a side, and 56 channels.
    static constexpr int kMaxSide = 30000;
    static constexpr int kMostChannels = 56;
    // The fewest bytes a channel of the size and depth can take: its compression word and the
    // best of its compressions.
    static std::uint64_t FewestChannelBytes(std::uint64_t width, std::uint64_t height, int depth = 8);

    // Reads into a fresh document; false when the file is not one the layered reader takes
    // (the document's content is then undefined).
    bool ReadFile(const std::filesystem::path& path, CTavrinDoc& document);
    bool ReadFile(std::span<const BYTE> bytes, CTavrinDoc& document);
    // After a refused read: whether the file holds layers the reader cannot keep in its colour
    // mode (CMYK, Lab, indexed), so that opening it flat loses them.
    bool LayersLost() const { return m_layersLost; }
    // The whole file into output; false (output untouched) when the document cannot be
    // written, among others a side above kMaxSide. Only the include-layers flag is read.
    bool WriteFile(Kernel::CPtr<Kernel::RefRawData<>>& output, CTavrinDoc& document, const ExportOptions& options);
    bool WriteFile(Kernel::CPtr<Kernel::RefRawData<>>& output, CTavrinDoc& document, bool includeLayers);

    // What of the document a PSD file cannot hold, named for the user; empty when it holds
    // everything: raster, group and adjustment layers of the kinds written, masks, locks,
    // stored channels and guides, in RGB at 8 bits. Text, vector and filter layers, layer
    // effects and animation frames are lost.
    static std::vector<std::string> LostFeatures(const CTavrinDoc& document);
    static bool CanHoldDocument(const CTavrinDoc& document) { return LostFeatures(document).empty(); }

    // Blend keys: unknown keys read as Normal, modes without a key write "norm".
    static int BlendModeOfKey(std::uint32_t key);
    static std::uint32_t KeyOfBlendMode(int mode);

    // Adjustment and effect records (PSDAdjustments.cpp). A reader answers whether it built
    // the parameters into the record.
    static bool ReadAdjustment(std::uint32_t key, CPSDInput& data, PSDLayerRecord& record);
    static bool ReadEffects(CPSDInput& data, PSDLayerRecord& record);
    // The adjustment block of an adjustment layer's parameters; nothing for other layers.
    static void WriteAdjustmentRecord(CPSDOutput& out, const CLayer& layer);

private:
    struct WrittenLayer {
        const CLayer* layer = nullptr;
        bool divider = false;
        std::vector<std::size_t> lengthFields;
    };

    bool ReadHeader(CPSDInput& in);
    // Whether the layer section ahead holds a layer record.
    static bool HoldsLayers(CPSDInput& in);
    // The document and its layers and channels take the file's colour mode and depth.
    void TakeFileFormat();
    bool ReadResources(CPSDInput& in);
    void ReadResource(int id, CPSDInput& data);
    bool ReadMergedChannels(CPSDInput& in);
    void WriteResources(CPSDOutput& out) const;
    bool WriteMergedData(CPSDOutput& out) const;

    // PSDLayers.cpp
    bool ReadLayerSection(CPSDInput& in);
    bool ReadLayerRecord(CPSDInput& in, PSDLayerRecord& record) const;
    static void ReadAdditionalInfo(CPSDInput& extra, PSDLayerRecord& record);
    bool BuildLayers(std::vector<PSDLayerRecord>& records, CPSDInput& channelData);
    std::unique_ptr<CLayer> BuildLayer(PSDLayerRecord& record, CPSDInput& channelData) const;
    bool ApplyRecord(CLayer& layer, PSDLayerRecord& record, CPSDInput& channelData, bool withLinkGroup) const;
    bool ReadChannels(CLayer& layer, const PSDLayerRecord& record, CPSDInput& channelData) const;
    bool WriteLayerSection(CPSDOutput& out, bool includeLayers);
    void WriteGroupRecords(CPSDOutput& out, const CCompositeLayer& group);
    void WriteLayerRecord(CPSDOutput& out, const CLayer& layer, bool divider);
    static void WriteChannelData(CPSDOutput& out, const CLayer& layer, int id);
    // The bitmap as colour at 8 bits: itself, or a blue-first copy of a grey or 16-bit one.
    static Kernel::CPtr<LockedBitmap> RgbAtEightBits(LockedBitmap* bitmap);

    CTavrinDoc* m_document = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 8;
    int m_channelCount = 0;
    int m_colourMode = 0;
    int m_colourChannels = 3;
    bool m_layersLost = false;
    bool m_groupIdsPresent = false;
    std::vector<int> m_groupIds;
    std::vector<std::string> m_alphaNames;
    std::vector<WrittenLayer> m_written;
    std::vector<std::unique_ptr<CCompositeLayer>> m_dividers;
};
