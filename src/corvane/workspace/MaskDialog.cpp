/*
 * Runs the tool dialog in which a mask is painted and refined, and commits the result to the
 * active panel or to a new group. StartSession creates the painting tool m_mask, the worker that
 * renders refined previews and the working copy m_params; EndSession takes tool and worker down
 * again. Slider and box changes go through OnValue to a setter, which updates the controls and,
 * for refinements, records undo, changes m_params and requests a preview. Outlines and finished
 * previews come back as queued calls. CommitMask reads the regions from the tool, so it belongs
 * before EndSession.
 */
#include "src/corvane/workspace/MaskDialog.h"

#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/MaskUndo.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/panels/CvnPluginHost.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/MaskPictures.h"
#include "src/corvane/workspace/MaskTool.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace OndixCorvane {

namespace {

constexpr int kAntsPeriod = 500; // milliseconds between steps of the outline's pattern
constexpr int kDefaultGrow = 80;
constexpr int kDefaultBrushSize = 48;

} // namespace

// Builds the controls only. There is no tool until StartSession, so the handlers connected here
// have to cope with a null m_mask.
MaskDialog::MaskDialog(Corvane& session, QWidget* parent)
    : ToolDialog(session, "Mask Brush", parent), m_modeBox(new QComboBox(this)),
      m_add(MakeButton("Add Regions", "Add Regions", IDC_MASK_ADD)),
      m_remove(MakeButton("Remove Regions", "Remove Regions", IDC_MASK_REMOVE))
{
    AddText("Select Add Region brush above to apply filter(s) to regions you paint (Mode Select) or to all other "
            "areas (Mode Protect). Use Remove Region brush to fine-tune your painted region",
            false, 0);
    // Where the group's filters act in each mode: in colour.
    auto* pictures = new QHBoxLayout;
    const std::pair<int, UINT> frames[] = {{kMaskPictureSelect, IDC_MASK_PICTURE_SELECT}, {kMaskPictureProtect, IDC_MASK_PICTURE_PROTECT}};
    for (const auto& [picture, id] : frames) {
        auto* frame = new QLabel(this);
        frame->setObjectName(QString::number(id));
        frame->setPixmap(MaskPicture(picture));
        pictures->addWidget(frame);
    }
    pictures->addStretch();
    Grid()->addLayout(pictures, 1, 0, 1, 3);
    auto* brushes = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_remove}) {
        button->setCheckable(true);
        button->setIcon(MaskBrushIcon(button == m_add));
        brushes->addWidget(button);
    }
    Grid()->addLayout(brushes, 2, 0, 1, 3);
    AddText("Mode:", false, 3, 0, 1);
    m_modeBox->setObjectName(QString::number(IDC_MASK_MODE));
    // The entry's data is the mode, 1 for Select and 0 for Protect. Other methods look entries up
    // by this data, so their order in the box is free.
    m_modeBox->addItem(QStringLiteral("Select"), 1);
    m_modeBox->addItem(QStringLiteral("Protect"), 0);
    Grid()->addWidget(m_modeBox, 3, 1, 1, 2);
    AddText("Paint regions to be masked.", false, 4);
    AddRow(IDC_MASK_BRUSH_SIZE, "Brush Size:", 1, 400, 5);
    AddRow(IDC_MASK_GROW, "Grow:", 0, 100, 6);
    AddText("Adjust Brush Size to paint larger or more intricate regions, or Grow to alter selection precision.", false, 7);
    AddRow(IDC_MASK_FEATHER, "Feather:", 0, 100, 8);
    AddRow(IDC_MASK_EXPAND, "Exp / Contr:", -100, 100, 9);
    AddRow(IDC_MASK_OPACITY, "Opacity:", 0, 100, 10);
    AddText("Use Feather to control softness of the selection edge, Exp/Contr to expand/contract selection, or "
            "Opacity for limiting the masking effect.",
            false, 11);
    FinishLayout();
    // Just moves the slider and its box: signals are blocked and there is no mask to store the
    // value in yet.
    Show(IDC_MASK_OPACITY, 100);

    QObject::connect(m_add, &QPushButton::clicked, [this] { SetBrushMode(0); });
    QObject::connect(m_remove, &QPushButton::clicked, [this] { SetBrushMode(1); });
    // Qt sends activated for the user's picks, not for setCurrentIndex, so showing a loaded mask's
    // mode does not come back as a change.
    QObject::connect(m_modeBox, &QComboBox::activated, [this](int entry) { OnMode(entry); });
    QObject::connect(&m_ants, &QTimer::timeout, [this] {
        if (m_mask) m_mask->StepOutline();
    });
    UpdateBrushButtons();
    m_remove->setEnabled(false);
}

