#pragma once
// CAlignLayersCmd lines the selected layers and the layers linked to them up on one edge or
// centre line; CDistributeLinkedLayersCmd spaces such a set evenly between its two outermost
// members. Both move whole pixels as one undo step and keep the current animation frame's
// positions in step; a position-locked layer in the set makes them do nothing.
#include "src/commands/base/ParamCmd.h"

#include <vector>

class CLayer;

namespace AlignMode {
enum : int { Top = 0, VerticalCentre = 1, Bottom = 2, Left = 3, HorizontalCentre = 4, Right = 5 };
} // namespace AlignMode

// The selected layers followed by the layers linked to them, in that order.
std::vector<CLayer*> AlignmentSet(CTavrinDoc& document);
// At least the count of layers in the set and none of them position-locked.
bool CanArrange(CTavrinDoc& document, size_t count);

class CAlignLayersCmd : public CParamCmd<CAlignLayersCmd> {
    DECLARE_SERIAL(CAlignLayersCmd)
public:
    CAlignLayersCmd();
    explicit CAlignLayersCmd(int mode);

    // Mode.
    static const CParamSchema<CAlignLayersCmd>& Schema();
    // "Align".
    std::string GetDescription(int) const override;
    // The line comes from the union of the set's content with effects, each layer's own
    // line from its content without them. NothingDone with fewer than two layers.
    int Do() override;

private:
    int m_mode = AlignMode::Left;
};

class CDistributeLinkedLayersCmd : public CParamCmd<CDistributeLinkedLayersCmd> {
    DECLARE_SERIAL(CDistributeLinkedLayersCmd)
public:
    CDistributeLinkedLayersCmd();
    explicit CDistributeLinkedLayersCmd(int mode);

    // Mode.
    static const CParamSchema<CDistributeLinkedLayersCmd>& Schema();
    // "Distribute Linked Layers".
    std::string GetDescription(int) const override;
    // The first and last layer by top (or left) stay; each inner one's line goes to its
    // share of the span. NothingDone with fewer than three layers.
    int Do() override;

private:
    int m_mode = AlignMode::Top;
};
