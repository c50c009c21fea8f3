/*
 * Lets the user tone map an HDR picture in a zoomable pane, merging it first when a builder is
 * given. Merge and tone mapping run on worker threads that report by notices; a schedule object
 * and one window timer decide when a new run, a recomposition or a check of the ticked sources is
 * due. A preview run covers only the visible region; Finish turns its output into m_result, and
 * DrawLayer paints that over the base picture. OnOK maps the whole picture if the preview does not
 * suffice, then stops both workers.
 */
#include "src/dialogs/hdr/HdrDlg.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/dialogs/controls/HistogramGraphWnd.h"
#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/dialogs/hdr/HdrProgressDlg.h"
#include "src/dialogs/hdr/HdrPrompts.h"
#include "src/dialogs/hdr/HdrRender.h"
#include "src/dialogs/hdr/HdrSourceImage.h"
#include "src/dialogs/controls/DialogButtonImages.h"
#include "src/hdr/HdrBuilder.h"
#include "src/hdr/LinearPreview.h"
#include "src/importexport/hdr/HdrFiles.h"
#include "src/util/bitmap/MemoryBitmap.h"

#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

// Must stay in step with kZoomTexts: the combo box is filled from the texts in that order, and
// OnZoomChosen uses the selected index here. The index just past the end, 7, is the zoom to fit
// entry.
constexpr double kZoomSteps[] = {0.125, 0.25, 0.5, 1, 2, 4, 8};
constexpr const char* kZoomTexts[] = {"12.5%", "25%", "50%", "100%", "200%", "400%", "800%"};
// Left free on each side of the picture, in pane pixels, so ZoomToFit subtracts it twice.
constexpr int kFitMargin = 20;
constexpr int kMinWidth = 700;
constexpr int kMinHeight = 565;

// Lays out one tone control: the label and the edit share a line, and the slider's placeholder
// lies 10 units below. The ids must match the control's row in kPairs, through which
// DoDataExchange binds the edit and the slider.
void AddPairRows(std::vector<DlgItemTemplate>& items, const char* label, UINT labelId, UINT sliderId, UINT editId, int top)
{
    items.push_back({labelId, DlgItemKind::Static, {340, top, 440, top + 8}, label, WS_VISIBLE});
    items.push_back({editId, DlgItemKind::Edit, {448, top - 2, 483, top + 10}, ""});
    items.push_back({sliderId, DlgItemKind::Placeholder, {340, top + 10, 483, top + 22}, ""});
}

void InstallMergeTemplate()
{
    // Both constructors come through here, so a template already installed is kept.
    if (FindDialogTemplate(CHdrDlg::IDD)) return;
    // The placeholders for the pane, the source list, the preview and the progress bar only
    // reserve a place: OnInitDialog gives the real widgets their geometry.
    std::vector<DlgItemTemplate> items{
        {CHdrDlg::IDC_PANE, DlgItemKind::Placeholder, {7, 7, 333, 290}, ""},
        {CHdrDlg::IDC_SOURCES, DlgItemKind::Placeholder, {340, 7, 410, 60}, ""},
        {CHdrDlg::IDC_SOURCE_PREVIEW, DlgItemKind::Placeholder, {414, 7, 483, 60}, ""},
    };
    AddPairRows(items, "Compression", 2174, 2151, 2154, 66);
    AddPairRows(items, "Brightness", 2175, 2147, 2149, 92);
    AddPairRows(items, "Black Point", 2180, 2087, 2088, 118);
    AddPairRows(items, "Local Contrast Radius", 2176, 2089, 2090, 144);
    AddPairRows(items, "Temperature", 2181, 2073, 2075, 170);
    AddPairRows(items, "Saturation", 2182, 2085, 2086, 196);
    items.push_back({CHdrDlg::IDC_HISTOGRAM, DlgItemKind::Placeholder, {340, 222, 483, 266}, ""});
    items.push_back({CHdrDlg::IDC_OUTPUT16, DlgItemKind::CheckBox, {340, 272, 483, 282}, "Output 16-bits per channel"});
    items.push_back({CHdrDlg::IDC_PROGRESS, DlgItemKind::Placeholder, {7, 294, 333, 302}, ""});
    items.push_back({CHdrDlg::IDC_ZOOM_OUT, DlgItemKind::PushButton, {7, 305, 22, 318}, "-"});
    items.push_back({CHdrDlg::IDC_ZOOM, DlgItemKind::DropDownList, {25, 305, 85, 318}, ""});
    items.push_back({CHdrDlg::IDC_ZOOM_IN, DlgItemKind::PushButton, {88, 305, 103, 318}, "+"});
    items.push_back({CHdrDlg::IDC_ZOOM_TOOL, DlgItemKind::Static, {110, 305, 125, 318}, ""});
    items.push_back({CHdrDlg::IDC_PAN_TOOL, DlgItemKind::Static, {128, 305, 143, 318}, ""});
    items.push_back({IDOK, DlgItemKind::DefPushButton, {325, 303, 375, 317}, "OK"});
    items.push_back({IDCANCEL, DlgItemKind::PushButton, {379, 303, 429, 317}, "Cancel"});
    items.push_back({CHdrDlg::IDC_HELP, DlgItemKind::PushButton, {433, 303, 483, 317}, "Help"});
    InstallDialogTemplate(CHdrDlg::IDD, {HdrDialogStrings::Text(HdrDialogStrings::MergeCaption), {490, 324}, std::move(items)});
}

