/*
 * Runs one dialog in either of two forms, kept in m_form: Create makes the pane, while OnHistogram
 * makes the floating window on first use and later toggles it. Pictures and ready values first
 * pass through UpdateChannelUI, which swaps the channel list between colours and inks, and then
 * reach the histogram control; the chosen channel reaches it as a bit mask. Collapsing and
 * expanding go through Resize, which takes the place from m_position and the height from m_header
 * or m_full.
 */
#include "src/corvane/workspace/HistogramDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/PaneStrings.h"
#include "src/corvane/engine/PanelStrings.h"
#include "src/corvane/panels/HeaderArt.h"
#include "src/corvane/workspace/RoundedFrame.h"
#include "src/corvane/workspace/Theme.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QCloseEvent>
#include <QPainter>

#include <algorithm>

namespace OndixCorvane {

namespace {

// Without WS_VISIBLE these items only lend their rectangles: the header gives the collapsed
// height, the title the box its text is drawn in.
constexpr DWORD kPaneHidden = 0;
constexpr int kPaneFrameDiameter = 6;
// Theme colours and font of the pane's title.
constexpr int kPaneTitleColour = 14;
constexpr int kPaneTitleFont = 1;

bool IsInkPicture(const LockedBitmap& bitmap)
{
    const int order = bitmap.GetColourOrder();
    return order == Kernel::ColourOrder::CMYK || order == Kernel::ColourOrder::KYMC;
}

} // namespace

BEGIN_MESSAGE_MAP(HistogramDlg, CColourDialog)
    ON_COMMAND(HistogramDlg::IDC_EXPAND, &HistogramDlg::OnExpand)
    ON_CONTROL(CBN_SELCHANGE, HistogramDlg::IDC_CHANNEL, &HistogramDlg::OnChannelChange)
END_MESSAGE_MAP()

HistogramDlg::HistogramDlg(Corvane* session, int minimized, QWidget* parent)
    : CColourDialog(IDD_FLOATING, parent, kThemeBackground), m_session(session), m_parent(parent),
      m_histogram(session ? session->GetUISettings().m_clrHistogram : 0xFFFFFF), m_minimized(minimized)
{
}

HistogramDlg::~HistogramDlg()
{
    if (m_form == Form::Floating) KeepPosition();
}

void HistogramDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD_PANEL,
                          {{},
                           {172, 94},
                           {{IDC_HEADER, DlgItemKind::Placeholder, {0, 0, 172, 14}, {}, kPaneHidden},
                            {IDC_TITLE, DlgItemKind::Placeholder, {17, 1, 150, 13}, {}, kPaneHidden},
                            {IDC_EXPAND, DlgItemKind::PushButton, {2, 1, 14, 12}},
                            {IDC_HISTOGRAM, DlgItemKind::Placeholder, {4, 16, 168, 76}, {}, WS_VISIBLE},
                            {IDC_CHANNEL_LABEL, DlgItemKind::Static, {4, 80, 40, 90}, "Channel:", WS_VISIBLE},
                            {IDC_CHANNEL, DlgItemKind::DropDownList, {42, 78, 168, 90}}}},
                          GetResourceModule());
    InstallDialogTemplate(IDD_FLOATING,
                          {LoadResourceString(IDS_HISTOGRAM),
                           {172, 90},
                           {{IDC_HISTOGRAM, DlgItemKind::Placeholder, {4, 4, 168, 86}, {}, WS_VISIBLE}}},
                          GetResourceModule());
}

