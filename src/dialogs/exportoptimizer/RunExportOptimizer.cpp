/*
 * Runs the export window modally over a document. The optimiser is created and initialised before
 * the sheet that shows it, and the sheet takes over the program's own option pages. The caller's
 * settings and bytes are written only when the sheet closes with Export.
 */
#include "src/dialogs/exportoptimizer/RunExportOptimizer.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/export/ExportOptimizerSheet.h"
#include "src/dialogs/exportoptimizer/DocumentExportOptimizer.h"
#include "src/dialogs/exportoptions/ExportOptionPages.h"
#include "src/document/doc/TavrinDoc.h"

namespace {
// The optimiser's help topic and the help call that shows a topic.
constexpr UINT kHelpTopic = 61;
constexpr UINT kHelpContext = 1;
} // namespace

int RunExportOptimizer(QWidget* parent, CTavrinDoc& document, ExportOptions& options, std::vector<BYTE>& data)
{
    CExportOptimizer optimizer(options, document);
    if (!optimizer.HasPicture()) return OndixUiGdi::ExportOptimizer::kNoMemory;
    optimizer.Initialise();
    OndixUiGdi::ExportOptimizerSheet::InstallTemplates();
    InstallExportOptionPageTemplates();
    OndixUiGdi::ExportOptimizerSheet sheet(optimizer, parent);
    for (auto& page : CreateExportOptionPages()) sheet.AddPage(std::move(page));
    sheet.SetHelpHandler([] {
        if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kHelpContext);
    });
    // The flag is static, so it is set for this modal run alone and cleared before either return
    // below.
    OndixUiGdi::ExportOptimizer::s_bAnimationSupport = document.IsAnimated();
    const int result = sheet.DoModal();
    OndixUiGdi::ExportOptimizer::s_bAnimationSupport = false;
    if (result != OndixUiGdi::ExportOptimizer::kExport) return result;
    options = optimizer.GetExportSettings();
    // Cleared first, so an export that gave no bytes leaves data empty instead of holding the
    // caller's old content.
    data.clear();
    if (const OndixUiGdi::ExportOptimizer::Data encoded = optimizer.GetExportData()) data = *encoded;
    return result;
}
