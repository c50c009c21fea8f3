/*
 * Edits the layout's print margins through a set of margin boxes. Typing, balancing and reading
 * from the printer all end in Store, which updates the layout, the boxes and the views; Refresh
 * only reloads the boxes.
 */
#include "src/dialogs/printstudio/PrintMarginsPage.h"

#include "src/dialogs/printstudio/MarginEdits.h"
#include "src/print/PrintLayoutDoc.h"

#include <QCheckBox>
#include <QVBoxLayout>

CPrintMarginsDlg::CPrintMarginsDlg(CPrintLayoutDoc& layout) : m_layout(layout), m_margins(new CMarginEdits({}))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_margins);
    m_margins->onEdited = [this](MarginSide side) {
        MarginValues values = m_margins->Values();
        EditBalancedMargin(values, side, MarginOf(values, side), m_margins->IsBalanced());
        Store(values);
    };
    m_margins->onBalanced = [this] { Store(BalanceToLarger(m_margins->Values())); };
    m_margins->onFromPrinter = [this] {
        const std::optional<MarginValues> printer = PrinterMargins(m_layout);
        if (!printer) return;
        // The printer's margins may differ within a pair, so balancing is switched off before they
        // are stored.
        m_margins->GetBalanced().setChecked(false);
        Store(*printer);
    };
    Refresh(0);
}

void CPrintMarginsDlg::Store(const MarginValues& margins)
{
    // The layout gets whole units while the boxes show the unrounded values: 700.6 is stored as
    // 701.
    m_layout.m_margins = RoundedMargins(margins);
    m_margins->Show(margins);
    m_layout.NotifyViews(CPrintLayoutDoc::HintSettings);
}

void CPrintMarginsDlg::Refresh(long) { m_margins->Show(MarginsOf(m_layout.m_margins)); }
