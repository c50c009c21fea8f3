#pragma once
// CColourManagementModel: the rules of the Colour Management dialog. It offers the installed
// RGB and monitor profiles (sorted, behind the default entry "sRGB Logical Color Space") and
// the printer profiles (sorted; without any, one internal entry that is no profile, and
// proofing cannot be switched on), selects the stored profile of each (letter case aside; the
// first entry when it is not installed) and, on OK, stores the choice: colour management
// switches the RGB and screen correction; proofing is stored on only with a real printer
// profile, and the printer profile only when one was chosen.
#include "platform/gdi/colour/ColourProfileEnumerator.h"
#include "src/settings/ColourSettings.h"

#include <string>
#include <vector>

class CColourManagementModel {
public:
    static constexpr const char* kNotAProfile = "NOTAPROFILE";
    // Controls that have hints.
    static constexpr unsigned kEnableCheck = 1177;
    static constexpr unsigned kRgbCombo = 1364;
    static constexpr unsigned kMonitorCombo = 1844;
    static constexpr unsigned kProofingCheck = 1452;
    static constexpr unsigned kPrinterCombo = 1845;
    static constexpr unsigned kHintArea = 5009;

    // The list sorted by display name, then file name.
    static std::vector<ColourProfilePair> SortProfiles(std::vector<ColourProfilePair> list);
    // Puts the default entry (no file) in front of a list of RGB profiles.
    static void AddDefaultProfileEntries(std::vector<ColourProfilePair>& list);
    // The first pair whose file name equals the name without regard to case; 0 when none does.
    static int FindProfile(const std::vector<ColourProfilePair>& list, const std::string& fileName);
    // The hint text id of a control; 0 for a control without one.
    static unsigned HintFor(unsigned control);

    // mappingTableExists: whether the CMYK colour mapping table is installed (it names the
    // internal printer entry).
    CColourManagementModel(CColourSettings& settings, const CColourProfileEnumerator& profiles, bool mappingTableExists);

    const std::vector<ColourProfilePair>& GetRgbList() const { return m_rgb; }
    const std::vector<ColourProfilePair>& GetMonitorList() const { return m_monitor; }
    const std::vector<ColourProfilePair>& GetPrinterList() const { return m_printers; }
    bool ArePrinterProfilesInstalled() const { return m_printersInstalled; }

    bool m_management;
    bool m_proofing;
    int m_rgbSelection;
    int m_monitorSelection;
    int m_printerSelection;

    bool IsProfileChoiceEnabled() const { return m_management; }
    bool IsProofingCheckEnabled() const { return m_management && m_printersInstalled; }
    bool IsPrinterComboEnabled() const { return IsProofingCheckEnabled() && m_proofing; }

    void OnOK();

private:
    static std::string FileAt(const std::vector<ColourProfilePair>& list, int index);

    CColourSettings& m_settings;
    std::vector<ColourProfilePair> m_rgb, m_monitor, m_printers;
    bool m_printersInstalled = true;
};
