/*
 * Runs a window over an ExportOptimizer model. Control handlers write one setting into the model's
 * current pane and then redraw from the model: ShowPanes fills the previews, ShowCurrentPane the
 * controls. While controls are being filled m_showing is set, and the setting handlers return at
 * once. Encoded bytes are announced by a queued call to OnEncodingsEnded, decoded on a pool thread
 * by RequestPreview and handed back by a queued call to OnPreviewDecoded, so widgets and
 * m_previews are touched on the window's thread alone. OnInitDialog must have built the panes and
 * pages before any of the drawing runs.
 */
#include "platform/ui/export/ExportOptimizerSheet.h"

#include "platform/gdi/filters/FilterManager.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/export/ExportPreviewPane.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace OndixUiGdi {

namespace {
// Kept in ascending order, because ShowZoom finds the place for a fitted zoom with a binary
// search.
constexpr std::array<double, 6> kZoomSteps = {0.125, 0.25, 0.5, 1.0, 2.0, 4.0};
// Resampling methods as the library's resampler numbers them, with their names.
constexpr std::array<std::pair<int, const char*>, 4> kResampleMethods = {
    {{0, "Nearest Neighbour"}, {2, "Bilinear"}, {3, "Bicubic"}, {5, "Lanczos"}}};
// The limit itself is accepted: OnSize takes a side of 30000 and refuses 30001.
constexpr int kLargestSide = 30000;

// The encoded bytes decoded again: through the format's import filter, else Qt's readers.
QImage DecodePreview(const std::vector<BYTE>& bytes, const GUID& format)
{
    // Without a manager, or when its filter yields no bitmap, control falls through to Qt's
    // readers. This runs on a pool thread, so it touches no widget.
    if (OndixGDI::FilterManager* manager = OndixGDI::FilterManager::m_pInstance)
        if (Kernel::CPtr<OndixGDI::CBitmap> decoded = manager->Load(bytes.data(), bytes.size(), format, {}))
            return BitmapToImage(*decoded);
    // Bytes that Qt cannot read either give a null image; the pane then shows its caption with no
    // picture.
    return QImage::fromData(bytes.data(), int(bytes.size()));
}

// The cast gives null for an id that is missing or of another kind, and the callers use the result
// unchecked. The ids in InstallTemplates must therefore keep their control kinds.
CComboBox* Combo(const CDialog& dialog, UINT id) { return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id)); }
CEdit* Edit(const CDialog& dialog, UINT id) { return dynamic_cast<CEdit*>(dialog.GetDlgItem(id)); }
} // namespace

// Only the lists and Export are routed here. The pane count buttons, the edit fields and Help are
// connected to Qt signals in OnInitDialog.
BEGIN_MESSAGE_MAP(ExportOptimizerSheet, CDialog)
    ON_CONTROL(CBN_SELCHANGE, ExportOptimizerSheet::IDC_FORMAT, &ExportOptimizerSheet::OnFormat)
    ON_CONTROL(CBN_SELCHANGE, ExportOptimizerSheet::IDC_RESAMPLE, &ExportOptimizerSheet::OnResample)
    ON_CONTROL(CBN_SELCHANGE, ExportOptimizerSheet::IDC_FRAME, &ExportOptimizerSheet::OnFrame)
    ON_CONTROL(CBN_SELCHANGE, ExportOptimizerSheet::IDC_ZOOM, &ExportOptimizerSheet::OnZoom)
    ON_CONTROL(BN_CLICKED, ExportOptimizerSheet::IDC_EXPORT, &ExportOptimizerSheet::OnExport)
END_MESSAGE_MAP()

ExportOptimizerSheet::ExportOptimizerSheet(ExportOptimizer& panes, QWidget* parent)
    : CDialog(IDD, parent), m_model(panes), m_previews(size_t(ExportOptimizer::kMaxPanes))
{
    // Each decoding task shares ownership of the receiver, so the lock and the pointer stay valid
    // for a task that ends after the window.
    m_receiver->sheet = this;
}

ExportOptimizerSheet::~ExportOptimizerSheet()
{
    // The workers post no more calls to a window that is gone; posted ones go with it.
    m_model.SetEncodingsHandler(nullptr);
    {
        // A task holding the lock finishes its post first, and Qt drops that post with the window;
        // a task that gets the lock later finds null and posts nothing.
        const std::lock_guard hold(m_receiver->lock);
        m_receiver->sheet = nullptr;
    }
    // The override cursor is a stack for the whole application, so a window closed while an export
    // waits has to take its own entry off.
    if (m_exportWaits) QGuiApplication::restoreOverrideCursor();
}

