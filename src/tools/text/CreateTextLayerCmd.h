#pragma once
// CCreateTextLayerCmd: a new text layer named "Layer N" at a document point (the left end of
// its first baseline's line box bottom), its text started at a glyph size (1/32 pixel; 0 keeps
// the default) in the foreground colour with a solid fill of it, added above the active layer
// and made current as one "New Layer" step. Given a text layer made beforehand (text typed
// while its creation was pending), the step adds that layer instead, named the same way.
#include "src/undo/core/Cmd.h"

#include "platform/win/Geometry.h"

#include <memory>

class CTypeLayer;

class CCreateTextLayerCmd : public CCmd {
public:
    CCreateTextLayerCmd(CPoint bottomLeft, int size);
    explicit CCreateTextLayerCmd(std::unique_ptr<CTypeLayer> prepared);
    ~CCreateTextLayerCmd() override;
    std::string GetDescription(int) const override;
    bool IsRecordable() const override { return false; }
    int Do() override;
    CTypeLayer* GetLayer() const { return m_layer; }

private:
    CPoint m_bottomLeft;
    int m_size = 0;
    std::unique_ptr<CTypeLayer> m_prepared;
    CTypeLayer* m_layer = nullptr;
};