// The worker's function holds a plain pointer to the tool, so the worker must be stopped before
// the members are destroyed.
MaskDialog::~MaskDialog() { EndSession(); }

// Adds a slider and a spin box for one value. Both report under the slider's id, but the box is
// named id + 1, so that number must be left free when ids are given out.
void MaskDialog::AddRow(UINT id, const char* label, int minimum, int maximum, int row)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::number(id));
    slider->setRange(minimum, maximum);
    auto* box = new QSpinBox(this);
    box->setObjectName(QString::number(id + 1));
    box->setRange(minimum, maximum);
    box->setKeyboardTracking(false); // a value is taken when typed in whole
    AddText(label, false, row, 0, 1);
    Grid()->addWidget(slider, row, 1);
    Grid()->addWidget(box, row, 2);
    m_rows.push_back({id, slider, box});
    QObject::connect(slider, &QSlider::valueChanged, [this, id](int value) { OnValue(id, value); });
    QObject::connect(box, &QSpinBox::valueChanged, [this, id](int value) { OnValue(id, value); });
}

QSlider* MaskDialog::Slider(UINT id) const
{
    for (const Row& row : m_rows)
        if (row.id == id) return row.slider;
    return nullptr;
}

QSpinBox* MaskDialog::Box(UINT id) const
{
    for (const Row& row : m_rows)
        if (row.id == id) return row.box;
    return nullptr;
}

// Sets both controls of a row with their signals blocked; otherwise each setValue would run
// OnValue again and record undo for a value that the user did not enter. The id must be one that
// AddRow has registered. Qt limits the value to the row's range: 120 for opacity shows as 100.
void MaskDialog::Show(UINT id, int value)
{
    QSlider* slider = Slider(id);
    QSpinBox* box = Box(id);
    const QSignalBlocker sliderBlocker(slider);
    const QSignalBlocker boxBlocker(box);
    slider->setValue(value);
    box->setValue(value);
}

// Handles a change made by the user in either control of a row. Brush size and grow go to the tool
// alone, without undo; feather, expand and opacity belong to the mask, so they are recorded and
// bring up the refined preview.
void MaskDialog::OnValue(UINT id, int value)
{
    Show(id, value);
    switch (id) {
    case IDC_MASK_BRUSH_SIZE: SetBrushSize(value); return;
    case IDC_MASK_GROW: SetGrow(value); return;
    default: break;
    }
    // A refinement shows the refined preview: first with the values in force, then with the new.
    m_refineActive = true;
    if (m_mask) m_mask->SetRefined(1);
    RequestRefined();
    if (id == IDC_MASK_FEATHER) SetFeather(value, true);
    if (id == IDC_MASK_EXPAND) SetExpand(value, true);
    if (id == IDC_MASK_OPACITY) SetOpacity(value, true);
}

// --- The session ---

std::string MaskDialog::MakeUniqueName(const Profile& profile, std::string name, std::string base)
{
    // Keeps a name that is given and free. Otherwise the first free number is added to the base,
    // not to the name: with "Mask 1" and "Mask 2" taken, the base "Mask" gives "Mask 3".
    if (base.empty()) base = "Mask";
    if (!name.empty() && !profile.GetMaskByID(name)) return name;
    for (int a = 1;; ++a) {
        name = base + " " + std::to_string(a);
        if (!profile.GetMaskByID(name)) return name;
    }
}