void ExportOptimizerSheet::InstallTemplates()
{
    ExportStandardOptionsPage::InstallTemplate();
    // The panes on the left, the current pane's settings on the right (as wide as a page).
    InstallDialogTemplate(IDD, {"Export Optimizer", {530, 290},
        {{IDC_PREV1, DlgItemKind::PushButton, {4, 4, 38, 16}, "1 Up"},
         {IDC_PREV2, DlgItemKind::PushButton, {42, 4, 76, 16}, "2 Up"},
         {IDC_PREV4, DlgItemKind::PushButton, {80, 4, 114, 16}, "4 Up"},
         {0, DlgItemKind::Static, {124, 6, 150, 14}, "Zoom:", WS_VISIBLE},
         {IDC_ZOOM, DlgItemKind::DropDownList, {152, 3, 202, 17}, ""},
         {IDC_PANES, DlgItemKind::Placeholder, {4, 20, 316, 266}, ""},
         {0, DlgItemKind::Static, {324, 6, 370, 14}, "Format:", WS_VISIBLE},
         {IDC_FORMAT, DlgItemKind::DropDownList, {372, 3, 526, 17}, ""},
         {0, DlgItemKind::Static, {324, 24, 370, 32}, "Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {372, 22, 420, 34}, ""},
         {0, DlgItemKind::Static, {324, 40, 370, 48}, "Height:", WS_VISIBLE},
         {IDC_HEIGHT, DlgItemKind::Edit, {372, 38, 420, 50}, ""},
         {0, DlgItemKind::Static, {324, 56, 370, 64}, "Resample:", WS_VISIBLE},
         {IDC_RESAMPLE, DlgItemKind::DropDownList, {372, 53, 470, 67}, ""},
         {IDC_FRAME_LABEL, DlgItemKind::Static, {324, 74, 370, 82}, "Frame:", WS_VISIBLE},
         {IDC_FRAME, DlgItemKind::DropDownList, {372, 71, 470, 85}, ""},
         {IDC_DELAY_LABEL, DlgItemKind::Static, {324, 90, 370, 98}, "Delay (s):", WS_VISIBLE},
         {IDC_DELAY, DlgItemKind::Edit, {372, 88, 420, 100}, ""},
         {IDC_LOOPS_LABEL, DlgItemKind::Static, {324, 106, 370, 114}, "Loops:", WS_VISIBLE},
         {IDC_LOOPS, DlgItemKind::Edit, {372, 104, 420, 116}, ""},
         {IDC_PAGES, DlgItemKind::Placeholder, {322, 122, 526, 266}, ""},
         {IDC_HELP, DlgItemKind::PushButton, {4, 272, 54, 286}, "&Help"},
         {IDC_EXPORT, DlgItemKind::DefPushButton, {420, 272, 470, 286}, "Export"},
         {IDCANCEL, DlgItemKind::PushButton, {476, 272, 526, 286}, "Cancel"}}});
}

ExportPreviewPane* ExportOptimizerSheet::GetPaneWidget(int pane) const
{
    // Gives null for an index out of range, and for every index until OnInitDialog has made the
    // widgets.
    return pane >= 0 && pane < int(m_paneWidgets.size()) ? m_paneWidgets[size_t(pane)] : nullptr;
}

BOOL ExportOptimizerSheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Adding entries and selecting them can reach the change handlers; with the flag set they
    // leave the model alone.
    m_showing = true;
    // The panes' grid where the template keeps its place.
    auto* panes = new QWidget(this);
    // The placeholder's rectangle is used, so moving the panes takes no more than a change in the
    // template.
    panes->setGeometry(GetDlgItem(IDC_PANES)->GetWidget()->geometry());
    auto* grid = new QGridLayout(panes);
    grid->setContentsMargins(0, 0, 0, 0);
    // Widgets are made once for the largest pane count, and ShowPanes hides those beyond the count
    // in use. A widget's index in m_paneWidgets is its pane number.
    for (int pane = 0; pane < ExportOptimizer::kMaxPanes; ++pane) {
        auto* widget = new ExportPreviewPane(panes);
        widget->SetClickHandler([this, pane] {
            // The selection comes first because both redraws ask the model which pane is current:
            // one moves the frame, the other loads that pane's settings.
            m_model.SelectPane(pane);
            ShowPanes();
            ShowCurrentPane();
        });
        // Fills row by row: pane 1 goes to row 0, column 1 and pane 2 to row 1, column 0. FitZoom
        // counts on two panes lying side by side.
        grid->addWidget(widget, pane / 2, pane % 2);
        m_paneWidgets.push_back(widget);
    }
    panes->show();

    // The option pages stack where the template keeps their place.
    auto* host = new QWidget(this);
    host->setGeometry(GetDlgItem(IDC_PAGES)->GetWidget()->geometry());
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    std::vector<ExportOptionsSubDialog*> pages = {&m_standard};
    for (const auto& page : m_pages) pages.push_back(page.get());
    for (ExportOptionsSubDialog* page : pages) {
        // A page that could not be created gets neither a change handler nor a place in the
        // layout.
        if (!page->CreateIn(host)) continue;
        // The size the page was created with becomes its minimum, so the layout cannot squeeze its
        // controls together.
        page->setMinimumSize(page->size());
        page->SetChangeHandler([this, page] { OnPageChanged(*page); });
        layout->addWidget(page);
    }
    // The stretch takes the height left over, which keeps the visible pages at the top when others
    // are hidden.
    layout->addStretch(1);
    host->show();

    // Entries are added in the model's order, so a list position is also the format index that
    // OnFormat passes to SetPaneFormat.
    for (int format = 0; format < m_model.GetFormatCount(); ++format)
        Combo(*this, IDC_FORMAT)->AddString(m_model.GetFormatName(m_model.GetFormat(format).filterGuid));
    for (const auto& [method, name] : kResampleMethods) Combo(*this, IDC_RESAMPLE)->AddString(name);
    FitZoom();

    AnimationInfo* animation = ExportOptimizer::s_bAnimationSupport ? m_model.GetAnimationInfo() : nullptr;
    // The labels are hidden with their fields, so a picture without animation leaves no stray
    // text.
    for (UINT id : {IDC_FRAME_LABEL, IDC_FRAME, IDC_DELAY_LABEL, IDC_DELAY, IDC_LOOPS_LABEL, IDC_LOOPS})
        GetDlgItem(id)->GetWidget()->setVisible(animation != nullptr);
    if (animation)
        for (int frame = 0; frame < animation->GetFrameCount(); ++frame)
            Combo(*this, IDC_FRAME)->AddString(animation->GetFrameName(frame));

    for (const auto& [id, count] : {std::pair{IDC_PREV1, 1}, std::pair{IDC_PREV2, 2}, std::pair{IDC_PREV4, 4}})
        connect(dynamic_cast<CButton*>(GetDlgItem(id)), &QAbstractButton::clicked, this, [this, count] { OnPaneCount(count); });
    // editingFinished comes on Return or when the field loses focus, so a half-typed number does
    // not start an encoding.
    for (UINT id : {IDC_WIDTH, IDC_HEIGHT})
        connect(Edit(*this, id), &QLineEdit::editingFinished, this, [this] { OnSize(); });
    connect(Edit(*this, IDC_DELAY), &QLineEdit::editingFinished, this, [this] { OnDelay(); });
    connect(Edit(*this, IDC_LOOPS), &QLineEdit::editingFinished, this, [this] { OnLoops(); });
    connect(dynamic_cast<CButton*>(GetDlgItem(IDC_HELP)), &QAbstractButton::clicked, this, [this] {
        if (m_help) m_help();
    });
    // Panes encode on a worker, which tells the window through its event queue when an
    // encoding ends; each pane is drawn when its bytes are ready.
    m_model.SetEncodingsHandler([this] {
        // Queued, so that OnEncodingsEnded runs from the window's event loop and not on the worker
        // that calls the handler.
        QMetaObject::invokeMethod(this, [this] { OnEncodingsEnded(); }, Qt::QueuedConnection);
    });
    // Taken after the handler is set: an encoding that ends between the two steps is announced,
    // and an earlier one is picked up here. The result can be ignored because ShowPanes follows
    // anyway.
    m_model.TakeFinishedEncodings(); // those that ended before anyone was told
    m_showing = false;
    ShowPanes();
    ShowCurrentPane();
    return true;
}