// The controls beside the pane, which keep their place from the right edge.
constexpr UINT kRightControls[] = {2164, 5011, 2174, 2154, 2151, 2175, 2149, 2147, 2180, 2088, 2087,
                                   2176, 2090, 2089, 2181, 2075, 2073, 2182, 2086, 2085, 1355, 2167};

// An opaque grey picture of the full size, which gives the pane something to zoom and scroll
// before there is a result. Null when the bitmap cannot be created; OnInitDialog then cancels the
// dialog.
Kernel::CPtr<LockedBitmap> GreyPicture(CSize size)
{
    Kernel::CPtr<LockedBitmap> grey(new CMemoryBitmap);
    if (!grey->CreateBitmap(size.cx, size.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000 | CHdrDlg::kGrey))
        return {};
    return grey;
}

} // namespace

// The rows must keep the order of the Tone values: SetToneValue uses a control's number as the
// index here and in m_pairs and m_values, while the loops elsewhere pair the three by position.
// The last two numbers are the limits SetToneValue clamps to.
const std::array<CHdrDlg::Pair, 6> CHdrDlg::kPairs = {{
    {Tone::Compression, 2154, 2151, 0, 100},
    {Tone::Brightness, 2149, 2147, -100, 100},
    {Tone::BlackPoint, 2088, 2087, 0, 100},
    {Tone::LocalContrastRadius, 2090, 2089, 0, 100},
    {Tone::Temperature, 2075, 2073, -100, 100},
    {Tone::Saturation, 2086, 2085, -100, 100},
}};

BEGIN_MESSAGE_MAP(CHdrDlg, CLXBaseDialog)
    ON_MESSAGE(OCWorkerThread::kNotifyMessage, &CHdrDlg::OnToneNotice)
    ON_MESSAGE(CHdrDlg::WM_MERGE_NOTICE, &CHdrDlg::OnMergeNotice)
    ON_MESSAGE(WM_HSCROLL, &CHdrDlg::OnHScroll)
    ON_WM_TIMER(&CHdrDlg::OnTimer)
    ON_CONTROL(BN_CLICKED, CHdrDlg::IDC_ZOOM_IN, &CHdrDlg::OnZoomIn)
    ON_CONTROL(BN_CLICKED, CHdrDlg::IDC_ZOOM_OUT, &CHdrDlg::OnZoomOut)
    ON_CONTROL(CBN_SELCHANGE, CHdrDlg::IDC_ZOOM, &CHdrDlg::OnZoomChosen)
    ON_CONTROL(BN_CLICKED, CHdrDlg::IDC_ZOOM_TOOL, &CHdrDlg::OnZoomTool)
    ON_CONTROL(BN_CLICKED, CHdrDlg::IDC_PAN_TOOL, &CHdrDlg::OnPanTool)
    ON_CONTROL(BN_CLICKED, CHdrDlg::IDC_HELP, &CHdrDlg::OnHelp)
END_MESSAGE_MAP()

