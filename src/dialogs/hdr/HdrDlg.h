#pragma once
// CHdrDlg: "HDR Merge" (template 1265) turns float radiance planes into an ordinary picture.
// On the merge road it runs the merge worker, lists the sources with check boxes (a change
// merges again) and offers to save the intermediate HDR image on OK; on the file road it has
// the planes of an HDR file. A frameworks tone mapper maps the visible part of the picture at
// the pane's zoom (at most 100 %) on a worker; the result is drawn over a grey pane with its
// luminance histogram. Control changes schedule work through CHdrMergeSchedule, whose
// one-second timer turns a burst of changes into one piece of work. OK maps the whole picture
// at full size unless the preview was that already and leaves the picture, 8 or 16 bits per
// channel, for GetResult. The pane's pan tool (current at the start) drags the picture, its
// zoom tool steps the zoom at the pointer; two image buttons choose between them.
#include "platform/common/OCWorkerThread.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/dialogs/base/LXBaseDialog.h"
#include "src/dialogs/controls/SliderEdit.h"
#include "src/dialogs/hdr/HdrMergeSchedule.h"
#include "src/hdr/ToneMapper.h"
#include "src/view/pane/ActiveBitmapPane.h"

#include <QElapsedTimer>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CHdrBuilder;
class LockedBitmap;
class OUIHistogramGraphWnd;
class QLabel;
class QProgressBar;
class QTreeWidget;

class CHdrDlg : public CLXBaseDialog, public CActiveBitmapPaneOwner, public CProxyPaneLayerCallback {
public:
    using Planes = CToneMapper::Planes;
    using BitmapList = std::vector<Kernel::CPtr<Kernel::CBaseBitmap>>;

    static constexpr UINT IDD = 1265;
    static constexpr UINT IDC_PANE = 1373;
    static constexpr UINT IDC_SOURCES = 2164;
    static constexpr UINT IDC_SOURCE_PREVIEW = 5011;
    static constexpr UINT IDC_HISTOGRAM = 1355;
    static constexpr UINT IDC_OUTPUT16 = 2167;
    static constexpr UINT IDC_PROGRESS = 2159;
    static constexpr UINT IDC_ZOOM_OUT = 1344;
    static constexpr UINT IDC_ZOOM = 1764;
    static constexpr UINT IDC_ZOOM_IN = 1342;
    static constexpr UINT IDC_ZOOM_TOOL = 1219;
    static constexpr UINT IDC_PAN_TOOL = 1220;
    static constexpr UINT IDC_HELP = 9;
    static constexpr DWORD kHelpContext = 158;
    static constexpr UINT_PTR kTimer = 100;
    static constexpr int kKind = 1; // the frameworks tone mapper
    static constexpr QRgb kGrey = 0x9F9F9F;
    // The merge worker's notices; the tone mapper's come as the worker message itself.
    static constexpr UINT WM_MERGE_NOTICE = WM_USER + 2;
    using Tone = CHdrMergeSchedule::ToneControl;

    // The merge road: the sources' names and previews and the merge worker (not owned).
    CHdrDlg(std::vector<std::string> fileNames, BitmapList previews, CHdrBuilder& builder, QWidget* parent);
    // The file road: three float planes, blue, green, red.
    CHdrDlg(Planes blueGreenRed, QWidget* parent);
    ~CHdrDlg() override;

    // After OK: the picture, full size, 8 or 16 bits per channel.
    Kernel::CPtr<LockedBitmap> GetResult() const { return m_result; }
    const CHdrMergeSchedule& GetSchedule() const { return m_schedule; }
    int GetToneValue(Tone control) const { return m_values[size_t(control)]; }
    // A tone control moved to a value, as its slider reports it.
    void SetToneValue(Tone control, int value);
    CActiveBitmapPane& GetPane() { return m_pane; }
    CActivePaneMouseTool* GetPanTool() const { return m_panTool.get(); }
    CActivePaneMouseTool* GetZoomTool() const { return m_zoomTool.get(); }
    FlexiDlgButton& GetPanToolButton() { return m_panToolButton; }
    FlexiDlgButton& GetZoomToolButton() { return m_zoomToolButton; }
    QTreeWidget* GetSourceList() const { return m_sources; }
    CToneMapper* GetToneMapper() const { return m_toneMapper.get(); }
    CSize GetPreviewSize() const { return m_previewSize; }
    // The timer's work, as when it fires.
    void OnScheduleTimer();

