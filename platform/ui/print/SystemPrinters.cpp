#include "platform/ui/print/SystemPrinters.h"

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

std::string& Current()
{
    static std::string name = QPrinterInfo::defaultPrinterName().toStdString();
    return name;
}

// The current printer's page setup, when one was made.
std::optional<QPageLayout>& CurrentPageLayout()
{
    static std::optional<QPageLayout> layout;
    return layout;
}

std::string StateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return "Ready";
    case QPrinter::Active: return "Printing";
    default: return "Stopped";
    }
}

} // namespace

std::vector<PrinterDetails> List()
{
    std::vector<PrinterDetails> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back(PrinterDetails{info.printerName().toStdString(), StateText(info.state()),
                                          info.makeAndModel().toStdString(), info.location().toStdString(),
                                          info.description().toStdString(), false});
    return printers;
}

std::string CurrentName()
{
    if (!Current().empty() && QPrinterInfo::printerInfo(QString::fromStdString(Current())).isNull()) Current().clear();
    if (Current().empty()) Current() = QPrinterInfo::defaultPrinterName().toStdString();
    // Without a default destination the first of the system's printers serves.
    if (Current().empty())
        if (const QStringList names = QPrinterInfo::availablePrinterNames(); !names.isEmpty())
            Current() = names.front().toStdString();
    return Current();
}

bool SetCurrent(const std::string& name)
{
    if (QPrinterInfo::printerInfo(QString::fromStdString(name)).isNull()) return false;
    if (name != Current()) CurrentPageLayout().reset();
    Current() = name;
    return true;
}

bool IsPostScript(const std::string& name)
{
    // A temporary copy of the queue's driver description (PPD); CUPS keeps this call for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* description = cupsGetPPD(name.c_str());
#pragma GCC diagnostic pop
    if (!description) return false;
    const std::string path = description;
    bool postScript = false;
    std::ifstream file(path);
    for (std::string line; !postScript && std::getline(file, line);) postScript = line.rfind("*LanguageLevel:", 0) == 0;
    ::unlink(path.c_str());
    return postScript;
}

std::unique_ptr<QPrinter> MakePrinter(const std::string& name)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (name == Current() && CurrentPageLayout()) printer->setPageLayout(*CurrentPageLayout());
    return printer;
}

void SetCurrentPageLayout(const QPageLayout& layout) { CurrentPageLayout() = layout; }

} // namespace OCSystemPrinters