CHdrDlg::CHdrDlg(std::vector<std::string> fileNames, BitmapList previews, CHdrBuilder& builder, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_pane(this), m_fileNames(std::move(fileNames)), m_previews(std::move(previews)),
      m_fullSize(builder.GetSourceSize()), m_builder(&builder)
{
    InitDefaults();
}

CHdrDlg::CHdrDlg(Planes blueGreenRed, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_pane(this), m_planes(std::move(blueGreenRed))
{
    // The first plane gives the size for the whole picture; without planes m_fullSize keeps its
    // default.
    if (!m_planes.empty() && m_planes[0]) m_fullSize = m_planes[0]->GetSize();
    InitDefaults();
}

// Shared end of both constructors. The template has to be installed before the window is created,
// and the dialog owns the two tools because the pane is handed only raw pointers to them.
void CHdrDlg::InitDefaults()
{
    InstallMergeTemplate();
    m_clock.start();
    m_panTool = std::make_unique<CActivePaneMoveTool>();
    m_zoomTool = std::make_unique<CActivePaneZoomTool>();
    m_pane.AddLayer(CProxyPaneLayer(this));
}

CHdrDlg::~CHdrDlg()
{
    // A failed render ends the dialog without passing through OnOK or OnCancel, so the workers are
    // stopped here too.
    StopWorkers();
}

// Ends both workers before the objects they notify go away. Each wait blocks until the worker has
// finished, and only then is its notify pointer cleared, since a running worker might still use
// it. The builder belongs to the caller and outlives the dialog, so it must not keep the address
// of m_mergeNotices.
void CHdrDlg::StopWorkers()
{
    KillTimer(kTimer);
    if (m_toneMapper) {
        m_toneMapper->Abort();
        m_toneMapper->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_toneMapper->m_pNotifyWnd = nullptr;
    }
    if (m_builder) {
        m_builder->Abort();
        m_builder->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_builder->m_pNotifyWnd = nullptr;
    }
    // Notices still on their way are of stopped runs.
    m_toneNotices.NextRun();
    m_mergeNotices.NextRun();
}

// Builds the window in an order that later steps rely on. The pairs get their ranges before the
// base class exchanges data, and the merge starts only when the progress bar and the histogram
// exist, because handling its notices touches them. AnchorControls comes after the controls have
// found their places and before the resize, which is laid out from what it recorded.
BOOL CHdrDlg::OnInitDialog()
{
    for (size_t i = 0; i < kPairs.size(); ++i) m_pairs[i].SetRange(kPairs[i].minimum, kPairs[i].maximum, m_values[i], 1, 0);
    // Writing the first values into the edits raises EN_CHANGE; m_loading keeps OnCommand from
    // taking that for typing.
    m_loading = true;
    CLXBaseDialog::OnInitDialog();
    m_loading = false;

    // With a builder the sources still have to be merged; without one the planes were given ready
    // made, and the source list and its preview stay hidden.
    const bool mergeRoad = m_builder != nullptr;
    m_sources = new QTreeWidget(this);
    m_sources->setObjectName(QString::number(IDC_SOURCES));
    m_sources->setRootIsDecorated(false);
    m_sources->setHeaderLabels({QString::fromStdString(HdrDialogStrings::Text(HdrDialogStrings::ImageColumn))});
    m_sources->setGeometry(GetDlgItem(IDC_SOURCES)->GetWidget()->geometry());
    for (size_t i = 0; i < m_fileNames.size(); ++i) {
        auto* item = new QTreeWidgetItem({QString::fromStdString(std::filesystem::path(m_fileNames[i]).filename().string())});
        // The row carries its index into m_fileNames, which CheckSources passes to the builder and
        // ShowSourcePreview uses for m_previews.
        item->setData(0, Qt::UserRole, int(i));
        item->setCheckState(0, Qt::Checked);
        m_sources->addTopLevelItem(item);
    }
    m_sourcePreview = new QLabel(this);
    m_sourcePreview->setObjectName(QString::number(IDC_SOURCE_PREVIEW));
    m_sourcePreview->setAlignment(Qt::AlignCenter);
    m_sourcePreview->setGeometry(GetDlgItem(IDC_SOURCE_PREVIEW)->GetWidget()->geometry());
    // Connected after the rows are filled, so that setting their ticks does not schedule a source
    // check.
    QObject::connect(m_sources, &QTreeWidget::itemChanged, this, [this] {
        m_schedule.SourcesChanged(Now());
        ArmTimer();
    });
    QObject::connect(m_sources, &QTreeWidget::itemSelectionChanged, this, [this] {
        ShowSourcePreview();
        m_schedule.SourcesChanged(Now());
        ArmTimer();
    });
    m_sources->setVisible(mergeRoad);
    m_sourcePreview->setVisible(mergeRoad);
    if (!mergeRoad) {
        // Without the source list the controls beside the pane move up into its place.
        const int up = GetDlgItem(2174)->GetWidget()->y() - m_sources->y();
        for (UINT id : kRightControls)
            if (CWnd* control = GetDlgItem(id)) control->GetWidget()->move(control->GetWidget()->pos() - QPoint(0, up));
    }

    m_pane.SetOwner(this);
    m_pane.SetDlgCtrlID(IDC_PANE);
    // The pane is given the brush's address; being static, the brush is still there when this
    // method has returned.
    static const QBrush grey{QColor(kGrey)};
    m_pane.SetPatternBrush(&grey);
    m_pane.SetBackgroundBrush(grey);
    m_pane.setGeometry(GetDlgItem(IDC_PANE)->GetWidget()->geometry());
    Kernel::CPtr<LockedBitmap> base = GreyPicture(m_fullSize);
    if (!base) {
        EndDialog(IDCANCEL);
        return true;
    }
    m_pane.SetImage(base.get(), nullptr);
    m_pane.AddTool(m_panTool.get(), 0);
    m_pane.AddTool(m_zoomTool.get(), 0);
    m_pane.show();
    SubclassDlgItem(IDC_ZOOM_TOOL, m_zoomToolButton);
    SubclassDlgItem(IDC_PAN_TOOL, m_panToolButton);
    m_zoomToolButton.SetImages(DialogButtonImages::Zoom(), 0);
    m_zoomToolButton.setToolTip(QString::fromStdString(HdrDialogStrings::Text(HdrDialogStrings::ZoomTool)));
    m_panToolButton.SetImages(DialogButtonImages::Pan(), 0);
    m_panToolButton.setToolTip(QString::fromStdString(HdrDialogStrings::Text(HdrDialogStrings::PanTool)));
    SelectPaneTool(m_panTool.get());

    m_progress = new QProgressBar(this);
    m_progress->setGeometry(GetDlgItem(IDC_PROGRESS)->GetWidget()->geometry());
    m_progress->setRange(0, 100);
    m_progress->show();
    m_histogram = new OUIHistogramGraphWnd(this);
    SubclassDlgItem(IDC_HISTOGRAM, *m_histogram);
    m_histogram->SetShowInColour(false);
    // Empty until Finish has a rendered picture to count.
    m_histogram->SetHistogram(std::array<int, 256>{}, 0);
    if (auto* zoom = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZOOM))) {
        for (const char* text : kZoomTexts) zoom->AddString(text);
        // Added last, which puts it at index 7, just past the fixed steps.
        zoom->AddString(HdrDialogStrings::Text(HdrDialogStrings::ZoomToFit));
    }

    if (mergeRoad) {
        StartMerge();
    } else {
        // There is no merge to wait for, so its end is reported at once and the schedule can ask
        // for the first tone mapping.
        MergeFinished(!m_planes.empty());
    }
    AnchorControls();
    setMinimumSize(kMinWidth, kMinHeight);
    // Lifts the upper size limit so that the window can be maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
    ZoomToFit();
    UpdateButtons();
    return true;
}

