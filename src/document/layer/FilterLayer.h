#pragma once
// CFilterLayer: a layer that applies filters without changing the pixels it was made from.
// It keeps its source bitmap and derives its own bitmap from it: an optional Quenvel
// parameter set over the source, then the input drawn through the layer's transform into its
// bounds, then each enabled filter group in order (each item of a group in order), with the
// opacity, blend mode and mask of groups and items. Moving, transforming and editing filters
// re-render from the source, which is never resampled twice.
//
// Group indexes count from 0 in application order; item index -1 names the group itself.
// Out-of-range indexes make an operation do nothing (and answer false or null). Operations
// that re-render update no views and record no undo.
//
// Edit operations are in FilterLayer.cpp, rendering in FilterLayerRender.cpp, the archive
// record and property list in FilterLayerPersist.cpp.
#include "src/document/layer/FilterItem.h"
#include "src/document/layer/Layer.h"

#include <memory>
#include <vector>

class CFilterLayer : public CLayer {
    DECLARE_SERIAL(CFilterLayer)
public:
    static constexpr int kSchema = 12;

    CFilterLayer();
    ~CFilterLayer() override;

    // --- Layer kind ---
    void Serialize(CArchive& ar) override;
    // (0, 0, source width, source height); empty without a source.
    CRect GetLocalRect() const override;
    // The layer's offset and the same offset for every group's mask.
    void Offset(CPoint distance) override;
    // Transforms the group masks with the layer, keeps the transform on the object and
    // re-renders from the source.
    bool Transform(const O2DLtBase& transform, bool parentSpace) override;
    // The base's copy; with another filter layer also copies of its bitmaps, groups, Quenvel
    // parameters and expanded flag. No re-render.
    CLayer& CopyFrom(const CLayer& other) override;
    bool IsFilterLayer() const override { return true; }
    // The base's planes, and for FilterMask the mask of the group filterMaskIndex.
    std::unique_ptr<CLayer> CreatePlaneLayer(int plane, int filterMaskIndex) const override;
    bool IsRasterLayer() const override { return false; }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    // Moves the layer by minus the distance.
    void OffsetBack(CPoint distance) { Offset(CPoint(-distance.x, -distance.y)); }

    // --- Source and Quenvel parameters ---
    LockedBitmap* GetSourceBitmap() const { return m_source.get(); }
    // Shares the bitmap as the source and marks the layer transparent; no re-render.
    bool SetSourceBitmap(LockedBitmap* bitmap);
    LockedBitmap* GetQuenvelBitmap() const { return m_quenvelBitmap.get(); }
    const CFilterParams* GetQuenvelParams() const { return m_quenvelParams.get(); }
    bool IsQuenvelEnabled() const { return m_quenvelParams && !m_quenvelParams->IsMuted(); }
    // Applies the parameters (none: removes the set) to the source; on success takes them
    // (params becomes null) and re-renders. On failure answers false, leaves the layer as it
    // was and the caller keeps the parameters.
    bool SetQuenvelParams(std::unique_ptr<CFilterParams>& params);
    void EnableQuenvel(bool enable);
    void DeleteQuenvelFilters();

    // --- Filter groups and items ---
    int GetFilterGroupCount() const { return int(m_groups.size()); }
    FilterGroup* GetFilterGroup(int group) const;
    // The group (item -1) or its item; null out of range.
    FilterItem* GetFilterItem(int group, int item) const;
    // The item's parameters when it is a parameters item.
    CFilterParams* GetFilterParams(int group, int item) const;
    CRegion* GetItemMask(int group) const;
    bool IsFilterEnabled(int group, int item) const;
    // Appends; re-renders when the group has items.
    void AddFilterGroup(std::unique_ptr<FilterGroup> group);
    // Appends a parameters item to the group and re-renders; false for null parameters or a
    // missing group (the parameters are then dropped).
    bool AddFilter(int group, std::unique_ptr<CFilterParams> params, int opacity, int blendMode,
                   std::unique_ptr<CRegion> mask);
    // Item -1: the object must be a group and goes into the group list at that index (0 to
    // the count); otherwise into the group's item list. Then re-renders.
    void InsertFilter(int group, int item, std::unique_ptr<FilterItem> object);
    void DeleteFilter(int group, int item);
    // Takes the item (item -1: the group) out without deleting it.
    std::unique_ptr<FilterItem> DetachFilter(int group, int item, bool rerender);
    // Replaces a parameters item's parameters and re-renders; on failure the old ones are put
    // back and false answered. False for a group or another item kind.
    bool SetFilterParams(int group, int item, std::unique_ptr<CFilterParams> params);
    bool SetBlendOptions(int group, int item, int blendMode, int opacity, bool rerender);
    bool EnableFilter(int group, int item, bool enable);
    void SetFilterMask(int group, std::unique_ptr<CRegion> mask);
    void DeleteFilterMask(int group);
    void EnableFilterMask(int group, bool enable);

    bool IsFilterLayerExpanded() const { return m_expanded; }
    void SetFilterLayerExpanded(bool expanded) { m_expanded = expanded; }

    // --- Rendering (FilterLayerRender.cpp) ---
    // Re-renders the layer bitmap from the source; on failure the previous pixels stay.
    bool UpdateFilteredBitmap();
    // The input (Quenvel result or source) in the document's format drawn through the layer
    // transform into a new bitmap of the bounds' size; null without source or document.
    Kernel::CPtr<LockedBitmap> GetTransformedSource() const;

private:
    // The input in the document's format; null without a source or document.
    Kernel::CPtr<LockedBitmap> GetConvertedInput() const;
    // True when the layer transform only moves the input to the bounds.
    bool IsUnturned() const;
    bool DrawInput(LockedBitmap& target, const LockedBitmap& input) const;
    // Makes the layer bitmap for the bounds with the input drawn in; copied says whether it
    // is a plain copy of the whole input.
    bool InstallDrawnInput(const LockedBitmap& input, bool& copied);
    bool ApplyGroup(const FilterGroup& group, LockedBitmap& target, Kernel::CPtr<LockedBitmap> previous) const;
    // Runs the parameters over the source into the Quenvel bitmap; none releases it.
    bool ApplyQuenvel(const CFilterParams* params);
    void CopyFilterLayer(const CFilterLayer& other);
    void ReadOlderFilters(std::vector<std::unique_ptr<CFilterItem>> items);
    // The next free "Filter Group n" name among the groups.
    std::string NextNumberedGroupName() const;

    Kernel::CPtr<LockedBitmap> m_source;
    Kernel::CPtr<LockedBitmap> m_quenvelBitmap;
    std::unique_ptr<CFilterParams> m_quenvelParams;
    std::vector<std::unique_ptr<FilterGroup>> m_groups;
    bool m_expanded = true;
};

// Runs one filter from source into dest over the whole of dest, with the program's progress
// captioned with the filter's name; true when the parameters make no filter. False when the
// filter fails or is cancelled.
bool RunFilter(const CFilterParams& params, LockedBitmap& source, LockedBitmap& dest);
