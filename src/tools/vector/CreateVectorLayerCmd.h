#pragma once
// CCreateVectorLayerCmd: a new quick-shape layer named "Layer N" whose path holds the shape
// tools' item (or a copy), filled with the foreground colour, added above the active layer
// and made current, as one undo step.
#include "src/undo/core/Cmd.h"

#include <memory>

class CPathItem;
class CQuickShapeLayer;

class CCreateVectorLayerCmd : public CCmd {
public:
    CCreateVectorLayerCmd(std::unique_ptr<CPathItem> item, int opacity, int blendMode, bool addCopy);
    ~CCreateVectorLayerCmd() override;
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    // Nothing done without a document.
    int Do() override;
    // The layer added (after Do).
    CQuickShapeLayer* GetLayer() const { return m_layer; }

private:
    std::unique_ptr<CPathItem> m_item;
    int m_opacity;
    int m_blendMode;
    bool m_addCopy;
    CQuickShapeLayer* m_layer = nullptr;
};
