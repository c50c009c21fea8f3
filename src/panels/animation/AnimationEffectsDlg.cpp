/*
 * Runs the effect dialog: it builds a start and an end panel for every effect, previews both ends
 * on a private copy of the active layer, and passes the chosen values to CAnimationEffectRenderer
 * on OK. Edits in a panel arrive through WindowProc or a schema panel's callback and lead to
 * RenderPreview, which reads the values back from the panels. The model holds the frame count,
 * delay, zoom and playback position, while a timer drives the playback ticks. Templates must be
 * installed before the dialog is constructed and run.
 */
#include "src/panels/animation/AnimationEffectsDlg.h"

#include "platform/raster/filters/FilterParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "src/commands/animation/frames/AnimationEffectsCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/common/ImagePreviewWnd.h"
#include "src/filterdialogs/common/SchemaParamsPanel.h"
#include "src/filterdialogs/panels/FilterDialog.h"
#include "src/filters/FilterFactory.h"
#include "src/panels/animation/AnimationEffectRenderer.h"
#include "src/panels/animation/CanvasGrownLayer.h"
#include "src/panels/animation/FilterParamsTween.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QEvent>
#include <QMouseEvent>
#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Side in pixels of one square image in a button strip; cell 1 therefore starts at x = 16.
constexpr int kAeImageCell = 16;
// The image buttons under the previews, in dialog units: Play, Stop, Zoom In, Zoom Out.
struct AeImageButton {
    UINT id;
    const char* strip;
    int cell;
    const char* tip;
    CRect rect;
};
const AeImageButton kAeImageButtons[] = {
    {CAnimationEffectsDlg::IDC_PLAY, ":/bitmaps/4198.png", 0, "Play", {97, 121, 111, 134}},
    {CAnimationEffectsDlg::IDC_STOP, ":/bitmaps/4198.png", 1, "Stop", {113, 121, 127, 134}},
    {CAnimationEffectsDlg::IDC_ZOOM_IN, ":/bitmaps/1185.png", 0, "Zoom In", {224, 121, 238, 134}},
    {CAnimationEffectsDlg::IDC_ZOOM_OUT, ":/bitmaps/1185.png", 1, "Zoom Out", {240, 121, 254, 134}},
};

// The unselected style keeps a transparent border of the same width, so only the colour differs
// when the selection moves.
const char* AeFrameStyle(bool selected)
{
    return selected ? "QFrame { border: 1px solid rgb(255, 0, 0); }" : "QFrame { border: 1px solid transparent; }";
}
} // namespace

// The records list is borrowed and must outlive the dialog, as OnOK hands it to the renderer.
// Equal first and last indices put the model into create-new mode.
CAnimationEffectsDlg::CAnimationEffectsDlg(CTavrinDoc& document, int first, int last,
                                           std::vector<Kernel::CPtr<CUndoEvent>>* records)
    : CLXBaseDialog(IDD), m_document(document), m_records(records)
{
    m_model.SetFrameRange(first, last);
}

CAnimationEffectsDlg::~CAnimationEffectsDlg() = default;

// The placeholders only mark places: OnInitDialog and MakePreviews read their geometry to position
// the panels and previews. The delay text is the starting value the model reads, whereas the frame
// count text is overwritten from the model.
void CAnimationEffectsDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Animation Effects", {351, 270},
        {{IDC_EFFECTS, DlgItemKind::ListBox, {7, 7, 90, 150}, ""},
         {0, DlgItemKind::Static, {97, 7, 217, 16}, "Start Preview"},
         {IDC_START_AREA, DlgItemKind::Placeholder, {97, 17, 217, 117}, ""},
         {0, DlgItemKind::Static, {224, 7, 344, 16}, "End Preview"},
         {IDC_END_AREA, DlgItemKind::Placeholder, {224, 17, 344, 117}, ""},
         {IDC_ZOOM_TEXT, DlgItemKind::Static, {258, 123, 290, 133}, "1:1"},
         {IDC_PANEL_AREA, DlgItemKind::Placeholder, {97, 140, 344, 240}, ""},
         {IDC_CREATE_NEW, DlgItemKind::CheckBox, {7, 155, 90, 165}, "&Create as new frames"},
         {IDC_PING_PONG, DlgItemKind::CheckBox, {7, 168, 90, 178}, "&Ping Pong"},
         {0, DlgItemKind::Static, {7, 183, 90, 191}, "&Number of Frames"},
         {IDC_FRAME_COUNT, DlgItemKind::Edit, {7, 193, 50, 205}, "20"},
         {0, DlgItemKind::Static, {7, 209, 90, 217}, "Frame &Delay (ms)"},
         {IDC_DELAY, DlgItemKind::Edit, {7, 219, 50, 231}, "10"},
         {IDOK, DlgItemKind::DefPushButton, {240, 248, 290, 262}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {294, 248, 344, 262}, "Cancel"}}});
}

