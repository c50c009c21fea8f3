/*
 * Builds the print window and ties its widgets to a CPrintSheetModel that the caller owns and must
 * keep alive. Printer, print to file and range choices go to the model at once, while the copies
 * and page numbers are read when Print is pressed. The installed hook creates the model and the
 * window for one run, then turns the window's exit code into the result the print layout view
 * receives.
 */
#include "src/dialogs/printsheet/PrintDlg.h"

#include "src/print/KPrintInfo.h"
#include "src/view/printlayout/PrintLayoutHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CPrintDlg::CPrintDlg(CPrintSheetModel& model, QWidget* parent)
    : QDialog(parent), m_model(model), m_printers(new QComboBox), m_status(new QLabel), m_type(new QLabel),
      m_where(new QLabel), m_comment(new QLabel), m_printToFile(new QCheckBox("Print to fi&le")), m_copies(new QSpinBox),
      m_range(new QButtonGroup(this)), m_from(new QSpinBox), m_to(new QSpinBox), m_message(new QLabel),
      m_print(new QPushButton("Print")), m_close(new QPushButton("Close"))
{
    setWindowTitle("Print");
    for (const auto& printer : m_model.GetPrinters()) m_printers->addItem(QString::fromStdString(printer.name));
    // The signals are connected further down, so filling in the starting values here does not call
    // back into the model.
    m_printers->setCurrentIndex(m_model.GetSelected());
    auto* properties = new QPushButton("&Properties");
    auto* printerBox = new QGroupBox("Printer");
    auto* printerForm = new QFormLayout(printerBox);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_printers, 1);
    nameRow->addWidget(properties);
    auto* nameLabel = new QLabel("&Name:");
    nameLabel->setBuddy(m_printers);
    printerForm->addRow(nameLabel, nameRow);
    printerForm->addRow("Status:", m_status);
    printerForm->addRow("Type:", m_type);
    printerForm->addRow("Where:", m_where);
    printerForm->addRow("Comment:", m_comment);
    printerForm->addRow(m_printToFile);

    // A spin box clamps to its range. With a limit of 9999 here, a typed 10000 would be altered
    // silently and the model's message would not appear.
    m_copies->setRange(0, 99999); // the sheet's numbers are checked when it prints
    m_copies->setValue(1);
    auto* copiesForm = new QFormLayout;
    copiesForm->addRow("Number of &copies:", m_copies);

    auto* rangeBox = new QGroupBox("Print range");
    auto* rangeLayout = new QVBoxLayout(rangeBox);
    const char* const names[] = {"All Pages", "Current Page", "Page"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(names[i]);
        // The button's id is passed to the model as the range value, so the order of the names has
        // to match the values in CKPrintInfo; id 2 has to be PageRange.
        m_range->addButton(button, i);
        rangeLayout->addWidget(button);
    }
    auto* fromTo = new QHBoxLayout;
    // The range has to be set before the values, because a new spin box stops at 99 and would cut
    // a last page of 150 down to that.
    for (QSpinBox* edit : {m_from, m_to}) edit->setRange(0, 99999);
    m_from->setValue(1);
    m_to->setValue(m_model.GetMaxPage());
    fromTo->addWidget(m_from);
    fromTo->addWidget(new QLabel("to"));
    fromTo->addWidget(m_to);
    rangeLayout->addLayout(fromTo);
    m_range->button(m_model.GetRange())->setChecked(true);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(m_print, QDialogButtonBox::AcceptRole);
    // The apply role makes the button box emit neither accepted nor rejected, so Close can end the
    // dialog with its own code. Print's accepted signal is left unconnected, because OnPrint has
    // to check the numbers first.
    buttons->addButton(m_close, QDialogButtonBox::ApplyRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(copiesForm);
    layout->addWidget(rangeBox);
    layout->addWidget(m_message);
    layout->addWidget(buttons);

    connect(m_printers, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_model.ChoosePrinter(index);
        ShowPrinter();
    });
    // This also fires when ShowPrinter sets the box from code. For a printer that forces the
    // choice, the model ignores the call, so the user's own setting survives.
    connect(m_printToFile, &QCheckBox::toggled, this, [this](bool on) { m_model.SetPrintToFile(on); });
    connect(m_range, &QButtonGroup::idClicked, this, [this](int id) {
        m_model.SetRange(id);
        ShowRange();
    });
    connect(properties, &QPushButton::clicked, this, [this] { OnProperties(); });
    connect(m_print, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(m_close, &QPushButton::clicked, this, [this] { done(kClose); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    ShowPrinter();
    ShowRange();
}

void CPrintDlg::ShowPrinter()
{
    const int index = m_model.GetSelected();
    // With no printer selected the index is -1, and empty details blank the labels where the
    // vector would be read out of bounds.
    const OCSystemPrinters::PrinterDetails none;
    const OCSystemPrinters::PrinterDetails& printer = index < 0 ? none : m_model.GetPrinters()[size_t(index)];
    m_status->setText(QString::fromStdString(printer.status));
    m_type->setText(QString::fromStdString(printer.type));
    m_where->setText(QString::fromStdString(printer.where));
    m_comment->setText(QString::fromStdString(printer.comment));
    m_printToFile->setEnabled(m_model.IsPrintToFileEnabled());
    m_printToFile->setChecked(m_model.GetPrintToFile());
}

void CPrintDlg::ShowRange()
{
    m_from->setEnabled(m_model.AreFromToEnabled());
    m_to->setEnabled(m_model.AreFromToEnabled());
}

void CPrintDlg::OnPrint()
{
    std::string error;
    // On failure the model has written nothing, and the window stays open with the reason so the
    // user can correct the number.
    if (!m_model.Apply(m_copies->value(), m_from->value(), m_to->value(), error)) {
        m_message->setText(QString::fromStdString(error));
        return;
    }
    accept();
}

void CPrintDlg::OnProperties()
{
    std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(m_model.GetSelectedName());
    if (!printer) return;
    QPageSetupDialog dialog(printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The flag is not cleared again, so the caller learns of new printer settings even if the
    // print sheet is then cancelled.
    m_printerChanged = true;
    OCSystemPrinters::SetCurrent(m_model.GetSelectedName());
    OCSystemPrinters::SetCurrentPageLayout(printer->pageLayout());
}

void RegisterPrintSheet()
{
    GetPrintLayoutHooks().runPageSetup = [](QPrinter& printer, QWidget* parent) {
        return QPageSetupDialog(&printer, parent).exec() == QDialog::Accepted;
    };
    GetPrintLayoutHooks().runPrintSheet = [](CKPrintInfo& settings, QWidget* parent) {
        // The model is declared before the sheet because the sheet keeps a reference to it and has
        // to be destroyed first.
        CPrintSheetModel model(settings, OCSystemPrinters::List(), OCSystemPrinters::CurrentName());
        CPrintDlg sheet(model, parent);
        PrintSheetResult result;
        // The dialog's exit code is stored as it is, so the values of PrintSheetResult have to
        // agree with QDialog's codes and with kClose.
        result.result = sheet.exec();
        result.printerChanged = sheet.PrinterChanged();
        if (result.result == PrintSheetResult::Print) OCSystemPrinters::SetCurrent(model.GetSelectedName());
        if (result.result == PrintSheetResult::Print && settings.m_printToFile) {
            result.outputFile = QFileDialog::getSaveFileName(parent, "Print to File", {}, "PDF (*.pdf)").toStdString();
            // A dismissed file dialog returns an empty name, and without a file to write to the
            // print becomes a cancel.
            if (result.outputFile.empty()) result.result = PrintSheetResult::Cancelled;
        }
        return result;
    };
}
