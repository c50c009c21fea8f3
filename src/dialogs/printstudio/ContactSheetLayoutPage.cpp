/*
 * Lets the user edit the contact sheet's grid, with the layout document as the one place where its
 * values live. An edit passes the widgets' values to ContactSheetGrid, which may change other
 * values to fit the page; Changed then reloads the widgets from the layout and notifies its views.
 * Refresh is therefore both the way to show outside changes and the last step of an edit made
 * here.
 */
#include "src/dialogs/printstudio/ContactSheetLayoutPage.h"

#include "src/dialogs/printstudio/MarginEdits.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/print/PrintLayoutDoc.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

CContactSheetLayoutDlg::CContactSheetLayoutDlg(CPrintLayoutDoc& layout)
    : m_layout(layout), m_rows(new QSpinBox), m_columns(new QSpinBox),
      m_cellWidth(new CStudioLengthEdit(ContactSheetGrid::kMinimumCell, INT_MAX, 180)),
      m_cellHeight(new CStudioLengthEdit(ContactSheetGrid::kMinimumCell, INT_MAX, 180)),
      m_gapX(new CStudioLengthEdit(0, INT_MAX, 180)), m_gapY(new CStudioLengthEdit(0, INT_MAX, 180)),
      m_margins(new CMarginEdits("Margins"))
{
    for (QSpinBox* count : {m_rows, m_columns}) {
        count->setRange(1, 20);
        // Without this, typing 12 would refit the whole grid for 1 before the second digit
        // arrives.
        count->setKeyboardTracking(false);
    }
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QWidget*> cells[] = {{"Rows:", m_rows},       {"Cols:", m_columns},      {"Width:", m_cellWidth},
                                                      {"Height:", m_cellHeight}, {"Gap X:", m_gapX}, {"Gap Y:", m_gapY}};
    for (int i = 0; i < int(std::size(cells)); ++i) {
        // Two label and field pairs share a row: for i = 3 the label goes to row 1, column 2 and
        // the field to column 3.
        grid->addWidget(new QLabel(cells[i].first), i / 2, (i % 2) * 2);
        grid->addWidget(cells[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(grid);
    column->addWidget(m_margins);

    const auto counts = [this] {
        ContactSheetGrid::SetCounts(m_layout, m_layout.GetPageSize(), m_rows->value(), m_columns->value());
        Changed();
    };
    connect(m_rows, &QSpinBox::valueChanged, this, counts);
    connect(m_columns, &QSpinBox::valueChanged, this, counts);
    const auto size = [this] {
        ContactSheetGrid::SetCellSize(m_layout, m_layout.GetPageSize(), int(m_cellWidth->GetLength()),
                                      int(m_cellHeight->GetLength()));
        Changed();
    };
    connect(m_cellWidth, &QDoubleSpinBox::valueChanged, this, size);
    connect(m_cellHeight, &QDoubleSpinBox::valueChanged, this, size);
    const auto gaps = [this] {
        ContactSheetGrid::SetGaps(m_layout, m_layout.GetPageSize(), m_gapX->GetLength(), m_gapY->GetLength());
        Changed();
    };
    connect(m_gapX, &QDoubleSpinBox::valueChanged, this, gaps);
    connect(m_gapY, &QDoubleSpinBox::valueChanged, this, gaps);
    // The edited side is passed along with the balance state, so that the grid can tell which
    // margin the user meant to change.
    m_margins->onEdited = [this](MarginSide side) {
        ContactSheetGrid::EditMargin(m_layout, m_layout.GetPageSize(), m_margins->Values(), side, m_margins->IsBalanced());
        Changed();
    };
    m_margins->onBalanced = [this] {
        ContactSheetGrid::ApplyMargins(m_layout, m_layout.GetPageSize(), BalanceToSmaller(m_margins->Values()));
        Changed();
    };
    m_margins->onFromPrinter = [this] {
        const std::optional<MarginValues> printer = PrinterMargins(m_layout);
        // Without margins from the printer, the layout and the balance box stay as they are.
        if (!printer) return;
        // The printer's margins may differ from side to side, which a checked balance box would
        // contradict.
        m_margins->GetBalanced().setChecked(false);
        ContactSheetGrid::ApplyMargins(m_layout, m_layout.GetPageSize(), *printer);
        Changed();
    };
    Refresh(0);
}

void CContactSheetLayoutDlg::Changed()
{
    Refresh(0);
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
}

void CContactSheetLayoutDlg::Refresh(long)
{
    // Signals are blocked because setting the rows would otherwise run the counts handler while
    // the columns field is still old. Going from 2 by 3 to 4 by 5, it would write 4 by 3 back into
    // the layout before the 5 was read.
    for (QSpinBox* count : {m_rows, m_columns}) count->blockSignals(true);
    m_rows->setValue(m_layout.m_rows);
    m_columns->setValue(m_layout.m_columns);
    for (QSpinBox* count : {m_rows, m_columns}) count->blockSignals(false);
    for (CStudioLengthEdit* edit : {m_cellWidth, m_cellHeight, m_gapX, m_gapY}) edit->UpdateUnit();
    m_cellWidth->SetLength(m_layout.m_cellWidth);
    m_cellHeight->SetLength(m_layout.m_cellHeight);
    m_gapX->SetLength(m_layout.m_gapX);
    m_gapY->SetLength(m_layout.m_gapY);
    // Gap X lies between columns and gap Y between rows, so a single column or row has no gap to
    // edit.
    m_gapX->setEnabled(m_layout.m_columns > 1);
    m_gapY->setEnabled(m_layout.m_rows > 1);
    m_margins->Show(MarginsOf(m_layout.m_margins));
}
