#pragma once
// CBrushOptionsDlg: "Brush Options", the seven pages of a brush tip's settings chosen from a
// list (Colour and Texture with a check box that switches them on) over a stroke preview. Each
// control writes into the tip as it changes; the caller hands in a copy of its tip and takes
// it back on OK.
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/brushoptions/BrushOptionsModel.h"

#include <functional>
#include <vector>

class QListWidget;
class QStackedWidget;
class QWidget;
class CBrushPreviewPane;

class CBrushOptionsDlg : public CLXBaseDialog {
public:
    static constexpr UINT IDD = 266;
    static constexpr UINT IDC_ATTRIBUTES = 1754;
    static constexpr UINT IDC_PAGE_BOX = 1755;
    static constexpr UINT IDC_PREVIEW = 1160;
    static constexpr UINT IDC_USE_SAMPLE_SIZE = 1219;

    explicit CBrushOptionsDlg(Kernel::CPtr<VirUVBrushTip> tip);
    ~CBrushOptionsDlg() override;
    static void InstallTemplate();

    CBrushOptionsModel& GetModel() { return m_model; }
    QListWidget* GetAttributeList() const { return m_list; }
    // Shows the page of the list index.
    void ShowPage(int index);
    int GetShownPage() const;

protected:
    BOOL OnInitDialog() override;

private:
    QWidget* BuildPage(const BrushOptionPage& page);
    // Shows the tip's values in every control and draws the preview again.
    void Refresh();

    CBrushOptionsModel m_model;
    QListWidget* m_list = nullptr;
    QStackedWidget* m_pages = nullptr;
    CBrushPreviewPane* m_preview = nullptr;
    std::vector<std::function<void()>> m_showValues;
    bool m_showing = false;
};

// Installs the dialog's template and the picture-brush options dialog's, and makes the brush
// options dialog the brush gallery's tip editor.
void RegisterBrushOptionsDialog();