// Builds everything in dependency order. Control values are set before their signals are
// connected, so filling them in does not call back into the model, and m_initialising holds back
// rendering until the panels, previews and timer all exist.
BOOL CAnimationEffectsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    m_initialising = true;
    // The previews work on a copy grown to the canvas, as the frames' copies are.
    const CLayer* active = m_document.GetActiveLayer();
    const std::unique_ptr<CLayer> layer(active ? active->Duplicate() : nullptr);
    if (layer) GrowLayerToCanvas(*layer, m_document.GetCanvasRect());
    if (const LockedBitmap* pixels = layer ? layer->GetBitmap() : nullptr) {
        // The source is a clone because the grown layer is gone when this method returns. Without
        // an active layer or pixels it stays null, and rendering and scrolling then do nothing.
        m_source = pixels->Clone();
    }
    MakePreviews();
    MakeButtons();
    const QRect area = GetDlgItem(IDC_PANEL_AREA)->GetWidget()->geometry();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_EFFECTS));
    for (const int type : CAnimationEffectsModel::EffectTypes()) {
        // Both panels of every effect share one spot, and ShowSelectedPanel keeps at most one of
        // them visible. The list row and the index into m_effects must stay equal, which is why
        // both are filled in the same pass.
        Effect effect{MakePanel(type, CPoint(area.left(), area.top())), MakePanel(type, CPoint(area.left(), area.top()))};
        const std::string name = effect.start.panel ? effect.start.panel->GetFilterName() : GetFilterFactory().GetFilterName(type);
        list->AddString(name);
        m_effects.push_back(effect);
    }
    // QRect's right and bottom are the last pixels inside, while this CRect's edges lie one past
    // them: x = 100 with width 50 gives right() = 149 and an edge of 150.
    FitPanels(CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1));

    auto* createNew = dynamic_cast<CButton*>(GetDlgItem(IDC_CREATE_NEW));
    auto* pingPong = dynamic_cast<CButton*>(GetDlgItem(IDC_PING_PONG));
    createNew->SetCheck(m_model.IsCreateAsNewFrames() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_FRAME_COUNT, std::to_string(m_model.GetFrameCount()));
    m_model.SetDelay(CAnimationEffectsModel::NumberFromText(GetDlgItemText(IDC_DELAY)));
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) { SelectEffect(row); });
    connect(createNew, &QAbstractButton::toggled, this, [this](bool on) { m_model.SetCreateAsNewFrames(on); });
    connect(pingPong, &QAbstractButton::toggled, this, [this](bool on) { m_model.SetPingPong(on); });
    auto* count = dynamic_cast<CEdit*>(GetDlgItem(IDC_FRAME_COUNT));
    auto* delay = dynamic_cast<CEdit*>(GetDlgItem(IDC_DELAY));
    connect(count, &QLineEdit::textChanged, this, [this] { OnFrameCountChanged(); });
    connect(delay, &QLineEdit::textChanged, this, [this] { OnDelayChanged(); });
    m_playTimer = new QTimer(this);
    connect(m_playTimer, &QTimer::timeout, this, [this] { OnPlaybackTick(); });

    list->SetCurSel(0);
    // Called directly as well, so that the first effect is applied even if the list reports no row
    // change.
    SelectEffect(0);
    UpdateZoom();
    m_initialising = false;
    // The first rendering, made once m_initialising is off and both panels hold their values.
    RenderBoth();
    return true;
}

