#include "src/dialogs/printstudio/FreeLayoutPage.h"

#include "src/dialogs/printstudio/PageGeometryRules.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"
#include "src/tools/transform/CropSizes.h"
#include "src/util/units/UnitTable.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include <climits>

namespace {

constexpr double kStep = 180;

} // namespace

CPrintLayoutOptionsDlg::CPrintLayoutOptionsDlg(CPrintLayoutView& view)
    : m_view(view), m_layout(*view.GetLayout()), m_size(new QComboBox), m_width(new CStudioLengthEdit(1, INT_MAX, kStep)),
      m_height(new CStudioLengthEdit(1, INT_MAX, kStep)), m_left(new CStudioLengthEdit(INT_MIN, INT_MAX, kStep)),
      m_top(new CStudioLengthEdit(INT_MIN, INT_MAX, kStep)), m_aspect(new QCheckBox("Maintain Aspect Ratio")),
      m_add(new QPushButton("Add")), m_delete(new QPushButton("Delete")), m_clear(new QPushButton("Clear"))
{
    const std::vector<CropSize>& presets = CropPresetSizes();
    for (size_t i = 0; i < presets.size(); ++i) m_size->addItem(QString::fromStdString(CropSizeText(presets[i])), int(i));
    m_size->addItem("Custom", -1);
    m_aspect->setChecked(m_layout.m_maintainAspectRatio);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow("Size:", m_size);
    form->addRow("&Width:", m_width);
    form->addRow("&Height:", m_height);
    form->addRow("&Left:", m_left);
    form->addRow("&Top:", m_top);
    form->addRow(m_aspect);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_clear);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(m_size, &QComboBox::activated, this, &CPrintLayoutOptionsDlg::OnSizeChosen);
    connect(m_left, &QDoubleSpinBox::valueChanged, this, &CPrintLayoutOptionsDlg::OnPositionCommitted);
    connect(m_top, &QDoubleSpinBox::valueChanged, this, &CPrintLayoutOptionsDlg::OnPositionCommitted);
    connect(m_width, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeCommitted(true); });
    connect(m_height, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeCommitted(false); });
    connect(m_aspect, &QCheckBox::clicked, this, [this](bool on) { m_layout.m_maintainAspectRatio = on; });
    connect(m_add, &QPushButton::clicked, this, &CPrintLayoutOptionsDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CPrintLayoutOptionsDlg::OnDelete);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        ChangePicture([](CLayoutPicture& picture) { picture.SetSource(nullptr); });
    });
    Refresh(0);
}

CLayoutPicture* CPrintLayoutOptionsDlg::Selected() const { return m_view.GetSelectedPicture(); }

template <class Change>
void CPrintLayoutOptionsDlg::ChangePicture(Change change)
{
    CLayoutPicture* picture = Selected();
    if (!picture) return;
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    change(*picture);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
}

void CPrintLayoutOptionsDlg::Refresh(long)
{
    if (const CLayoutPicture* picture = Selected()) {
        const CRect frame = picture->GetPageFrame();
        m_leftValue = frame.left;
        m_topValue = frame.top;
        m_widthValue = frame.Width();
        m_heightValue = frame.Height();
    }
    LoadControls();
}

void CPrintLayoutOptionsDlg::LoadControls()
{
    const CLayoutPicture* picture = Selected();
    {
        const QSignalBlocker block(m_size);
        const int preset = MatchingPreset(CSize(LONG(m_widthValue), LONG(m_heightValue)), PresetSizeTruncated);
        m_size->setCurrentIndex(m_size->findData(preset));
    }
    for (CStudioLengthEdit* edit : {m_width, m_height, m_left, m_top}) edit->UpdateUnit();
    m_width->SetLength(m_widthValue);
    m_height->SetLength(m_heightValue);
    m_left->SetLength(m_leftValue);
    m_top->SetLength(m_topValue);
    m_clear->setEnabled(picture && picture->GetSource());
}

void CPrintLayoutOptionsDlg::OnSizeChosen()
{
    const int preset = m_size->currentData().toInt();
    if (preset < 0) return;
    const CropSize& size = CropPresetSizes()[size_t(preset)];
    const double factor = GetUnitFactor(size.unit);
    // Kept apart from the fields, which every update reloads from the selected picture.
    const double width = size.width * 1440 / factor, height = size.height * 1440 / factor;
    m_widthValue = width;
    m_heightValue = height;
    ChangePicture([width, height](CLayoutPicture& picture) {
        picture.PlaceImage(FreeCell::CentredOn(picture.GetPageFrame(), width, height));
        picture.Refit();
    });
    GetPreferences().SetMIPUnits(size.unit);
    m_view.SetUnits(size.unit);
    m_layout.NotifyViews(CPrintLayoutDoc::HintUnits);
    Refresh(0);
}

void CPrintLayoutOptionsDlg::OnPositionCommitted()
{
    m_leftValue = m_left->GetLength();
    m_topValue = m_top->GetLength();
    const CRect wanted(LONG(m_leftValue), LONG(m_topValue), LONG(m_leftValue + m_widthValue), LONG(m_topValue + m_heightValue));
    if (wanted.Width() < 1 || wanted.Height() < 1) return;
    ChangePicture([&wanted](CLayoutPicture& picture) {
        picture.ApplyTransform(LayoutGeometry::RectToRect(picture.GetPageFrame(), wanted));
    });
}

void CPrintLayoutOptionsDlg::OnSizeCommitted(bool width)
{
    const double typed = width ? m_width->GetLength() : m_height->GetLength();
    CLayoutPicture* picture = Selected();
    if (!picture || !(typed > 0)) return;
    (width ? m_widthValue : m_heightValue) = typed;
    const CRect frame = picture->GetPageFrame();
    const double scale = typed / (width ? frame.Width() : frame.Height());
    const double other = m_aspect->isChecked() ? scale : 1.0;
    ChangePicture([&](CLayoutPicture& changed) {
        FreeCell::ScaleAboutCentre(changed, width ? scale : other, width ? other : scale);
    });
    Refresh(0);
}

void CPrintLayoutOptionsDlg::OnAdd()
{
    CLayoutSpread* first = m_layout.GetSpreadCount() > 0 ? m_layout.GetSpread(0) : m_layout.AddSpread();
    auto picture = std::make_unique<CLayoutPicture>();
    picture->PlaceImage(FreeCell::Added(m_layout.GetPageSize(), int(m_widthValue), int(m_heightValue)));
    picture->SetShowOutline(true);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    m_view.Select(first->Add(std::move(picture)), 0);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    m_view.update();
}

void CPrintLayoutOptionsDlg::OnDelete()
{
    CLayoutPicture* picture = Selected();
    if (!picture || m_layout.GetSpreadCount() == 0) return;
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    m_view.Select(nullptr, -1);
    m_layout.GetSpread(0)->RemovePicture(picture);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    m_view.update();
}
