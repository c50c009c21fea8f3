/*
 * Keeps the spline window, range slider, value boxes and pickers in step with the curves panel,
 * which owns the curves. Edits arrive through OnCommand or OnNotify, go to the panel and are then
 * shown in the other controls. While the code itself sets controls, m_showing is true, so
 * notifications caused by that are not taken for user edits. Histograms come in separately through
 * a LivePanels callback and are kept, so that a change of channel can show another group.
 */
#include "src/corvane/panels/CurvesParametricWnd.h"

#include "platform/ui/core/WinMessages.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/HeaderArt.h"
#include "src/corvane/panels/KnotSpacing.h"
#include "src/corvane/panels/PanelIds.h"

namespace OndixCorvane {

namespace {

using namespace CurvesIds;
constexpr int kLevels = 256;
constexpr int kInkBins = kHistogramInkBins;

// The curve's colour per channel of an RGB image: grey, red, green, blue.
constexpr COLORREF kRgbColours[] = {0x808080, 0x0000FF, 0x00FF00, 0xFF0000};
// Of other images: black for every channel (a fifth channel included).
constexpr COLORREF kInkColour = 0x000000;

} // namespace

BEGIN_MESSAGE_MAP(CurvesParametricWnd, CvnPluginWnd)
    ON_MESSAGE(WM_NOTIFY, &CurvesParametricWnd::OnNotify)
END_MESSAGE_MAP()

CurvesParametricWnd::~CurvesParametricWnd() { LivePanels::Remove(m_curves.GetLiveId()); }

void CurvesParametricWnd::CreateControls()
{
    SubclassDlgItem(kChannel, m_channelList);
    const bool rgb = m_curves.GetChannelCount() == 4;
    const UINT first = rgb ? IDS_CHANNEL_RGB : IDS_CHANNEL_CMYK;
    // Relies on the channel names having consecutive string ids, the composite first.
    for (int i = 0; i < m_curves.GetChannelCount(); ++i) m_channelList.AddString(LoadResourceString(first + UINT(i)));

    SubclassDlgItem(kRange, m_range);
    m_range.SetRange(0, 255);
    // The order of adding fixes the handle numbers: 0 is the black end and 1 the white end
    // everywhere below.
    m_range.AddHandle(0, 0x000000);
    m_range.AddHandle(255, 0xFFFFFF);

    // Read from the dialog's item before m_spline is attached to it. QRect's right and bottom are
    // the last pixel inside, so 1 is added to get CRect's exclusive edges.
    const QRect place = GetDlgItem(kSpline)->GetWidget()->geometry();
    SubclassDlgItem(kSpline, m_spline);
    m_spline.Create(CRect(place.left(), place.top(), place.right() + 1, place.bottom() + 1), this, kSpline);
    m_spline.SetCurveCount(1);

    const struct {
        FlexiDlgButton& button;
        UINT id;
        HeaderButton art;
        UINT tip;
    } pickers[] = {{m_black, kBlackPicker, HeaderButton::BlackPicker, IDS_TIP_BLACK_PICKER},
                   {m_grey, kGreyPicker, HeaderButton::GreyPicker, IDS_TIP_GREY_PICKER},
                   {m_white, kWhitePicker, HeaderButton::WhitePicker, IDS_TIP_WHITE_PICKER}};
    for (const auto& picker : pickers) {
        SubclassDlgItem(picker.id, picker.button);
        picker.button.SetImages(HeaderButtonArt(picker.art), 0);
        picker.button.setToolTip(QString::fromStdString(LoadResourceString(picker.tip)));
    }

    // The callback holds this, so the destructor must remove it under the same id; otherwise a
    // later histogram would reach a destroyed window.
    LivePanels::Add(m_curves.GetLiveId(), [this](const HistogramValues& values, bool cmyk) { ShowHistogram(values, cmyk); });
    SelectChannel(0);
    m_channelList.SetCurSel(0);
}

void CurvesParametricWnd::SelectChannel(int channel)
{
    m_curves.SelectChannel(channel);
    // A knot index belongs to one curve and means nothing for the newly chosen one.
    m_curves.SetSelectedKnot(-1);
    ShowCurve();
}

void CurvesParametricWnd::ShowCurve()
{
    const int channel = m_curves.GetCurrentChannel();
    if (channel < 0) return;
    // From here to the reset below, changes reported by the spline window or slider are ignored.
    m_showing = true;
    const bool rgb = m_curves.GetChannelCount() == 4;
    m_spline.SetCurve(m_curves.GetCurve(channel), 0);
    m_spline.SetCurveColour(rgb ? kRgbColours[channel] : kInkColour, 0);
    // The slider's ends stand for the inputs of the curve's first and last knots.
    m_range.SetHandleValue(0, KnotLevel(m_curves.GetCurve(channel).GetKnots().front().x));
    m_range.SetHandleValue(1, KnotLevel(m_curves.GetCurve(channel).GetKnots().back().x));
    if (m_hasHistogram) ShowHistogram(m_histogram, m_cmyk);
    m_showing = false;
}

void CurvesParametricWnd::Refresh()
{
    CvnPluginWnd::Refresh();
    // A negative channel means none is chosen; ShowCurve would then return without drawing, so the
    // first channel is taken.
    if (m_curves.GetCurrentChannel() < 0 && m_channelList.GetCount() > 0) {
        m_channelList.SetCurSel(0);
        m_curves.SelectChannel(0);
    }
    ShowCurve();
    // The picker is held as the control id of its button, so at most one of the three matches.
    const int picker = m_curves.GetPicker();
    m_black.SetPressed(picker == int(kBlackPicker));
    m_grey.SetPressed(picker == int(kGreyPicker));
    m_white.SetPressed(picker == int(kWhitePicker));
}

void CurvesParametricWnd::ShowHistogram(const HistogramValues& values, bool cmyk)
{
    // Kept even if the channel changes later: ShowCurve passes the stored values in again to pick
    // the new group.
    m_histogram = values;
    m_hasHistogram = true;
    m_cmyk = cmyk;
    // The composite channel shows the fourth group (the levels all colours share, or black
    // ink); a colour channel its own group.
    const int channel = std::max(m_curves.GetCurrentChannel(), 0);
    const int bins = cmyk ? kInkBins : kLevels;
    // Groups lie one after another. For RGB with 256 bins, channel 2 takes group 1, values 256 to
    // 511, and channel 0 takes group 3, values 768 to 1023. For CMYK, channels 0 and 4 both show
    // group 3.
    const int group = cmyk ? (channel == 0 ? 3 : std::min(channel - 1, 3)) : (channel == 0 ? 3 : channel - 1);
    m_spline.SetHistogram(std::vector<double>(values.begin() + group * bins, values.begin() + (group + 1) * bins));
}

void CurvesParametricWnd::OnSplineChanged()
{
    if (m_showing) return;
    CSplineCurve& shown = m_spline.Editor().Curves().front();
    if (int(shown.nodes.size()) > kMaxCurveKnots) {
        // The curve holds its most knots: the new one is refused.
        ShowCurve();
        return;
    }
    int curve = 0;
    m_curves.SetSelectedKnot(m_spline.Editor().GetSelectedNode(curve));
    m_curves.SetCurrentCurve(shown.spline);
    // The base version on purpose: this class's Refresh would reload the curve into the spline
    // window the user is editing.
    CvnPluginWnd::Refresh();
    m_showing = true;
    m_range.SetHandleValue(0, KnotLevel(shown.spline.GetKnots().front().x));
    m_range.SetHandleValue(1, KnotLevel(shown.spline.GetKnots().back().x));
    m_showing = false;
}

void CurvesParametricWnd::OnPicker(UINT id)
{
    m_curves.ClickPicker(int(id));
    Refresh();
}

bool CurvesParametricWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == kChannel && code == CBN_SELCHANGE) {
        SelectChannel(m_channelList.GetCurSel());
        return true;
    }
    if (id == kSpline) {
        OnSplineChanged();
        return true;
    }
    if (id == kBlackPicker || id == kGreyPicker || id == kWhitePicker) {
        OnPicker(id);
        return true;
    }
    const bool handled = CvnPluginWnd::OnCommand(wParam, lParam);
    // An edited value box moved the selected knot.
    if (handled && code == EN_CHANGE) ShowCurve();
    return handled;
}

LRESULT CurvesParametricWnd::OnNotify(WPARAM, LPARAM lParam)
{
    const auto* notice = reinterpret_cast<const NMLEVELSSLIDER*>(lParam);
    // Also drops the notifications caused by setting the handles in code, which would otherwise
    // move the panel's pointer again.
    if (notice->hdr.idFrom != kRange || m_showing) return 0;
    const int pointer = notice->handle;
    const int stopped = m_curves.MovePointer(pointer, m_range.GetHandleValue(pointer));
    m_showing = true;
    // The panel may stop a pointer short of where it was dragged, so the handle is put where the
    // panel says it ended.
    m_range.SetHandleValue(pointer, stopped);
    m_spline.SetCurve(m_curves.GetCurve(m_curves.GetCurrentChannel()), 0);
    m_showing = false;
    return 0;
}

} // namespace OndixCorvane
