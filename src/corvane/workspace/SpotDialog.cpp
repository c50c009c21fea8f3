/*
 * Edits the spot settings held by the session through paired sliders and boxes, a type list and a
 * delete button. Each change is made between StartAlterSpot and EndAlterSpot. Box and type changes
 * open and close that pair at once, while a run of slider moves shares one pair, closed when the
 * sliders have rested for kRestMilliseconds. Refresh copies the session's values back into the
 * controls with their signals blocked, so showing a value does not count as editing it.
 */
#include "src/corvane/workspace/SpotDialog.h"

#include "src/corvane/engine/Corvane.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <utility>

namespace OndixCorvane {

namespace {

constexpr int kRestMilliseconds = 100;

QSlider* Slider(UINT id, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::number(id));
    return slider;
}

QSpinBox* Box(UINT id, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::number(id));
    box->setKeyboardTracking(false); // a value is taken when typed in whole
    return box;
}

} // namespace

SpotDialog::SpotDialog(Corvane& session, QWidget* parent)
    : ToolDialog(session, "Spot Repair", parent), m_sizeSlider(Slider(IDC_SPOT_SIZE_SLIDER, this)),
      m_sizeBox(Box(IDC_SPOT_SIZE_BOX, this)), m_opacitySlider(Slider(IDC_SPOT_OPACITY_SLIDER, this)),
      m_opacityBox(Box(IDC_SPOT_OPACITY_BOX, this)), m_type(new QComboBox(this)),
      m_delete(MakeButton("Delete", "Delete the selected spot", IDC_TOOL_DELETE))
{
    m_type->setObjectName(QString::number(IDC_SPOT_TYPE));
    m_type->addItems({QStringLiteral("Heal"), QStringLiteral("Clone")});
    // Ranges are set before the signals are connected, so they cannot trigger an edit.
    m_opacitySlider->setRange(0, 100);
    m_opacityBox->setRange(0, 100);

    AddText("Fix unsightly blemishes and spots in an instant with the Spot Repair Tool!", false, 0);
    AddText("Choose a suitable size and opacity for your repair area. Type includes Heal and Clone, for repair by "
            "blending or pixel replacement.",
            false, 1);
    AddText("Size:", false, 2, 0, 1);
    Grid()->addWidget(m_sizeSlider, 2, 1);
    Grid()->addWidget(m_sizeBox, 2, 2);
    AddText("Opacity:", false, 3, 0, 1);
    Grid()->addWidget(m_opacitySlider, 3, 1);
    Grid()->addWidget(m_opacityBox, 3, 2);
    AddText("Type:", false, 4, 0, 1);
    Grid()->addWidget(m_type, 4, 1, 1, 2);
    AddText("Automatic", true, 5);
    AddText("Simply click on the target area to correct.", false, 6);
    AddText("Manual", true, 7);
    AddText("Click on the target area and drag the selection to the sample area from which you wish to sample.", false,
            8);
    Grid()->addWidget(m_delete, 9, 0, 1, 3, Qt::AlignLeft);
    FinishLayout();

    m_sliderRest.setSingleShot(true);
    QObject::connect(&m_sliderRest, &QTimer::timeout, [this] {
        // Cleared before the change is closed, because Refresh does nothing while the flag is set
        // and would skip any update made from within EndAlterSpot.
        m_sliderActive = false;
        GetSession().EndAlterSpot();
    });
    QObject::connect(m_sizeSlider, &QSlider::valueChanged, [this] { OnSlider(); });
    QObject::connect(m_opacitySlider, &QSlider::valueChanged, [this] { OnSlider(); });
    QObject::connect(m_sizeBox, &QSpinBox::valueChanged, [this](int size) { OnSizeBox(size); });
    QObject::connect(m_opacityBox, &QSpinBox::valueChanged, [this](int opacity) { OnOpacityBox(opacity); });
    // Qt emits activated for the user's choice only, not for setCurrentIndex, and also when the
    // same entry is picked again.
    QObject::connect(m_type, &QComboBox::activated, [this](int entry) { OnType(entry); });
    QObject::connect(m_delete, &QPushButton::clicked, [this] { GetSession().DeleteCurSpot(); });
    GetSession().SetSpotDialog(this);
    Refresh();
}