// Records each control's rectangle together with the window size it belongs to. resizeEvent works
// from these two, so a control moved later by other code would jump back at the next resize.
void CHdrDlg::AnchorControls()
{
    m_layoutSize = size();
    const auto anchor = [this](QWidget* widget, int flags) {
        if (widget) m_anchored.push_back({widget, widget->geometry(), flags});
    };
    anchor(&m_pane, kGrowWidth | kGrowHeight);
    anchor(m_progress, kMoveDown | kGrowWidth);
    for (UINT id : kRightControls) anchor(GetDlgItem(id) ? GetDlgItem(id)->GetWidget() : nullptr, kMoveRight);
    anchor(m_sources, kMoveRight);
    anchor(m_sourcePreview, kMoveRight);
    for (UINT id : {IDC_ZOOM_OUT, IDC_ZOOM, IDC_ZOOM_IN, IDC_ZOOM_TOOL, IDC_PAN_TOOL})
        anchor(GetDlgItem(id)->GetWidget(), kMoveDown);
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), IDC_HELP}) anchor(GetDlgItem(id)->GetWidget(), kMoveRight | kMoveDown);
}

void CHdrDlg::resizeEvent(QResizeEvent* event)
{
    CLXBaseDialog::resizeEvent(event);
    // Resizes that come before AnchorControls have nothing to lay out yet.
    if (m_anchored.empty()) return;
    // The difference is taken from the recorded size, not from the previous one, so repeated
    // resizing adds up no error. Recorded at 700 by 565 and now 1000 by 665, the window has dx 300
    // and dy 100: OK moves by both, and the pane grows by both.
    const int dx = width() - m_layoutSize.width(), dy = height() - m_layoutSize.height();
    for (const Anchored& a : m_anchored) {
        QRect r = a.rect;
        if (a.flags & kMoveRight) r.translate(dx, 0);
        if (a.flags & kMoveDown) r.translate(0, dy);
        if (a.flags & kGrowWidth) r.setWidth(r.width() + dx);
        if (a.flags & kGrowHeight) r.setHeight(r.height() + dy);
        a.widget->setGeometry(r);
    }
    // The window manager maximises the window after it is shown: the picture fits that size.
    if (!m_fittedMaximised && (windowState() & Qt::WindowMaximized) && isVisible()) {
        m_fittedMaximised = true;
        ZoomToFit();
    }
    // Another pane size shows another region, which the present preview does not cover.
    if (m_schedule.HasImage()) {
        m_schedule.RequestRestart(Now());
        ArmTimer();
    }
}

void CHdrDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < kPairs.size(); ++i) m_pairs[i].DDX_SliderEdit(pDX, kPairs[i].editId, kPairs[i].sliderId);
    DDX_Check(pDX, IDC_OUTPUT16, m_output16);
}

// The way a changed slider or edit reaches the picture: the value is clamped, shown in both
// controls and reported to the schedule, which decides what has to be redone. A brightness of 140
// becomes 100.
void CHdrDlg::SetToneValue(Tone control, int value)
{
    const size_t i = size_t(control);
    m_values[i] = std::clamp(value, kPairs[i].minimum, kPairs[i].maximum);
    m_pairs[i].SetValue(m_values[i]);
    // UpdateData writes the edits, and their EN_CHANGE would otherwise come back through OnCommand
    // into this method.
    m_loading = true;
    UpdateData(false);
    m_loading = false;
    m_schedule.ToneChanged(control, kKind, Now());
    ArmTimer();
    UpdateButtons();
}

// Does not ask which slider moved: each pair is read, and only those whose value differs from
// m_values go on to SetToneValue.
LRESULT CHdrDlg::OnHScroll(WPARAM, LPARAM)
{
    UpdateData(true);
    for (size_t i = 0; i < kPairs.size(); ++i) {
        const int value = int(m_pairs[i].UpdateFromSlider());
        if (value != m_values[i]) SetToneValue(kPairs[i].control, value);
    }
    return 0;
}

bool CHdrDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    // Takes up typing in a tone edit. Changes the dialog makes itself are passed over through
    // m_loading, and other commands go to the base class.
    if (HIWORD(DWORD(wParam)) == EN_CHANGE && !m_loading)
        for (size_t i = 0; i < kPairs.size(); ++i)
            if (kPairs[i].editId == id) {
                UpdateData(true);
                const int value = int(m_pairs[i].UpdateFromEdit());
                // An unchanged value starts nothing, so typing that leads to the same number costs
                // no run.
                if (value != m_values[i]) SetToneValue(kPairs[i].control, value);
                return true;
            }
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

