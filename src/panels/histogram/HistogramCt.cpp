/*
 * Decides when the histogram is counted and passes the result on to the tab. Document hints come
 * in through OnUpdate, are filtered, and start a single-shot timer, while the channel, source and
 * refresh commands skip the timer. Both ways end in Recompute, which counts the active document,
 * keeps the bins and feeds the graph and the statistics from the same count. The statistics and
 * colour commands only switch what the tab shows.
 */
#include "src/panels/histogram/HistogramCt.h"

#include "platform/ui/bars/XTPMDIFrameWnd.h"
#include "platform/ui/core/CmdUI.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/layer/Layer.h"
#include "src/panels/histogram/HistogramSource.h"
#include "src/panels/histogram/HistogramTabDlg.h"
#include "src/panels/histogram/StatisticsDlg.h"
#include "src/view/toolbase/ActiveView.h"
#include "src/view/toolbase/BaseMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <algorithm>
#include <vector>

// The channel ids are not contiguous, so three ranges lead to OnChannel. The last range holds a
// single id and is still a range, because the handler takes the command id as its argument.
BEGIN_MESSAGE_MAP(CHistogramCt, CBaseCt)
    ON_COMMAND_RANGE(CHistogramCt::ID_HISTOGRAM_RED, CHistogramCt::ID_HISTOGRAM_BLUE, &CHistogramCt::OnChannel)
    ON_COMMAND_RANGE(CHistogramCt::ID_HISTOGRAM_LUMINANCE, CHistogramCt::ID_HISTOGRAM_RGB, &CHistogramCt::OnChannel)
    ON_COMMAND_RANGE(CHistogramCt::ID_HISTOGRAM_ALL_COLOURS, CHistogramCt::ID_HISTOGRAM_ALL_COLOURS, &CHistogramCt::OnChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_RED, &CHistogramCt::OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_GREEN, &CHistogramCt::OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_BLUE, &CHistogramCt::OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_ALL_COLOURS, &CHistogramCt::OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_RGB, &CHistogramCt::OnUpdateChannel)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_LUMINANCE, &CHistogramCt::OnUpdateChannel)
    ON_COMMAND(CHistogramCt::ID_HISTOGRAM_IMAGE, &CHistogramCt::OnImage)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_IMAGE, &CHistogramCt::OnUpdateSource)
    ON_COMMAND(CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER, &CHistogramCt::OnCurrentLayer)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_CURRENT_LAYER, &CHistogramCt::OnUpdateSource)
    ON_COMMAND(CHistogramCt::ID_HISTOGRAM_REFRESH, &CHistogramCt::OnRefresh)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_REFRESH, &CHistogramCt::OnUpdateRefresh)
    ON_COMMAND(CHistogramCt::ID_HISTOGRAM_STATISTICS, &CHistogramCt::OnStatistics)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_STATISTICS, &CHistogramCt::OnUpdateStatistics)
    ON_COMMAND(CHistogramCt::ID_HISTOGRAM_IN_COLOUR, &CHistogramCt::OnInColour)
    ON_UPDATE_COMMAND_UI(CHistogramCt::ID_HISTOGRAM_IN_COLOUR, &CHistogramCt::OnUpdateInColour)
END_MESSAGE_MAP()

