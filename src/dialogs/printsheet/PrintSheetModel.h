#pragma once
// What the print sheet offers and decides: the printers with their details, print to file,
// copies and the page range, written into the print settings when the sheet prints.
#include "platform/ui/print/SystemPrinters.h"

#include <string>
#include <vector>

class CKPrintInfo;

class CPrintSheetModel {
public:
    static constexpr int kMaxCopies = 9999;

    CPrintSheetModel(CKPrintInfo& settings, std::vector<OCSystemPrinters::PrinterDetails> printers,
                     const std::string& current);

    const std::vector<OCSystemPrinters::PrinterDetails>& GetPrinters() const { return m_printers; }
    // The printer shown, or -1.
    int GetSelected() const { return m_selected; }
    // Shows another printer; a printer that prints to a file checks print to file.
    void ChoosePrinter(int index);
    std::string GetSelectedName() const;

    bool IsPrintToFileEnabled() const;
    bool GetPrintToFile() const;
    void SetPrintToFile(bool on);

    int GetRange() const { return m_range; }
    void SetRange(int range) { m_range = range; }
    bool AreFromToEnabled() const;
    int GetMaxPage() const;

    // The sheet's numbers into the settings; false, with the message, when one is out of range.
    bool Apply(int copies, int from, int to, std::string& error);

private:
    CKPrintInfo& m_settings;
    std::vector<OCSystemPrinters::PrinterDetails> m_printers;
    int m_selected = -1;
    bool m_printToFile; // the user's choice, kept while a printer forces it
    int m_range;
};
