/*
 * Connects the Layout page's controls to CLayoutPreferencesModel, which stores the values and
 * updates the views. Unit and colour choices go to the model directly, while the edits are read
 * together by ReadEdits and handed over with OnEditsChanged. UpdateData(false) fills the controls
 * from the model; UpdateData(true) reads the edits and, if all are valid, stores and applies them
 * at once. The unit also decides how the spacings are written and checked, so ShowSpacings runs
 * again after each change of unit.
 */
#include "src/dialogs/preferences/LayoutPreferencesPage.h"

#include "src/dialogs/preferences/ColourWellButton.h"
#include "src/util/units/UnitTable.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

CLayoutPreferencesPage::CLayoutPreferencesPage(CPreferences& preferences, IPreferenceViews& views, QWidget* parent)
    : CPreferencesPage(IDD, parent), m_model(preferences, views), m_units(new QComboBox(this)),
      m_spacingX(new QLineEdit(this)), m_spacingY(new QLineEdit(this)), m_unitLabelX(new QLabel(this)),
      m_unitLabelY(new QLabel(this)), m_subdivisionsX(new QLineEdit(this)), m_subdivisionsY(new QLineEdit(this)),
      m_snapWell(new CColourWellButton(m_model.GetValues().snapColour, this)),
      m_pixelWell(new CColourWellButton(m_model.GetValues().pixelColour, this)), m_opacity(new QLineEdit(this))
{
    // Filled in the order of Units(), so a row of the combo box can be used as the model's unit
    // row without conversion.
    for (int unit : CLayoutPreferencesModel::Units()) m_units->addItem(QString::fromStdString(GetUnitName(unit)), unit);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label(1270, m_units), 0, 0);
    layout->addWidget(m_units, 0, 1, 1, 2);
    layout->addWidget(Label(1346, m_spacingX), 1, 0);
    layout->addWidget(Label(1347, m_spacingX), 2, 0);
    layout->addWidget(m_spacingX, 2, 1);
    layout->addWidget(m_unitLabelX, 2, 2);
    layout->addWidget(Label(1348, m_spacingY), 3, 0);
    layout->addWidget(m_spacingY, 3, 1);
    layout->addWidget(m_unitLabelY, 3, 2);
    layout->addWidget(Label(1349, m_subdivisionsX), 4, 0);
    layout->addWidget(m_subdivisionsX, 4, 1);
    layout->addWidget(m_subdivisionsY, 4, 2);
    layout->addWidget(Label(1350, m_snapWell), 5, 0);
    layout->addWidget(m_snapWell, 5, 1);
    layout->addWidget(Label(1351, m_pixelWell), 6, 0);
    layout->addWidget(m_pixelWell, 6, 1);
    layout->addWidget(Label(1352, m_opacity), 7, 0);
    layout->addWidget(m_opacity, 7, 1);
    layout->setRowStretch(8, 1);
    UpdateData(false);

    // Connected only after the combo box is filled and set: adding the first item makes row 0
    // current, and the signal would then replace the stored unit with the first one and redraw the
    // views.
    connect(m_units, &QComboBox::currentIndexChanged, this, [this](int row) {
        m_model.SetUnitRow(row);
        ShowSpacings();
    });
    // editingFinished comes with Enter or loss of focus, not with each key, so half-typed numbers
    // are not read.
    for (QLineEdit* edit : {m_spacingX, m_spacingY, m_subdivisionsX, m_subdivisionsY})
        connect(edit, &QLineEdit::editingFinished, this, [this] { OnEditChanged(); });
    // The wells' changes reach the model and the views but are not stored at this point.
    m_snapWell->onChanged = [this](COLORREF colour) { m_model.SetSnapColour(colour); };
    m_pixelWell->onChanged = [this](COLORREF colour) { m_model.SetPixelColour(colour); };
}

void CLayoutPreferencesPage::ShowSpacings()
{
    // Rounding affects the text only, the model keeps its value: a spacing of 12.7 shows as "13"
    // in pixels and as "12.700" in inches.
    const int decimals = m_model.GetSpacingKind() == CLayoutPreferencesModel::kWholeNumbers ? 0 : 3;
    m_spacingX->setText(QString::number(m_model.GetValues().spacingX, 'f', decimals));
    m_spacingY->setText(QString::number(m_model.GetValues().spacingY, 'f', decimals));
    const QString label = QString::fromStdString(m_model.GetUnitLabel());
    m_unitLabelX->setText(label);
    m_unitLabelY->setText(label);
}

bool CLayoutPreferencesPage::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        const CLayoutPreferencesModel::Values& values = m_model.GetValues();
        {
            // Without the blocker, showing the model's unit would call SetUnitRow: the views would
            // redraw, and a unit matched only by the beginning of its name would be replaced by
            // the listed one.
            const QSignalBlocker blocker(m_units);
            m_units->setCurrentIndex(m_model.GetUnitRow());
        }
        ShowSpacings();
        m_subdivisionsX->setText(QString::number(values.subdivisionsX));
        m_subdivisionsY->setText(QString::number(values.subdivisionsY));
        m_opacity->setText(QString::number(values.pixelOpacity));
        return true;
    }
    // Starts from the model's values because ReadEdits does not read the unit; a default Values
    // would reset it to 7.
    CLayoutPreferencesModel::Values values = m_model.GetValues();
    if (!ReadEdits(values, true)) return false;
    m_model.OnEditsChanged(values);
    return true;
}

// Reads all numbers into a local array and stops at the first bad one, so on failure the caller's
// values are untouched and no mixture of old and new gets through.
bool CLayoutPreferencesPage::ReadEdits(CLayoutPreferencesModel::Values& values, bool tell)
{
    using Model = CLayoutPreferencesModel;
    const int kind = m_model.GetSpacingKind();
    struct Field {
        QLineEdit* edit;
        double minimum, maximum;
        int unit;
    };
    // The order of this table fixes the indexes used below: numbers[0] is the X spacing,
    // numbers[4] the opacity. A new field needs its row here, the array size, the loop bound and
    // an assignment changed together.
    const Field fields[] = {{m_spacingX, Model::kMinSpacing, Model::kMaxSpacing, kind},
                            {m_spacingY, Model::kMinSpacing, Model::kMaxSpacing, kind},
                            {m_subdivisionsX, Model::kMinCount, Model::kMaxCount, Model::kWholeNumbers},
                            {m_subdivisionsY, Model::kMinCount, Model::kMaxCount, Model::kWholeNumbers},
                            {m_opacity, Model::kMinCount, Model::kMaxCount, Model::kWholeNumbers}};
    double numbers[5] = {};
    for (int i = 0; i < 5; ++i)
        if (!ReadNumber(fields[i].edit, fields[i].minimum, fields[i].maximum, fields[i].unit, numbers[i], tell)) return false;
    values.spacingX = float(numbers[0]);
    values.spacingY = float(numbers[1]);
    values.subdivisionsX = int(numbers[2]);
    values.subdivisionsY = int(numbers[3]);
    values.pixelOpacity = int(numbers[4]);
    // The colours come from the wells themselves, so they are passed on along with the edits and
    // not lost when the model takes the whole set.
    values.snapColour = m_snapWell->GetColour();
    values.pixelColour = m_pixelWell->GetColour();
    return true;
}

void CLayoutPreferencesPage::OnEditChanged()
{
    // Runs as focus moves between edits, so a bad number raises no message here: the model, the
    // preferences and the views simply keep their last good values. UpdateData(true) does tell the
    // user.
    CLayoutPreferencesModel::Values values = m_model.GetValues();
    if (ReadEdits(values, false)) m_model.OnEditsChanged(values);
}
