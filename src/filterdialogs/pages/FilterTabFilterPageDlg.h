#pragma once
// CFilterTabFilterPageDlg: the Adjustments tab's parameter page. It hosts the parameter page
// (CreateFTPage) of the active adjustment layer and below it the buttons Back, Clip to layer
// below, Reset, Add preset and Delete (lower down when the hosted page is taller). It rebuilds the hosted page when the current layer,
// the set of layers or the active view changes, and hands the layer's parameters to it again
// when the layers change (after undo, for example).
#include "platform/ui/dialog/Dialog.h"

#include <functional>
#include <memory>
#include <string>

class CFTFilterDlg;
class CFilterParams;
class CTavrinDoc;
class CTavrinView;

// The parameter page for the parameters' kind, not yet created; null for a kind without one.
std::unique_ptr<CFTFilterDlg> CreateFTPage(const CFilterParams& params);

class CFilterTabFilterPageDlg : public CDialog {
public:
    static constexpr UINT IDD = 1450;
    static constexpr UINT IDC_BACK = 2228;
    static constexpr UINT IDC_CLIP = 12780;
    static constexpr UINT IDC_RESET = 1826;
    static constexpr UINT IDC_ADD_PRESET = 2229;
    static constexpr UINT IDC_DELETE = 11834;
    static constexpr int kPageKind = 2;
    // The button row's top and its distance from the hosted page above it, in dialog units.
    static constexpr int kButtonRowTop = 167, kRowGap = 3;

    CFilterTabFilterPageDlg();
    ~CFilterTabFilterPageDlg() override;

    // The templates of this page and of every hosted page.
    static void InstallTemplates();

    int GetPageKind() const { return kPageKind; }
    // Rebuilds the hosted page for the active document.
    void Refresh();
    void DestroyPage();
    // Every change of the document the tab is told of, with the active document and view.
    void OnDocumentHint(LPARAM hint, CObject* hintObject, CTavrinDoc* document, CTavrinView* view);
    CFTFilterDlg* GetFTPage() const { return m_page.get(); }
    // The width that shows this page's buttons and the hosted page uncut.
    int GetLeastWidth() const;

    // What Back does: the tab shows its gallery.
    void SetBackHandler(std::function<void()> back) { m_back = std::move(back); }
    // The name prompt of Add preset, given the proposed name; false when cancelled.
    using NamePrompt = std::function<bool(std::string& name)>;
    static void SetPresetNamePrompt(NamePrompt prompt);

protected:
    BOOL OnInitDialog() override;

private:
    void RebuildPage(CTavrinDoc* document, CTavrinView* view);
    // Keeps the button row below the hosted page: a taller page moves the row down and makes
    // this page as much taller.
    void PlaceButtonRow();
    void OnLayersChanged(CTavrinDoc* document);
    void UpdateClipButton(CTavrinDoc* document);
    void OnBack();
    void OnClipToLayerBelow();
    void OnResetParams();
    void OnAddPreset();
    void OnDeleteLayer();

    std::unique_ptr<CFTFilterDlg> m_page;
    CTavrinDoc* m_document = nullptr;
    std::function<void()> m_back;
    DECLARE_MESSAGE_MAP()
};

// The parameter page for the Adjustments tab to host: a child of the parent, Back handled as
// given, its templates installed.
std::unique_ptr<CFilterTabFilterPageDlg> CreateAdjustmentPageHost(QWidget* parent, std::function<void()> onBack);
