#pragma once
// The commands a document view runs itself: adding dropped layers, taking a dropped
// selection, and applying the opacity typed into the Layers tab. Each changes the document as one undo step and tells
// the views.
#include "src/undo/core/Cmd.h"

#include <memory>
#include <vector>

class CLayer;
class CRegion;

// Adds layers at the top of the document, each becoming current; undo takes them out again.
class CViewAddLayersCmd : public CCmd {
    DECLARE_DYNCREATE(CViewAddLayersCmd)
public:
    CViewAddLayersCmd() = default;
    ~CViewAddLayersCmd() override;

    // The command takes the layer; it is added when the command runs.
    void AddLayer(std::unique_ptr<CLayer> layer);
    // "New Layer".
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    int Do() override;

private:
    std::vector<std::unique_ptr<CLayer>> m_layers;
};

// Replaces the selection with a copy of a region whose bounds' top-left is placed at a point.
class CViewSetSelectionCmd : public CCmd {
    DECLARE_DYNCREATE(CViewSetSelectionCmd)
public:
    CViewSetSelectionCmd();
    CViewSetSelectionCmd(const CRegion& region, CPoint topLeft);
    ~CViewSetSelectionCmd() override;

    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    int Do() override;

private:
    std::unique_ptr<CRegion> m_region;
};

// Sets the active layer's opacity.
class CViewLayerOpacityCmd : public CCmd {
    DECLARE_DYNCREATE(CViewLayerOpacityCmd)
public:
    CViewLayerOpacityCmd() = default;
    explicit CViewLayerOpacityCmd(int opacity) : m_opacity(opacity) {}

    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // Nothing needed when the active layer already has the opacity; nothing done without one
    // or for an opacity outside 0 to 100.
    int Do() override;

private:
    int m_opacity = 100;
};