namespace {

// Each channel command and the channel it shows.
constexpr std::pair<UINT, int> kHistogramChannelCommands[] = {
    {CHistogramCt::ID_HISTOGRAM_RED, CHistogramStatistics::kRed},
    {CHistogramCt::ID_HISTOGRAM_GREEN, CHistogramStatistics::kGreen},
    {CHistogramCt::ID_HISTOGRAM_BLUE, CHistogramStatistics::kBlue},
    {CHistogramCt::ID_HISTOGRAM_ALL_COLOURS, CHistogramStatistics::kAllColours},
    {CHistogramCt::ID_HISTOGRAM_RGB, CHistogramStatistics::kRGB},
    {CHistogramCt::ID_HISTOGRAM_LUMINANCE, CHistogramStatistics::kLuminance},
};

// Returns -1 for an id outside the table. A new channel command needs a row there as well as its
// message map entries.
int HistogramChannelOf(UINT id)
{
    for (const auto& [command, channel] : kHistogramChannelCommands)
        if (command == id) return channel;
    return -1;
}

// The hints after which the shown histogram may no longer match the document.
bool ChangesHistogram(LPARAM hint)
{
    using namespace Hint;
    // ViewActivated and LayerSelectionChanged are left out on purpose: OnUpdate handles them
    // itself, as they matter only under further conditions.
    static constexpr int kCodes[] = {
        EverythingChanged, FormatChanged,      PixelsChanged,   LayerChanged,   DocumentLoaded,
        SelectionChanged,  SelectionMoved,     FramesChanged,   LayersAddedOrRemoved, LayersShown,
        EditTargetChanged, ShownChannelsChanged, CurrentFrameChanged, MaskEnabled, HeightMapEnabled,
        QuickMaskSwitched, FramesAdded,        FramesDeleted,   FilterItemsChanged, FilterAdded,
        FilterDeleted,     VectorMaskEnabled};
    return std::find(std::begin(kCodes), std::end(kCodes), int(hint)) != std::end(kCodes);
}

// Luminance, RGB, all colours and the -1 passed when nothing was counted all fall to black.
COLORREF HistogramColourOf(int channel)
{
    switch (channel) {
    case CHistogramStatistics::kRed: return RGB(255, 0, 0);
    case CHistogramStatistics::kGreen: return RGB(0, 255, 0);
    case CHistogramStatistics::kBlue: return RGB(0, 0, 255);
    default: return RGB(0, 0, 0);
    }
}

} // namespace

CHistogramCt::CHistogramCt(CXTPMDIFrameWnd& frame)
{
    RegisterWithMainFrame("HistogramCt", 40);
    // The cast gives null when the tab is not a CHistogramTabDlg. Refreshing then counts as
    // suspended, and the handlers that use the pane test it first.
    m_pane = dynamic_cast<CHistogramTabDlg*>(RegisterWithStudioTab(frame, CHistogramTabDlg::kPaneId, "HistogramCt", 41));
    // Starting a running QTimer begins its interval anew. Changes at 0, 100 and 200 ms therefore
    // give one count, at about 500 ms.
    m_pendingRecompute.setSingleShot(true);
    m_pendingRecompute.setInterval(kRecomputePauseMs);
    QObject::connect(&m_pendingRecompute, &QTimer::timeout, [this] { RecomputeAfterPause(); });
}

// True while a tool tracks, the document is busy, or the tab is absent or hidden. The tab's own
// commands do not ask this.
bool CHistogramCt::IsRefreshSuspended() const
{
    const CBaseMt* tool = CToolManager::Instance().GetCurrentTool();
    const CTavrinDoc* document = GetActiveDocument();
    return (tool && tool->IsTracking()) || (document && document->IsBusy()) || !m_pane || !m_pane->IsPaneShown();
}

void CHistogramCt::OnUpdate(IDocumentView*, LPARAM lHint, CObject*)
{
    if (IsRefreshSuspended()) return;
    if (ChangesHistogram(lHint)) {
        ScheduleRecompute();
    } else if (lHint == Hint::ViewActivated) {
        const CTavrinDoc* document = GetActiveDocument();
        // Moving between two views of one document changes nothing that is counted. The document
        // is remembered only past the suspension test, so an activation ignored while the tab was
        // hidden does not pass for a counted one.
        if (document == m_lastDocument) return;
        ScheduleRecompute();
        m_lastDocument = document;
    } else if (lHint == Hint::LayerSelectionChanged && !m_wholeImage) {
        ScheduleRecompute();
    }
}

void CHistogramCt::ScheduleRecompute()
{
    // Without a document the tab empties at once; a count waits for the changes to pause.
    if (!GetActiveDocument()) {
        m_pendingRecompute.stop();
        Recompute(false, m_wholeImage);
        return;
    }
    m_pendingRecompute.start();
}

void CHistogramCt::RecomputeAfterPause()
{
    // Asked again because a drag may have begun, or the tab been hidden, during the pause.
    if (!IsRefreshSuspended()) Recompute(false, m_wholeImage);
}

