/*
 * Fills the mode and printer boxes, keeps them in step with the layout and the system's current
 * printer, and passes the user's choices on. Choices arrive through activated, which Qt emits for
 * user picks only, so Refresh can set the boxes without an echo. A new mode goes to the m_setMode
 * callback; a new printer goes to OCSystemPrinters, then to the view, and last to the layout's
 * views as hints.
 */
#include "src/dialogs/printstudio/GeneralPage.h"

#include "platform/ui/print/SystemPrinters.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>

CPrintStudioGeneralDlg::CPrintStudioGeneralDlg(CPrintLayoutView& view, std::function<void(unsigned)> setMode)
    : m_view(view), m_setMode(std::move(setMode)), m_mode(new QComboBox), m_printer(new QComboBox)
{
    m_mode->setObjectName("mode");
    m_mode->addItem("Single Image", PrintLayoutSettings::SingleImage);
    m_mode->addItem("Print Layout", PrintLayoutSettings::PrintLayout);
    m_mode->addItem("Contact Sheet", PrintLayoutSettings::ContactSheet);
    for (const OCSystemPrinters::PrinterDetails& printer : OCSystemPrinters::List())
        m_printer->addItem(QString::fromStdString(printer.name));
    // Sorting moves the rows away from the order of List(), so printers are looked up by name, not
    // by index.
    m_printer->model()->sort(0);
    auto* setup = new QPushButton("&Print Setup");

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow("Mode:", m_mode);
    form->addRow("Printer:", m_printer);
    form->addRow(setup);

    connect(m_mode, &QComboBox::activated, this, [this] { m_setMode(m_mode->currentData().toUInt()); });
    connect(m_printer, &QComboBox::activated, this, &CPrintStudioGeneralDlg::OnPrinterChosen);
    connect(setup, &QPushButton::clicked, this, [this] { m_view.SendMessage(WM_COMMAND, CPrintLayoutView::kPrintSetup); });
    Refresh(0);
}

void CPrintStudioGeneralDlg::Refresh(long)
{
    const QSignalBlocker blockMode(m_mode);
    if (const CPrintLayoutDoc* layout = m_view.GetLayout()) m_mode->setCurrentIndex(m_mode->findData(uint(layout->m_mode)));
    SelectCurrentPrinter();
}

void CPrintStudioGeneralDlg::SelectCurrentPrinter()
{
    const QSignalBlocker block(m_printer);
    // With the current name not in the list this is -1, which leaves the box with nothing
    // selected.
    const int current = m_printer->findText(QString::fromStdString(OCSystemPrinters::CurrentName()), Qt::MatchExactly);
    if (current != m_printer->currentIndex()) m_printer->setCurrentIndex(current);
}

void CPrintStudioGeneralDlg::OnPrinterChosen()
{
    const std::string name = m_printer->currentText().toStdString();
    CPrintLayoutDoc* layout = m_view.GetLayout();
    if (!layout) return;
    // The printer that is already current skips SetCurrent, but its paper is still applied again
    // below.
    if (name != OCSystemPrinters::CurrentName() && !OCSystemPrinters::SetCurrent(name)) return;
    if (std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(name)) {
        m_view.ApplyPrinterPaper(printer->pageLayout());
        m_view.RefreshPrinterMetrics();
    }
    // Sent last, so that views reacting to the hints find the new paper and metrics.
    layout->NotifyViews(CPrintLayoutDoc::HintPrinter);
    layout->NotifyViews(CPrintLayoutDoc::HintSettings);
}