// Begins painting on the current image and returns false, with no tool left behind, if there is no
// image or the tool cannot be initialised. A session still running is ended first.
bool MaskDialog::StartSession()
{
    EndSession();
    Corvane& session = GetSession();
    PhotoResource* image = session.GetCurrentResource();
    if (!image) return false;
    Corvane::MaskEditMode mode = Corvane::MaskNew;
    CvnPluginHost* host = session.GetActiveMaskPlugin(mode);
    m_plugin = host ? host->GetPlugin() : nullptr;
    // Without a panel there is nothing to edit, so the mode falls back to a new mask whatever the
    // call left in it.
    if (!host) mode = Corvane::MaskNew;
    m_mask = std::make_unique<Mask>(session, this);
    session.SetToolEventHandler(m_mask.get());
    if (m_mask->Init(session.GetSourceBitmap(false)) != 0) {
        // The session must let go of the tool before it is destroyed, or it would go on sending
        // events to a dead object.
        session.SetToolEventHandler(nullptr);
        m_mask.reset();
        return false;
    }
    // The finished callback queues OnWorkerFinished to the dialog's thread. The pointer turns null
    // when the dialog is destroyed, and it is tested when the call is delivered.
    const QPointer<MaskDialog> self(this);
    m_worker = std::make_unique<MaskThread>(
        [mask = m_mask.get()](Kernel::CPtr<LockedBitmap>& result, const MaskThread::Values& v) {
            // The plain pointer to the tool holds because EndSession stops the worker before it
            // resets m_mask.
            mask->RenderRefined(result, v.feather, v.expand, v.opacity);
        },
        [self] { QMetaObject::invokeMethod(self.data(), [self] { if (self) self->OnWorkerFinished(); }, Qt::QueuedConnection); });
    // With m_params null, the setters below move the controls and the tool but neither change the
    // previous session's mask nor record undo.
    m_params = nullptr;
    m_startMask = nullptr;
    m_lastParameterUndo = nullptr;
    m_outlineShown = false;
    m_refineActive = false;
    m_remove->setEnabled(false);
    SetBrushMode(0);
    SetGrow(kDefaultGrow);
    SetBrushSize(kDefaultBrushSize);
    SetOpacity(100, false);
    SetFeather(0, false);
    SetExpand(0, false);
    m_mask->SetRefined(0);
    m_mask->UpdatePreview();
    const Profile& profile = image->GetProfile();
    const Kernel::CPtr<CFilterParamsMask> own = m_plugin ? m_plugin->GetMask() : nullptr;
    if (mode == Corvane::MaskEdit && own) {
        // What Reset returns to. It is a copy, so it keeps the settings from the start even when
        // the panel's own mask is changed.
        m_startMask = new CFilterParamsMask(*own);
        LoadMask(own.get(), false);
    } else if (mode == Corvane::MaskNewFrom && session.GetActiveMaskCopy()) {
        Kernel::CPtr<CFilterParamsMask> copy(new CFilterParamsMask(*session.GetActiveMaskCopy()));
        // Under a fresh name the copy can be added to the profile beside the mask it was taken
        // from.
        copy->SetName(MakeUniqueName(profile, "", ""));
        m_startMask = session.GetActiveMaskCopy();
        LoadMask(copy.get(), false);
    } else {
        // A new mask; also an edit of a panel without one starts from an empty mask.
        const CFilterParamsMask empty(MakeUniqueName(profile, "", ""));
        // m_startMask stays null here, which tells Reset to empty the mask instead of loading one.
        LoadMask(&empty, false);
    }
    // The loaded mask's own mode shows and stays unless the user picks the other.
    SetSelectMode(m_params->GetMode());
    return true;
}

// Can be called at any time, also twice or without a session, since each step allows for null. The
// order matters: timer, worker, event handler, then the tool they all use.
void MaskDialog::EndSession()
{
    m_ants.stop();
    // The worker renders with the tool: it stops first.
    if (m_worker) m_worker->Stop();
    m_worker.reset();
    if (m_mask) GetSession().SetToolEventHandler(nullptr);
    m_mask.reset();
    // The record belongs to the session. Forgetting it here keeps the next painting session from
    // extending a record of this one.
    m_lastParameterUndo = nullptr;
}

