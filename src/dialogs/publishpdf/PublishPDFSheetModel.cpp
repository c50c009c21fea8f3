/*
 * Keeps a working copy of the publish settings, which the setters change under the sheet's rules;
 * the caller's settings and colour profiles stay untouched until OnOK. The constructor builds one
 * destination list per colour space with a chosen index for each, and Space() decides which of the
 * two the destination methods address. RefusalOnOK has to be asked before OnOK, which stores
 * without checking.
 */
#include "src/dialogs/publishpdf/PublishPDFSheetModel.h"

#include "src/dialogs/colourmanagement/ColourManagementModel.h"
#include "src/dialogs/colourmanagement/ColourManagementStrings.h"
#include "src/dialogs/publishpdf/PublishPDFStrings.h"

#include <filesystem>

using namespace PublishPDFStrings;

std::vector<std::string> CPublishPDFSheetModel::CompatibilityNames()
{
    // The combo box uses CPublishPDFSettings compatibility values as indices, so the names must
    // stay in the order of those values.
    return {Text(IDS_ACROBAT_4), Text(IDS_ACROBAT_5), Text(IDS_ACROBAT_6), Text(IDS_PDF_X1), Text(IDS_PDF_X1A)};
}

std::vector<std::string> CPublishPDFSheetModel::ColourSpaceNames() { return {Text(IDS_RGB), Text(IDS_CMYK)}; }

// settings and colours are held by reference and must outlive the model; profiles is read here and
// not kept, so a temporary will do.
CPublishPDFSheetModel::CPublishPDFSheetModel(CPublishPDFSettings& settings, CColourSettings& colours,
                                             const CColourProfileEnumerator& profiles, const std::string& mappingTable)
    : m_settings(settings), m_values(settings), m_colours(colours)
{
    m_profiles[0] = CColourManagementModel::SortProfiles(profiles.EnumRGB());
    // Added after the sort, which therefore cannot move these entries.
    CColourManagementModel::AddDefaultProfileEntries(m_profiles[0]);
    m_profiles[1] = CColourManagementModel::SortProfiles(profiles.EnumCMYK());
    if (m_profiles[1].empty()) {
        // No CMYK profile installed: the mapping table stands in for one.
        std::error_code error;
        const auto cm = [](unsigned id) { return OCResString(id, ColourManagementStrings::Module()).str(); };
        // With an error code, exists() reports a failed check as false instead of throwing, and
        // the general name is used.
        const std::string name = !mappingTable.empty() && std::filesystem::exists(mappingTable, error)
                                     ? std::filesystem::path(mappingTable).filename().string()
                                     : cm(17960);
        m_profiles[1].push_back({name + cm(17961), kNotAProfile});
    }
    std::string rgb, cmyk;
    colours.GetColourProfile(CColourSettings::kPdfRgb, rgb);
    colours.GetColourProfile(CColourSettings::kPdfCmyk, cmyk);
    m_destination[0] = CColourManagementModel::FindProfile(m_profiles[0], rgb);
    m_destination[1] = CColourManagementModel::FindProfile(m_profiles[1], cmyk);
    // The settings may arrive as PDF/X with RGB, and no setter has run yet to correct that.
    if (IsPdfX()) m_values.m_colourSpace = CPublishPDFSettings::CMYK;
}

void CPublishPDFSheetModel::SetFitPage(bool on)
{
    m_values.m_fitPage = on;
    // Unticking leaves the other flag alone, so both may be off.
    if (on) m_values.m_fitWidth = false;
}

void CPublishPDFSheetModel::SetFitWidth(bool on)
{
    m_values.m_fitWidth = on;
    if (on) m_values.m_fitPage = false;
}

void CPublishPDFSheetModel::SetCompatibility(int compatibility)
{
    // An unknown level is ignored and the previous one stays.
    if (compatibility < CPublishPDFSettings::Acrobat4 || compatibility > CPublishPDFSettings::PdfX1a) return;
    m_values.m_compatibility = compatibility;
    if (IsPdfX()) m_values.m_colourSpace = CPublishPDFSettings::CMYK;
}

void CPublishPDFSheetModel::SetColourSpace(int colourSpace)
{
    // The whole || expression is the condition of ?:. Outside PDF/X, a value other than CMYK
    // becomes RGB.
    m_values.m_colourSpace = IsPdfX() || colourSpace == CPublishPDFSettings::CMYK ? CPublishPDFSettings::CMYK : CPublishPDFSettings::RGB;
}

const std::vector<ColourProfilePair>& CPublishPDFSheetModel::GetDestinations() const { return m_profiles[Space()]; }

void CPublishPDFSheetModel::SetDestination(int index)
{
    // The index counts in the current space's list; the other space keeps its own choice. A combo
    // box's -1 for no selection changes nothing.
    if (index >= 0 && index < int(GetDestinations().size())) m_destination[Space()] = index;
}

void CPublishPDFSheetModel::SetOpenPassword(const std::string& password) { m_values.m_openPassword = password.substr(0, kMaxPasswordLength); }

void CPublishPDFSheetModel::SetMasterPassword(const std::string& password)
{
    m_values.m_masterPassword = password.substr(0, kMaxPasswordLength);
}

// The pointer leads into the working copy, so a write through it reaches the settings with OnOK.
// It lives as long as the model and is null for an index outside 0 to 3.
bool* CPublishPDFSheetModel::Permissions(int index)
{
    bool* const flags[] = {&m_values.m_noPrinting, &m_values.m_noModification, &m_values.m_noCopying, &m_values.m_noCommentEditing};
    return index >= 0 && index < 4 ? flags[index] : nullptr;
}

std::string CPublishPDFSheetModel::RefusalOnOK() const
{
    // Tests "enabled" rather than "required", so a ticked requirement under PDF/X does not block
    // OK. With both passwords missing, the open password is reported first.
    if (IsOpenPasswordEnabled() && m_values.m_openPassword.empty()) return Text(IDS_OPEN_PASSWORD_EMPTY);
    if (IsMasterPasswordEnabled() && m_values.m_masterPassword.empty()) return Text(IDS_MASTER_PASSWORD_EMPTY);
    return {};
}

void CPublishPDFSheetModel::OnOK()
{
    m_settings = m_values;
    m_colours.SetColourProfile(CColourSettings::kPdfRgb, m_profiles[0][size_t(m_destination[0])].fileName);
    if (const std::string& cmyk = m_profiles[1][size_t(m_destination[1])].fileName; cmyk != kNotAProfile)
        m_colours.SetColourProfile(CColourSettings::kPdfCmyk, cmyk);
}
