#pragma once
// CPSPFilter reads Paint Shop Pro image files (major version 4 on) into a new layered
// document: raster layers with their masks and adjustment layers, at 24 bits. It answers a
// file's size and depth for the filter manager and keeps the picture tube settings of a tube
// file. It writes nothing. A file it refuses reads false; a canvas beyond 4096 x 4096 pixels
// that the file's bytes could not fill and a channel that would decode past its length are
// refused, a layer block that makes no layer is read past by its length, and a raster layer
// is opaque unless a transparency channel comes.
#include "platform/gdi/filters/Filter.h"
#include "platform/win/Geometry.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CFilterParams;
class CLayer;
class CPSPInput;
class CTavrinDoc;

class CPSPFilter : public OndixGDI::Filter {
public:
    // The picture tube block's settings as stored.
    struct PSPTubeInfo {
        std::uint32_t chunkSize = 0;
        std::uint16_t version = 0;
        std::uint32_t step = 0;
        std::uint32_t cellsAcross = 0;
        std::uint32_t cellsDown = 0;
        std::uint32_t selectionMode = 0;
    };

    CPSPFilter();
    ~CPSPFilter() override;

    // Reads into a fresh document; false when the file is refused (the document's content is
    // then undefined).
    bool ReadFile(const std::filesystem::path& path, CTavrinDoc& document);
    bool ReadFile(std::span<const BYTE> bytes, CTavrinDoc& document);
    // Whether the file starts with the format's signature; its major version then.
    static bool IsPSPFile(const std::filesystem::path& path, int* majorVersion = nullptr);
    bool GetFileInfo(const std::filesystem::path& path, OndixGDI::ImageInfo& info) const override;
    const PSPTubeInfo& GetTubeInfo() const { return m_tube; }
    int GetMajorVersion() const { return m_majorVersion; }

private:
    struct LayerInfo {
        std::string name;
        int type = 0;
        CRect imageRect, savedRect, maskRect, savedMaskRect;
        int opacity = 255;
        int blendMode = 0;
        int flags = 0;
        bool transparencyProtected = false;
        int blendRangeCount = 0;
        std::array<std::array<BYTE, 4>, 8> blendRanges{};
    };
    struct ChannelInfo {
        std::uint32_t compressedLength = 0;
        int bitmapType = 0;
        int channelType = 0;
    };

    bool ReadAttributes(CPSPInput& block);
    bool ReadLayerBank(CPSPInput& bank);
    // One layer block's content; false fails the bank, a layer not made is no failure.
    bool ReadLayer(CPSPInput& block);
    static bool ReadLayerInfo(CPSPInput& block, LayerInfo& info);
    std::unique_ptr<CLayer> NewRasterLayer(const LayerInfo& info, std::uint64_t bytesLeft) const;
    static std::unique_ptr<CFilterParams> ReadAdjustmentLayer(CPSPInput& block);
    bool ApplyLayerInfo(CLayer& layer, const LayerInfo& info, std::uint64_t bytesLeft) const;
    bool ReadChannel(CPSPInput& block, CLayer& layer, const LayerInfo& info) const;
    static void StoreChannel(CLayer& layer, const std::vector<BYTE>& bytes, const ChannelInfo& channel);
    // Whether a channel of that many samples could come from that many bytes.
    bool CanFill(std::uint64_t samples, std::uint64_t bytes) const;

    CTavrinDoc* m_document = nullptr;
    int m_majorVersion = 0;
    int m_width = 0;
    int m_height = 0;
    int m_compression = 0;
    std::uint64_t m_fileSize = 0;
    int m_layerCount = 0;
    bool m_attributesRead = false;
    PSPTubeInfo m_tube;
};