// Each preview sits in a frame one pixel larger on every side than its placeholder. The layout
// margin of 1 gives that pixel back, so the border is drawn around the area and not over the
// picture. The event filter routes mouse input on the previews to this dialog.
void CAnimationEffectsDlg::MakePreviews()
{
    for (const bool start : {true, false}) {
        const QRect place = GetDlgItem(start ? IDC_START_AREA : IDC_END_AREA)->GetWidget()->geometry();
        auto* frame = new QFrame(this);
        frame->setGeometry(place.adjusted(-1, -1, 1, 1));
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* preview = new CImagePreviewWnd(frame);
        layout->addWidget(preview);
        preview->installEventFilter(this);
        if (m_source) preview->CentreOn(QPoint(m_source->Width() / 2, m_source->Height() / 2));
        frame->show();
        (start ? m_startFrame : m_endFrame) = frame;
        (start ? m_startPreview : m_endPreview) = preview;
    }
}

void CAnimationEffectsDlg::MakeButtons()
{
    for (const AeImageButton& entry : kAeImageButtons) {
        auto* button = new FlexiDlgButton(this);
        button->SetDlgCtrlID(entry.id);
        const QImage strip(QString::fromUtf8(entry.strip));
        // Cuts one cell out of the strip. A strip that fails to load leaves the button without an
        // image but still working.
        if (!strip.isNull()) button->SetImages(strip.copy(entry.cell * kAeImageCell, 0, kAeImageCell, kAeImageCell), 0);
        button->setToolTip(QString::fromUtf8(entry.tip));
        const CRect rect = MapDialogRect(entry.rect, font());
        button->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
        button->show();
        m_imageButtons.push_back(button);
        connect(button, &QAbstractButton::clicked, this, [this, id = entry.id] {
            if (id == IDC_PLAY) OnPlay();
            else if (id == IDC_STOP) OnStop();
            else OnZoom(id == IDC_ZOOM_IN);
        });
    }
    GetImageButton(IDC_STOP)->setEnabled(false);
}

// Prefers the factory's panel class for the type and falls back to the schema editor when there is
// no class, the object is not a CFilterDialog or its window cannot be created. If the factory has
// no parameters for the type, the result is empty, and callers must expect a null widget.
CAnimationEffectsDlg::EffectPanel CAnimationEffectsDlg::MakePanel(int type, const CPoint& topLeft)
{
    const std::unique_ptr<CFilterParams> params = GetFilterFactory().CreateParams(type);
    EffectPanel made;
    if (!params) return made;
    const CRuntimeClass* panelClass = GetFilterFactory().GetDialogClass(type);
    std::unique_ptr<CObject> object(panelClass ? panelClass->CreateObject() : nullptr);
    if (auto* panel = dynamic_cast<CFilterDialog*>(object.get())) {
        panel->SetParams(*params);
        if (panel->CreateChild(0, topLeft, this)) {
            // Ownership is given up only after the child window exists; when CreateChild fails,
            // the unique_ptr deletes the object and the schema editor takes over.
            object.release(); // the dialog's child from now on
            made.panel = panel;
            made.widget = panel;
        }
    }
    if (!made.widget) {
        made.schema = new CSchemaParamsPanel(*params, this);
        made.schema->move(topLeft.x, topLeft.y);
        made.schema->adjustSize();
        // The schema editor reports edits through this callback, while filter dialogs send
        // kPreviewRequest to WindowProc. Both redraw the selected side, the one whose panel is
        // showing.
        made.schema->onChanged = [this](const CFilterParams&) {
            if (!m_initialising) RenderPreview(m_startSelected);
        };
        made.widget = made.schema;
    }
    made.widget->hide();
    return made;
}