// Makes a copy of the source the working mask, so that painting and sliders leave the source alone
// until the commit. A null source changes nothing.
void MaskDialog::LoadMask(const CFilterParamsMask* source, bool undo)
{
    if (!source) return;
    m_params = new CFilterParamsMask(*source);
    if (m_mask) m_mask->SetMaskParams(m_params);
    {
        const QSignalBlocker blocker(m_modeBox);
        m_modeBox->setCurrentIndex(m_modeBox->findData(m_params->GetMode()));
    }
    // m_params already holds these values; the setters are called to bring the controls and, when
    // it is active, the refined preview into line.
    SetOpacity(m_params->GetOpacity(), undo);
    SetFeather(m_params->GetFeather(), undo);
    SetExpand(m_params->GetExpand(), undo);
    UpdateBrushButtons();
}

// Gathers the regions from the tool and the settings from the controls into m_params. The name is
// left alone; without a tool the outline is stored empty.
void MaskDialog::StoreToParams()
{
    if (!m_params) return;
    O2DPolyPolygon regions;
    if (m_mask) m_mask->GetRegions(&regions);
    m_params->SetOutline(regions);
    m_params->SetMode(m_modeBox->currentData().toInt() == 1 ? CFilterParamsMask::Select : CFilterParamsMask::Protect);
    m_params->SetOpacity(Slider(IDC_MASK_OPACITY)->value());
    m_params->SetFeather(Slider(IDC_MASK_FEATHER)->value());
    m_params->SetExpand(Slider(IDC_MASK_EXPAND)->value());
}

// Ends in one of three ways. Without an active panel a copy goes to the new-group callback, unless
// the mode is an edit. If the panel's mask is being edited and is still in the profile, it is
// updated under its name. In the remaining cases a new mask is added to the profile and set on the
// panel.
void MaskDialog::CommitMask()
{
    Corvane& session = GetSession();
    PhotoResource* image = session.GetCurrentResource();
    Corvane::MaskEditMode mode = Corvane::MaskNew;
    CvnPluginHost* host = session.GetActiveMaskPlugin(mode);
    // Asked for again, since another panel may have become active after the session started.
    if (host) m_plugin = host->GetPlugin();
    StoreToParams();
    if (!image || !m_params) return;
    if (!host) {
        if (m_onNewGroup && mode != Corvane::MaskEdit) m_onNewGroup(new CFilterParamsMask(*m_params));
        return;
    }
    if (!m_plugin) return;
    Profile& profile = image->GetProfile();
    const Kernel::CPtr<CFilterParamsMask> own = m_plugin->GetMask();
    if (mode == Corvane::MaskEdit && own && profile.GetMaskByID(own->GetName())) {
        // Recorded before the update, while own still holds the settings to go back to.
        session.AddUndo(std::make_unique<UndoMask>(session, *m_plugin, own.get(), m_params.get(), UndoMask::Changed));
        profile.UpdateMask(own->GetName(), *m_params);
    } else {
        session.AddUndo(std::make_unique<UndoMask>(session, *m_plugin, own.get(), m_params.get(), UndoMask::AddedOrRemoved));
        // The profile and the panel get the same new object, separate from m_params, so further
        // changes to the working mask do not reach it.
        Kernel::CPtr<CFilterParamsMask> added(new CFilterParamsMask(*m_params));
        profile.AddMask(added);
        m_plugin->SetMask(added, true);
    }
    host->UpdateMaskButtonIcon();
    // The stack renders again once the mask mode has ended (it renders nothing during a tool).
    const QPointer<MaskDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            // The active panel is looked up when the call is delivered, as it may have changed or
            // gone since the commit.
            Corvane::MaskEditMode editMode = Corvane::MaskNew;
            if (CvnPluginHost* edited = self ? self->GetSession().GetActiveMaskPlugin(editMode) : nullptr)
                edited->OnPluginSettingChanged(-1, true, false);
        },
        Qt::QueuedConnection);
}

// Goes back to the mask the session began with. The present state is stored first, so that the
// undo record holds what was painted up to now.
void MaskDialog::Reset()
{
    StoreToParams();
    GetSession().AddUndo(std::make_unique<UndoMaskComplete>(*this, m_params.get(), m_startMask.get()));
    RestoreMask(m_startMask.get());
    // RestoreMask loads nothing from null, so m_params still has the outline stored above. Only
    // that is emptied; opacity, feather and expand keep their values.
    if (!m_startMask && m_params) {
        // A new mask is emptied.
        m_params->SetOutline({});
        if (m_mask) m_mask->SetMaskParams(m_params);
    }
}

