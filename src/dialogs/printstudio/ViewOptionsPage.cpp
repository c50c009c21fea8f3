/*
 * Binds the view options to two stores: the cell and margin ticks live in the layout document,
 * while the grid and the unit live in the preferences. A change is stored first and then announced
 * with a hint, so the views read the new value when they respond. Refresh copies both stores back
 * into the controls without triggering the handlers.
 */
#include "src/dialogs/printstudio/ViewOptionsPage.h"

#include "src/dialogs/preferences/ColourWellButton.h"
#include "src/dialogs/printstudio/OptionPageRules.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/settings/Preferences.h"
#include "src/util/units/UnitTable.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// The units the studio offers: inches, centimetres and points.
constexpr int kStudioUnits[] = {1, 0, 3};

} // namespace

// The grid spacing is in 1440ths of an inch: from a hundredth of an inch (14.4) to ten inches
// (14400), stepping by an eighth (180).
CPrintViewOptionsDlg::CPrintViewOptionsDlg(CPrintLayoutView& view)
    : m_view(view), m_layout(*view.GetLayout()), m_showCells(new QCheckBox("Show Cells")),
      m_showMargins(new QCheckBox("Show Margins")), m_grid(new QCheckBox("Grid:")), m_spacing(new CStudioLengthEdit(14.4, 14400, 180)),
      m_gridColour(new CColourWellButton(GetPreferences().GetMIPSnapGridColour())), m_units(new QComboBox)
{
    for (int unit : kStudioUnits) m_units->addItem(QString::fromStdString(GetUnitName(unit)), unit);
    // Sorting by name breaks the link between list position and kStudioUnits, so entries are found
    // by the unit stored as their data, never by index.
    m_units->model()->sort(0);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_showCells, 0, 0, 1, 2);
    grid->addWidget(m_showMargins, 0, 2, 1, 2);
    grid->addWidget(m_grid, 1, 0);
    grid->addWidget(m_spacing, 1, 1);
    grid->addWidget(new QLabel("Colour:"), 1, 2);
    grid->addWidget(m_gridColour, 1, 3);
    grid->addWidget(new QLabel("Units:"), 2, 0);
    grid->addWidget(m_units, 2, 1, 1, 3);

    connect(m_showCells, &QCheckBox::clicked, this, [this](bool on) {
        m_layout.m_showCells = on;
        m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
    });
    connect(m_showMargins, &QCheckBox::clicked, this, [this](bool on) {
        m_layout.m_showMargins = on;
        m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
    });
    connect(m_grid, &QCheckBox::clicked, this, [this](bool on) {
        GetPreferences().SetMIPShowGrid(on);
        m_layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
    });
    connect(m_spacing, &QDoubleSpinBox::valueChanged, this, &CPrintViewOptionsDlg::OnSpacingChanged);
    m_gridColour->onChanged = [this](COLORREF colour) {
        GetPreferences().SetMIPSnapGridColour(colour);
        m_layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
    };
    connect(m_units, &QComboBox::activated, this, &CPrintViewOptionsDlg::OnUnitChosen);
    m_units->setCurrentIndex(m_units->findData(GetPreferences().GetMIPUnits()));
    // The view is given the stored unit at once, so it agrees with the list before the user picks
    // anything.
    m_view.SetUnits(GetPreferences().GetMIPUnits());
    Refresh(0);
}

void CPrintViewOptionsDlg::OnUnitChosen()
{
    const int unit = m_units->currentData().toInt();
    GetPreferences().SetMIPUnits(unit);
    m_view.SetUnits(unit);
    m_layout.NotifyViews(CPrintLayoutDoc::HintUnits);
}

// The grid is square as edited here: one clamped spacing is written for both X and Y.
void CPrintViewOptionsDlg::OnSpacingChanged()
{
    const float spacing = float(ClampGridSpacing(m_spacing->GetLength()));
    GetPreferences().SetMIPSnapGridSpacingX(spacing);
    GetPreferences().SetMIPSnapGridSpacingY(spacing);
    m_layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
}

void CPrintViewOptionsDlg::Refresh(long)
{
    const CPreferences& preferences = GetPreferences();
    m_showCells->setChecked(m_layout.m_showCells);
    m_showMargins->setChecked(m_layout.m_showMargins);
    m_grid->setChecked(preferences.GetMIPShowGrid());
    // The unit is taken before the length, since SetLength converts with the unit's factor.
    m_spacing->UpdateUnit();
    // A stored spacing of zero or less is shown as half an inch (720). Only the box gets this
    // value; the preference is not written until the user edits the spacing.
    m_spacing->SetLength(preferences.GetMIPSnapGridSpacingX() > 0 ? preferences.GetMIPSnapGridSpacingX() : 720);
    m_gridColour->SetColour(preferences.GetMIPSnapGridColour());
    const QSignalBlocker block(m_units);
    m_units->setCurrentIndex(m_units->findData(preferences.GetMIPUnits()));
}