// Grows the dialog where a panel is larger than its area, moving OK and Cancel down with it.
void CAnimationEffectsDlg::FitPanels(const CRect& area)
{
    int width = 0, height = 0;
    for (const Effect& effect : m_effects)
        for (const EffectPanel* panel : {&effect.start, &effect.end})
            if (panel->widget) {
                width = std::max(width, panel->widget->width());
                height = std::max(height, panel->widget->height());
            }
    // Only the overhang counts: an area from 100 to 350 with a panel 300 wide needs 100 + 300 -
    // 350 = 50 more, and a panel that fits gives 0.
    const int extraWidth = std::max(0, area.left + width - area.right);
    const int extraHeight = std::max(0, area.top + height - area.bottom);
    if (!extraWidth && !extraHeight) return;
    setFixedSize(this->width() + extraWidth, this->height() + extraHeight);
    for (const UINT id : {UINT(IDOK), UINT(IDCANCEL)}) {
        QWidget* button = GetDlgItem(id)->GetWidget();
        button->move(button->x() + extraWidth, button->y() + extraHeight);
    }
}

// The pointer refers to the panel's own parameters, so it is not the caller's to delete. It is
// null for an empty panel.
const CFilterParams* CAnimationEffectsDlg::ParamsOf(const EffectPanel& panel) const
{
    if (panel.panel) return panel.panel->GetParams();
    return panel.schema ? &panel.schema->GetParams() : nullptr;
}

const CFilterParams* CAnimationEffectsDlg::GetParams(int effect, bool start) const
{
    if (effect < 0 || effect >= GetEffectCount()) return nullptr;
    return ParamsOf(start ? m_effects[size_t(effect)].start : m_effects[size_t(effect)].end);
}

void CAnimationEffectsDlg::SetParams(int effect, bool start, const CFilterParams& params)
{
    if (effect < 0 || effect >= GetEffectCount()) return;
    const EffectPanel& panel = start ? m_effects[size_t(effect)].start : m_effects[size_t(effect)].end;
    if (panel.panel) {
        panel.panel->SetParams(params);
        // Writes the new values out to the panel's controls.
        panel.panel->UpdateData(false);
    } else if (panel.schema) {
        panel.schema->SetParams(params);
    }
    // Other effects are not on view, so their new values are rendered when they get selected.
    if (effect == m_selected) RenderPreview(start);
}

QWidget* CAnimationEffectsDlg::GetPanel(int effect, bool start) const
{
    if (effect < 0 || effect >= GetEffectCount()) return nullptr;
    return start ? m_effects[size_t(effect)].start.widget : m_effects[size_t(effect)].end.widget;
}

// Returns null for an id that is not in kAeImageButtons.
FlexiDlgButton* CAnimationEffectsDlg::GetImageButton(UINT id) const
{
    for (FlexiDlgButton* button : m_imageButtons)
        if (button->GetDlgCtrlID() == id) return button;
    return nullptr;
}

// The bitmap belongs to the dialog and is replaced by the next RenderPreview of that side.
LockedBitmap* CAnimationEffectsDlg::GetResult(bool start) const { return (start ? m_startResult : m_endResult).get(); }

void CAnimationEffectsDlg::SelectEffect(int index)
{
    // A list without a current row reports -1, which leaves the selection as it was.
    if (index < 0 || index >= GetEffectCount()) return;
    m_selected = index;
    ShowSelectedPanel();
    if (!m_initialising) RenderBoth();
}

// Only changes which panel is shown and which frame is marked. The values stay the same, so
// nothing is rendered again.
void CAnimationEffectsDlg::SelectPreview(bool start)
{
    m_startSelected = start;
    ShowSelectedPanel();
}

void CAnimationEffectsDlg::ShowSelectedPanel()
{
    for (const Effect& effect : m_effects)
        for (const EffectPanel* panel : {&effect.start, &effect.end})
            if (panel->widget) panel->widget->hide();
    if (QWidget* shown = GetPanel(m_selected, m_startSelected)) shown->show();
    m_startFrame->setStyleSheet(AeFrameStyle(m_startSelected));
    m_endFrame->setStyleSheet(AeFrameStyle(!m_startSelected));
}

