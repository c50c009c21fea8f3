/*
 * Holds the print sheet's choices apart from the window and writes them to the caller's settings
 * when Apply succeeds. The selected index is either -1 or valid for the printer list, and the
 * other methods rely on that.
 */
#include "src/dialogs/printsheet/PrintSheetModel.h"

#include "src/print/KPrintInfo.h"

CPrintSheetModel::CPrintSheetModel(CKPrintInfo& settings, std::vector<OCSystemPrinters::PrinterDetails> printers,
                                   const std::string& current)
    : m_settings(settings), m_printers(std::move(printers)), m_printToFile(settings.m_printToFile),
      m_range(settings.m_range)
{
    // If no name matches, the selection stays -1; among equal names the last one wins.
    for (int i = 0; i < int(m_printers.size()); ++i)
        if (m_printers[size_t(i)].name == current) m_selected = i;
}

void CPrintSheetModel::ChoosePrinter(int index)
{
    // A combo box reports -1 when it has no current entry, and such an index leaves the selection
    // alone.
    if (index >= 0 && index < int(m_printers.size())) m_selected = index;
}

std::string CPrintSheetModel::GetSelectedName() const
{
    return m_selected < 0 ? std::string() : m_printers[size_t(m_selected)].name;
}

bool CPrintSheetModel::IsPrintToFileEnabled() const
{
    return m_selected < 0 || !m_printers[size_t(m_selected)].printsToFile;
}

// The forced value is computed and not stored, so the user's choice returns with the next ordinary
// printer.
bool CPrintSheetModel::GetPrintToFile() const { return IsPrintToFileEnabled() ? m_printToFile : true; }

void CPrintSheetModel::SetPrintToFile(bool on)
{
    if (IsPrintToFileEnabled()) m_printToFile = on;
}

bool CPrintSheetModel::AreFromToEnabled() const { return m_range == CKPrintInfo::PageRange; }

int CPrintSheetModel::GetMaxPage() const { return m_settings.m_maxPage; }

bool CPrintSheetModel::Apply(int copies, int from, int to, std::string& error)
{
    const auto outside = [&error](int value, int low, int high) {
        if (value >= low && value <= high) return false;
        error = "Please enter a number between " + std::to_string(low) + " and " + std::to_string(high) + ".";
        return true;
    };
    if (outside(copies, 1, kMaxCopies)) return false;
    // All checks come before the first write, so a refused number leaves the settings untouched.
    // Page numbers are checked only when they will be used.
    if (AreFromToEnabled() && (outside(from, 1, GetMaxPage()) || outside(to, 1, GetMaxPage()))) return false;
    m_settings.m_copies = copies;
    m_settings.m_range = m_range;
    m_settings.m_printToFile = GetPrintToFile();
    if (AreFromToEnabled()) {
        m_settings.m_fromPage = from;
        m_settings.m_toPage = to;
    }
    return true;
}