SpotDialog::~SpotDialog()
{
    // The rest timer is destroyed with the dialog and could no longer close an open slider change,
    // so it is closed here while the panel is still registered.
    if (m_sliderActive) GetSession().EndAlterSpot();
    GetSession().SetSpotDialog(nullptr);
}

void SpotDialog::Reset()
{
    GetSession().ResetSpot();
    Refresh();
}

void SpotDialog::Refresh()
{
    // During a run of slider moves the controls already hold the user's values, and writing the
    // session's values back could move the slider under the mouse.
    if (m_sliderActive) return;
    const Corvane& session = GetSession();
    const int minimum = session.GetMinimumSpotSize(), maximum = session.GetMaximumSpotSize();
    {
        // Changing a range can force the current value into it and emit valueChanged, which would
        // be taken for an edit by the user.
        const QSignalBlocker sliderBlocker(m_sizeSlider);
        const QSignalBlocker boxBlocker(m_sizeBox);
        // The slider counts from 0 above the minimum: with sizes 5 to 100 it runs from 0 to 95,
        // and position 15 means size 20.
        m_sizeSlider->setRange(0, maximum - minimum);
        m_sizeBox->setRange(minimum, maximum);
    }
    ShowSize(session.GetSpotSize());
    ShowOpacity(session.GetSpotOpacity());
    ShowType(session.GetSpotType());
    m_delete->setEnabled(session.CanDeleteCurSpot());
}

void SpotDialog::ShowSize(int size)
{
    const QSignalBlocker sliderBlocker(m_sizeSlider);
    const QSignalBlocker boxBlocker(m_sizeBox);
    m_sizeSlider->setValue(size - GetSession().GetMinimumSpotSize());
    m_sizeBox->setValue(size);
}

void SpotDialog::ShowOpacity(int opacity)
{
    const QSignalBlocker sliderBlocker(m_opacitySlider);
    const QSignalBlocker boxBlocker(m_opacityBox);
    m_opacitySlider->setValue(opacity);
    m_opacityBox->setValue(opacity);
}

void SpotDialog::ShowType(SpotType type)
{
    const QSignalBlocker blocker(m_type);
    m_type->setCurrentIndex(EntryOfType(type));
}

void SpotDialog::OnSlider()
{
    Corvane& session = GetSession();
    // Stopped now and started again at the end, so the rest is counted from the last move's
    // completion, however long the session calls take.
    m_sliderRest.stop();
    // Active first: the session refreshes the panel as the spot is taken out for the change.
    if (!std::exchange(m_sliderActive, true)) session.StartAlterSpot();
    const int size = m_sizeSlider->value() + session.GetMinimumSpotSize();
    {
        // Without the blocker the box would report the new value to OnSizeBox, which would start
        // and end a change of its own inside the one the slider holds open.
        const QSignalBlocker blocker(m_sizeBox);
        m_sizeBox->setValue(size);
    }
    session.SetSpotSize(size, static_cast<SpotPanel*>(this));
    const int opacity = m_opacitySlider->value();
    {
        const QSignalBlocker blocker(m_opacityBox);
        m_opacityBox->setValue(opacity);
    }
    session.SetSpotOpacity(opacity, static_cast<SpotPanel*>(this));
    m_sliderRest.start(kRestMilliseconds);
}

void SpotDialog::OnSizeBox(int size)
{
    Corvane& session = GetSession();
    {
        const QSignalBlocker blocker(m_sizeSlider);
        m_sizeSlider->setValue(size - session.GetMinimumSpotSize());
    }
    // A box value is a finished edit, so the change is closed at once without the rest timer.
    session.StartAlterSpot();
    session.SetSpotSize(size, static_cast<SpotPanel*>(this));
    session.EndAlterSpot();
}

void SpotDialog::OnOpacityBox(int opacity)
{
    Corvane& session = GetSession();
    {
        const QSignalBlocker blocker(m_opacitySlider);
        m_opacitySlider->setValue(opacity);
    }
    session.StartAlterSpot();
    session.SetSpotOpacity(opacity, static_cast<SpotPanel*>(this));
    session.EndAlterSpot();
}

void SpotDialog::OnType(int entry)
{
    Corvane& session = GetSession();
    session.StartAlterSpot();
    session.SetSpotType(TypeOfEntry(entry), static_cast<SpotPanel*>(this));
    session.EndAlterSpot();
}

} // namespace OndixCorvane
