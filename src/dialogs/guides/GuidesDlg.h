#pragma once
// CGuidesDlg ("Guides"): the document's vertical and horizontal guides listed in a chosen unit,
// with Add and Remove. At OK the document's guides become the dialog's lists as one undo step,
// "Edit Guides"; Cancel changes nothing.
#include "src/dialogs/base/LXBaseDialog.h"

#include <memory>

class CGuidesDialogModel;
class CTavrinDoc;

class CGuidesDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 709;
    static constexpr UINT IDC_LIST = 1679;
    static constexpr UINT IDC_ADD = 2210;
    static constexpr UINT IDC_REMOVE = 1220;
    static constexpr UINT IDC_VALUE = 1680;
    static constexpr UINT IDC_VERTICAL = 1677;
    static constexpr UINT IDC_HORIZONTAL = 1678;
    static constexpr UINT IDC_UNIT = 1681;

    explicit CGuidesDlg(CTavrinDoc& document);
    ~CGuidesDlg() override;
    static void InstallTemplate();

    // Replaces the document's guides by the lists, as one undo step.
    static void ApplyGuides(CTavrinDoc& document, const CGuidesDialogModel& lists);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnOrientation();
    void OnUnit();
    void OnAdd();
    void OnRemove();
    void ShowRows(int selected);
    DECLARE_MESSAGE_MAP()

    CTavrinDoc& m_document;
    std::unique_ptr<CGuidesDialogModel> m_model;
};

// Makes Edit > Guides open this dialog.
void RegisterGuidesDialog();
