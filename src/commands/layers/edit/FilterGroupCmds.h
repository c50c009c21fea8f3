#pragma once
// Commands that change a filter layer's filter groups, each one undo step: AddFilterGroup
// appends a group (masked by the selection when there is one), CAddFilterMaskCmd and
// CDeleteFilterMaskCmd give a group a mask or take it away, CDeleteFilterCmd deletes an item
// or a whole group (item -1), and DeleteQuenvelFiltersCmd drops the Quenvel parameters. Each
// acts on the active layer and does nothing unless it is a filter layer. Their records are
// built directly, so they are taken also while undo is switched off (except Quenvel's).
#include "src/commands/base/ParamCmd.h"

class CFilterLayer;

class AddFilterGroup : public CParamCmd<AddFilterGroup> {
    DECLARE_SERIAL(AddFilterGroup)
public:
    AddFilterGroup();

    // Opacity, blend mode.
    static const CParamSchema<AddFilterGroup>& Schema();
    // "Add Filter Group".
    std::string GetDescription(int) const override;
    // The group is named "Filter Group n", one above the highest number in use, and becomes
    // the selected filter group; painting into a filter mask returns to the layer pixels.
    int Do() override;

private:
    int m_opacity = 100;
    DWORD m_blendMode = 0;
};

class CAddFilterMaskCmd : public CParamCmd<CAddFilterMaskCmd> {
    DECLARE_SERIAL(CAddFilterMaskCmd)
public:
    CAddFilterMaskCmd();
    CAddFilterMaskCmd(int group, bool reveal, bool fromSelection);

    // Group index, reveal, from selection.
    static const CParamSchema<CAddFilterMaskCmd>& Schema();
    // "Add Filter Mask".
    std::string GetDescription(int) const override;
    // From the selection when asked and there is one (inverted to hide), else a canvas-wide
    // mask that reveals or hides all; the mask becomes the edit target. NothingDone for a
    // group index out of range.
    int Do() override;

private:
    int m_group = 0;
    bool m_reveal = true;
    bool m_fromSelection = false;
};

class CDeleteFilterMaskCmd : public CParamCmd<CDeleteFilterMaskCmd> {
    DECLARE_SERIAL(CDeleteFilterMaskCmd)
public:
    CDeleteFilterMaskCmd();
    explicit CDeleteFilterMaskCmd(int group);

    // Group index.
    static const CParamSchema<CDeleteFilterMaskCmd>& Schema();
    // "Delete Filter Mask".
    std::string GetDescription(int) const override;
    // NothingDone for a group index out of range.
    int Do() override;

private:
    int m_group = 0;
};

class CDeleteFilterCmd : public CParamCmd<CDeleteFilterCmd> {
    DECLARE_SERIAL(CDeleteFilterCmd)
public:
    CDeleteFilterCmd();
    CDeleteFilterCmd(int group, int item);

    // Group index, item index.
    static const CParamSchema<CDeleteFilterCmd>& Schema();
    // "Delete Filter".
    std::string GetDescription(int) const override;
    // NothingDone for a group out of range or an item that is neither -1 nor in the group.
    int Do() override;

private:
    int m_group = 0;
    int m_item = 0;
};

class DeleteQuenvelFiltersCmd : public CCmd {
    DECLARE_SERIAL(DeleteQuenvelFiltersCmd)
public:
    // "Delete Quenvel".
    std::string GetDescription(int) const override;
    // NothingDone when the filter layer has no Quenvel parameters.
    int Do() override;
};