CRect HistogramDlg::ControlRect(UINT id) const
{
    const CWnd* control = GetDlgItem(id);
    if (!control || !control->GetWidget()) return {};
    // QRect::right() is left + width - 1, so the edges are computed instead: left 10 and width 5
    // give right 15.
    const QRect r = control->GetWidget()->geometry();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

CComboBox* HistogramDlg::GetChannelControl() const { return dynamic_cast<CComboBox*>(GetDlgItem(IDC_CHANNEL)); }

bool HistogramDlg::Create(QWidget* parent, const CRect& rect)
{
    m_parent = parent;
    if (!CDialog::Create(IDD_PANEL, parent)) return false;
    m_form = Form::Panel;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_position = rect;
    // The header's height and the template's size are taken before the pane is resized and before
    // RemoveChannelUI changes m_full.
    if (CWnd* header = GetDlgItem(IDC_HEADER)) {
        m_header = CSize(header->GetWidget()->width(), header->GetWidget()->height());
        m_full = CSize(width(), height());
    }
    SubclassDlgItem(IDC_HISTOGRAM, m_histogram);
    SubclassDlgItem(IDC_EXPAND, m_expand);
    RzInit(this, false);
    RzAddControl(IDC_TITLE, kRzStretch, 0);
    const UISettings* settings = m_session ? &m_session->GetUISettings() : nullptr;
    RzAddControl(IDC_HISTOGRAM, kRzStretch, 0);
    // The selector needs both settings; without them, or without a session, it is hidden and the
    // full height worked out anew.
    if (settings && settings->m_bHistogramPanel && settings->m_bHistogramResizable) {
        RzAddControl(IDC_CHANNEL, kRzStretch, 0);
        PopulateChannelCombo();
        GetChannelControl()->SetCurSel(0);
        // In Win32 a selection set from code sends no CBN_SELCHANGE, so the mask is passed on by
        // hand.
        UpdateRenderedChannels();
    } else {
        RemoveChannelUI();
    }
    m_expand.SetImages(HeaderButtonArt(HeaderButton::Expand), 0);
    m_expand.SetPressed(m_minimized != 0);
    m_expand.setToolTip(QString::fromStdString(LoadResourceString(IDS_TIP_EXPAND)));
    // The pane shows at its own size until the column places it.
    const CSize size = GetSize();
    setGeometry(rect.left, rect.top, std::max<int>(size.cx, rect.Width()), size.cy);
    show();
    return true;
}

BOOL HistogramDlg::OnInitDialog()
{
    CColourDialog::OnInitDialog();
    // Only the floating template is set up here; Create attaches the panel's controls itself.
    if (m_form != Form::None || m_nIDTemplate != IDD_FLOATING) return true;
    // The floating form: the control fills the window as it is resized.
    SubclassDlgItem(IDC_HISTOGRAM, m_histogram);
    RzInit(this, false);
    RzAddControl(IDC_HISTOGRAM, kRzStretch, 0);
    return true;
}

bool HistogramDlg::IsEnabled() const { return m_form != Form::None && !isHidden(); }

void HistogramDlg::UpdateHistogram(const LockedBitmap* bitmap, const CFilterParams* params)
{
    // A null picture counts as one without inks: the selector goes back to the colour list, while
    // the histogram is not updated.
    UpdateChannelUI(bitmap && IsInkPicture(*bitmap));
    if (bitmap) m_histogram.Update(bitmap, params);
}

void HistogramDlg::UpdateHistogram(const double* values, bool cmyk)
{
    UpdateChannelUI(cmyk);
    m_histogram.SetData(values, cmyk);
}

void HistogramDlg::OnHistogram()
{
    switch (m_form) {
    case Form::Panel: return;
    case Form::Floating:
        if (isHidden()) {
            show();
        } else {
            KeepPosition();
            hide();
        }
        return;
    case Form::None:
        if (!CDialog::Create(IDD_FLOATING, m_parent)) return;
        // m_form changes only after Create, because OnInitDialog attaches the control and starts
        // the layout only while it is still None.
        m_form = Form::Floating;
        // Changing the window flags hides a Qt widget, so the show() below has to come after.
        setWindowFlags(Qt::Tool);
        setWindowTitle(QString::fromStdString(LoadResourceString(IDS_HISTOGRAM)));
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!m_defaultPosition.IsRectEmpty())
            setGeometry(m_defaultPosition.left, m_defaultPosition.top, m_defaultPosition.Width(), m_defaultPosition.Height());
        show();
        return;
    }
}

