#pragma once
// Commands that create a layer or turn one into another kind, each one undo step: New Layer
// (an empty 1 x 1 transparent raster layer), New Layer Group (empty, or holding the selected
// layers), Promote to Layer (the opaque background becomes an ordinary layer) and Rasterize
// (a vector, quick-shape, text or filter layer becomes a raster layer with the same look).
// New layers enter the document through CAddLayerCmd in nested sessions.
#include "src/commands/base/ParamCmd.h"

#include <string>

class CNewLayerCmd : public CParamCmd<CNewLayerCmd> {
    DECLARE_SERIAL(CNewLayerCmd)
public:
    CNewLayerCmd();
    CNewLayerCmd(std::string name, int opacity, DWORD blendMode);

    // Name, opacity, blend mode.
    static const CParamSchema<CNewLayerCmd>& Schema();
    // The new layer's stored name; empty gives it a generated one.
    const std::string& GetLayerName() const { return m_name; }
    void SetLayerName(std::string name) { m_name = std::move(name); }
    // "New Layer".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // Interactive: the layer options dialog, preset with the stored or a generated name,
    // Normal and 100; Cancelled when the user cancels. NothingDone without a document or
    // when the bitmap cannot be made (told in a message).
    int Do() override;

private:
    std::string m_name;
    int m_opacity = 100;
    DWORD m_blendMode = 0;
};

class CNewLayerGroupCmd : public CParamCmd<CNewLayerGroupCmd> {
    DECLARE_SERIAL(CNewLayerGroupCmd)
public:
    // Blend mode 35, "Crossfade": the mode groups are made with.
    static constexpr DWORD kGroupBlendMode = 35;

    CNewLayerGroupCmd();
    explicit CNewLayerGroupCmd(bool fromSelected);

    // Name, opacity, blend mode, from-selected.
    static const CParamSchema<CNewLayerGroupCmd>& Schema();
    // "New Layer Group".
    std::string GetDescription(int) const override;
    // NothingDone without a document, or from the selected layers while the background is
    // among them; Cancelled when the user cancels the dialog.
    int Do() override;

private:
    std::string m_name;
    int m_opacity = 100;
    DWORD m_blendMode = kGroupBlendMode;
    bool m_fromSelected = false;
};

class CPromoteToLayerCmd : public CParamCmd<CPromoteToLayerCmd> {
    DECLARE_SERIAL(CPromoteToLayerCmd)
public:
    CPromoteToLayerCmd();
    explicit CPromoteToLayerCmd(bool interactive);

    // Schema 11: name, opacity, blend mode (a schema-10 step keeps the defaults).
    static const CParamSchema<CPromoteToLayerCmd>& Schema();
    // "Promote to Layer".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    // NothingDone unless the active layer is the background; Cancelled with the dialog.
    int Do() override;

private:
    std::string m_name;
    int m_opacity = 100;
    DWORD m_blendMode = 0;
};

class CRenderLayerCmd : public CCmd {
    DECLARE_SERIAL(CRenderLayerCmd)
public:
    // "Rasterize Layer".
    std::string GetDescription(int) const override;
    // NothingDone unless the active layer is a vector or a filter layer. The raster layer
    // takes the old layer's place, settings and, in every frame that showed it, its item.
    int Do() override;
};
