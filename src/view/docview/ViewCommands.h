#pragma once
// The commands a document view runs itself: adding dropped layers and taking a dropped
// selection. Each changes the document as one undo step and tells
// the views.
#include "src/undo/core/Cmd.h"

#include <functional>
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

// Makes the command that applies an opacity typed into the Layers tab. The layer commands,
// which lie above the view, install theirs at start-up; unset, a typed opacity is not applied.
using LayerOpacityCommandMaker = std::function<Kernel::CPtr<CCmd>(int opacity)>;
void SetLayerOpacityCommandMaker(LayerOpacityCommandMaker maker);
const LayerOpacityCommandMaker& GetLayerOpacityCommandMaker();