// --- Settings ---

void MaskDialog::SetBrushSize(int size)
{
    Show(IDC_MASK_BRUSH_SIZE, size);
    // The size is a diameter on screen: image pixels at the view's zoom.
    auto* view = dynamic_cast<CCorvaneScrollView*>(GetSession().GetView());
    // The determinant is the factor by which areas grow, so its root is the zoom. At half size it
    // is 0.25 and the zoom 0.5: a brush of 48 on screen covers 96 image pixels. At double size it
    // covers 24. Without a view the zoom counts as 1.
    const double zoom = view ? std::sqrt(std::abs(view->GetImageToPixel().GetDeterminant())) : 1.0;
    if (m_mask) m_mask->SetBrushSize(int(std::lround(size / (zoom > 0 ? zoom : 1.0))));
}

// Converts the slider's value again at the present zoom; called after a zoom change, it keeps the
// brush the same size on screen.
void MaskDialog::ApplyBrushSizeFromSlider() { SetBrushSize(Slider(IDC_MASK_BRUSH_SIZE)->value()); }

void MaskDialog::SetGrow(int grow)
{
    Show(IDC_MASK_GROW, grow);
    if (m_mask) m_mask->SetGrow(grow);
}

// Without a mask this only moves the controls. The undo record must be made before the new value
// is stored, because it reads the old one from m_params. Loading and restoring pass false for
// undo. SetFeather and SetExpand work the same way.
void MaskDialog::SetOpacity(int opacity, bool undo)
{
    Show(IDC_MASK_OPACITY, opacity);
    if (!m_params) return;
    if (undo) AddParameterUndo(m_params->GetOpacity(), opacity, UndoMaskParameter::Opacity);
    m_params->SetOpacity(opacity);
    RequestRefined();
}

void MaskDialog::SetFeather(int feather, bool undo)
{
    Show(IDC_MASK_FEATHER, feather);
    if (!m_params) return;
    if (undo) AddParameterUndo(m_params->GetFeather(), feather, UndoMaskParameter::Feather);
    m_params->SetFeather(feather);
    RequestRefined();
}

void MaskDialog::SetExpand(int expand, bool undo)
{
    Show(IDC_MASK_EXPAND, expand);
    if (!m_params) return;
    if (undo) AddParameterUndo(m_params->GetExpand(), expand, UndoMaskParameter::Expand);
    m_params->SetExpand(expand);
    RequestRefined();
}

// Shows the mode and passes it to the tool but does not store it in m_params; RestoreParameter
// does that itself before calling.
void MaskDialog::SetSelectMode(int mode)
{
    {
        const QSignalBlocker blocker(m_modeBox);
        m_modeBox->setCurrentIndex(m_modeBox->findData(mode != 0 ? 1 : 0));
    }
    if (m_mask) m_mask->SetSelectMode(mode != 0 ? 1 : 0);
    UpdateBrushButtons();
}

void MaskDialog::OnMode(int entry)
{
    if (entry < 0) return;
    const int mode = m_modeBox->itemData(entry).toInt() != 0 ? 1 : 0;
    // Picking the entry that is already in force leaves no undo record.
    if (m_params && m_params->GetMode() != mode) {
        AddParameterUndo(m_params->GetMode(), mode, UndoMaskParameter::Mode);
        m_params->SetMode(mode);
    }
    if (m_mask) m_mask->SetSelectMode(mode);
}

void MaskDialog::SetBrushMode(int mode)
{
    if (m_mask) m_mask->SetBrushMode(mode);
    UpdateBrushButtons();
}

// A click toggles a checkable button by itself, so pressing the active brush would leave it
// unchecked. Setting both from the tool's mode keeps exactly the current one down.
void MaskDialog::UpdateBrushButtons()
{
    const int mode = m_mask ? m_mask->GetBrushMode() : 0;
    m_add->setChecked(mode == 0);
    m_remove->setChecked(mode == 1);
}

