#pragma once
// OCSystemPrinters: the printers of the system (CUPS queues through Qt Print Support) and the
// program's current printer, which starts as the system's default.
#include <memory>
#include <string>
#include <vector>

class QPageLayout;
class QPrinter;

namespace OCSystemPrinters {

struct PrinterDetails {
    std::string name;
    std::string status;  // "Ready", "Printing" or "Stopped"
    std::string type;    // the make and model
    std::string where;   // the location
    std::string comment; // the description
    bool printsToFile = false;
};

// Reads the list again from the system.
std::vector<PrinterDetails> List();
// The current printer's name: the system's default, or its first printer when it names no
// default; empty when the system has no printer.
std::string CurrentName();
// Makes the named printer current when the system has it; false otherwise (nothing changes).
bool SetCurrent(const std::string& name);
// Whether the queue's driver description declares a PostScript language level; false when
// CUPS does not answer.
bool IsPostScript(const std::string& name);
// A printer for a job on the named queue, or none when the system does not have it; the
// current printer has the paper its page setup chose.
std::unique_ptr<QPrinter> MakePrinter(const std::string& name);
// The paper and margins the current printer's page setup chose, kept while it stays current.
void SetCurrentPageLayout(const QPageLayout& layout);

} // namespace OCSystemPrinters
