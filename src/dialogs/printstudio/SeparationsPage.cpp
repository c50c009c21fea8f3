/*
 * Shows the print settings' separation plates and halftone screen sets, and writes each change
 * straight back to the settings. OnSetChosen carries the chosen set to the settings and the plate
 * list, and OnSeparations ties the check box to whether the current printer takes PostScript. Both
 * also run in the constructor, so the controls and the settings agree from the start, and Refresh
 * repeats the printer test when the printer changes. Signals are blocked where code sets the
 * ticks, so that only the user's clicks are treated as changes.
 */
#include "src/dialogs/printstudio/SeparationsPage.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/dialogs/halftonescreen/ScreenPropertiesDlg.h"
#include "src/print/KPrintInfo.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/PrintLayoutHooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The rows' inks in plate order, with the colour each is shown in.
struct InkRow {
    const char* name;
    QColor colour;
};
// The row number is also the index into the settings' plates and into a set's angles and
// frequencies: row 1 is yellow, row 2 magenta. Reordering the rows alone would attach the values
// to the wrong inks.
const InkRow kInkRows[4] = {{"Cyan", QColor(0, 255, 255)}, {"Yellow", QColor(255, 255, 0)},
                            {"Magenta", QColor(255, 0, 255)}, {"Black", QColor(0, 0, 0)}};

QIcon InkSwatch(const QColor& colour)
{
    QPixmap swatch(16, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(colour);
    // With the one-pixel outline this covers pixels 1 to 14 of 16, leaving a clear pixel on every
    // side.
    painter.drawRect(1, 1, 13, 13);
    return QIcon(swatch);
}

QString Number(double value) { return QString::asprintf("%.4f", value); }

} // namespace

CColourSeparationListBox::CColourSeparationListBox(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(4);
    setHeaderLabels({"Print", "Ink Colour", "Angle", "Frequency"});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (const InkRow& ink : kInkRows) {
        auto* row = new QTreeWidgetItem(this);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(Tick, Qt::Checked);
        row->setIcon(Tick, InkSwatch(ink.colour));
        row->setText(Ink, ink.name);
    }
    setCurrentItem(topLevelItem(0));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs the rows to exist, as the height of row 0 is taken for all four. The frame counts
    // twice, for top and bottom.
    setFixedHeight(header()->sizeHint().height() + 4 * sizeHintForRow(0) + 2 * frameWidth() + 2);
    // Connected after the rows are filled, so building them reports nothing. The signal also comes
    // for text changes, hence the test for the tick column.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (column == Tick && onPlateTicked) onPlateTicked(indexOfTopLevelItem(row), row->checkState(Tick) == Qt::Checked);
    });
}

void CColourSeparationListBox::SetPlates(const std::array<bool, 4>& plates)
{
    // Without the blocker each tick set here would come back through onPlateTicked as if the user
    // had clicked it.
    const QSignalBlocker quiet(this);
    for (int row = 0; row < 4; ++row) topLevelItem(row)->setCheckState(Tick, plates[size_t(row)] ? Qt::Checked : Qt::Unchecked);
}

bool CColourSeparationListBox::IsTicked(int row) const { return topLevelItem(row)->checkState(Tick) == Qt::Checked; }

// A null set clears the angle and frequency columns.
void CColourSeparationListBox::ShowSet(const ScreenSet* set)
{
    const QSignalBlocker quiet(this);
    for (int row = 0; row < 4; ++row) {
        topLevelItem(row)->setText(Angle, set ? Number(set->angles[size_t(row)]) : QString());
        topLevelItem(row)->setText(Frequency, set ? Number(set->frequencies[size_t(row)]) : QString());
    }
}