// Can be called at any time after the widgets exist. Repeated calls start no further decoding,
// since RequestPreview passes over bytes it has already been given; that also keeps
// OnPreviewDecoded, which calls back here, from looping.
void ExportOptimizerSheet::ShowPanes()
{
    const QLocale locale;
    for (int pane = 0; pane < ExportOptimizer::kMaxPanes; ++pane) {
        ExportPreviewPane* widget = m_paneWidgets[size_t(pane)];
        widget->setVisible(pane < m_model.GetPaneCount());
        if (pane >= m_model.GetPaneCount()) continue;
        const ExportOptimizer::Info& options = m_model.GetPaneOptions(pane);
        const QString format = QString::fromStdString(m_model.GetFormatName(options.filterGuid));
        if (m_model.IsEncoding(pane)) {
            // The old picture is cleared, so a pane does not show a result of settings it no
            // longer has.
            widget->SetPreview(QImage(), QString("%1: estimating size...").arg(format));
        } else {
            // A pane whose encoding failed shows no result.
            const ExportOptimizer::Data& data = m_model.GetPaneData(pane);
            const QString caption = data ? QString("%1: %2 bytes").arg(format, locale.toString(qulonglong(data->size())))
                                         : QString("%1: no preview").arg(format);
            // The picture follows once decoded; a window that is about to export draws none.
            if (data && !m_exportWaits) RequestPreview(pane, data, options.filterGuid);
            // Read after RequestPreview, which may just have replaced the entry with these bytes
            // and a null picture. Until the decoding ends the pane thus shows the size alone, and
            // a picture made from older bytes is not drawn.
            const Preview& preview = m_previews[size_t(pane)];
            widget->SetPreview(data && preview.from == data ? preview.picture : QImage(), caption);
        }
        widget->SetZoom(m_model.GetZoom());
        // A single pane is not framed as current, as there is nothing to tell it from.
        widget->SetCurrent(pane == m_model.GetCurrentPane() && m_model.GetPaneCount() > 1);
    }
}

