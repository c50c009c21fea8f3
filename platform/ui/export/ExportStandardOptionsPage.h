#pragma once
// OndixUiGdi::ExportStandardOptionsPage: the setting export filters share: the compression
// (a JPEG's quality, a PNG's level), a slider over the filter's range, shown only when the
// filter has a range.
#include "platform/ui/export/ExportOptionsSubDialog.h"

namespace OndixUiGdi {

class ExportStandardOptionsPage : public ExportOptionsSubDialog {
public:
    static constexpr UINT IDD = 10234;
    static constexpr UINT IDC_COMPRESSION = 1002;
    static constexpr UINT IDC_COMPRESSION_LABEL = 1003;

    ExportStandardOptionsPage();
    static void InstallTemplate();

    void SetOptions(const Info& info) override;
    void GetOptions(Info& info) const override;
    // Every export has the standard page.
    bool HandlesOptions(const Info&) const override { return true; }

private:
    LRESULT OnScroll(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixUiGdi
