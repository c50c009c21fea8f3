/*
 * Shows a panel's faders as controls and keeps the two in step in both directions. The constructor
 * makes a slider pair or a lone box for each fader, and OnInitDialog sets their ranges, binds them
 * to the template and records the layout. A moved slider or a typed number goes into the fader,
 * and the panel is then told the fader's value. In the other direction the panel's change listener
 * calls Refresh, which writes the values back under m_loading so that the boxes' own change
 * messages are not mistaken for typing.
 */
#include "src/corvane/panels/CvnPluginWnd.h"

#include "platform/gdi/HSLColour.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/HeaderArt.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/dialogs/controls/SliderEditMapping.h"
#include "src/util/units/UnitFormat.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

// The height of a coloured track, in pixels.
constexpr int kTrackHeight = 5;

// The pair of a fader with a rule: the box shows the rule's value of the slider's value.
class RuleSliderEdit : public CSliderEdit {
public:
    // The rule is held by plain pointer and not owned, so it has to outlive the pair.
    explicit RuleSliderEdit(const OndixUiGdi::Fader& fader)
        : m_rule(fader.GetRule()), m_minimum(fader.GetMinimum()), m_steps(fader.GetSteps())
    {
    }
    // With a minimum of -5 and 10 steps per unit, position 70 is the slider value 2, which the
    // rule turns into the shown number. The other direction undoes the rule first and rounds to
    // the nearest position, so 2.04 also lands on 70.
    double PositionToValue(int position) const override { return m_rule->SliderToShown(m_minimum + position / m_steps); }
    int ValueToPosition(double value) const override { return int(std::lround((m_rule->ShownToSlider(value) - m_minimum) * m_steps)); }

private:
    const OndixUiGdi::Rule* m_rule;
    double m_minimum;
    double m_steps;
};

// Whether any slider position of the fader shows a fraction through its rule.
bool ShowsFractions(const OndixUiGdi::Fader& fader)
{
    // Tries the positions from 0 to the maximum's; one shown fraction is enough for the box to
    // need a decimal.
    for (int position = 0; position <= fader.PositionOf(fader.GetMaximum() - fader.GetMinimum()); ++position) {
        const double shown = fader.GetRule()->SliderToShown(fader.GetMinimum() + fader.ValueOfPosition(position));
        if (shown != std::round(shown)) return true;
    }
    return false;
}

// Whether a value typed into the fader's box lies within the values the box can show.
bool ShowsInRange(const OndixUiGdi::Fader& fader, double shown)
{
    const OndixUiGdi::Rule* rule = fader.GetRule();
    const double first = rule ? rule->SliderToShown(fader.GetMinimum()) : fader.GetMinimum();
    const double last = rule ? rule->SliderToShown(fader.GetMaximum()) : fader.GetMaximum();
    // A rule may run downwards, so that the fader's minimum shows the larger number; min and max
    // put the two ends in order.
    return shown >= std::min(first, last) && shown <= std::max(first, last);
}

} // namespace

BEGIN_MESSAGE_MAP(CvnPluginWnd, CDialog)
    ON_MESSAGE(WM_HSCROLL, &CvnPluginWnd::OnHScroll)
    ON_COMMAND(IDC_EXPAND, &CvnPluginWnd::OnExpand)
    ON_MESSAGE(WM_DRAWSLIDERCHANNEL, &CvnPluginWnd::OnDrawTrack)
END_MESSAGE_MAP()

CvnPluginWnd::CvnPluginWnd(CvnPlugin& panel) : CDialog(UINT(panel.GetIDD()), nullptr, GetResourceModule()), m_panel(panel)
{
    // Every fader gets an entry in exactly one of the two maps, under its own key. Later code
    // relies on this when it takes a box from m_boxes with at() after finding no pair.
    for (const auto& [key, fader] : panel.GetFaders()) {
        if (fader->GetSliderId() != 0 && fader->GetRule())
            m_pairs.emplace(key, std::make_unique<RuleSliderEdit>(*fader));
        else if (fader->GetSliderId() != 0)
            m_pairs.emplace(key, std::make_unique<CSliderEdit>());
        else
            m_boxes.emplace(key, std::make_unique<CEdit>());
    }
}

// The listener captures this window, and the panel outlives it, so the listener has to go first.
CvnPluginWnd::~CvnPluginWnd() { m_panel.SetChangeListener({}); }