void HistogramDlg::KeepPosition()
{
    // geometry() leaves out the window frame, as setGeometry() does, so a kept position comes back
    // without shifting.
    const QRect r = geometry();
    m_defaultPosition = CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void HistogramDlg::closeEvent(QCloseEvent* event)
{
    KeepPosition();
    CColourDialog::closeEvent(event);
}

void HistogramDlg::SetPos(const CRect& rect)
{
    if (rect == m_position) return;
    m_position = rect;
    // Both sizes take the column's width but keep their own heights, so GetSize still tells the
    // collapsed and full height whatever height rect has.
    m_header.cx = m_full.cx = rect.Width();
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    if (isHidden()) show();
    update();
}

bool HistogramDlg::Resize(bool minimize)
{
    // The collapsed height is the one GetMinSize reports: a header 20 high gives 22.
    const int height = minimize ? m_header.cy + 2 : m_full.cy;
    setGeometry(m_position.left, m_position.top, m_position.Width(), height);
    m_minimized = minimize ? 1 : 0;
    return true;
}

void HistogramDlg::OnExpand()
{
    if (m_minimized)
        Maximize();
    else
        Minimize();
    // Resize has set m_minimized by now, so the button and GetSize already agree when the callback
    // runs.
    m_expand.SetPressed(m_minimized != 0);
    if (m_onExpand) m_onExpand();
}

void HistogramDlg::PopulateChannelCombo()
{
    CComboBox* combo = GetChannelControl();
    if (!combo) return;
    // The order is tied to kMasks in UpdateRenderedChannels: item 0 is all channels, and items 1
    // to 4 are one bit each.
    const UINT colours[] = {IDS_ALL_COLOURS, IDS_REDS, IDS_GREENS, IDS_BLUES};
    const UINT inks[] = {IDS_ALL_COLOURS, IDS_CYANS, IDS_MAGENTAS, IDS_YELLOWS, IDS_BLACKS};
    if (m_cmyk)
        for (const UINT id : inks) combo->AddString(LoadResourceString(id));
    else
        for (const UINT id : colours) combo->AddString(LoadResourceString(id));
}

void HistogramDlg::UpdateRenderedChannels()
{
    const CComboBox* combo = GetChannelControl();
    if (!combo) return;
    static constexpr unsigned kMasks[] = {15, 1, 2, 4, 8};
    const int selected = combo->GetCurSel();
    // Item 3 gives mask 4; no selection (-1) falls back to all channels, 15.
    m_histogram.SetChannels(selected >= 1 && selected <= 4 ? kMasks[selected] : 15);
}

void HistogramDlg::UpdateChannelUI(bool cmyk)
{
    CComboBox* combo = GetChannelControl();
    if (!combo || cmyk == m_cmyk) {
        m_cmyk = cmyk;
        return;
    }
    // ResetContent drops the selection, so it is read first. m_cmyk in turn is set before
    // PopulateChannelCombo, which picks its list by it.
    const int remembered = combo->GetCurSel();
    combo->ResetContent();
    m_cmyk = cmyk;
    PopulateChannelCombo();
    // A selector hidden by RemoveChannelUI was never given a selection, so there is none to
    // restore.
    if (remembered < 0 || combo->GetCount() == 0) return;
    // Going from inks to colours with Blacks (4) chosen, the list of four ends at 3: Blues is
    // selected and the mask goes from 8 to 4. An index that fits keeps its mask, so the control
    // needs no call.
    const int clamped = std::min(remembered, combo->GetCount() - 1);
    combo->SetCurSel(clamped);
    if (clamped != remembered) UpdateRenderedChannels();
}

void HistogramDlg::RemoveChannelUI()
{
    // Read while the control is still where the template put it, before Create resizes the pane.
    // With left 8 and bottom 152 the full height becomes 160.
    const CRect control = ControlRect(IDC_HISTOGRAM);
    for (const UINT id : {IDC_CHANNEL_LABEL, IDC_CHANNEL})
        if (CWnd* child = GetDlgItem(id)) child->GetWidget()->hide();
    // Below the histogram as much room as beside it.
    if (GetDlgItem(IDC_HEADER)) m_full.cy = control.bottom + control.left;
}

void HistogramDlg::DrawBackground(QPainter& painter)
{
    const QColor background = QColorFromRef(GetColour());
    if (m_form != Form::Panel) {
        painter.fillRect(rect(), background);
        return;
    }
    QImage surface(size(), QImage::Format_RGB32);
    surface.fill(background);
    {
        // The inner block ends this painter before the finished surface is drawn to the widget.
        QPainter into(&surface);
        DrawRoundedFrame(into, rect().adjusted(1, 1, -1, -1), CurrentThemeColour(kThemeFrameLine), GetColour(), kPaneFrameDiameter);
        const CRect title = GetDlgItem(IDC_TITLE) ? ControlRect(IDC_TITLE) : CRect(0, 0, m_header.cx, m_header.cy);
        const ThemeManager* manager = ThemeManager::GetInstance();
        // Without a theme manager, theme or font the painter keeps its default font.
        const QFont* font = manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(kPaneTitleFont) : nullptr;
        if (font) into.setFont(*font);
        into.setPen(QColorFromRef(CurrentThemeColour(kPaneTitleColour)));
        const QRect box(title.left, title.top, title.Width(), title.Height());
        const QString text = into.fontMetrics().elidedText(QString::fromStdString(LoadResourceString(IDS_HISTOGRAM)), Qt::ElideRight, box.width());
        into.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    painter.drawImage(0, 0, surface);
}

void HistogramDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBackground(painter);
}

void HistogramDlg::resizeEvent(QResizeEvent* event)
{
    CColourDialog::resizeEvent(event);
    // Resizes that arrive before m_form is set leave the controls where they are.
    if (m_form != Form::None) RzManageCtrl(width(), height());
}

} // namespace OndixCorvane