// Does nothing while the schedule has no deadline. Setting the same timer again restarts its
// delay, so a series of quick changes leads to one run after the last of them.
void CHdrDlg::ArmTimer()
{
    if (m_schedule.TimerDeadline()) SetTimer(kTimer, UINT(CHdrMergeSchedule::kDelayMs));
}

void CHdrDlg::OnTimer(UINT_PTR id)
{
    // While OnOK has the mapper at work on the whole picture, a late timer must not get to
    // StartToneMapping, which would abort that run.
    if (id == kTimer && !m_finalRun) OnScheduleTimer();
}

void CHdrDlg::OnScheduleTimer()
{
    // Makes the timer a single shot; a later change arms it again.
    KillTimer(kTimer);
    // The window timer and the schedule's deadline are armed together.
    switch (m_schedule.Fire(m_schedule.TimerDeadline().value_or(0))) {
    case CHdrMergeSchedule::Due::ToneMapRun: StartToneMapping(); break;
    case CHdrMergeSchedule::Due::Finish: Finish(); break;
    case CHdrMergeSchedule::Due::SourceCheck: CheckSources(); break;
    case CHdrMergeSchedule::Due::Nothing: break;
    }
    UpdateButtons();
}

// Starts a run over the part of the picture in view. A run still going is aborted and waited for
// before its settings are touched. The mapper is made on first use, from the merged planes or
// those given to the constructor, and then kept until CheckSources drops it.
void CHdrDlg::StartToneMapping()
{
    if (m_toneMapper) {
        m_toneMapper->Abort();
        m_toneMapper->WaitUntilFinished(OCWorkerThread::INFINITE);
    } else {
        m_toneMapper = std::make_unique<CFrameworksToneMapper>(m_builder ? m_builder->GetResults() : m_planes);
    }
    auto& mapper = static_cast<CFrameworksToneMapper&>(*m_toneMapper);
    // Sets compression and radius to their defaults, the radius after an analysis of the picture,
    // and shows them in the controls. The flag is then cleared, so a later merge keeps the values
    // the user has set.
    if (m_autoDefaults) {
        mapper.AnalyseOnce();
        m_values[size_t(Tone::Compression)] = CFrameworksToneMapper::GetDefaultCompression();
        m_values[size_t(Tone::LocalContrastRadius)] = mapper.GetDefaultRadius();
        for (size_t i = 0; i < kPairs.size(); ++i) m_pairs[i].SetValue(m_values[i]);
        m_loading = true;
        UpdateData(false);
        m_loading = false;
        m_autoDefaults = false;
    }
    mapper.SetCompression(m_values[size_t(Tone::Compression)]);
    mapper.SetBrightness(m_values[size_t(Tone::Brightness)]);
    mapper.SetLocalContrastRadius(m_values[size_t(Tone::LocalContrastRadius)]);

    // Zooming in past 100% brings out no more detail, so the region is mapped at the picture's own
    // size at most.
    const double scale = std::min(m_pane.GetZoom(), 1.0);
    CRect visible, client;
    m_pane.GetVisibleRects(visible, client);
    // In picture pixels, and held to the picture's corner when the visible rectangle starts left
    // of it or above it.
    m_previewOrigin = CPoint(std::max<LONG>(0, visible.left), std::max<LONG>(0, visible.top));
    m_previewScale = scale;
    // In preview pixels, and no more than the pane can show. A 4000 by 3000 picture at zoom 0.25
    // measures 1000 by 750; a pane of 800 by 800 cuts that to 800 by 750.
    m_previewSize = CSize(std::min(m_pane.width(), int(std::ceil(m_fullSize.cx * scale))),
                          std::min(m_pane.height(), int(std::ceil(m_fullSize.cy * scale))));
    mapper.SetRegion(scale, m_previewSize.cx, m_previewSize.cy, m_previewOrigin.x, m_previewOrigin.y);
    // Moves on to a new run number before the start, so that a notice still queued from the
    // aborted run fails the IsCurrent test in OnToneNotice.
    m_toneNotices.NextRun();
    mapper.m_pNotifyWnd = &m_toneNotices;
    mapper.Start();
}

void CHdrDlg::StartMerge()
{
    // CheckSources may get here while an earlier merge is still running, so that one is ended
    // first; its queued notices are outdated by NextRun.
    m_builder->Abort();
    m_builder->WaitUntilFinished(OCWorkerThread::INFINITE);
    m_mergeNotices.NextRun();
    m_builder->m_pNotifyWnd = &m_mergeNotices;
    m_builder->Start();
}