// Filters a new clone of the source, so repeated edits never build on an already filtered picture.
// The start side uses the start values and the end side the end values, except during playback,
// when the end side shows the mix at the playback position. Without parameters the unfiltered
// clone is shown.
void CAnimationEffectsDlg::RenderPreview(bool start)
{
    if (!m_source) return;
    const CFilterParams* from = GetParams(m_selected, true);
    const CFilterParams* to = GetParams(m_selected, false);
    Kernel::CPtr<LockedBitmap> result = m_source->Clone();
    // Declared outside the branch because params may point into it until RunFilter has finished.
    std::unique_ptr<CFilterParams> tweened;
    const CFilterParams* params = start ? from : to;
    if (!start && m_model.IsPlaying() && from && to) {
        tweened = TweenParams(*from, *to, m_model.GetPlaybackPosition());
        params = tweened.get();
    }
    if (params && result) RunFilter(*params, *m_source, *result);
    (start ? m_startResult : m_endResult) = result;
    GetPreview(start)->SetBitmaps(result.get(), m_source.get(), CRect(0, 0, m_source->Width(), m_source->Height()));
}

void CAnimationEffectsDlg::RenderBoth()
{
    RenderPreview(true);
    RenderPreview(false);
}

LRESULT CAnimationEffectsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CFilterDialog::kPreviewRequest) {
        // Requests raised while the panels are still being set up are swallowed; OnInitDialog
        // renders both sides at its end.
        if (!m_initialising) RenderPreview(m_startSelected);
        return 0;
    }
    return CLXBaseDialog::WindowProc(message, wParam, lParam);
}

// A press in a preview selects its side and notes where the drag begins; moves with the left
// button held then scroll. The event is still passed to the base class afterwards.
bool CAnimationEffectsDlg::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((watched == m_startPreview || watched == m_endPreview) && (press || event->type() == QEvent::MouseMove)) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (press) {
            SelectPreview(watched == m_startPreview);
            m_dragFrom = mouse->position().toPoint();
            m_dragCentre = static_cast<const CImagePreviewWnd*>(watched)->GetCentre();
        } else if (mouse->buttons() & Qt::LeftButton) {
            DragPreview(mouse->position().toPoint());
        }
    }
    return CLXBaseDialog::eventFilter(watched, event);
}

// Measures from the press and not from the last move, so rounding does not build up over a drag.
// Screen pixels are divided by the zoom: at 2:1, a drag 10 pixels right moves the centre 5 picture
// pixels left.
void CAnimationEffectsDlg::DragPreview(QPoint at)
{
    const double zoom = m_model.GetZoom();
    const QPoint moved = at - m_dragFrom;
    ScrollPreviewsTo(m_dragCentre - QPoint(int(std::lround(moved.x() / zoom)), int(std::lround(moved.y() / zoom))));
}

void CAnimationEffectsDlg::ScrollPreviewsTo(QPoint centre)
{
    if (!m_source) return;
    // Keeps the centre within the picture, edges included. Both previews get the same clamped
    // point and so stay aligned.
    const QPoint kept(std::clamp(centre.x(), 0, m_source->Width()), std::clamp(centre.y(), 0, m_source->Height()));
    for (CImagePreviewWnd* preview : {m_startPreview, m_endPreview}) preview->CentreOn(kept);
}

void CAnimationEffectsDlg::OnPlay()
{
    m_model.StartPlayback();
    // An interval of 0 would make the timer fire whenever the event loop is idle, hence at least 1
    // ms. The delay is read here only, so a change during playback applies from the next start.
    m_playTimer->start(std::max(1, m_model.GetDelay()));
    GetImageButton(IDC_PLAY)->setEnabled(false);
    GetImageButton(IDC_STOP)->setEnabled(true);
}

