#pragma once
// CHistogramCt: the Histogram tab's command target. It holds the channel and source the tab
// shows, recomputes the histogram when the active document changes in a way that can change
// it (never while a tool drags, while the document steps through its history, or while the
// tab is hidden), and answers the tab's menu commands. A count of a large picture takes a
// while, so after a change it waits until the changes pause (typing a number, dragging a
// slider); the tab's own commands count at once.
#include "src/panels/histogram/HistogramStatistics.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <QTimer>

class CCmdUI;
class CHistogramTabDlg;
class CTavrinDoc;

class CHistogramCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 15;
    static constexpr UINT ID_HISTOGRAM_RED = 12294;
    static constexpr UINT ID_HISTOGRAM_GREEN = 12295;
    static constexpr UINT ID_HISTOGRAM_BLUE = 12296;
    static constexpr UINT ID_HISTOGRAM_ALL_COLOURS = 12681;
    static constexpr UINT ID_HISTOGRAM_RGB = 12302;
    static constexpr UINT ID_HISTOGRAM_LUMINANCE = 12301;
    static constexpr UINT ID_HISTOGRAM_IMAGE = 12303;
    static constexpr UINT ID_HISTOGRAM_CURRENT_LAYER = 12298;
    static constexpr UINT ID_HISTOGRAM_REFRESH = 12299;
    static constexpr UINT ID_HISTOGRAM_STATISTICS = 12383;
    static constexpr UINT ID_HISTOGRAM_IN_COLOUR = 12659;

    // How long the document must stay unchanged before a change is counted.
    static constexpr int kRecomputePauseMs = 300;

    explicit CHistogramCt(CXTPMDIFrameWnd& frame);

    void OnUpdate(IDocumentView* pSender, LPARAM lHint, CObject* pHint) override;
    // Counts the active document's source (reduced unless exact) and shows the result.
    void Recompute(bool exact, bool wholeImage);

    int GetChannel() const { return m_channel; }
    bool IsSampled() const { return m_sampled; }
    const CHistogramStatistics::Bins& GetBins() const { return m_bins; }

private:
    void OnChannel(UINT id);
    void OnUpdateChannel(CCmdUI* pCmdUI);
    void OnImage() { SetSource(true); }
    void OnCurrentLayer() { SetSource(false); }
    void OnUpdateSource(CCmdUI* pCmdUI);
    void OnRefresh() { Recompute(true, m_wholeImage); }
    void OnUpdateRefresh(CCmdUI* pCmdUI);
    void OnStatistics();
    void OnUpdateStatistics(CCmdUI* pCmdUI);
    void OnInColour();
    void OnUpdateInColour(CCmdUI* pCmdUI);
    void SetSource(bool wholeImage);
    bool IsRefreshSuspended() const;
    void ScheduleRecompute();
    void RecomputeAfterPause();

    CHistogramTabDlg* m_pane = nullptr;
    int m_channel = CHistogramStatistics::kAllColours;
    bool m_wholeImage = true;
    bool m_sampled = false;
    const CTavrinDoc* m_lastDocument = nullptr;
    CHistogramStatistics::Bins m_bins{};
    QTimer m_pendingRecompute;
    DECLARE_MESSAGE_MAP()
};

void RegisterHistogramTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets);
