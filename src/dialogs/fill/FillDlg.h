#pragma once
// CFillDlg: the Fill dialog. A type combo switches between a colour page (foreground,
// background or a custom colour) and a pattern page (the pattern swatch and its chooser);
// below them the blend mode, the opacity and "Preserve Transparency", which Behind disables.
// The caller sets the model, runs the dialog and reads the model back after OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/dialogs/fill/FillDialogModel.h"

#include <memory>
#include <vector>

class CColourRect;
class CPatternRect;

// A page of the Fill dialog: a child dialog that passes Enter and Escape to its parent.
class CFillPage : public CDialog {
public:
    explicit CFillPage(UINT templateId) : CDialog(templateId) {}

protected:
    void OnOK() override;
    void OnCancel() override;
};

class CClrFillDlg : public CFillPage {
public:
    static constexpr UINT IDD = 744;
    static constexpr UINT IDC_FOREGROUND = 1719;
    static constexpr UINT IDC_BACKGROUND = 1720;
    static constexpr UINT IDC_CUSTOM = 4141;
    static constexpr UINT IDC_WELL = 1653;

    CClrFillDlg();
    int m_choice = CFillDialogModel::kForeground;
    COLORREF m_custom = 0xFFFFFF;

    // The choice shown by the radio buttons.
    int ReadChoice() const;
    CColourRect* GetWell() const { return m_well; }

protected:
    BOOL OnInitDialog() override;

private:
    CColourRect* m_well = nullptr;
};

class CPatternFillDlg : public CFillPage {
public:
    static constexpr UINT IDD = 745;
    static constexpr UINT IDC_SWATCH = 1659;

    CPatternFillDlg();
    Kernel::CPtr<LockedBitmap> m_pattern;
    CPatternRect* GetSwatch() const { return m_swatch; }

protected:
    BOOL OnInitDialog() override;

private:
    CPatternRect* m_swatch = nullptr;
};

class CFillDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 737;
    static constexpr UINT IDC_TYPE_GROUP = 1738;
    static constexpr UINT IDC_TYPE = 1739;
    static constexpr UINT IDC_BLEND_MODE = 1364;
    static constexpr UINT IDC_OPACITY = 4197;
    static constexpr UINT IDC_OPACITY_SPIN = 1723;
    static constexpr UINT IDC_PRESERVE = 1177;

    CFillDlg();
    ~CFillDlg() override;

    // Installs the templates of the dialog and its pages.
    static void InstallTemplates();

    CFillDialogModel m_fill;

    CClrFillDlg* GetColourPage() const { return m_colourPage; }
    CPatternFillDlg* GetPatternPage() const { return m_patternPage; }
    bool RemembersPosition() const override { return true; }
    UINT GetPositionSectionId() const override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Gives the caller back what it set.
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnTypeChanged();
    void OnBlendModeChanged();
    void ShowPage(int type);
    void UpdatePreserve();
    DECLARE_MESSAGE_MAP()

    CBlendModeCb* m_blendModes = nullptr;
    CEditUnit m_opacity;
    std::vector<CFillPage*> m_pages;
    CClrFillDlg* m_colourPage = nullptr;
    CPatternFillDlg* m_patternPage = nullptr;
    int m_shownType = -1;
    CFillDialogModel m_given;
};

// Installs the Fill dialog's templates.
void RegisterFillDialog();
