#pragma once
// The program's own pages of export settings, over the settings ExportOptions adds to the
// library's: the trace export's tolerance and smoothness, and whether a PSD export keeps the
// layers. The smoothness slider shows the stored smoothness divided by 10 and stores its
// position times 10, so a value goes through the page unchanged.
#include "platform/ui/export/ExportOptionsFormatDialog.h"

#include <memory>
#include <vector>

class ExportOptionsPageTrace : public OndixUiGdi::ExportOptionsSubDialog {
public:
    static constexpr UINT IDD = 10235;
    static constexpr UINT IDC_TOLERANCE = 1135;
    static constexpr UINT IDC_SMOOTHNESS = 1645;

    ExportOptionsPageTrace() : ExportOptionsSubDialog(IDD) {}
    void SetOptions(const Info& info) override;
    void GetOptions(Info& info) const override;
    bool HandlesOptions(const Info& info) const override;

private:
    // A slider let go at another value than it showed tells the host.
    LRESULT OnScroll(WPARAM wParam, LPARAM);
    int m_shownTolerance = 0;
    int m_shownSmoothness = 0;
    DECLARE_MESSAGE_MAP()
};

class ExportOptionsPagePSD : public OndixUiGdi::ExportOptionsSubDialog {
public:
    static constexpr UINT IDD = 10236;
    static constexpr UINT IDC_INCLUDE_LAYERS = 4127;

    ExportOptionsPagePSD() : ExportOptionsSubDialog(IDD) {}
    void SetOptions(const Info& info) override;
    void GetOptions(Info& info) const override;
    bool HandlesOptions(const Info& info) const override;

private:
    void OnIncludeLayers() { OnSettingsChanged(); }
    DECLARE_MESSAGE_MAP()
};

// The pages' templates.
void InstallExportOptionPageTemplates();
// The trace page, then the PSD page.
std::vector<std::unique_ptr<OndixUiGdi::ExportOptionsSubDialog>> CreateExportOptionPages();
