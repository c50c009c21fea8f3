#pragma once
// CFTFilterDlg: the base of the Adjustments tab's parameter pages. A page keeps its own copy
// of the adjustment layer's parameters, shows it in its controls and commits every change to
// the active adjustment layer at once, as one CSetAdjustmentLayerParamsCmd in its own session
// (a run of changes to one layer merges into one undo step). The layer's parameters come back
// through SetParams. Most pages list the kind's presets at the top ("Default", the presets of
// the adjustments gallery, "Custom").
#include "platform/kernel/RefCount.h"
#include "platform/ui/dialog/Dialog.h"
#include "src/dialogs/base/ThemeColours.h"

#include <memory>

class CAdjustmentItem;
class CFilterParams;
class CTavrinDoc;
class CTavrinView;
class LockedBitmap;

class CFTFilterDlg : public CDialog {
public:
    static constexpr UINT IDC_PRESETS = 2071;

    // The page's parameters, with their class's defaults; none for a page without any.
    CFTFilterDlg(UINT templateId, std::unique_ptr<CFilterParams> params);
    ~CFTFilterDlg() override;

    UINT GetTemplateId() const { return m_templateId; }
    void SetDocument(CTavrinDoc* document) { m_document = document; }
    CTavrinDoc* GetDocument() const { return m_document; }
    void SetView(CTavrinView* view) { m_view = view; }

    // Creates the page from its template as a child of the parent at the rectangle's top-left
    // corner (its own size). The style is the template's.
    virtual bool CreatePage(DWORD style, const CRect& rect, QWidget* parent);
    virtual void UpdateThemeColours();
    CFilterParams* GetParams() const { return m_params.get(); }
    // Loads a layer's parameters into the page; a null object or one of another class is
    // ignored. With the window there the controls and the preset list follow.
    virtual void SetParams(const CFilterParams* params);

    // Replaces the active adjustment layer's parameters with a copy of the page's.
    void CommitParams();
    void FillPresetList(int filterType);
    // The first preset of the kind equal to the parameters; -1 when none.
    static int FindPresetIndex(const CFilterParams& params);
    static const CAdjustmentItem* GetPresetItem(int filterType, int index);
    // Selects the preset equal to the parameters, else "Default" when they are the defaults,
    // else "Custom".
    void SelectMatchingPreset(const CFilterParams& params);
    void RefreshPresets();
    // The visible layers below the active one in its list; null without a document.
    Kernel::CPtr<LockedBitmap> BuildCompositeBelow() const;

protected:
    BOOL OnInitDialog() override;
    // The loaded parameters reach the controls (the window exists).
    virtual void ShowParams() {}
    bool WindowExists() const { return m_windowExists; }
    // Controls are being filled: their change notices are no user's.
    bool IsLoading() const { return m_loading; }
    // Exchanges the values to the controls with change notices ignored.
    void Show();

private:
    void OnPresetChosen();
    LRESULT OnCtlColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnThemeChanged(WPARAM, LPARAM);

    UINT m_templateId;
    std::unique_ptr<CFilterParams> m_params;
    CTavrinDoc* m_document = nullptr;
    CTavrinView* m_view = nullptr;
    ThemeColours m_colours;
    bool m_loading = false;
    bool m_windowExists = false;
    DECLARE_MESSAGE_MAP()
};