void CHistogramCt::Recompute(bool exact, bool wholeImage)
{
    // This count already covers whatever the pending one was waiting for, so a command given
    // during the pause does not lead to a second count.
    m_pendingRecompute.stop();
    m_bins.fill(0);
    CTavrinDoc* document = GetActiveDocument();
    HistogramCounts counts;
    bool counted = false;
    HistogramCountRequest request;
    if (document) {
        request.colourMode = document->GetColourMode();
        request.channel = m_channel;
        // The step comes from the size of the selection's bounds, or of the canvas without a
        // selection. For 4000 x 3000, step 4 still leaves 1000 x 750 = 750000 pixels, so step 5 is
        // taken, with 800 x 600 = 480000.
        request.step = exact ? 1 : HistogramSamplingStep(HistogramSourceRect(*document).Size());
        // Separate red, green and blue counts are made only for the view that draws three curves;
        // other colour modes get a single curve even on the all-colours channel.
        request.colours = request.colourMode == ColourMode::RGB && m_channel == CHistogramStatistics::kAllColours;
        m_sampled = request.step > 1;
        counted = CountHistogramSource(*document, wholeImage, request, counts);
        // A count that fails midway may leave some bands in counts, so they are copied only on
        // success. Otherwise the zeros filled in above stay, and the tab shows an empty histogram.
        if (counted) m_bins = counts.bins;
    }
    if (!m_pane) return;
    if (counted && request.colours) {
        m_pane->GetGraph().SetColourHistograms(counts.colours);
    } else {
        const std::vector<int> bins(m_bins.begin(), m_bins.end());
        m_pane->GetGraph().SetHistogram(bins, HistogramColourOf(counted ? m_channel : -1));
    }
    m_pane->GetStatistics().UpdateStatistics(m_bins, m_channel);
}

void CHistogramCt::OnChannel(UINT id)
{
    m_channel = HistogramChannelOf(id);
    Recompute(false, m_wholeImage);
}

void CHistogramCt::OnUpdateChannel(CCmdUI* pCmdUI) { pCmdUI->SetCheck(HistogramChannelOf(pCmdUI->m_nID) == m_channel); }

// The choice is stored before counting because later hints count with the stored source too.
void CHistogramCt::SetSource(bool wholeImage)
{
    m_wholeImage = wholeImage;
    Recompute(false, m_wholeImage);
}

void CHistogramCt::OnUpdateSource(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    // With a single layer both commands are disabled, but the stored choice is kept and applies
    // again once there are more layers.
    const bool enabled = document && document->GetLayerCount() > 1;
    pCmdUI->Enable(enabled);
    // The two commands act as a pair: with m_wholeImage true, the image command compares true with
    // true and is checked, the layer command true with false and is not.
    if (enabled) pCmdUI->SetCheck(m_wholeImage == (pCmdUI->m_nID == ID_HISTOGRAM_IMAGE));
}

// Refresh counts at step 1, which clears m_sampled, so the command goes grey until a reduced count
// is made again.
void CHistogramCt::OnUpdateRefresh(CCmdUI* pCmdUI) { pCmdUI->Enable(GetActiveDocument() && m_sampled); }

void CHistogramCt::OnStatistics()
{
    if (m_pane) m_pane->ShowStatistics(!m_pane->IsShowingStatistics());
}

void CHistogramCt::OnUpdateStatistics(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pane && m_pane->IsShowingStatistics()); }

void CHistogramCt::OnInColour()
{
    if (m_pane) m_pane->SetChannelsInColour(!m_pane->IsShowingInColour());
}

void CHistogramCt::OnUpdateInColour(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pane && m_pane->IsShowingInColour()); }

void RegisterHistogramTab(StudioTabRegistry& tabs, CommandTargetRegistry& targets)
{
    // The tab and its target are tied by kPaneId, under which the target's constructor asks for
    // the tab.
    tabs.Add(CHistogramTabDlg::kPaneId, [] { return std::make_unique<CHistogramTabDlg>(); });
    targets.Add(CHistogramCt::kFramePlace, [](CXTPMDIFrameWnd& frame) { return std::make_unique<CHistogramCt>(frame); });
}