    // The pane's notifications and drawing.
    void Notify(int code, LPARAM parameter) override;
    void DrawLayer(Kernel::CBaseBitmap& destination, const CRect& rect) override;
    void OnViewChanged() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pair {
        Tone control;
        UINT editId, sliderId;
        int minimum, maximum;
    };
    static const std::array<Pair, 6> kPairs;
    // A control that follows the window's size: moved right or down, or grown, by as much as
    // the window grew since the layout was taken.
    enum { kMoveRight = 0x1, kMoveDown = 0x10, kGrowWidth = 0x100, kGrowHeight = 0x1000 };
    struct Anchored {
        QWidget* widget;
        QRect rect;
        int flags;
    };

    // Passes a worker's notices to the dialog as one message, tagged with the number of the
    // run that sent them, so that notices of a run the dialog stopped are told apart.
    class RunNotices : public OCNotifyWindow {
    public:
        RunNotices(CWnd& window, UINT message) : m_window(window), m_message(message) {}
        void PostMessage(UINT, WPARAM code, LPARAM) override { m_window.PostMessage(m_message, code, m_run.load()); }
        // A new run starts (the worker is stopped): later notices carry its number.
        void NextRun() { ++m_run; }
        bool IsCurrent(LPARAM run) const { return run == m_run.load(); }

    private:
        CWnd& m_window;
        UINT m_message;
        std::atomic<LPARAM> m_run{0};
    };

    void InitDefaults();
    LRESULT OnToneNotice(WPARAM code, LPARAM run);
    LRESULT OnMergeNotice(WPARAM code, LPARAM run);
    void StartMerge();
    LRESULT OnHScroll(WPARAM, LPARAM);
    void OnTimer(UINT_PTR id);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomChosen();
    void OnZoomTool();
    void OnPanTool();
    void OnHelp();
    // Makes the tool the pane's current one and shows its button pressed.
    void SelectPaneTool(CActivePaneMouseTool* tool);
    // The pane's base picture, keeping the zoom and the scroll position.
    void ShowBaseImage(Kernel::CBaseBitmap& bitmap);
    void ArmTimer();
    void StartToneMapping();
    void Finish();
    void MergeFinished(bool hasImage);
    void CheckSources();
    void ShowSourcePreview();
    void AnchorControls();
    void SetZoom(double zoom);
    void ZoomToFit();
    void ShowZoom();
    void UpdateProgress();
    void UpdateButtons();
    // The tone mapper's output at the depth; false (and the dialog ended) when there is none.
    bool Render(bool sixteenBits);
    bool SaveIntermediate();
    void StopWorkers();
    long long Now() const { return m_clock.elapsed(); }

    CActiveBitmapPane m_pane;
    std::vector<std::string> m_fileNames;
    BitmapList m_previews;
    Kernel::CPtr<LockedBitmap> m_result;
    std::unique_ptr<CToneMapper> m_toneMapper;
    CHdrMergeSchedule m_schedule;
    QElapsedTimer m_clock;
    std::array<CSliderEdit, 6> m_pairs;
    std::array<int, 6> m_values{};
    int m_output16 = 0;
    CSize m_fullSize;
    CSize m_previewSize;
    double m_previewScale = 1;
    CPoint m_previewOrigin;
    bool m_autoDefaults = true;
    CHdrBuilder* m_builder = nullptr;
    Planes m_planes;
    QTreeWidget* m_sources = nullptr;
    QLabel* m_sourcePreview = nullptr;
    QProgressBar* m_progress = nullptr;
    OUIHistogramGraphWnd* m_histogram = nullptr;
    std::unique_ptr<CActivePaneMoveTool> m_panTool;
    std::unique_ptr<CActivePaneZoomTool> m_zoomTool;
    FlexiDlgButton m_zoomToolButton, m_panToolButton;
    std::vector<Anchored> m_anchored;
    QSize m_layoutSize;
    bool m_fittedMaximised = false;
    bool m_loading = false;
    // OK's run at full size is on: the schedule's timer starts no preview run, which would stop it.
    bool m_finalRun = false;
    RunNotices m_toneNotices{*this, OCWorkerThread::kNotifyMessage};
    RunNotices m_mergeNotices{*this, WM_MERGE_NOTICE};
    DECLARE_MESSAGE_MAP()
};
