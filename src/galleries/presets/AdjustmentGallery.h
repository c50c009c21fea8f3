#pragma once
// The adjustment presets: named filter-parameter sets, one category per adjustment kind, named
// after the kind ("Levels", "Curves", ...). Stored in the property form only.
#include "platform/raster/filters/FilterParams.h"
#include "src/galleries/presets/PreferenceSizedGallery.h"

#include <memory>

class CAdjustmentItem : public CGalleryItem {
    DECLARE_SERIAL(CAdjustmentItem)
public:
    explicit CAdjustmentItem(std::unique_ptr<CFilterParams> params = nullptr) : m_params(std::move(params)) {}
    CAdjustmentItem(const CAdjustmentItem& other);

    const CFilterParams* GetParams() const { return m_params.get(); }

    Kernel::CPtr<CGalleryItem> Clone() const override { return new CAdjustmentItem(*this); }
    // No archive form: nothing is written or read.
    void Serialize(CArchive&) override {}
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

private:
    std::unique_ptr<CFilterParams> m_params;
};

class CAdjustmentManager : public CPreferenceSizedGallery {
public:
    CAdjustmentManager() : CPreferenceSizedGallery("jxa") {}

    std::string GetFolderKey() const override;
    bool DoEditItem(CGalleryGroup&, CGalleryItem*, CGalleryObserver*) override { return true; }

    // The category name of an adjustment kind (filter type); false for a kind not listed.
    static bool GetTypeName(int filterType, std::string& name);
    int FindGroupByName(const std::string& name) const;
    // The category of a kind; -1 for a kind not listed or without a category.
    int FindGroupByType(int filterType) const;
    // The kind a category is named after (names compare with case); 0 for none.
    int GetGroupType(int group) const;
};

CAdjustmentManager& GetAdjustmentManager();