// Joins successive changes of one kind into a single record: dragging feather from 0 over 5 to 12
// leaves one step from 0 to 12. A change of another kind starts a new record.
void MaskDialog::AddParameterUndo(int before, int after, UndoMaskParameter::Kind kind)
{
    if (m_lastParameterUndo && m_lastParameterUndo->GetKind() == kind) {
        m_lastParameterUndo->SetAfter(after);
        return;
    }
    auto record = std::make_unique<UndoMaskParameter>(*this, before, after, kind);
    // The plain pointer is taken before the move, which leaves record null. The session owns the
    // record from then on.
    m_lastParameterUndo = record.get();
    GetSession().AddUndo(std::move(record));
}

void MaskDialog::SwitchToQuickPreview()
{
    m_refineActive = false;
    if (!m_mask) return;
    m_mask->SetRefined(0);
    m_mask->UpdatePreview();
}

void MaskDialog::RequestRefined()
{
    // Does nothing until a refinement has been touched, so the setters can call it freely while a
    // mask is being loaded.
    if (!m_refineActive || !m_params || !m_worker) return;
    // The moving outline is not shown over the refined preview. The next outline that arrives
    // turns it on again.
    if (m_outlineShown) {
        m_outlineShown = false;
        if (m_mask) m_mask->SetShowOutline(false);
        m_ants.stop();
    }
    m_worker->Request({m_params->GetFeather(), m_params->GetOpacity(), m_params->GetExpand()});
}

void MaskDialog::OnWorkerFinished()
{
    // The call was queued, so the session may have ended in the meantime.
    if (!m_worker) return;
    m_worker->TakeResult([this](const Kernel::CPtr<LockedBitmap>& result) {
        if (m_mask) m_mask->AcceptRefined(result);
    });
    m_worker->RunPending();
}

// --- The outline ---

void MaskDialog::PostOutline(O2DPolyPolygon outline)
{
    // The outline is moved into the queued call, so it outlives the caller and is handled after
    // the caller has returned.
    const QPointer<MaskDialog> self(this);
    QMetaObject::invokeMethod(
        this, [self, outline = std::move(outline)] { if (self) self->OnOutline(outline); }, Qt::QueuedConnection);
}

void MaskDialog::OnOutline(const O2DPolyPolygon& outline)
{
    if (!m_mask) return;
    // Removing is offered once there are regions (a stroke, or a mask loaded with some).
    if (!outline.IsEmpty()) m_remove->setEnabled(true);
    // Nothing left to remove: the brush adds again.
    if (outline.IsEmpty()) SetBrushMode(0);
    m_mask->SetOutline(outline);
    // Only the first outline after a hidden one starts the timer; restarting it for each new
    // outline would hold up the pattern's steps.
    if (!m_outlineShown) {
        m_outlineShown = true;
        m_mask->SetShowOutline(true);
        m_ants.start(kAntsPeriod);
    }
}

// --- Undo ---

void MaskDialog::RestoreRegions(const O2DPolyPolygon& regions)
{
    // Undo for regions: the mask and the tool both get them, so that a later commit and the screen
    // agree.
    if (!m_mask || !m_params) return;
    m_params->SetOutline(regions);
    m_mask->SetMaskParams(m_params);
    RequestRefined();
}

void MaskDialog::RestoreParameter(UndoMaskParameter::Kind kind, int value)
{
    // The next change must open a new record; extending the old one would alter a step that has
    // just been undone or redone. The setters below get false, so restoring records nothing
    // itself.
    m_lastParameterUndo = nullptr;
    switch (kind) {
    case UndoMaskParameter::Mode:
        if (m_params) m_params->SetMode(value);
        SetSelectMode(value);
        break;
    case UndoMaskParameter::Feather: SetFeather(value, false); break;
    case UndoMaskParameter::Expand: SetExpand(value, false); break;
    case UndoMaskParameter::Opacity: SetOpacity(value, false); break;
    }
}

// Clears the tool and returns to adding with the quick preview before loading. With m_refineActive
// off, the setters in LoadMask request no rendering. A null source leaves the tool empty and
// m_params as it was.
void MaskDialog::RestoreMask(const CFilterParamsMask* source)
{
    if (m_mask) m_mask->Clear();
    SetBrushMode(0);
    m_refineActive = false;
    if (m_mask) {
        m_mask->SetRefined(0);
        m_mask->UpdatePreview();
    }
    if (source) LoadMask(source, false);
}

} // namespace OndixCorvane
