#pragma once
// OndixUiGdi::ExportOptimizerSheet: the export optimiser's window over its panes
// (ExportOptimizer). One, two or four panes show the picture as each pane's settings encode
// it, decoded again, with the format and the encoded size beneath; a click makes a pane
// current. The format list, the size and resampling, the animation's frame, delay and loop
// count, and the option pages that handle the format edit the current pane, which is encoded
// again at once. A pane's picture is decoded off the window's thread and drawn once it is.
// Export (result 100) stores the settings, once the current pane's bytes are
// ready; Cancel (2) leaves everything, at once, even while panes encode.
#include "platform/ui/export/ExportOptimizer.h"
#include "platform/ui/export/ExportOptionsSubDialog.h"
#include "platform/ui/export/ExportStandardOptionsPage.h"

#include <QImage>

#include <memory>
#include <mutex>
#include <vector>

namespace OndixUiGdi {

class ExportPreviewPane;

class ExportOptimizerSheet : public CDialog {
public:
    static constexpr UINT IDD = 10232;
    static constexpr UINT IDC_PREV1 = 1101;
    static constexpr UINT IDC_PREV2 = 1102;
    static constexpr UINT IDC_PREV4 = 1103;
    static constexpr UINT IDC_ZOOM = 1104;
    static constexpr UINT IDC_PANES = 1105;
    static constexpr UINT IDC_FORMAT = 1106;
    static constexpr UINT IDC_WIDTH = 1107;
    static constexpr UINT IDC_HEIGHT = 1108;
    static constexpr UINT IDC_RESAMPLE = 1109;
    static constexpr UINT IDC_FRAME_LABEL = 1110;
    static constexpr UINT IDC_FRAME = 1111;
    static constexpr UINT IDC_DELAY_LABEL = 1112;
    static constexpr UINT IDC_DELAY = 1113;
    static constexpr UINT IDC_LOOPS_LABEL = 1114;
    static constexpr UINT IDC_LOOPS = 1115;
    static constexpr UINT IDC_PAGES = 1116;
    static constexpr UINT IDC_EXPORT = 1117;
    static constexpr UINT IDC_HELP = 9;

    // The panes must be initialised (ExportOptimizer::Initialise) and outlive the window.
    explicit ExportOptimizerSheet(ExportOptimizer& panes, QWidget* parent = nullptr);
    ~ExportOptimizerSheet() override;
    // The templates of the window and its standard page.
    static void InstallTemplates();

    // A page of the program's, shown while it handles the current pane's settings.
    void AddPage(std::unique_ptr<ExportOptionsSubDialog> page) { m_pages.push_back(std::move(page)); }
    // Called by Help.
    void SetHelpHandler(std::function<void()> handler) { m_help = std::move(handler); }

    // The pane's preview widget (for tests and the window's own drawing).
    ExportPreviewPane* GetPaneWidget(int pane) const;

protected:
    BOOL OnInitDialog() override;

private:
    void ShowPanes();
    void ShowCurrentPane();
    // The current pane was changed through a control: encode it again and show it.
    void CurrentPaneChanged();
    // The zoom that shows the current pane's picture whole in a pane.
    void FitZoom();
    // Lists the zoom steps, with the zoom in use among them in order when it is none of them
    // (a fitted zoom of a large picture), and selects the zoom in use.
    void ShowZoom();
    void OnPaneCount(int count);
    void OnFormat();
    void OnSize();
    void OnResample();
    void OnFrame();
    void OnDelay();
    void OnLoops();
    void OnZoom();
    void OnPageChanged(ExportOptionsSubDialog& page);
    void OnExport();
    // The worker ended an encoding: the panes take their bytes, and a waiting export goes on.
    void OnEncodingsEnded();
    // Decodes the pane's bytes on a pool thread, unless they are decoded or being decoded.
    void RequestPreview(int pane, const ExportOptimizer::Data& data, const GUID& format);
    // A decoding ended: the pane draws it when its bytes are still those.
    void OnPreviewDecoded(int pane, const ExportOptimizer::Data& data, const QImage& picture);

    ExportOptimizer& m_model;
    ExportStandardOptionsPage m_standard;
    std::vector<std::unique_ptr<ExportOptionsSubDialog>> m_pages;
    std::vector<ExportPreviewPane*> m_paneWidgets;
    std::function<void()> m_help;
    std::vector<double> m_zoomChoices; // the zoom list's entries
    bool m_showing = false; // controls being filled: their signals change nothing
    bool m_exportWaits = false; // Export chosen while the current pane's bytes are being made
    // Each pane's bytes being decoded or decoded, and the picture decoded from them.
    struct Preview {
        ExportOptimizer::Data from;
        QImage picture;
    };
    std::vector<Preview> m_previews;
    // The window the decodings report to, cleared when it goes, so that decodings still
    // running post nothing to a window that is gone.
    struct Receiver {
        std::mutex lock;
        ExportOptimizerSheet* sheet = nullptr;
    };
    std::shared_ptr<Receiver> m_receiver = std::make_shared<Receiver>();
    DECLARE_MESSAGE_MAP()
};

} // namespace OndixUiGdi
