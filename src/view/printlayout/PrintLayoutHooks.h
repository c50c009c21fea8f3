#pragma once
// What the print layout view asks of the dialogs above it: the print sheet, which the print
// sheet's library installs at start-up and tests replace. Without it the Print command does
// nothing.
#include <functional>
#include <string>

class CKPrintInfo;
class QPrinter;
class QWidget;

struct PrintSheetResult {
    enum { Cancelled = 0, Print = 1, Close = 12321 };
    int result = Cancelled;
    bool printerChanged = false; // Properties changed the printer's settings
    std::string outputFile;      // where a job printed to a file goes
};

struct PrintLayoutHooks {
    // The print sheet on the settings, which it changes; the settings' maximum page is the
    // layout's page count.
    std::function<PrintSheetResult(CKPrintInfo& settings, QWidget* parent)> runPrintSheet;
    // The printer's page setup; true when the user confirmed it.
    std::function<bool(QPrinter& printer, QWidget* parent)> runPageSetup;
    // Whether the named printer takes PostScript; unset: CUPS is asked.
    std::function<bool(const std::string& printer)> isPostScript;
};

PrintLayoutHooks& GetPrintLayoutHooks();
// Separations print as plates only on a PostScript printer.
bool IsPostScriptPrinter(const std::string& name);
