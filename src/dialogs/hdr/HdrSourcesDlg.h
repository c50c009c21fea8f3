#pragma once
// CHdrSourcesDlg: "HDR Source Files" (template 1236), the first step of HDR Photo Merge. The user
// adds bracketed exposures, sees and edits each one's exposure value relative to the reference
// exposure, chooses alignment and response-curve inference and presses OK, which checks the
// list (CHdrSourcesModel), runs the aligner in the progress window and keeps its results for
// the merge. A file that is an HDR image already may be opened for tone mapping instead: the
// dialog then closes with its path.
#include "platform/geom2d/O2DOutline.h"
#include "platform/kernel/BaseBitmap.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/hdr/HdrSourcesModel.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class LockedBitmap;
class QLabel;
class QTreeWidget;

// What OK hands to the merge: the kept sources in the order they were added.
struct HdrMergeInput {
    using BitmapList = std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>;
    std::vector<std::string> fileNames;
    std::vector<double> exposureFactors;
    BitmapList previews;
    BitmapList aligned;
    BitmapList masks;
    int referenceIndex = 0;
    O2DPolyPolygon validRegion;
    bool infer = false;
    bool linear = false;
};

class CHdrSourcesDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 1236;
    static constexpr UINT IDC_LIST = 2164;
    static constexpr UINT IDC_PREVIEW = 5011;
    static constexpr UINT IDC_ADD = 1007;
    static constexpr UINT IDC_REMOVE = 1012;
    static constexpr UINT IDC_EDIT_EXPOSURE = 1220;
    static constexpr UINT IDC_ALIGN = 1177;
    static constexpr UINT IDC_INFER = 1452;

    explicit CHdrSourcesDlg(QWidget* parent);
    ~CHdrSourcesDlg() override;

    // Empty unless the user chose to open an HDR file instead of merging.
    std::filesystem::path GetHdrFilePath() const { return m_hdrFilePath; }
    const HdrMergeInput& GetMergeInput() const { return m_result; }
    const CHdrSourcesModel& GetModel() const { return m_model; }
    QTreeWidget* GetList() const { return m_list; }
    // The picture the preview shows now; none without a selection.
    const Kernel::CBaseBitmap* GetShownPreview() const { return m_shownPreview.get(); }

    // The buttons' work, open to the tests.
    void OnAdd();
    void OnRemove();
    void OnEditExposure();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    struct Record {
        Kernel::CPtr<LockedBitmap> image;
        Kernel::CPtr<Kernel::CBaseBitmap> preview;
    };
    void AddSource(const std::filesystem::path& path, double value);
    void SelectOnly(int index);
    std::vector<int> SelectedIds() const;
    void ShowPreview();
    void UpdateButtons();
    // OK's second half: align the checked list and keep the results; false to stay.
    bool AlignSources();

    CHdrSourcesModel m_model;
    std::map<int, Record> m_records;
    QTreeWidget* m_list = nullptr;
    QLabel* m_preview = nullptr;
    Kernel::CPtr<Kernel::CBaseBitmap> m_shownPreview;
    int m_align = 1;
    int m_infer = 0;
    std::filesystem::path m_hdrFilePath;
    HdrMergeInput m_result;
    DECLARE_MESSAGE_MAP()
};