bool CvnPluginWnd::CreateIn(QWidget* parent, const CPoint& position)
{
    if (!Create(UINT(m_panel.GetIDD()), parent)) return false;
    move(position.x, position.y);
    show();
    return true;
}

BOOL CvnPluginWnd::OnInitDialog()
{
    m_fullSize = CSize(width(), height());
    m_collapsedSize = m_fullSize;
    if (CWnd* divider = GetDlgItem(IDC_ADVANCED_DIVIDER)) {
        // The part below the divider is the advanced part, shown only when expanded.
        divider->ShowWindow(SW_HIDE);
        // The divider's top edge becomes the collapsed height: at y 120 in a window 300 high, the
        // collapsed window is 120 high.
        m_collapsedSize.cy = divider->GetWidget()->y();
        m_hasAdvancedPart = SubclassDlgItem(IDC_EXPAND, m_expand);
        if (m_hasAdvancedPart) {
            m_expand.SetImages(HeaderButtonArt(HeaderButton::Expand), 0);
            m_expand.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_EXPAND)));
            m_expand.SetPressed(!m_panel.IsExpanded());
        }
    }
    InitFaders();
    CreateControls();
    // Filling the boxes here can send change messages; the flag makes OnBoxEdited swallow them.
    // m_created is set only afterwards, which keeps an earlier Refresh from calling UpdateData.
    m_loading = true;
    CDialog::OnInitDialog();
    m_loading = false;
    m_created = true;
    // Enter ends the typing in a value box as leaving it does.
    for (const auto& [key, fader] : m_panel.GetFaders()) {
        const auto pair = m_pairs.find(key);
        CEdit& box = pair != m_pairs.end() ? static_cast<CEdit&>(pair->second->GetEdit()) : *m_boxes.at(key);
        const UINT boxId = UINT(fader->GetBoxId());
        QObject::connect(&box, &QLineEdit::returnPressed, this, [this, boxId] { OnBoxEdited(boxId, true); });
    }
    m_panel.SetChangeListener([this] { Refresh(); });
    Refresh();
    // The template's places are recorded before ApplySize, since LayOut does nothing until there
    // is a template width to measure from.
    RecordLayout();
    ApplySize();
    return true;
}

// Colours have to be set before OnInitDialog runs InitFaders, which switches a slider to a custom
// channel only if its key is already here.
void CvnPluginWnd::SetTrackColours(int key, TrackColours colours) { m_tracks[key] = std::move(colours); }

