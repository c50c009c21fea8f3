#pragma once
// CScriptLayerProxy: a layer of a script's document: the document's handle and the layer's id,
// by which the layer is found again on each use, so a layer deleted or merged away is "Layer
// not valid" and never touched. An empty proxy (no handle) fails without a report.
#include "platform/kernel/RefCount.h"
#include "platform/raster/BlendMode.h"
#include "platform/regression/ScriptValues.h"
#include "platform/win/Geometry.h"
#include "platform/win/Guid.h"
#include "src/scripting/lua/ScriptDocHandle.h"

#include <string>

class CCompositeLayer;
class CLayer;

class CScriptLayerProxy {
public:
    using OutputItem = OndixRegression::OutputItem;

    CScriptLayerProxy() = default;
    CScriptLayerProxy(Kernel::CPtr<CScriptDocHandle> handle, const CLayer* layer);

    const Kernel::CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }
    // The layer while its document is open and holds it; null otherwise, without a report.
    CLayer* FindLayer() const;
    // The layer, or null after reporting why (nothing for an empty proxy).
    CLayer* CheckLayer() const;

    bool IsValid() const;
    std::string GetName() const;
    CPoint GetPosition() const;
    bool IsVisible(bool includeParents = false) const;
    bool IsTransparencyLocked() const;
    bool IsImageLocked() const;
    bool IsPositionLocked() const;
    bool IsLocked() const;
    BlendMode::Type GetBlendMode() const;
    int GetOpacity() const;
    CRect GetBBox() const;
    CRect GetEffectiveBBox(double channel = -1, bool includeEffects = false) const;
    bool IsLayerSet() const;
    int GetLayerCount() const;
    CScriptLayerProxy GetLayer(double index) const;
    CScriptLayerProxy GetLayerFromName(const std::string& name);
    CScriptLayerProxy GetNextSiblingLayer(const CScriptLayerProxy& child);
    CScriptLayerProxy GetPrevSiblingLayer(const CScriptLayerProxy& child);
    bool HasParent() const;
    CScriptLayerProxy GetParent() const;
    CScriptLayerProxy GetTopLevelParent() const;
    OutputItem SaveRegressionImage(const std::string& name = {}) const;
    OutputItem SaveAndCompareRegressionImage(OutputItem reference, const std::string& name = {}) const;

private:
    // The layer's group part, or null after "Layer is not a layer set".
    CCompositeLayer* CheckGroup() const;
    CScriptLayerProxy Sibling(const CScriptLayerProxy& child, int step) const;
    void ReportError(const std::string& text) const;

    Kernel::CPtr<CScriptDocHandle> m_handle;
    GUID m_layerId{};
};