void CAnimationEffectsDlg::OnPlaybackTick()
{
    if (!m_model.IsPlaying()) return;
    // Draws before advancing, so the first tick shows 0 % and the last position reached is drawn
    // before playback stops.
    RenderPreview(false);
    if (!m_model.AdvancePlayback()) OnStop();
}

// Playback must be off in the model before the rendering, or the end preview would show the mix at
// the last position and not the end values.
void CAnimationEffectsDlg::OnStop()
{
    m_playTimer->stop();
    m_model.StopPlayback();
    RenderPreview(false);
    GetImageButton(IDC_PLAY)->setEnabled(true);
    GetImageButton(IDC_STOP)->setEnabled(false);
}

void CAnimationEffectsDlg::OnZoom(bool in)
{
    if (in) m_model.ZoomIn();
    else m_model.ZoomOut();
    UpdateZoom();
}

void CAnimationEffectsDlg::UpdateZoom()
{
    const double zoom = m_model.GetZoom();
    SetDlgItemText(IDC_ZOOM_TEXT, m_model.GetZoomText());
    GetImageButton(IDC_ZOOM_IN)->setEnabled(m_model.CanZoomIn());
    GetImageButton(IDC_ZOOM_OUT)->setEnabled(m_model.CanZoomOut());
    for (CImagePreviewWnd* preview : {m_startPreview, m_endPreview}) {
        // Passes the zoom as a ratio of whole numbers: 4.0 becomes 400 to 100, and 0.25 becomes
        // 100 to 400.
        if (zoom >= 1.0) preview->SetZoom(int(zoom * 100), 100);
        else preview->SetZoom(100, int(100 / zoom));
    }
}

void CAnimationEffectsDlg::OnDelayChanged()
{
    const int typed = CAnimationEffectsModel::NumberFromText(GetDlgItemText(IDC_DELAY));
    m_model.SetDelay(typed);
    // Rewrites the box only if the model had to clamp. The rewrite triggers this method once more,
    // but the number then equals the stored delay and it ends there. An emptied box reads as 0,
    // which is valid, so it stays empty while the user types.
    if (typed != m_model.GetDelay()) SetDlgItemText(IDC_DELAY, std::to_string(m_model.GetDelay()));
}

// The box is not corrected here: the model keeps the number as typed and bounds it when it is
// read.
void CAnimationEffectsDlg::OnFrameCountChanged()
{
    m_model.SetFrameCount(CAnimationEffectsModel::NumberFromText(GetDlgItemText(IDC_FRAME_COUNT)));
}

void CAnimationEffectsDlg::OnOK()
{
    if (m_model.IsPlaying()) OnStop();
    CAnimationEffectRenderer renderer(&m_document, GetParams(m_selected, true), GetParams(m_selected, false));
    const int first = m_model.GetFirstFrame();
    // A negative first index means no range was given, so the current frame is used.
    renderer.SetFirstFrame(first >= 0 ? first : m_document.GetCurrentFrameIndex());
    renderer.SetFrameCount(m_model.GetFrameCount());
    renderer.SetCreateAsNewFrames(m_model.IsCreateAsNewFrames());
    renderer.SetPingPong(m_model.IsPingPong());
    renderer.SetFrameDelay(m_model.GetDelay());
    renderer.SetUndoList(m_records);
    // Runs before the base class closes the dialog, since the renderer reads parameters owned by
    // the panels.
    renderer.Render();
    CLXBaseDialog::OnOK();
}

// Nothing has to be undone, as the previews work on copies and only OnOK starts the renderer.
void CAnimationEffectsDlg::OnCancel()
{
    m_playTimer->stop();
    CLXBaseDialog::OnCancel();
}

// Each run of the command installs the templates, then builds a new dialog. The command gets true
// only when it was closed with OK.
void RegisterAnimationEffectsDialog()
{
    CAnimationEffectsCmd::InstallDialog([](CTavrinDoc& document, int first, int last, auto& records) {
        CAnimationEffectsDlg::InstallTemplates();
        CAnimationEffectsDlg dialog(document, first, last, &records);
        return dialog.DoModal() == IDOK;
    });
}