LRESULT CHdrDlg::OnToneNotice(WPARAM code, LPARAM run)
{
    // Drops notices of earlier runs, and also those that arrive when the schedule no longer counts
    // a run as going, such as after Finish.
    if (!m_toneNotices.IsCurrent(run) || !m_schedule.IsRunning()) return 0;
    if (code == OCWorkerThread::kProgress) {
        UpdateProgress();
    } else if (code == OCWorkerThread::kRunCompleted || code == OCWorkerThread::kRunEnded) {
        // A run that failed has no output: finishing reports it.
        m_toneMapper->WaitUntilFinished(OCWorkerThread::INFINITE);
        Finish();
    }
    UpdateButtons();
    return 0;
}

// Runs on the dialog's side of the merge. Once the run is over it waits for the worker to finish
// before reading the results.
LRESULT CHdrDlg::OnMergeNotice(WPARAM code, LPARAM run)
{
    if (!m_mergeNotices.IsCurrent(run)) return 0;
    if (code == OCWorkerThread::kProgress) {
        UpdateProgress();
    } else if (code == OCWorkerThread::kRunCompleted || code == OCWorkerThread::kRunEnded) {
        m_builder->WaitUntilFinished(OCWorkerThread::INFINITE);
        // Only a completed run that left results counts as a picture; one that ended otherwise
        // takes the black pane branch of MergeFinished.
        MergeFinished(code == OCWorkerThread::kRunCompleted && !m_builder->GetResults().empty());
    }
    UpdateButtons();
    return 0;
}

// Reached from OnMergeNotice, or straight from OnInitDialog when planes were given. In that second
// case, with planes present, the grey picture stays until the first Finish.
void CHdrDlg::MergeFinished(bool hasImage)
{
    m_schedule.MergeFinished(hasImage, Now());
    if (!hasImage) {
        // Nothing to map: the pane goes black and only Cancel is left.
        Kernel::CPtr<LockedBitmap> black(new CMemoryBitmap);
        if (black->CreateBitmap(m_fullSize.cx, m_fullSize.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000))
            ShowBaseImage(*black);
    } else if (m_builder) {
        // Until the tone mapper's first output, the merged picture shows through the sRGB curve.
        Kernel::CPtr<LockedBitmap> merged(new CMemoryBitmap);
        if (merged->CreateBitmap(m_fullSize.cx, m_fullSize.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF000000)) {
            ConvertLinearPlanesToPreview(m_builder->GetResults(), *merged);
            ShowBaseImage(*merged);
        }
    }
    ArmTimer();
}

// Swaps the picture below the preview without moving the view. Zoom and scroll position are read
// before SetImage and put back after it, the zoom first because a scroll position only fits the
// zoom it was read at.
void CHdrDlg::ShowBaseImage(Kernel::CBaseBitmap& bitmap)
{
    const double zoom = m_pane.GetZoom();
    const CPoint scroll = m_pane.GetScrollPosition();
    m_pane.SetImage(&bitmap, nullptr);
    m_pane.SetZoom(zoom, CPoint(-1, -1));
    m_pane.ScrollTo(scroll);
}

// Makes the picture on screen out of the mapper's output. It runs at the end of a tone mapping
// run, and also on its own when the schedule answers Due::Finish, for changes that need no new
// run.
void CHdrDlg::Finish()
{
    m_schedule.RunFinished();
    if (!m_toneMapper) return;
    auto& mapper = static_cast<CFrameworksToneMapper&>(*m_toneMapper);
    // Set again here because these three may have changed since the run started. The local
    // contrast radius is missing on purpose: it is set only in StartToneMapping and so needs a new
    // run.
    mapper.SetBlackPoint(m_values[size_t(Tone::BlackPoint)]);
    mapper.SetCompression(m_values[size_t(Tone::Compression)]);
    mapper.SetBrightness(m_values[size_t(Tone::Brightness)]);
    mapper.Compose(false);
    // Render has already warned and ended the dialog, so nothing more may be shown.
    if (!Render(false)) return;
    m_pane.InvalidateImageRect(CRect());
    m_histogram->SetHistogram(HdrRender::LuminanceHistogram(*m_result), 0);
    UpdateProgress();
}

// Turns the mapper's output into m_result and applies temperature and saturation, which are not
// given to the mapper. An empty output means that the run failed: the user is warned, the dialog
// ends and false tells the caller to return at once.
bool CHdrDlg::Render(bool sixteenBits)
{
    if (m_toneMapper->GetOutput().empty()) {
        GetHdrPrompts().warn(this, HdrDialogStrings::Text(HdrDialogStrings::MergeFailed));
        EndDialog(IDCANCEL);
        return false;
    }
    m_result = HdrRender::RenderOutput(m_toneMapper->GetOutput(), sixteenBits, m_values[size_t(Tone::Temperature)],
                                       m_values[size_t(Tone::Saturation)]);
    return true;
}

