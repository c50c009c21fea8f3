#pragma once
// The vector-mask commands: a layer's vector mask is a path it owns, with enabled, linked and
// default-state flags. Create (empty, revealing or hiding), create from the active path,
// delete, enable, link and rasterize into the raster mask are undone by the commands
// themselves: each keeps the id of its layer (and what it took away) and does nothing on undo
// once the layer is gone. A selection from the vector mask takes a selection record.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Guid.h"

#include <memory>

class CLayer;
class CPath;
class CRegion;

class CreateVectorMaskCmd : public CParamCmd<CreateVectorMaskCmd> {
    DECLARE_SERIAL(CreateVectorMaskCmd)
public:
    CreateVectorMaskCmd();
    explicit CreateVectorMaskCmd(bool reveal);

    // Default state.
    static const CParamSchema<CreateVectorMaskCmd>& Schema();
    // "Add Layer Mask".
    std::string GetDescription(int) const override;
    // An empty vector mask that reveals (or hides) all and becomes the active path.
    // NothingDone for the background or a layer that has a vector mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    bool m_reveal = false;
    GUID m_layerId;
};

class CreateVectorMaskFromPathCmd : public CCmd {
    DECLARE_SERIAL(CreateVectorMaskFromPathCmd)
public:
    CreateVectorMaskFromPathCmd();
    ~CreateVectorMaskFromPathCmd() override;
    // "Create Vector Mask from Path".
    std::string GetDescription(int) const override;
    // A copy of the active path that keeps its place on the canvas. NothingDone without an
    // active path, for a vector layer or a layer that has a vector mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    void Place(CTavrinDoc& document, CLayer& layer, std::unique_ptr<CPath> path);

    GUID m_layerId;
    std::unique_ptr<CPath> m_keptPath;
};

class DeleteVectorMaskCmd : public CCmd {
    DECLARE_SERIAL(DeleteVectorMaskCmd)
public:
    DeleteVectorMaskCmd();
    ~DeleteVectorMaskCmd() override;
    // "Delete Layer Mask".
    std::string GetDescription(int) const override;
    // NothingDone without a vector mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    GUID m_layerId;
    std::unique_ptr<CPath> m_keptPath;
    bool m_wasEnabled = false;
};

// Switches the vector mask's enabled flag (the link flag in LinkVectorMaskCmd).
class EnableVectorMaskCmd : public CParamCmd<EnableVectorMaskCmd> {
    DECLARE_SERIAL(EnableVectorMaskCmd)
public:
    EnableVectorMaskCmd();
    explicit EnableVectorMaskCmd(bool enable);

    // Enable.
    static const CParamSchema<EnableVectorMaskCmd>& Schema();
    // "Enable Mask" or "Disable Mask".
    std::string GetDescription(int) const override;
    // NothingDone without a vector mask on the active layer.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    bool m_enable = true;
    GUID m_layerId;
};

class LinkVectorMaskCmd : public CParamCmd<LinkVectorMaskCmd> {
    DECLARE_SERIAL(LinkVectorMaskCmd)
public:
    LinkVectorMaskCmd();
    // The layer (not kept) names the layer once Do stores its name; null: the active layer.
    LinkVectorMaskCmd(bool link, CLayer* layer);

    // Link, then (schema 11) the layer name.
    static const CParamSchema<LinkVectorMaskCmd>& Schema();
    // "Link Mask" or "Unlink Mask".
    std::string GetDescription(int) const override;
    // NothingDone without such a layer or without its vector mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    bool m_link = true;
    std::string m_layerName;
    CLayer* m_layer = nullptr;
    GUID m_layerId;
};

class RasterizeVectorMaskCmd : public CCmd {
    DECLARE_SERIAL(RasterizeVectorMaskCmd)
public:
    RasterizeVectorMaskCmd();
    ~RasterizeVectorMaskCmd() override;
    // "Rasterize Layer".
    std::string GetDescription(int) const override;
    // Into an enabled raster mask as the product of both masks, so that the layer looks the
    // same; a disabled one is replaced and enabled; without one the vector mask's region
    // becomes the mask. NothingDone without a vector mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    int Rasterize(CTavrinDoc& document, CLayer& layer);

    GUID m_layerId;
    std::unique_ptr<CPath> m_keptPath;
    std::unique_ptr<CRegion> m_keptMask;
    bool m_maskWasEnabled = false;
    bool m_vectorMaskWasEnabled = false;
};

class CreateSelectionFromVectorMaskCmd : public CCmd {
    DECLARE_SERIAL(CreateSelectionFromVectorMaskCmd)
public:
    // "New Selection".
    std::string GetDescription(int) const override;
    // The selection becomes the vector mask's region. NothingDone without a vector mask or
    // a selection region.
    int Do() override;
};
