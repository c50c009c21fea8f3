#pragma once
// CBatchDlg: File > Batch's dialog: the folder whose pictures are processed, the folder the
// results go to (empty: over the originals), the output file-name template (edited in the file
// name format dialog, shown by the name it gives "MyFile"), a macro of the macro gallery to play
// on each file, and an optional new size or resolution. Each file is saved in its own format.
// OK refuses a missing source and sizes out of range, naming the field to correct; inches and
// centimetres go out as pixels. Help opens the batch topic.
#include "src/commands/file/commands/BatchCmd.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/batch/BatchSizeRules.h"
#include "src/dialogs/controls/EditUnit.h"

#include <string>

class CBatchDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1019;
    static constexpr UINT IDC_SOURCE = 1898;
    static constexpr UINT IDC_DESTINATION = 1899;
    static constexpr UINT IDC_RESIZE = 1452;
    static constexpr UINT IDC_WIDTH = 2113;
    static constexpr UINT IDC_HEIGHT = 2114;
    static constexpr UINT IDC_RESOLUTION = 2118;
    static constexpr UINT IDC_KEEP_PROPORTIONS = 2112;
    static constexpr UINT IDC_HELP_BUTTON = 1219;
    static constexpr DWORD_PTR kHelpTopic = 126;
    static constexpr UINT IDC_NAME_SAMPLE = 1910;
    static constexpr UINT IDC_MODIFY_NAME = 1682;
    static constexpr UINT IDC_USE_MACRO = 1177;
    static constexpr UINT IDC_MACRO_CATEGORY = 1407;
    static constexpr UINT IDC_MACRO = 1364;

    CBatchDlg();
    // Lets go of the macro gallery.
    ~CBatchDlg() override;
    static void InstallTemplates();

    // In: the proposed settings; out on OK: the user's.
    BatchSettings m_settings;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    // The size fields apply only when resizing.
    void UpdateSizeControls();
    // The category and macro lists apply only when a macro is used.
    void UpdateMacroControls();
    // The macro list shows the macros of the category chosen in the category list.
    void OnCategorySelected();
    void OnModifyName();
    void ShowNameSample();
    // Shows why the size was refused and puts the focus on the field to correct.
    void ShowSizeRefusal(const BatchSizeRules::Refusal& refusal);
    // The macro chosen in the macro list, or none.
    std::shared_ptr<const MacroSteps> ChosenMacro() const;
    DECLARE_MESSAGE_MAP()

    std::string m_source;
    std::string m_destination;
    int m_useMacro = 0;
    int m_category = -1; // the macro category in use
    bool m_usingMacros = false;
    int m_resize = 0;
    int m_keepProportions = 1;
    CEditUnit m_widthEdit;
    CEditUnit m_heightEdit;
    CEditUnit m_resolutionEdit;
};

// Makes File > Batch open this dialog.
void RegisterBatchDialog();