// Paints the preview over the base picture. The rectangle is in picture pixels, so each one is
// looked up in the smaller, shifted m_result; where the preview does not reach, the base picture
// stays visible.
void CHdrDlg::DrawLayer(Kernel::CBaseBitmap& destination, const CRect& rect)
{
    // The loop copies four bytes per pixel, so a 16-bit result made by OnOK is not drawn.
    if (!m_result || m_result->GetBitsPerPixel() != 32 || !m_toneMapper || m_toneMapper->GetOutput().empty()) return;
    const CRect r = rect & destination.GetBounds();
    for (LONG y = r.top; y < r.bottom; ++y) {
        // With origin 200 and scale 0.5, picture row 210 reads preview row 5. floor matters just
        // above the origin: row 199 gives -0.5, which becomes -1 and is skipped, where a plain
        // cast would give 0.
        const int py = int(std::floor((y - m_previewOrigin.y) * m_previewScale));
        if (py < 0 || py >= m_result->Height()) continue;
        for (LONG x = r.left; x < r.right; ++x) {
            const int px = int(std::floor((x - m_previewOrigin.x) * m_previewScale));
            if (px < 0 || px >= m_result->Width()) continue;
            std::copy_n(m_result->GetBits(CPoint(px, py)), 4, destination.GetBits(CPoint(x, y)));
        }
    }
}

void CHdrDlg::OnViewChanged()
{
    // The preview holds only the region that was visible when it was mapped, so another view needs
    // a new run and not just Finish.
    m_schedule.RequestRestart(Now());
    ArmTimer();
}

void CHdrDlg::Notify(int code, LPARAM)
{
    // Zooming changes both the region and the scale of the preview, so the zoom box is brought up
    // to date and a new run requested.
    if (code != CActiveBitmapPaneOwner::kZoomChanged) return;
    ShowZoom();
    m_schedule.RequestRestart(Now());
    ArmTimer();
}

// Compares the ticks with what the builder has included and merges again only if they differ. A
// source unticked and ticked again before the timer fires costs nothing, and neither does a mere
// change of selection, which schedules this check too.
void CHdrDlg::CheckSources()
{
    if (!m_builder) return;
    bool changed = false;
    for (int i = 0; i < m_sources->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_sources->topLevelItem(i);
        const int index = item->data(0, Qt::UserRole).toInt();
        const bool checked = item->checkState(0) == Qt::Checked;
        if (m_builder->IsIncluded(index) != checked) {
            m_builder->SetIncluded(index, checked);
            changed = true;
        }
    }
    if (!changed) return;
    // The merge runs again; the tone mapper is made anew from its result.
    m_toneMapper.reset();
    m_schedule.Remerge();
    StartMerge();
}

void CHdrDlg::ShowSourcePreview()
{
    const QList<QTreeWidgetItem*> selected = m_sources->selectedItems();
    // Without a selection the index is set past the end, so the test below clears the preview.
    const size_t index = selected.isEmpty() ? m_previews.size() : size_t(selected.front()->data(0, Qt::UserRole).toInt());
    if (index >= m_previews.size() || !m_previews[index]) {
        m_sourcePreview->clear();
        return;
    }
    m_sourcePreview->setPixmap(QPixmap::fromImage(BitmapToImage(*m_previews[index]))
                                   .scaled(m_sourcePreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void CHdrDlg::SetZoom(double zoom)
{
    // Written so that NaN is refused along with zero and negative values, which ZoomToFit can
    // produce for a very small pane.
    if (!(zoom > 0)) return;
    // The picture point now in the middle of the pane is handed over as the centre of the new
    // zoom.
    const CPoint centre = m_pane.ClientToImage(CPoint(m_pane.width() / 2, m_pane.height() / 2));
    m_pane.SetZoom(zoom, centre);
}

// Takes the smaller of the two ratios, so the whole picture fits, and rounds it to a full percent.
// A pane of 640 by 480 and a picture of 6000 by 4000 give 600/6000 = 0.10 and 440/4000 = 0.11, so
// the zoom is 0.10.
void CHdrDlg::ZoomToFit()
{
    const double across = double(m_pane.width() - 2 * kFitMargin) / std::max<LONG>(1, m_fullSize.cx);
    const double down = double(m_pane.height() - 2 * kFitMargin) / std::max<LONG>(1, m_fullSize.cy);
    SetZoom(std::round(std::min(across, down) * 100) / 100);
}

void CHdrDlg::OnZoomIn()
{
    SetZoom(HdrZoom::ZoomIn(m_pane.GetZoom()));
}

void CHdrDlg::OnZoomOut()
{
    SetZoom(HdrZoom::ZoomOut(m_pane.GetZoom()));
}

void CHdrDlg::OnZoomChosen()
{
    auto* zoom = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZOOM));
    if (!zoom) return;
    const int chosen = zoom->GetCurSel();
    // Index 7, the entry added after the fixed steps; -1, no selection, changes nothing.
    if (chosen == int(std::size(kZoomSteps)))
        ZoomToFit();
    else if (chosen >= 0)
        SetZoom(kZoomSteps[chosen]);
    // Needed even when the zoom stays the same, because ShowZoom replaces the chosen entry by the
    // actual percentage.
    ShowZoom();
}

void CHdrDlg::OnZoomTool()
{
    SelectPaneTool(m_zoomTool.get());
}

void CHdrDlg::OnPanTool()
{
    SelectPaneTool(m_panTool.get());
}

// Keeps the two buttons exclusive: the one whose tool the pane now uses is pressed, the other
// released.
void CHdrDlg::SelectPaneTool(CActivePaneMouseTool* tool)
{
    m_pane.SetTool(tool);
    m_zoomToolButton.SetPressed(tool == m_zoomTool.get());
    m_panToolButton.SetPressed(tool == m_panTool.get());
}

void CHdrDlg::OnHelp()
{
    constexpr UINT kContextCommand = 1; // the help system's command for a context topic
    if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, kContextCommand);
}

