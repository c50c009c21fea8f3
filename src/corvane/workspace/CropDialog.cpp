/*
 * Shows the crop panel and turns its controls into calls on the Corvane session. Data runs both
 * ways: a user's change goes through a handler to the session, and Refresh brings the session's
 * crop back into the controls. CropPanelRules holds the presets, the orientation and the
 * conversions between slider, degrees and rotation. Changes to the crop are enclosed in
 * StartTransforming and EndTransforming, and controls set by code have their signals blocked, so
 * that showing a value doesn't apply it again. The session knows the panel from its constructor
 * until its destructor.
 */
#include "src/corvane/workspace/CropDialog.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/engine/PhotoResource.h"
#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/Theme.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace OndixCorvane {

namespace {

constexpr int kHeaderFont = 12; // Tahoma 9 pt bold
constexpr int kHelpFont = 9;    // Tahoma 8 pt
constexpr int kTextColour = 23;
constexpr int kBackground = 0;

QLabel* Text(const char* text, int font, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    // Without a theme manager, or with a theme that lacks this font, the label keeps Qt's default
    // font.
    if (const ThemeManager* manager = ThemeManager::GetInstance())
        if (const QFont* themed = manager->GetCurrentTheme()->GetFont(font)) label->setFont(*themed);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColorFromRef(CurrentThemeColour(kTextColour)));
    label->setPalette(palette);
    return label;
}

QPushButton* Toggle(const char* text, const char* tip, UINT id, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setCheckable(true);
    button->setToolTip(QString::fromUtf8(tip));
    button->setObjectName(QString::number(id));
    return button;
}

} // namespace

CropDialog::CropDialog(Corvane& session, QWidget* parent) : QWidget(parent), CWnd(this), m_session(session)
{
    setWindowTitle(QString::fromStdString(LoadResourceString(IDS_CROP_TITLE)));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColorFromRef(CurrentThemeColour(kBackground)));
    setPalette(palette);

    m_list = new QComboBox(this);
    m_lock = Toggle("Lock", "Locks the aspect ratio of the crop", IDC_CROP_LOCK, this);
    m_orientation = Toggle("Portrait", "Toggle between landscape and portrait", IDC_CROP_ORIENTATION, this);
    m_straighten = Toggle("Straighten", "Straighten the image", IDC_CROP_STRAIGHTEN, this);
    m_setAspect = Toggle("Crop", "Set a crop with the current aspect ratio", IDC_CROP_SET_ASPECT, this);
    m_slider = new QSlider(Qt::Horizontal, this);
    // 900 steps for the 90 degrees between -45 and 45 make a tenth of a degree each, the same as
    // one step of the edit box.
    m_slider->setRange(0, 900);
    m_edit = new QDoubleSpinBox(this);
    m_edit->setRange(-45, 45);
    m_edit->setSingleStep(0.1);
    m_edit->setDecimals(1);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Text("Crop", kHeaderFont, this), 0, 0, 1, 3);
    grid->addWidget(Text("Use Aspect Ratio to crop using original proportions, to print size or a custom size.",
                         kHelpFont, this), 1, 0, 1, 3);
    grid->addWidget(Text("Aspect Ratio:", kHelpFont, this), 2, 0);
    grid->addWidget(m_list, 2, 1);
    grid->addWidget(m_orientation, 2, 2);
    grid->addWidget(m_setAspect, 3, 1);
    grid->addWidget(m_lock, 3, 2);
    grid->addWidget(Text("Straighten", kHeaderFont, this), 4, 0, 1, 3);
    grid->addWidget(Text("Click Straighten tool below then drag a new horizon along a line in your image.", kHelpFont,
                         this), 5, 0, 1, 3);
    grid->addWidget(Text("Alternatively, use the Angle slider below to straighten using image rotation.", kHelpFont,
                         this), 6, 0, 1, 3);
    grid->addWidget(Text("Straighten:", kHelpFont, this), 7, 0);
    grid->addWidget(m_straighten, 7, 1);
    grid->addWidget(Text("Angle:", kHelpFont, this), 8, 0);
    grid->addWidget(m_slider, 8, 1);
    grid->addWidget(m_edit, 8, 2);

    // The signals activated and clicked come only from the user, not from setCurrentIndex or
    // setChecked, so code can update the list and the buttons without running these handlers. The
    // valueChanged signals below have no such limit and need blockers.
    QObject::connect(m_list, &QComboBox::activated, [this](int index) { OnAspectChosen(index); });
    QObject::connect(m_lock, &QPushButton::clicked, [this](bool locked) {
        m_rules.SetAspectLocked(locked);
        m_session.SetAspectLocked(locked);
    });
    QObject::connect(m_orientation, &QPushButton::clicked, [this] { OnOrientation(); });
    QObject::connect(m_straighten, &QPushButton::clicked, [this] { OnStraighten(); });
    QObject::connect(m_setAspect, &QPushButton::clicked, [this] { OnSetAspect(); });
    // Press and release enclose the whole drag in one transform, so the many moves between them
    // don't each become a change of their own.
    QObject::connect(m_slider, &QSlider::sliderPressed, [this] { m_session.StartTransforming(); });
    QObject::connect(m_slider, &QSlider::sliderReleased, [this] { m_session.EndTransforming(); });
    QObject::connect(m_slider, &QSlider::valueChanged, [this](int position) { OnSliderMoved(position); });
    QObject::connect(m_edit, &QDoubleSpinBox::valueChanged, [this](double degrees) { OnAngleEdited(degrees); });

    FillList();
    ShowAngle(0);
    m_session.SetCropDialog(this);
    // Comes last, since it selects an entry of the filled list and replaces the angle of 0 with
    // that of the current photo, if there is one.
    Refresh();
}

