/*
 * Edits the position, size and content of the picture selected in the free layout, and adds or
 * deletes pictures. Four length fields hold the values on show: Refresh loads them from the
 * selected picture and LoadControls copies them into the controls. Each edit goes the other way,
 * from the control to the picture, between a "changing" and a "changed" notice to the layout's
 * views. As those notices can reload the fields, the handlers work out what they need before
 * sending them.
 */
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

// The view must already have a layout, since it is dereferenced here and kept as a reference.
CPrintLayoutOptionsDlg::CPrintLayoutOptionsDlg(CPrintLayoutView& view)
    : m_view(view), m_layout(*view.GetLayout()), m_aspect(new QCheckBox("Maintain Aspect Ratio")),
      m_add(new QPushButton("Add")), m_delete(new QPushButton("Delete")), m_clear(new QPushButton("Clear"))
{
    m_aspect->setChecked(m_layout.m_maintainAspectRatio);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    m_edits.AddRows(*form);
    form->addRow(m_aspect);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_clear);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(m_edits.size, &QComboBox::activated, this, &CPrintLayoutOptionsDlg::OnSizeChosen);
    connect(m_edits.left, &QDoubleSpinBox::valueChanged, this, &CPrintLayoutOptionsDlg::OnPositionCommitted);
    connect(m_edits.top, &QDoubleSpinBox::valueChanged, this, &CPrintLayoutOptionsDlg::OnPositionCommitted);
    connect(m_edits.width, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeCommitted(true); });
    connect(m_edits.height, &QDoubleSpinBox::valueChanged, this, [this] { OnSizeCommitted(false); });
    // Uses clicked, which Qt sends for the user's clicks and not for setChecked.
    connect(m_aspect, &QCheckBox::clicked, this, [this](bool on) { m_layout.m_maintainAspectRatio = on; });
    connect(m_add, &QPushButton::clicked, this, &CPrintLayoutOptionsDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CPrintLayoutOptionsDlg::OnDelete);
    connect(m_clear, &QPushButton::clicked, this, [this] {
        ChangePicture([](CLayoutPicture& picture) { picture.SetSource(nullptr); });
    });
    Refresh(0);
}

CLayoutPicture* CPrintLayoutOptionsDlg::Selected() const { return m_view.GetSelectedPicture(); }

// Applies one change to the selected picture between the two notices. With nothing selected
// neither notice is sent and the change does not run.
template <class Change>
void CPrintLayoutOptionsDlg::ChangePicture(Change change)
{
    CLayoutPicture* picture = Selected();
    if (!picture) return;
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanging);
    change(*picture);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
}

// Without a selection the last values stay in the fields, and OnAdd takes the size of its new
// picture from them.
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
        const QSignalBlocker block(m_edits.size);
        const int preset = MatchingPreset(CSize(LONG(m_widthValue), LONG(m_heightValue)), PresetSizeTruncated);
        // findData gives -1 for a preset that has no entry, which leaves the list without a
        // current one.
        m_edits.size->setCurrentIndex(m_edits.size->findData(preset));
    }
    for (CStudioLengthEdit* edit : {m_edits.width, m_edits.height, m_edits.left, m_edits.top}) edit->UpdateUnit();
    m_edits.width->SetLength(m_widthValue);
    m_edits.height->SetLength(m_heightValue);
    m_edits.left->SetLength(m_leftValue);
    m_edits.top->SetLength(m_topValue);
    // Only a picture that has a source can be cleared.
    m_clear->setEnabled(picture && picture->GetSource());
}

// Gives the selected picture the preset's size around its present centre, then switches the
// preferences, the view and the controls to the preset's unit.
void CPrintLayoutOptionsDlg::OnSizeChosen()
{
    const int preset = m_edits.size->currentData().toInt();
    // A negative value stands for no preset and must not index the table below.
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
    // The fields are read back from the picture, so the controls show the frame it really has, in
    // the new unit.
    Refresh(0);
}

void CPrintLayoutOptionsDlg::OnPositionCommitted()
{
    m_leftValue = m_edits.left->GetLength();
    m_topValue = m_edits.top->GetLength();
    // Each edge is cut to an integer by itself: a left of 100.6 and a width of 200.6 give 100 to
    // 301, so 201 wide. The rectangle is complete before ChangePicture sends its first notice.
    const CRect wanted(LONG(m_leftValue), LONG(m_topValue), LONG(m_leftValue + m_widthValue), LONG(m_topValue + m_heightValue));
    // A frame under one unit wide or high is no usable target for the mapping.
    if (wanted.Width() < 1 || wanted.Height() < 1) return;
    ChangePicture([&wanted](CLayoutPicture& picture) {
        picture.ApplyTransform(LayoutGeometry::RectToRect(picture.GetPageFrame(), wanted));
    });
}

// Turns the typed length into a factor on the present frame: 3000 typed over a width of 2000 gives
// 1.5. With the aspect box ticked a height of 1000 then grows to 1500, otherwise its factor is 1
// and it stays.
void CPrintLayoutOptionsDlg::OnSizeCommitted(bool width)
{
    const double typed = width ? m_edits.width->GetLength() : m_edits.height->GetLength();
    CLayoutPicture* picture = Selected();
    // Written as a negation so that a NaN is turned away along with zero and negative lengths.
    if (!picture || !(typed > 0)) return;
    (width ? m_widthValue : m_heightValue) = typed;
    const CRect frame = picture->GetPageFrame();
    const double scale = typed / (width ? frame.Width() : frame.Height());
    const double other = m_aspect->isChecked() ? scale : 1.0;
    ChangePicture([&](CLayoutPicture& changed) {
        FreeCell::ScaleAboutCentre(changed, width ? scale : other, width ? other : scale);
    });
    // Scaling about the centre moves the left and top edges too, so all four fields are loaded
    // again.
    Refresh(0);
}

// Sends the two notices itself, because ChangePicture does nothing without a selected picture. The
// first spread is made on demand and takes over the new picture; the pointer Add returns is what
// gets selected.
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
    // The selection is dropped before the picture is removed, so the view does not go on pointing
    // at it. The local pointer is needed because Selected() no longer finds the picture after
    // this.
    m_view.Select(nullptr, -1);
    m_layout.GetSpread(0)->RemovePicture(picture);
    m_layout.NotifyViews(CPrintLayoutDoc::HintPictureChanged);
    m_view.update();
}