void CHdrDlg::ShowZoom()
{
    auto* zoom = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ZOOM));
    if (!zoom) return;
    const double percent = m_pane.GetZoom() * 100;
    char text[32];
    // A whole percentage is shown without decimals, others with one: 0.5 gives "50%" and 0.125
    // gives "12.5%".
    std::snprintf(text, sizeof text, percent == std::floor(percent) ? "%.0f%%" : "%.1f%%", percent);
    // Clearing the selection must not come back as CBN_SELCHANGE and run OnZoomChosen.
    const QSignalBlocker quiet(zoom);
    // The actual zoom is often none of the fixed entries, so nothing is selected and the
    // percentage appears as placeholder text.
    zoom->setCurrentIndex(-1);
    zoom->setPlaceholderText(text);
}

// Shows the tone mapper's progress during its run, the builder's during a merge, and 0 when the
// schedule is idle.
void CHdrDlg::UpdateProgress()
{
    int stage = 0, percent = 0;
    if (m_schedule.IsBusy()) {
        if (m_toneMapper && m_schedule.IsRunning())
            m_toneMapper->GetProgress(stage, percent);
        else if (m_builder)
            m_builder->GetProgress(stage, percent);
    }
    if (m_progress) m_progress->setValue(percent);
}

void CHdrDlg::UpdateButtons()
{
    if (CWnd* ok = GetDlgItem(IDOK)) ok->GetWidget()->setEnabled(m_schedule.OkEnabled());
}

// Offers to store the merged picture before tone mapping. True means that OnOK may go on, which
// includes a declined question, no path and an extension other than the three known ones; only a
// failed save gives false and keeps the dialog open.
bool CHdrDlg::SaveIntermediate()
{
    HdrPrompts& prompts = GetHdrPrompts();
    if (!prompts.askYesNo(this, HdrDialogStrings::Text(HdrDialogStrings::SaveIntermediate))) return true;
    const std::filesystem::path path = prompts.askIntermediatePath ? prompts.askIntermediatePath(this) : std::filesystem::path();
    if (path.empty()) return true;
    const std::string extension = HdrFiles::LowerExtension(path);
    if (extension != "exr" && extension != "hdp" && extension != "hdr") return true;
    const Planes blueGreenRed = m_builder->GetResults();
    // The results come as blue, green, red and are handed to the writer as red, green, blue.
    const bool saved = blueGreenRed.size() == 3 && prompts.writeIntermediate &&
                       prompts.writeIntermediate(path, {blueGreenRed[2], blueGreenRed[1], blueGreenRed[0]});
    if (!saved) prompts.warn(this, HdrDialogStrings::Text(HdrDialogStrings::SaveIntermediateFailed));
    return saved;
}

void CHdrDlg::OnOK()
{
    // The last test fetches the controls' values and keeps the dialog open if they cannot be
    // exchanged.
    if (!m_schedule.OkEnabled() || !m_toneMapper || !UpdateData(true)) return;
    if (m_builder) {
        if (!SaveIntermediate()) return;
        // Released only after the save has gone through: a failed save leaves the dialog open,
        // where the sources may be merged again.
        m_builder->ReleaseImages();
    }
    auto& mapper = static_cast<CFrameworksToneMapper&>(*m_toneMapper);
    // The preview was rendered at 32 bits, so a 16-bit output has to be rendered anew even if the
    // preview already covers the whole picture.
    bool renderDue = m_output16 != 0;
    // The preview may be scaled down or cut to the pane, so the mapper is then run once more at
    // scale 1 over the full size.
    if (HdrZoom::NeedsFinalRun(m_pane.GetZoom(), m_previewSize.cx, m_previewSize.cy, m_fullSize.cx, m_fullSize.cy)) {
        hide();
        mapper.SetRegion(1, m_fullSize.cx, m_fullSize.cy, 0, 0);
        // Set while the progress dialog runs its own message loop, in which this dialog's timer
        // can still fire.
        m_finalRun = true;
        CHdrProgressDlg progress(mapper, parentWidget());
        const bool mapped = progress.DoModal() == IDOK;
        m_finalRun = false;
        if (!mapped) {
            // A run the user did not cancel failed (out of memory, say): it is not a silent end.
            if (!progress.WasCancelled()) GetHdrPrompts().warn(parentWidget(), HdrDialogStrings::Text(HdrDialogStrings::MergeFailed));
            EndDialog(IDCANCEL);
            return;
        }
        mapper.Compose(true);
        // m_result still holds the old preview at this point.
        renderDue = true;
    }
    if (renderDue && !Render(m_output16 != 0)) return;
    // Comes last because Render still reads the mapper's output.
    StopWorkers();
    EndDialog(IDOK);
}

void CHdrDlg::OnCancel()
{
    // Both workers have ended before the dialog closes, so no run goes on for a window that is
    // gone.
    StopWorkers();
    EndDialog(IDCANCEL);
}
