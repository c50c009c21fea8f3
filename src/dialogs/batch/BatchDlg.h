#pragma once
// CBatchDlg: File > Batch's dialog: the folder whose pictures are processed, the folder the
// results go to (empty: beside the originals), both typed, pasted or browsed for, the output file-name template (edited in the file
// name format dialog, shown by the name it gives "MyFile"), a macro of the macro gallery to play
// on each file, a new file type with that type's options, and an optional new size or
// resolution in a unit with a resampling method. Without a new type each file is saved in its
// own format. OK refuses a missing source and sizes out of range, naming the field to correct;
// inches and centimetres go out as pixels. Help opens the batch topic.
#include "src/commands/file/commands/BatchCmd.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/batch/BatchSizeRules.h"
#include "src/dialogs/controls/EditUnit.h"
#include "src/importexport/filters/ExportOptions.h"

#include <string>
#include <vector>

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
    static constexpr UINT IDC_CHANGE_TYPE = 1917;
    static constexpr UINT IDC_FILE_TYPE = 1916;
    static constexpr UINT IDC_TYPE_OPTIONS = 1915;
    static constexpr UINT IDC_UNITS = 1811;
    static constexpr UINT IDC_RESAMPLE = 2121;
    static constexpr UINT IDC_WIDTH_LABEL = 2115;
    static constexpr UINT IDC_HEIGHT_LABEL = 2116;
    static constexpr UINT IDC_RESOLUTION_LABEL = 2119;
    static constexpr UINT IDC_DPI_LABEL = 2120;
    static constexpr UINT IDC_RESAMPLE_LABEL = 2122;
    static constexpr UINT IDC_BROWSE_SOURCE = 1220;
    static constexpr UINT IDC_BROWSE_DESTINATION = 1221;

    explicit CBatchDlg(QWidget* parent = nullptr);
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
    // The type list and its Options apply only when the file type changes.
    void UpdateTypeControls();
    // Fills the type list with every export format, each with its remembered options.
    void FillFileTypes();
    void FillUnitsAndMethods();
    // Edits the chosen type's options in the format options dialog.
    void OnTypeOptions();
    // The size labels follow proportions and unit; choosing percent with proportions kept
    // gives both sides one percentage.
    void UpdateSizeLabels();
    void OnUnitChosen();
    // Puts the folder the user picks into the field.
    void BrowseInto(UINT field);
    void OnBrowseSource() { BrowseInto(IDC_SOURCE); }
    void OnBrowseDestination() { BrowseInto(IDC_DESTINATION); }
    // The unit of the unit list's entry (the first when none is chosen).
    int ChosenUnit() const;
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
    int m_changeType = 0;
    std::vector<ExportOptions> m_typeOptions; // one per export format, in the list's order
    int m_resize = 0;
    int m_keepProportions = 1;
    CEditUnit m_widthEdit;
    CEditUnit m_heightEdit;
    CEditUnit m_resolutionEdit;
};

// Makes File > Batch open this dialog.
void RegisterBatchDialog();