CvnPluginWnd::TrackColours CvnPluginWnd::Gradient(COLORREF from, COLORREF to)
{
    // Each colour byte is blended on its own and shifted back to its place: from 0 to 200 at t =
    // 0.25 gives 50.
    return [from, to](double t) {
        const auto mix = [t](COLORREF a, COLORREF b, int shift) {
            return COLORREF(std::lround(((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t)) << shift;
        };
        return mix(from, to, 0) | mix(from, to, 8) | mix(from, to, 16);
    };
}

CvnPluginWnd::TrackColours CvnPluginWnd::HueSpectrum()
{
    // Halfway along the track the hue is 180 degrees. Clamping keeps a t outside 0 to 1 at the
    // ends of the spectrum.
    return [](double t) { return COLORREF(OndixGDI::CHSLColour(360 * std::clamp(t, 0.0, 1.0), 1, 0.5).GetRGB()); };
}

LRESULT CvnPluginWnd::OnDrawTrack(WPARAM wParam, LPARAM lParam)
{
    for (const auto& [key, pair] : m_pairs) {
        const auto track = m_tracks.find(key);
        if (track == m_tracks.end() || pair->GetSlider().GetDlgCtrlID() != UINT(wParam)) continue;
        // The inner part of the track the slider drew, as tall as its track height.
        const CSliderCtrlEx& slider = pair->GetSlider();
        const CRect channel = slider.GetChannelRect();
        // A slider 25 high gives (25 - 5 - 2) / 2 + 1 = 10, so the colours fill rows 10 to 14.
        const int top = (slider.height() - kTrackHeight - 2) / 2 + 1;
        QPainter& painter = **reinterpret_cast<QPainter**>(lParam);
        // At least 1, so the division below cannot be by zero. A channel 103 wide gives 100, and
        // the loop draws 101 columns so that both t = 0 and t = 1 appear.
        const int width = std::max(1, int(channel.Width()) - 3);
        for (int x = 0; x <= width; ++x) {
            const COLORREF colour = track->second(double(x) / width);
            painter.setPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
            painter.drawLine(int(channel.left) + 1 + x, top, int(channel.left) + 1 + x, top + kTrackHeight - 1);
        }
        return 0;
    }
    return 0;
}

void CvnPluginWnd::InitFaders()
{
    for (const auto& [key, colours] : m_tracks) {
        if (const auto pair = m_pairs.find(key); pair != m_pairs.end()) {
            pair->second->GetSlider().SetCustomChannel(true);
            pair->second->GetSlider().SetTrackHeight(kTrackHeight);
        }
    }
    for (const auto& [key, fader] : m_panel.GetFaders()) {
        const auto pair = m_pairs.find(key);
        if (pair == m_pairs.end()) continue;
        // Positions are steps of 1 / steps-per-unit from the minimum to the maximum.
        const double step = 1 / fader->GetSteps();
        if (const OndixUiGdi::Rule* rule = fader->GetRule()) {
            // The box's range is the rule's; positions are the fader's own.
            const double first = rule->SliderToShown(fader->GetMinimum()), last = rule->SliderToShown(fader->GetMaximum());
            const int positions = fader->PositionOf(fader->GetMaximum() - fader->GetMinimum());
            // The rule need not be linear, so the box's step is an average: a shown range of 100
            // to 400 over 30 positions steps by 10.
            pair->second->SetRange(first, last, fader->GetEditValue(), (last - first) / positions, ShowsFractions(*fader) ? 1 : 0);
            continue;
        }
        pair->second->SetRange(fader->GetMinimum(), fader->GetMaximum(), fader->GetValue(), step, step < 1 ? 1 : 0);
    }
}

void CvnPluginWnd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const auto& [key, pair] : m_pairs) {
        const OndixUiGdi::Fader& fader = *m_panel.GetFader(key);
        pair->DDX_SliderEdit(pDX, UINT(fader.GetBoxId()), UINT(fader.GetSliderId()));
    }
    for (const auto& [key, box] : m_boxes) {
        // A box that already has a parent was bound by an earlier exchange and must not be bound
        // again.
        if (!box->GetWidget()->parent()) DDX_Control(pDX, UINT(m_panel.GetFader(key)->GetBoxId()), *box);
    }
}

void CvnPluginWnd::Refresh()
{
    // Setting the texts below triggers change messages, which OnBoxEdited ignores while this is
    // set.
    m_loading = true;
    for (const auto& [key, fader] : m_panel.GetFaders()) {
        if (const auto pair = m_pairs.find(key); pair != m_pairs.end()) {
            pair->second->SetValue(fader->GetEditValue());
            pair->second->GetSlider().GetWidget()->setEnabled(fader->IsEnabled());
            pair->second->GetEdit().setEnabled(fader->IsEnabled());
        }
        if (const auto box = m_boxes.find(key); box != m_boxes.end()) {
            // Finer steps show as decimals (a hundred steps per unit: two).
            const int decimals = fader->GetSteps() > 1 ? int(std::ceil(std::log10(fader->GetSteps()))) : 0;
            // With 20 steps per unit the logarithm is about 1.3, rounded up to two decimals, which
            // a step of 0.05 needs.
            box->second->SetWindowText(FormatFixedPoint(fader->GetEditValue(), decimals));
            box->second->setEnabled(fader->IsEnabled());
        }
    }
    if (m_created) UpdateData(false);
    m_loading = false;
}

CSliderEdit* CvnPluginWnd::GetSliderEdit(int key) const
{
    const auto found = m_pairs.find(key);
    return found == m_pairs.end() ? nullptr : found->second.get();
}

CSize CvnPluginWnd::GetSize() const { return m_panel.IsExpanded() || !m_hasAdvancedPart ? m_fullSize : m_collapsedSize; }

void CvnPluginWnd::SetWidth(int width)
{
    // Both sizes take the width, so expanding or collapsing later changes the height alone.
    m_fullSize.cx = width;
    m_collapsedSize.cx = width;
    ApplySize();
}

void CvnPluginWnd::ApplySize()
{
    const CSize size = GetSize();
    setFixedSize(size.cx, size.cy);
    LayOut(size.cx);
}

