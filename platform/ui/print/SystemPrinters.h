#pragma once
// OCSystemPrinters: the printers of the system (CUPS queues through Qt Print Support, or the
// printers of another installed source) and the program's current printer, which starts as
// the source's default.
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

// Where the printers come from. The system's CUPS queues serve unless another source is
// installed (tests install printers of their own).
class PrinterSource {
public:
    virtual ~PrinterSource() = default;
    virtual std::vector<PrinterDetails> List() const = 0;
    // The default printer's name; empty when the source names none.
    virtual std::string DefaultName() const = 0;
    virtual bool Has(const std::string& name) const = 0;
    virtual bool IsPostScript(const std::string& name) const = 0;
    // A printer for a job on the named printer, with its paper; none when the source lacks it.
    virtual std::unique_ptr<QPrinter> MakePrinter(const std::string& name) const = 0;
};

// Installs the source, or the system's again when it is none; the current printer becomes
// the source's default.
void SetSource(std::unique_ptr<PrinterSource> source);

// Reads the list again from the source.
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
// The paper of the user's locale without margins, for pages printed without a printer:
// Letter where the locale measures in US units, A4 elsewhere.
QPageLayout LocalePageLayout();

} // namespace OCSystemPrinters
