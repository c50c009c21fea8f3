/*
 * Builds the group of margin boxes and reports user actions through three callbacks, without
 * changing any margin itself. The owning page sets the callbacks, reads the boxes with Values and
 * puts its results back with Show. A MarginSide doubles as the index into m_edits, so labels,
 * positions and boxes must keep the same order.
 */
#include "src/dialogs/printstudio/MarginEdits.h"

#include "platform/ui/print/SystemPrinters.h"
#include "src/dialogs/printstudio/StudioLengthEdit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <climits>

CMarginEdits::CMarginEdits(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_balanced(new QCheckBox("Balanced margins")), m_fromPrinter(new QPushButton("From Printer"))
{
    static const char* const labels[] = {"Left:", "Top:", "Right:", "Bottom:"};
    // The box goes one column right of its label: Bottom has its label at row 1, column 2 and its
    // box at column 3.
    static const int places[][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}}; // row, column of each side's label
    auto* grid = new QGridLayout(this);
    for (size_t side = 0; side < m_edits.size(); ++side) {
        m_edits[side] = new CStudioLengthEdit(0, INT_MAX, 180);
        grid->addWidget(new QLabel(labels[side]), places[side][0], places[side][1]);
        grid->addWidget(m_edits[side], places[side][0], places[side][1] + 1);
        // The side is captured by value, since the loop variable is gone when the signal comes.
        connect(m_edits[side], &QDoubleSpinBox::valueChanged, this, [this, side] {
            // Calling an empty std::function throws, so a callback that was not set is passed
            // over.
            if (onEdited) onEdited(MarginSide(side));
        });
    }
    grid->addWidget(m_balanced, 2, 0, 1, 2);
    grid->addWidget(m_fromPrinter, 2, 2, 1, 2);
    m_balanced->setChecked(true);
    connect(m_balanced, &QCheckBox::clicked, this, [this](bool on) {
        if (on && onBalanced) onBalanced();
    });
    connect(m_fromPrinter, &QPushButton::clicked, this, [this] {
        if (onFromPrinter) onFromPrinter();
    });
}

bool CMarginEdits::IsBalanced() const { return m_balanced->isChecked(); }

MarginValues CMarginEdits::Values() const
{
    return {Get(MarginSide::Left).GetLength(), Get(MarginSide::Top).GetLength(), Get(MarginSide::Right).GetLength(),
            Get(MarginSide::Bottom).GetLength()};
}

void CMarginEdits::Show(const MarginValues& margins)
{
    MarginValues shown = margins;
    for (size_t side = 0; side < m_edits.size(); ++side) {
        m_edits[side]->UpdateUnit();
        m_edits[side]->SetLength(MarginOf(shown, MarginSide(side)));
    }
}

std::optional<MarginValues> PrinterMargins(const CPrintLayoutDoc& layout)
{
    // No printer gives nullopt rather than zeros, so callers can tell it from a printer with zero
    // margins.
    if (OCSystemPrinters::CurrentName().empty()) return std::nullopt;
    return MarginsOf(layout.m_printableMargins);
}