CSingleImagePrintSeparationsDlg::CSingleImagePrintSeparationsDlg(CKPrintInfo& settings, QWidget* parent)
    : CPrintOptionsListCtrlItemDlg(parent), m_settings(settings), m_box(new QGroupBox("&Print Separations")),
      m_plates(new CColourSeparationListBox), m_properties(new QPushButton("P&roperties")),
      m_screensLabel(new QLabel("&Screens:")), m_screens(new QComboBox)
{
    OCAppRegistry* registries = OCAppRegistry::Instance();
    m_sets = ReadScreenSets(registries ? registries->GetRegistry(OCAppRegistry::kMachine) : nullptr,
                            OCAppRegistry::UserRegistry());
    m_box->setCheckable(true);
    m_box->setChecked(settings.m_separations);
    m_screensLabel->setBuddy(m_screens);
    auto* screens = new QHBoxLayout;
    screens->addWidget(m_screensLabel);
    screens->addWidget(m_screens, 1);
    auto* inside = new QVBoxLayout(m_box);
    inside->addWidget(m_plates);
    inside->addWidget(m_properties, 0, Qt::AlignRight);
    inside->addLayout(screens);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_box);

    // The list shows the ticks of the settings, so that a page made again prints what it shows.
    m_plates->SetPlates(settings.m_plates);
    m_plates->onPlateTicked = [this](int row, bool ticked) { m_settings.m_plates[size_t(row)] = ticked; };
    for (const ScreenSet& set : m_sets) m_screens->addItem(QString::fromStdString(set.name));
    // The set whose name begins with the settings' set name, else the first.
    const auto named = std::find_if(m_sets.begin(), m_sets.end(),
                                    [&settings](const ScreenSet& set) { return set.name.rfind(settings.m_screenSet, 0) == 0; });
    // No sets give -1, for which ChosenSet returns null; an unmatched name gives 0, and a match on
    // the third set gives 2.
    m_screens->setCurrentIndex(m_sets.empty() ? -1 : named == m_sets.end() ? 0 : int(named - m_sets.begin()));
    OnSetChosen();
    OnSeparations();
    connect(m_screens, &QComboBox::activated, this, [this] { OnSetChosen(); });
    connect(m_box, &QGroupBox::toggled, this, [this] { OnSeparations(); });
    connect(m_properties, &QPushButton::clicked, this, [this] { OnProperties(); });
}

// The pointer leads into m_sets, so it holds only as long as that list is not changed in size.
const ScreenSet* CSingleImagePrintSeparationsDlg::ChosenSet() const
{
    const int index = m_screens->currentIndex();
    return index >= 0 && size_t(index) < m_sets.size() ? &m_sets[size_t(index)] : nullptr;
}

// Also called after the custom set was edited. The custom set alone is written to the user's
// registry, and without that registry the change lasts only in the settings and this page.
void CSingleImagePrintSeparationsDlg::OnSetChosen()
{
    const ScreenSet* set = ChosenSet();
    if (!set) return;
    m_settings.SetScreenSet(*set);
    if (set->name == kCustomScreenSet)
        if (OCRegistry* user = OCAppRegistry::UserRegistry()) WriteCustomScreenSet(*user, *set);
    m_plates->ShowSet(set);
    UpdateControls();
}

void CSingleImagePrintSeparationsDlg::OnSeparations()
{
    m_settings.m_separations = m_box->isChecked();
    const bool postScript = IsPostScriptPrinter(OCSystemPrinters::CurrentName());
    // On other printers separations are forced off in the settings and in the box. The blocker
    // keeps setChecked from calling this method again through toggled. After a change back to a
    // PostScript printer the box can be used again but stays unticked.
    if (!postScript) {
        m_settings.m_separations = false;
        const QSignalBlocker quiet(m_box);
        m_box->setChecked(false);
    }
    m_box->setEnabled(postScript);
    UpdateControls();
}

void CSingleImagePrintSeparationsDlg::UpdateControls()
{
    const ScreenSet* set = ChosenSet();
    // Only the custom set can be edited, and only while separations are on.
    m_properties->setEnabled(m_settings.m_separations && set && set->name == kCustomScreenSet);
}

void CSingleImagePrintSeparationsDlg::OnProperties()
{
    const ScreenSet* chosen = ChosenSet();
    if (!chosen) return;
    ScreenSet& set = m_sets[size_t(m_screens->currentIndex())];
    // The selected row decides which ink is edited. With no current row the index is -1, and the
    // first plate is taken.
    const int plate = std::max(0, m_plates->indexOfTopLevelItem(m_plates->currentItem()));
    CScreenPropertiesDlg dialog(set.angles[size_t(plate)], set.frequencies[size_t(plate)], this);
    if (dialog.DoModal() != IDOK) return;
    set.angles[size_t(plate)] = dialog.m_angle;
    set.frequencies[size_t(plate)] = dialog.m_frequency;
    // The edit was made in m_sets itself, so this call passes the new values on to the settings,
    // the registry and the list.
    OnSetChosen();
}

void CSingleImagePrintSeparationsDlg::Refresh(long hint)
{
    if (hint == CPrintLayoutDoc::HintPrinter) OnSeparations();
}