// Copies the current pane's settings into the controls and changes none of them. It ends by
// clearing m_showing, not by restoring it, so a caller that needs the flag must set it again
// afterwards.
void ExportOptimizerSheet::ShowCurrentPane()
{
    m_showing = true;
    const ExportOptimizer::Info& options = m_model.GetPaneOptions(m_model.GetCurrentPane());
    Combo(*this, IDC_FORMAT)->SetCurSel(m_model.FindFormat(options.filterGuid));
    Edit(*this, IDC_WIDTH)->SetWindowText(std::to_string(options.GetSize().cx));
    Edit(*this, IDC_HEIGHT)->SetWindowText(std::to_string(options.GetSize().cy));
    // A method missing from the table shows as the first entry while the stored option stays as it
    // is: option 3 selects entry 2, \"Bicubic\", but 4 would select entry 0.
    int resample = 0;
    for (size_t i = 0; i < kResampleMethods.size(); ++i)
        if (kResampleMethods[i].first == options.resampleOption) resample = int(i);
    Combo(*this, IDC_RESAMPLE)->SetCurSel(resample);
    ShowZoom();
    if (AnimationInfo* animation = m_model.GetAnimationInfo()) {
        Combo(*this, IDC_FRAME)->SetCurSel(options.previewFrame);
        // Written in the C locale because OnDelay reads it in the same one; a decimal comma would
        // not be read back.
        Edit(*this, IDC_DELAY)->SetWindowText(QLocale::c().toString(animation->GetFrameDelay(options.previewFrame)).toStdString());
        Edit(*this, IDC_LOOPS)->SetWindowText(std::to_string(animation->GetLoopCount()));
    }
    m_standard.SetOptions(options);
    // Visibility is settled on each call, because a change of settings can alter which pages
    // handle them.
    m_standard.setVisible(m_standard.HandlesOptions(options));
    for (const auto& page : m_pages) {
        page->setVisible(page->HandlesOptions(options));
        if (page->HandlesOptions(options)) page->SetOptions(options);
    }
    m_showing = false;
}

// The caller must already have written the new value through EditPaneOptions. The model is told
// before the redraws, which read its state, and the controls are reloaded in case the change
// affects which pages show.
void ExportOptimizerSheet::CurrentPaneChanged()
{
    m_model.OnSettingsChanged(m_model.GetCurrentPane());
    ShowPanes();
    ShowCurrentPane();
}

