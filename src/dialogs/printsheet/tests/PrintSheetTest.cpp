/*
 * Tests the print sheet's rules, first on the model alone and then through the real window by
 * clicking its buttons. Two made-up printers, one of which prints to a file, stand for the two
 * cases the model tells apart, and a settings object shows what was written.
 */
#include "src/dialogs/printsheet/PrintDlg.h"

#include "src/print/KPrintInfo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::vector<OCSystemPrinters::PrinterDetails> TwoPrinters()
{
    // The last value of each entry is the flag that forces print to file.
    return {{"Office", "Ready", "Laser", "Hall", "", false}, {"ToFile", "Ready", "PDF", "", "", true}};
}

TEST(PrintSheet, APrinterThatPrintsToAFileForcesIt)
{
    CKPrintInfo settings(nullptr, {});
    CPrintSheetModel model(settings, TwoPrinters(), "Office");
    EXPECT_EQ(model.GetSelected(), 0);
    EXPECT_TRUE(model.IsPrintToFileEnabled());
    EXPECT_FALSE(model.GetPrintToFile());
    model.ChoosePrinter(1);
    EXPECT_FALSE(model.IsPrintToFileEnabled());
    EXPECT_TRUE(model.GetPrintToFile());
    model.ChoosePrinter(0); // the user's own choice comes back
    EXPECT_FALSE(model.GetPrintToFile());
}

TEST(PrintSheet, NumbersOutOfRangeKeepTheSheetOpen)
{
    CKPrintInfo settings(nullptr, {});
    settings.m_maxPage = 3;
    CPrintSheetModel model(settings, TwoPrinters(), "Office");
    CPrintDlg sheet(model);
    sheet.show();
    // These are the nearest values outside 1 to 9999, and the spin box has to let both through to
    // reach the model.
    for (int copies : {0, 10000}) {
        sheet.GetCopies()->setValue(copies);
        sheet.GetPrintButton()->click();
        EXPECT_TRUE(sheet.isVisible()) << copies;
        EXPECT_EQ(sheet.GetMessage()->text(), "Please enter a number between 1 and 9999.");
    }
    EXPECT_FALSE(sheet.GetFrom()->isEnabled()); // the current page is the default range
    // A click is needed here, since checking the button from code would not emit idClicked and the
    // page fields would stay disabled.
    sheet.GetRange()->button(2)->click();
    EXPECT_TRUE(sheet.GetFrom()->isEnabled());
    sheet.GetCopies()->setValue(3);
    sheet.GetFrom()->setValue(2);
    // Page 4 is one past the last page, 3, so this attempt has to be refused although copies and
    // from are valid.
    sheet.GetTo()->setValue(4);
    sheet.GetPrintButton()->click();
    EXPECT_TRUE(sheet.isVisible());
    sheet.GetTo()->setValue(3);
    sheet.GetPrintButton()->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(settings.m_copies, 3);
    EXPECT_EQ(settings.m_range, CKPrintInfo::PageRange);
    EXPECT_EQ(settings.m_fromPage, 2);
    EXPECT_EQ(settings.m_toPage, 3);
}

TEST(PrintSheet, CloseEndsWithoutPrinting)
{
    CKPrintInfo settings(nullptr, {});
    CPrintSheetModel model(settings, TwoPrinters(), "ToFile");
    CPrintDlg sheet(model);
    EXPECT_TRUE(sheet.GetPrintToFile()->isChecked());
    EXPECT_FALSE(sheet.GetPrintToFile()->isEnabled());
    // exec() blocks until the window closes, so the click is queued beforehand and runs once the
    // event loop starts.
    QTimer::singleShot(0, sheet.GetCloseButton(), &QPushButton::click);
    EXPECT_EQ(sheet.exec(), CPrintDlg::kClose);
    EXPECT_EQ(settings.m_copies, 1);
}

} // namespace
