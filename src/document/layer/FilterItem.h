#pragma once
// The filters of a filter layer. FilterItem is what a group and an item share: opacity
// (percent), blend mode, an optional mask (used by groups) and an enabled switch.
// FilterGroup holds an ordered list of items and a name; FilterParamsItem carries one filter
// parameter object. CFilterItem is the older item of the earlier filter-layer form, read only
// from older property lists, which the filter layer converts into groups.
//
// Lists never keep entries of a wrong class or empty ones: reading skips them.
#include "platform/afx/Object.h"
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/FilterParams.h"
#include "src/util/region/Region.h"

#include <memory>
#include <string>
#include <vector>

class FilterItem : public CObject, public IPropHandler {
    DECLARE_SERIAL(FilterItem)
public:
    static constexpr int kSchema = 10;

    FilterItem() = default;
    // Enabled; the mask is enabled when there is one.
    FilterItem(int opacity, int blendMode, std::unique_ptr<CRegion> mask);
    FilterItem(const FilterItem&) = delete;
    FilterItem& operator=(const FilterItem&) = delete;
    ~FilterItem() override;

    // Opacity, blend mode, a copy of the mask, mask enabled and enabled.
    virtual void CopyFrom(const FilterItem& other);
    // A deep copy; none for the base class.
    virtual std::unique_ptr<FilterItem> Clone() const { return nullptr; }
    virtual std::string GetName() const { return {}; }
    virtual bool IsEnabled() const { return m_ItemEnabled; }
    virtual void SetEnabled(bool enabled) { m_ItemEnabled = enabled; }

    int GetOpacity() const { return m_Opacity; }
    // Kept within 0 to 100.
    void SetOpacity(int percent);
    int GetBlendMode() const { return m_BlendMode; }
    void SetBlendMode(int mode) { m_BlendMode = mode; }
    CRegion* GetMask() const { return m_Mask.get(); }
    // Replaces the mask; mask enabled becomes whether there is one, which is answered.
    bool SetMask(std::unique_ptr<CRegion> mask);
    // Deletes the mask; mask enabled stays.
    void DeleteMask() { m_Mask.reset(); }
    bool IsMaskEnabled() const { return m_MaskEnabled; }
    void SetMaskEnabled(bool enabled) { m_MaskEnabled = enabled; }

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CRegion> m_Mask;
    bool m_MaskEnabled = false;
    int m_Opacity = 100;
    int m_BlendMode = 0;
    bool m_ItemEnabled = true;
};

class FilterParamsItem : public FilterItem {
    DECLARE_SERIAL(FilterParamsItem)
public:
    FilterParamsItem() = default;
    FilterParamsItem(std::unique_ptr<CFilterParams> params, int opacity, int blendMode, std::unique_ptr<CRegion> mask);
    ~FilterParamsItem() override;

    void CopyFrom(const FilterItem& other) override;
    std::unique_ptr<FilterItem> Clone() const override;
    // The filter factory's name of the parameters' kind; empty without parameters.
    std::string GetName() const override;

    CFilterParams* GetParams() const { return m_params.get(); }
    void SetParams(std::unique_ptr<CFilterParams> params) { m_params = std::move(params); }
    std::unique_ptr<CFilterParams> DetachParams() { return std::move(m_params); }

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CFilterParams> m_params;
};

class FilterGroup : public FilterItem {
    DECLARE_SERIAL(FilterGroup)
public:
    // Named "Filter Group".
    FilterGroup();
    FilterGroup(std::string name, int opacity, int blendMode, std::unique_ptr<CRegion> mask);
    ~FilterGroup() override;

    // The item part, the name and clones of the other group's items.
    void CopyFrom(const FilterItem& other) override;
    std::unique_ptr<FilterItem> Clone() const override;
    std::string GetName() const override { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    int GetCount() const { return int(m_items.size()); }
    // Null outside 0 .. count-1.
    FilterItem* GetItem(int index) const;
    void AddItem(std::unique_ptr<FilterItem> item);
    // Before the item at the index (0 .. count); a null item or another index does nothing.
    void InsertItem(int index, std::unique_ptr<FilterItem> item);
    void DeleteItem(int index) { RemoveItem(index); }
    // Takes the item out and hands it over; null outside the list.
    std::unique_ptr<FilterItem> RemoveItem(int index);

    bool IsExpandedInTab() const { return m_expandedInTab; }
    void SetExpandedInTab(bool expanded) { m_expandedInTab = expanded; }

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::vector<std::unique_ptr<FilterItem>> m_items;
    std::string m_Name;
    bool m_expandedInTab = true;
};

// The older item: parameters, mask, opacity (255 when made by class: a 0-255 scale) and blend
// mode. Enabled while its parameters are not muted.
class CFilterItem : public CObject, public IPropHandler {
    DECLARE_SERIAL(CFilterItem)
public:
    static constexpr int kSchema = 10;

    CFilterItem() = default;
    CFilterItem(const CFilterItem&) = delete;
    CFilterItem& operator=(const CFilterItem&) = delete;
    ~CFilterItem() override;

    CFilterParams* GetParams() const { return m_params.get(); }
    void SetParams(std::unique_ptr<CFilterParams> params) { m_params = std::move(params); }
    CRegion* GetMask() const { return m_mask.get(); }
    void SetMask(std::unique_ptr<CRegion> mask);
    // Hands the mask over; the item keeps none and its mask is disabled.
    std::unique_ptr<CRegion> DetachMask();
    bool IsMaskEnabled() const { return m_maskEnabled; }
    int GetOpacity() const { return m_opacity; }
    void SetOpacity(int opacity) { m_opacity = opacity; }
    // The opacity in percent: values up to 100 are percent already, higher ones are on the
    // 0-255 scale (255 is 100).
    int GetPercentOpacity() const;
    int GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int mode) { m_blendMode = mode; }
    bool IsEnabled() const { return m_params && !m_params->IsMuted(); }
    void SetEnabled(bool enabled)
    {
        if (m_params) m_params->SetMuted(!enabled, true);
    }

    void Serialize(CArchive& ar) override;
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CFilterParams> m_params;
    std::unique_ptr<CRegion> m_mask;
    bool m_maskEnabled = false;
    int m_opacity = 255;
    int m_blendMode = 0;
};