void ExportOptimizerSheet::ShowZoom()
{
    // Called from ShowCurrentPane with m_showing set, so refilling the list does not reach OnZoom
    // as a choice. A zoom of 0.3 goes in between 0.25 and 0.5 and is listed third, as \"30%\".
    const double zoom = m_model.GetZoom();
    m_zoomChoices.assign(kZoomSteps.begin(), kZoomSteps.end());
    // The tolerance lets a computed zoom that misses a step by rounding count as that step,
    // instead of appearing as a second entry with the same text.
    const auto same = [zoom](double step) { return std::abs(step - zoom) < 1e-9; };
    if (std::none_of(m_zoomChoices.begin(), m_zoomChoices.end(), same))
        m_zoomChoices.insert(std::upper_bound(m_zoomChoices.begin(), m_zoomChoices.end(), zoom), zoom);
    CComboBox& list = *Combo(*this, IDC_ZOOM);
    list.ResetContent();
    for (double choice : m_zoomChoices) list.AddString(QString("%1%").arg(choice * 100.0).toStdString());
    // The search finds an entry because a zoom matching no step has just been inserted.
    list.SetCurSel(int(std::find_if(m_zoomChoices.begin(), m_zoomChoices.end(), same) - m_zoomChoices.begin()));
}

void ExportOptimizerSheet::FitZoom()
{
    // Works from the template's rectangle, so it can run before the panes are laid out. With an
    // area of 600 by 500, one pane gets all of it, two get 300 by 500 each and four get 300 by
    // 250. Only the model's zoom changes; the caller redraws.
    const QRect area = GetDlgItem(IDC_PANES)->GetWidget()->geometry();
    const int count = m_model.GetPaneCount();
    m_model.SetZoom(m_model.GetZoomToFit(CSize(area.width() / (count > 1 ? 2 : 1), area.height() / (count > 2 ? 2 : 1))));
}

void ExportOptimizerSheet::OnPaneCount(int count)
{
    // The count is set first because FitZoom reads it. The fitted zoom replaces one the user
    // chose, and ShowCurrentPane then lists it.
    m_model.SetPaneCount(count);
    FitZoom();
    ShowPanes();
    ShowCurrentPane();
}

void ExportOptimizerSheet::OnFormat()
{
    if (m_showing) return;
    m_model.SetPaneFormat(m_model.GetCurrentPane(), Combo(*this, IDC_FORMAT)->GetCurSel());
    ShowPanes();
    ShowCurrentPane();
}

void ExportOptimizerSheet::OnSize()
{
    // Either field's signal reads both fields, and the sides are independent: changing the width
    // does not adjust the height.
    if (m_showing) return;
    ExportOptimizer::Info& options = m_model.EditPaneOptions(m_model.GetCurrentPane());
    bool widthRead = false, heightRead = false;
    const int width = QString::fromStdString(Edit(*this, IDC_WIDTH)->GetWindowText()).toInt(&widthRead);
    const int height = QString::fromStdString(Edit(*this, IDC_HEIGHT)->GetWindowText()).toInt(&heightRead);
    // A size outside what can be encoded puts the pane's size back into the fields.
    if (!widthRead || !heightRead || width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
        ShowCurrentPane();
        return;
    }
    // editingFinished also comes when a field is left unchanged; returning here avoids encoding
    // the same picture again.
    if (options.GetSize() == CSize(width, height)) return;
    options.SetSize(CSize(width, height));
    CurrentPaneChanged();
}

void ExportOptimizerSheet::OnResample()
{
    if (m_showing) return;
    const int entry = Combo(*this, IDC_RESAMPLE)->GetCurSel();
    if (entry < 0) return;
    // The entry is a position in the table, not the method's number: entry 3, \"Lanczos\", stores
    // 5.
    m_model.EditPaneOptions(m_model.GetCurrentPane()).resampleOption = kResampleMethods[size_t(entry)].first;
    CurrentPaneChanged();
}

void ExportOptimizerSheet::OnFrame()
{
    if (m_showing) return;
    const int frame = Combo(*this, IDC_FRAME)->GetCurSel();
    if (frame < 0) return;
    // Frames were listed from 0 upwards, so the list position is the frame number.
    m_model.EditPaneOptions(m_model.GetCurrentPane()).previewFrame = frame;
    CurrentPaneChanged();
}

void ExportOptimizerSheet::OnDelay()
{
    AnimationInfo* animation = m_model.GetAnimationInfo();
    if (m_showing || !animation) return;
    bool read = false;
    const double seconds = QLocale::c().toDouble(QString::fromStdString(Edit(*this, IDC_DELAY)->GetWindowText()), &read);
    // The delay goes to the frame the current pane previews and is kept in the animation, not in
    // the pane's options, so no encoding is asked for here. Text that is no number, or a negative
    // one, is dropped and the redraw puts the stored delay back.
    if (read && seconds >= 0.0) animation->SetFrameDelay(m_model.GetPaneOptions(m_model.GetCurrentPane()).previewFrame, seconds);
    ShowCurrentPane();
}

