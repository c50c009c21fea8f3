/*
 * Turns the stored colour settings into lists and selected positions, and back again. The
 * constructor reads the settings, builds the three lists and looks up each stored file name in its
 * list; OnOK maps the positions back to file names and writes them. In between, the caller edits
 * the public switches and selections. A selection is an index into its list, so a list's order
 * must not change once the selections are made.
 */
#include "src/dialogs/colourmanagement/ColourManagementModel.h"

#include "src/dialogs/colourmanagement/ColourManagementStrings.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace {

std::string CmText(UINT id) { return OCResString(id, ColourManagementStrings::Module()).str(); }

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep characters above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::vector<ColourProfilePair> CColourManagementModel::SortProfiles(std::vector<ColourProfilePair> list)
{
    std::stable_sort(list.begin(), list.end(), [](const ColourProfilePair& a, const ColourProfilePair& b) {
        // Comparison is by character value, so "Zebra" comes before "apple"; the file name orders
        // profiles that share a display name.
        return std::tie(a.displayName, a.fileName) < std::tie(b.displayName, b.fileName);
    });
    return list;
}

void CColourManagementModel::AddDefaultProfileEntries(std::vector<ColourProfilePair>& list)
{
    // Added after sorting so that it stays at index 0. Its empty file name also matches an empty
    // stored name in FindProfile.
    list.insert(list.begin(), {CmText(948), ""});
}

int CColourManagementModel::FindProfile(const std::vector<ColourProfilePair>& list, const std::string& fileName)
{
    for (int i = 0; i < int(list.size()); ++i)
        if (EqualNoCase(list[i].fileName, fileName)) return i;
    // Also the result for an empty list, so callers can't tell "not found" from a match at the
    // first entry.
    return 0;
}

unsigned CColourManagementModel::HintFor(unsigned control)
{
    switch (control) {
    case kEnableCheck:
    case kHintArea: return 949;
    case kRgbCombo: return 950;
    case kMonitorCombo: return 951;
    case kPrinterCombo: return 952;
    case kProofingCheck: return 953;
    default: return 0;
    }
}

CColourManagementModel::CColourManagementModel(CColourSettings& settings, const CColourProfileEnumerator& profiles,
                                               bool mappingTableExists)
    : m_settings(settings)
{
    // Method 1 alone counts as on; after any other value an unchanged OK stores 0.
    m_management = settings.GetDcsMethod() == 1;
    m_proofing = settings.IsColourProfileEnabled(CColourSettings::kScreenProofing);
    std::string rgb, monitor, printer;
    settings.GetColourProfile(CColourSettings::kBitmapRgb, rgb);
    settings.GetColourProfile(CColourSettings::kScreen, monitor);
    settings.GetColourProfile(CColourSettings::kPrinting, printer);

    m_rgb = SortProfiles(profiles.EnumRGB());
    AddDefaultProfileEntries(m_rgb);
    m_monitor = SortProfiles(profiles.EnumMonitor());
    AddDefaultProfileEntries(m_monitor);
    m_printers = SortProfiles(profiles.EnumPrinters());
    if (m_printers.empty()) {
        // Reads "NO CMYK FILES (internal)" without the mapping table and " (internal)" with it.
        // The marker file name lets OnOK recognise the entry.
        m_printers.push_back({(mappingTableExists ? std::string() : CmText(17960)) + CmText(17961), kNotAProfile});
        m_printersInstalled = false;
    }
    m_rgbSelection = FindProfile(m_rgb, rgb);
    m_monitorSelection = FindProfile(m_monitor, monitor);
    m_printerSelection = FindProfile(m_printers, printer);
}

std::string CColourManagementModel::FileAt(const std::vector<ColourProfilePair>& list, int index)
{
    // An index outside the list, such as -1 for no selection, gives the same empty name as the
    // default entry.
    return index >= 0 && index < int(list.size()) ? list[index].fileName : std::string();
}

void CColourManagementModel::OnOK()
{
    m_settings.SetDcsMethod(m_management ? 1 : 0);
    std::string printer = FileAt(m_printers, m_printerSelection);
    // Cleared before the first use below, so the marker never reaches the settings.
    if (printer == kNotAProfile) printer.clear();
    m_settings.SetColourProfileEnabled(CColourSettings::kBitmapRgb, m_management);
    m_settings.SetColourProfileEnabled(CColourSettings::kScreen, m_management);
    m_settings.SetColourProfileEnabled(CColourSettings::kScreenProofing, m_proofing && !printer.empty());
    // With management off the switches above are already stored, while the profile names keep
    // their old values.
    if (!m_management) return;
    m_settings.SetColourProfile(CColourSettings::kBitmapRgb, FileAt(m_rgb, m_rgbSelection));
    m_settings.SetColourProfile(CColourSettings::kScreen, FileAt(m_monitor, m_monitorSelection));
    if (!printer.empty()) m_settings.SetColourProfile(CColourSettings::kPrinting, printer);
}