CropDialog::~CropDialog()
{
    // A panel made since (the tool entered again) stays registered.
    if (m_session.GetCropDialog() == this) m_session.SetCropDialog(nullptr);
}

void CropDialog::FillList()
{
    // Clearing and filling move the list's current entry, and the previous choice is lost;
    // OnOrientation selects it again afterwards.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const std::string& text : m_rules.ListTexts()) m_list->addItem(QString::fromStdString(text));
}

// Sets both controls with both signals blocked. Otherwise the slider would report back through
// OnSliderMoved and the box through OnAngleEdited, and merely showing the angle would turn the
// crop again.
void CropDialog::ShowAngle(double degrees)
{
    const QSignalBlocker sliderBlocker(m_slider);
    const QSignalBlocker editBlocker(m_edit);
    m_slider->setValue(CropPanelRules::SliderFromAngle(degrees));
    m_edit->setValue(degrees);
}

void CropDialog::Refresh()
{
    const PhotoResource* image = m_session.GetCurrentResource();
    if (!image) return;
    ShowAngle(CropPanelRules::AngleFromRotation(image->GetCrop().GetRotation()));
    m_rules.Refresh(m_session.GetClip(), image->GetOriginalSize());
    // With a locked ratio the list and the orientation button keep what the user chose, whatever
    // shape the clip has now.
    if (m_rules.IsAspectLocked()) return;
    const QSignalBlocker blocker(m_list);
    m_list->setCurrentIndex(m_rules.GetPreset());
    // A negative preset means the clip fits no entry: the list shows none, and the button follows
    // the clip's own shape. A checked button stands for portrait.
    if (m_rules.GetPreset() < 0) m_orientation->setChecked(!m_rules.IsLandscape());
}

// Only resets the panel's own state and doesn't call the session, so it can be called while the
// session is giving the tool up.
void CropDialog::ReleaseStraighten()
{
    m_straightening = false;
    m_straighten->setChecked(false);
}

void CropDialog::Reset() { m_session.ResetCrop(); }

void CropDialog::OnAspectChosen(int index)
{
    // Keeps PresetRatio from being asked for an entry beyond the presets.
    if (index < 0 || index >= CropPanelRules::kPresets) return; // no entry chosen
    m_session.StartTransforming();
    m_session.SetAspect(m_rules.PresetRatio(index));
    m_session.EndTransforming();
}

void CropDialog::OnOrientation()
{
    // Comes first, because the list's texts and the button's state below are both taken from the
    // rules' new orientation.
    m_rules.ToggleLandscape();
    const int preset = m_rules.GetPreset();
    // The entries are rewritten for the new orientation and the same preset is selected again;
    // with no preset the list stays as it is.
    if (preset != -1) {
        FillList();
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentIndex(preset);
    }
    m_orientation->setChecked(!m_rules.IsLandscape());
    m_session.StartTransforming();
    m_session.ToggleAspect();
    m_session.EndTransforming();
}

void CropDialog::OnStraighten()
{
    if (m_straightening) {
        m_session.CancelStraighten();
    } else {
        // Straightening and drawing a crop both use drags in the picture, so one tool is given up
        // before the other starts; OnSetAspect does the same the other way round.
        m_session.CancelAspect();
        m_session.StartStraighten();
    }
    m_straightening = !m_straightening;
    m_straighten->setChecked(m_straightening);
}

void CropDialog::OnSetAspect()
{
    // Decided first: giving the tool up releases the button through ReleaseAspect as well.
    const bool start = !m_aspectDrawing;
    if (start) {
        m_session.CancelStraighten();
        m_session.StartAspect(m_rules.PresetRatio(m_rules.GetPreset()));
    } else {
        m_session.CancelAspect();
    }
    // Written after the session calls, so it replaces whatever ReleaseAspect set on the way.
    m_aspectDrawing = start;
    m_setAspect->setChecked(start);
}

void CropDialog::ReleaseAspect()
{
    m_aspectDrawing = false;
    m_setAspect->setChecked(false);
}

void CropDialog::OnSliderMoved(int position)
{
    const double degrees = CropPanelRules::AngleFromSlider(position);
    {
        // The block lasts only for this one update. Unblocked, the box would call OnAngleEdited,
        // which would open a second transform inside that of the drag.
        const QSignalBlocker blocker(m_edit);
        m_edit->setValue(degrees);
    }
    const double rotation = CropPanelRules::RotationFromAngle(degrees);
    // While the handle is held, the press has already opened a transform and the release will
    // close it, so only the rotation is set here.
    if (m_slider->isSliderDown()) {
        m_session.SetRotation(rotation, this); // inside the drag's transform
    } else {
        // A key or page step is a transform of its own, so the crop is refitted and undoable.
        m_session.StartTransforming();
        m_session.SetRotation(rotation, this);
        m_session.EndTransforming();
    }
    ShowTurn();
}

// Each new value in the box, typed or stepped, is a complete transform. The slider follows with
// its signal blocked, otherwise OnSliderMoved would set the rotation a second time.
void CropDialog::OnAngleEdited(double degrees)
{
    {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(CropPanelRules::SliderFromAngle(degrees));
    }
    m_session.StartTransforming();
    m_session.SetRotation(CropPanelRules::RotationFromAngle(degrees), this);
    m_session.EndTransforming();
    ShowTurn();
}

void CropDialog::ShowTurn()
{
    // The view draws the picture turned under the crop frame.
    if (auto* view = dynamic_cast<CCorvaneScrollView*>(m_session.GetView())) view->Refresh();
}

} // namespace OndixCorvane