void ExportOptimizerSheet::OnLoops()
{
    AnimationInfo* animation = m_model.GetAnimationInfo();
    if (m_showing || !animation) return;
    bool read = false;
    const int loops = QString::fromStdString(Edit(*this, IDC_LOOPS)->GetWindowText()).toInt(&read);
    // Zero is accepted; a negative count or unreadable text leaves the stored one, which the
    // redraw shows again.
    if (read && loops >= 0) animation->SetLoopCount(loops);
    ShowCurrentPane();
}

void ExportOptimizerSheet::OnZoom()
{
    if (m_showing) return;
    const int entry = Combo(*this, IDC_ZOOM)->GetCurSel();
    if (entry < 0) return;
    if (size_t(entry) >= m_zoomChoices.size()) return;
    // Looked up in the entries as listed, since a fitted zoom shifts the positions: with 0.3 in
    // the list entry 3 is 0.5, while the fixed step 3 is 1.0. Zoom affects drawing only, so
    // nothing is encoded.
    m_model.SetZoom(m_zoomChoices[size_t(entry)]);
    ShowPanes();
}

void ExportOptimizerSheet::OnPageChanged(ExportOptionsSubDialog& page)
{
    // Loading a page in ShowCurrentPane can set off its change handler; without this check that
    // would encode the pane again.
    if (m_showing) return;
    page.GetOptions(m_model.EditPaneOptions(m_model.GetCurrentPane()));
    CurrentPaneChanged();
}

void ExportOptimizerSheet::OnEncodingsEnded()
{
    if (m_model.TakeFinishedEncodings()) ShowPanes();
    // Tested whether or not new bytes were taken just now, so a waiting export does not depend on
    // which call collected them.
    if (m_exportWaits && !m_model.IsEncoding(m_model.GetCurrentPane())) OnExport();
}

void ExportOptimizerSheet::RequestPreview(int pane, const ExportOptimizer::Data& data, const GUID& format)
{
    Preview& preview = m_previews[size_t(pane)];
    if (preview.from == data) return;
    // Recorded before the task starts, so further ShowPanes calls do not queue the same bytes
    // again. Bytes that fail to decode stay recorded too and are not retried.
    preview = {data, QImage()};
    // The task captures its own copies of the receiver, bytes and format and not the window, which
    // may be gone before it runs.
    QThreadPool::globalInstance()->start([receiver = m_receiver, pane, data, format] {
        // Decoded before the lock is taken, so closing the window waits at most for a post, not
        // for a whole decoding.
        const QImage picture = DecodePreview(*data, format);
        // Held across both the check and the post: the destructor needs this lock to clear the
        // pointer, so the window cannot go between the two.
        const std::lock_guard hold(receiver->lock);
        if (ExportOptimizerSheet* sheet = receiver->sheet)
            QMetaObject::invokeMethod(
                sheet, [sheet, pane, data, picture] { sheet->OnPreviewDecoded(pane, data, picture); }, Qt::QueuedConnection);
    });
}

void ExportOptimizerSheet::OnPreviewDecoded(int pane, const ExportOptimizer::Data& data, const QImage& picture)
{
    Preview& preview = m_previews[size_t(pane)];
    // Decodings can end in another order than they began; one for replaced bytes must not
    // overwrite the newer entry.
    if (preview.from != data) return; // the pane has other bytes since
    preview.picture = picture;
    // The picture is kept even when nothing is drawn now, so a pane hidden by a smaller count has
    // it ready if its bytes are the same when it returns.
    if (pane < m_model.GetPaneCount() && !m_model.IsEncoding(pane) && m_model.GetPaneData(pane) == data) ShowPanes();
}

void ExportOptimizerSheet::OnExport()
{
    // Export writes the current pane's bytes: while they are still being made the window stays
    // live (Cancel works) and exports once they are ready.
    const bool waiting = m_model.IsEncoding(m_model.GetCurrentPane());
    // Acts only when the waiting state changes, so each cursor set is matched by one restore.
    // Choosing Export with the bytes ready skips this block and stores at once.
    if (waiting != m_exportWaits) {
        m_exportWaits = waiting;
        GetDlgItem(IDC_EXPORT)->GetWidget()->setEnabled(!waiting);
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    }
    if (waiting) return;
    // Reached by the button, or by OnEncodingsEnded for an export that waited. The settings are
    // stored before the dialog ends with the export result.
    m_model.StoreAll();
    EndDialog(ExportOptimizer::kExport);
}

} // namespace OndixUiGdi