void CvnPluginWnd::RecordLayout()
{
    m_templateWidth = width();
    m_templatePlaces.clear();
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) m_templatePlaces.emplace_back(child, child->geometry());
}

void CvnPluginWnd::LayOut(int width)
{
    if (m_templateWidth <= 0) return;
    // With a template 200 wide laid out at 240, a child from 160 moves right by 40, one from 20 to
    // 130 stretches to 170, and one ending at 50 stays. Working from the recorded places keeps
    // repeated layouts from adding up, and a shrinking child keeps a minimum width.
    const int grow = width - m_templateWidth;
    const int movesFrom = m_templateWidth * 3 / 4, stretchesFrom = m_templateWidth * 3 / 5;
    constexpr int kNarrowest = 8;
    for (const auto& [widget, place] : m_templatePlaces) {
        if (!widget) continue;
        QRect laid = place;
        if (place.left() >= movesFrom)
            laid.translate(grow, 0);
        else if (place.right() >= stretchesFrom)
            laid.setRight(std::max(place.left() + kNarrowest, place.right() + grow));
        widget->setGeometry(laid);
    }
}

void CvnPluginWnd::OnExpand()
{
    // The panel's flag flips first because GetSize reads it. The host is told last, as it takes
    // its own height from this window's new size.
    m_panel.Expand(!m_panel.IsExpanded());
    m_expand.SetPressed(!m_panel.IsExpanded());
    ApplySize();
    if (PluginHostLink* host = m_panel.GetHost()) host->OnPluginSizeChanged();
}

LRESULT CvnPluginWnd::OnHScroll(WPARAM wParam, LPARAM lParam)
{
    // The end of a drag or key press moves nothing.
    if (LOWORD(DWORD(wParam)) == SB_ENDSCROLL) return 0;
    for (const auto& [key, pair] : m_pairs) {
        // The message carries the slider's address as a CSliderCtrl pointer, so ours is converted
        // to that base before comparing.
        if (LPARAM(static_cast<CSliderCtrl*>(&pair->GetSlider())) != lParam) continue;
        UpdateData(true);
        const double moved = pair->UpdateFromSlider();
        // Writing the moved value back into the box must not count as typing.
        m_loading = true;
        UpdateData(false);
        m_loading = false;
        // The pair shows the box's value; the fader keeps the slider's.
        OndixUiGdi::Fader& fader = *m_panel.GetFader(key);
        fader.SetEditValue(moved);
        m_panel.OnFaderMoved(key, fader.GetValue());
        return 0;
    }
    return 0;
}

// Answers true when the box belongs to a fader, even if nothing was taken from it; false lets
// OnCommand pass the message on.
bool CvnPluginWnd::OnBoxEdited(UINT boxId, bool finished)
{
    for (const auto& [key, fader] : m_panel.GetFaders()) {
        if (UINT(fader->GetBoxId()) != boxId) continue;
        if (m_loading) return true;
        const auto pair = m_pairs.find(key);
        CEdit& box = pair != m_pairs.end() ? pair->second->GetEdit() : *m_boxes.at(key);
        const std::optional<double> typed = ParseLeadingNumber(box.GetWindowText());
        // While the user types, a number inside the range is taken at once and the box keeps
        // the typed text; when typing ends the value is clamped and shown as the fader has it.
        if (!finished && (!typed || !ShowsInRange(*fader, *typed))) return true;
        const double before = fader->GetValue();
        // Text without a number leaves the fader alone, and the refresh at the end of typing puts
        // the fader's value back in the box.
        if (typed) fader->SetEditValue(*typed);
        if (finished) {
            Refresh();
        } else if (pair != m_pairs.end()) {
            pair->second->GetSlider().SetPos(pair->second->ValueToPosition(fader->GetEditValue()));
        }
        // A value of 50 is reported while it is typed, so Enter and then leaving the box find it
        // unchanged and do not report it again. Only a change made at the end, such as clamping,
        // is reported then.
        if (!finished || fader->GetValue() != before) m_panel.OnFaderMoved(key, fader->GetValue());
        return true;
    }
    return false;
}

bool CvnPluginWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word holds the notification and the low word the control's id.
    const WORD code = HIWORD(DWORD(wParam));
    if ((code == EN_CHANGE || code == EN_KILLFOCUS) && OnBoxEdited(LOWORD(DWORD(wParam)), code == EN_KILLFOCUS)) return true;
    return CDialog::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
