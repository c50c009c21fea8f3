#pragma once
// CColourProfileEnumerator: the ICC colour profiles installed in a set of folders (by default
// the XDG colour folders), as pairs {display name, file name}: the RGB profiles, the monitor
// (display-class) profiles, the printer (output-class) profiles and the CMYK profiles. A file that is no
// readable profile is skipped; the display name is the profile's description, else its file
// name.
#include <filesystem>
#include <string>
#include <vector>

struct ColourProfilePair {
    std::string displayName;
    std::string fileName;
    bool operator==(const ColourProfilePair&) const = default;
};

class CColourProfileEnumerator {
public:
    // $XDG_DATA_HOME/icc (or ~/.local/share/icc), ~/.color/icc, then icc below every folder
    // of $XDG_DATA_DIRS (or /usr/local/share and /usr/share) as .../color/icc, and /var/lib/color/icc.
    static std::vector<std::filesystem::path> StandardFolders();

    explicit CColourProfileEnumerator(std::vector<std::filesystem::path> folders = StandardFolders());

    std::vector<ColourProfilePair> EnumRGB() const { return m_rgb; }
    std::vector<ColourProfilePair> EnumMonitor() const { return m_monitor; }
    std::vector<ColourProfilePair> EnumPrinters() const { return m_printers; }
    std::vector<ColourProfilePair> EnumCMYK() const { return m_cmyk; }

private:
    std::vector<ColourProfilePair> m_rgb, m_monitor, m_printers, m_cmyk;
};
