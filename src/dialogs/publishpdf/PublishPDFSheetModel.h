#pragma once
// CPublishPDFSheetModel: the rules of the "Publish PDF" sheet over the settings of one publish.
// The General page: how the file opens (fit to the complete page or to its width, never
// both), the preview switch, the compatibility level, the output colour space (CMYK for
// PDF/X), the destination profile of that space and the printer's marks. The Security page:
// an open password and a master password, each when required, the master password with four
// permissions; none of it with PDF/X. OK is refused while a required password is empty, since
// publishing would otherwise write a file without the protection the user asked for.
#include "platform/gdi/colour/ColourProfileEnumerator.h"
#include "src/print/publishpdf/PublishPDFSettings.h"
#include "src/settings/ColourSettings.h"

#include <string>
#include <vector>

class CPublishPDFSheetModel {
public:
    static constexpr const char* kNotAProfile = "NOTAPROFILE";
    static constexpr int kMaxPasswordLength = 30;

    static std::vector<std::string> CompatibilityNames();
    static std::vector<std::string> ColourSpaceNames();

    // mappingTable: the path of the program's colour mapping table, which names the internal
    // CMYK entry when no CMYK profile is installed.
    CPublishPDFSheetModel(CPublishPDFSettings& settings, CColourSettings& colours, const CColourProfileEnumerator& profiles,
                          const std::string& mappingTable);

    // --- General ---
    bool GetFitPage() const { return m_values.m_fitPage; }
    bool GetFitWidth() const { return m_values.m_fitWidth; }
    // Ticking one of the two clears the other.
    void SetFitPage(bool on);
    void SetFitWidth(bool on);
    bool GetPreview() const { return m_values.m_preview; }
    void SetPreview(bool on) { m_values.m_preview = on; }
    int GetCompatibility() const { return m_values.m_compatibility; }
    int GetColourSpace() const { return m_values.m_colourSpace; }
    // With PDF/X the colour space becomes CMYK.
    void SetCompatibility(int compatibility);
    void SetColourSpace(int colourSpace);
    bool IsPdfX() const { return m_values.IsPdfX(); }
    PrepressMarkOptions& Marks() { return m_values.m_marks; }

    // The profiles of the current colour space and the one chosen.
    const std::vector<ColourProfilePair>& GetDestinations() const;
    int GetDestination() const { return m_destination[Space()]; }
    void SetDestination(int index);

    // --- Security ---
    bool GetOpenPasswordRequired() const { return m_values.m_openPasswordRequired; }
    bool GetMasterPasswordRequired() const { return m_values.m_masterPasswordRequired; }
    void SetOpenPasswordRequired(bool on) { m_values.m_openPasswordRequired = on; }
    void SetMasterPasswordRequired(bool on) { m_values.m_masterPasswordRequired = on; }
    const std::string& GetOpenPassword() const { return m_values.m_openPassword; }
    const std::string& GetMasterPassword() const { return m_values.m_masterPassword; }
    // At most kMaxPasswordLength characters are kept.
    void SetOpenPassword(const std::string& password);
    void SetMasterPassword(const std::string& password);
    // No printing, no modification, no copying, no editing of comments and form fields.
    bool* Permissions(int index);
    bool IsRequirementEnabled() const { return !IsPdfX(); }
    bool IsOpenPasswordEnabled() const { return !IsPdfX() && m_values.m_openPasswordRequired; }
    bool IsMasterPasswordEnabled() const { return !IsPdfX() && m_values.m_masterPasswordRequired; }

    // Why the sheet cannot close with OK (a required password left empty); empty when it can.
    std::string RefusalOnOK() const;
    // Stores the choices in the settings and the chosen profiles as the PDF profiles.
    void OnOK();

private:
    int Space() const { return m_values.m_colourSpace == CPublishPDFSettings::CMYK ? 1 : 0; }

    CPublishPDFSettings& m_settings;
    CPublishPDFSettings m_values;
    CColourSettings& m_colours;
    std::vector<ColourProfilePair> m_profiles[2]; // RGB, CMYK
    int m_destination[2] = {0, 0};
};
