/*
 * Answers questions about printers through one replaceable source and remembers, for the whole
 * process, which printer is current and which page layout was set for it. The public functions
 * forward to that source; those about the current printer also read or change the stored name and
 * layout, which are function-local statics without a lock. The name is resolved lazily:
 * CurrentName looks it up when it is empty or no longer known to the source, while SetCurrent and
 * MakePrinter compare with the name as it is stored at that moment.
 */
#include "platform/ui/print/SystemPrinters.h"

#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

#include <fstream>
#include <optional>

namespace OCSystemPrinters {

namespace {

std::string StateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return "Ready";
    case QPrinter::Active: return "Printing";
    default: return "Stopped";
    }
}

// The system's printers: CUPS queues through Qt Print Support.
class SystemSource : public PrinterSource {
public:
    std::vector<PrinterDetails> List() const override
    {
        std::vector<PrinterDetails> printers;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            printers.push_back(PrinterDetails{info.printerName().toStdString(), StateText(info.state()),
                                              info.makeAndModel().toStdString(), info.location().toStdString(),
                                              info.description().toStdString(), false});
        return printers;
    }

    std::string DefaultName() const override { return QPrinterInfo::defaultPrinterName().toStdString(); }

    bool Has(const std::string& name) const override { return !QPrinterInfo::printerInfo(QString::fromStdString(name)).isNull(); }

    bool IsPostScript(const std::string& name) const override
    {
        // A temporary copy of the queue's driver description (PPD); CUPS keeps this call for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const char* description = cupsGetPPD(name.c_str());
#pragma GCC diagnostic pop
        if (!description) return false;
        // CUPS returns the name in a static buffer that a later call overwrites, so it is copied
        // before use.
        const std::string path = description;
        bool postScript = false;
        std::ifstream file(path);
        // Matching from position 0 accepts the keyword at the start of a line and nowhere else, so
        // a comment that mentions it further along does not count. Reading stops at the first hit.
        for (std::string line; !postScript && std::getline(file, line);) postScript = line.rfind("*LanguageLevel:", 0) == 0;
        ::unlink(path.c_str());
        return postScript;
    }

    std::unique_ptr<QPrinter> MakePrinter(const std::string& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
        if (info.isNull()) return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // A printer starts on Qt's own default paper; the queue's default is the one it prints on.
        if (const QPageSize paper = info.defaultPageSize(); paper.isValid()) printer->setPageSize(paper);
        return printer;
    }
};

std::unique_ptr<PrinterSource>& Source()
{
    static std::unique_ptr<PrinterSource> source = std::make_unique<SystemSource>();
    return source;
}

// Empty until asked: then the source's default.
std::string& Current()
{
    static std::string name;
    return name;
}

// The current printer's page setup, when one was made.
std::optional<QPageLayout>& CurrentPageLayout()
{
    static std::optional<QPageLayout> layout;
    return layout;
}

} // namespace

void SetSource(std::unique_ptr<PrinterSource> source)
{
    // A null source brings the system's queues back. The name and layout belong to the old
    // source's printers, so both are dropped, and the next CurrentName asks the new source for its
    // default.
    Source() = source ? std::move(source) : std::make_unique<SystemSource>();
    Current().clear();
    CurrentPageLayout().reset();
}

std::vector<PrinterDetails> List() { return Source()->List(); }

std::string CurrentName()
{
    // The chosen printer may have left the source since the last call; then the search for a
    // default starts over.
    if (!Current().empty() && !Source()->Has(Current())) Current().clear();
    if (Current().empty()) Current() = Source()->DefaultName();
    // Without a default the first of the source's printers serves.
    if (Current().empty())
        if (const std::vector<PrinterDetails> printers = Source()->List(); !printers.empty()) Current() = printers.front().name;
    return Current();
}

bool SetCurrent(const std::string& name)
{
    if (!Source()->Has(name)) return false;
    // The comparison has to come before the assignment. Choosing the current printer again keeps
    // its layout.
    if (name != Current()) CurrentPageLayout().reset();
    Current() = name;
    return true;
}

bool IsPostScript(const std::string& name) { return Source()->IsPostScript(name); }

std::unique_ptr<QPrinter> MakePrinter(const std::string& name)
{
    std::unique_ptr<QPrinter> printer = Source()->MakePrinter(name);
    // Runs after the source has set the queue's default paper, so the stored layout wins over it.
    if (printer && name == Current() && CurrentPageLayout()) printer->setPageLayout(*CurrentPageLayout());
    return printer;
}

void SetCurrentPageLayout(const QPageLayout& layout) { CurrentPageLayout() = layout; }

QPageLayout LocalePageLayout()
{
    const bool usUnits = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    // British imperial units are a separate value in Qt and give A4.
    return QPageLayout(QPageSize(usUnits ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

} // namespace OCSystemPrinters
