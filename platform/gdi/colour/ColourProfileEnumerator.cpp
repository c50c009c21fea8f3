/*
 * Walks a list of folders for ICC profiles and sorts those that open into lists by colour space
 * and by device class. The constructor does the whole search, so a profile installed later shows
 * only in a new object. Folder order matters: the first readable profile of a file name wins.
 */
#include "platform/gdi/colour/ColourProfileEnumerator.h"

#include <lcms2.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Profiles larger than this are no colour profiles worth listing.
constexpr std::uintmax_t kMaxProfileBytes = 64u << 20;

std::string ProfileEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string ProfileDescription(cmsHPROFILE profile)
{
    // The first call only measures, terminator included, so 1 means an empty text; a description
    // of five letters gives 6 and is cut back to 5 below.
    const cmsUInt32Number size = cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size <= 1 || size > 4096) return {};
    std::string text(size, '\0');
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), size);
    text.resize(text.find('\0'));
    return text;
}

} // namespace

std::vector<fs::path> CColourProfileEnumerator::StandardFolders()
{
    std::vector<fs::path> folders;
    const std::string home = ProfileEnv("HOME");
    const std::string dataHome = ProfileEnv("XDG_DATA_HOME");
    if (!dataHome.empty()) folders.push_back(fs::path(dataHome) / "icc");
    else if (!home.empty()) folders.push_back(fs::path(home) / ".local/share/icc");
    if (!home.empty()) folders.push_back(fs::path(home) / ".color/icc");
    std::string dataDirs = ProfileEnv("XDG_DATA_DIRS");
    if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
    std::istringstream dirs(dataDirs);
    // Empty entries are skipped: "/a::/b" yields /a/color/icc and /b/color/icc.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty()) folders.push_back(fs::path(dir) / "color/icc");
    folders.push_back("/var/lib/color/icc");
    return folders;
}

CColourProfileEnumerator::CColourProfileEnumerator(std::vector<fs::path> folders)
{
    std::set<std::string> seen; // a file name found again in a later folder is the same profile
    for (const fs::path& folder : folders) {
        std::error_code error;
        // A missing folder sets error and yields no entries; an error partway ends this folder but
        // not the search of the next.
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            std::error_code sizeError;
            if (!it->is_regular_file(sizeError) || it->file_size(sizeError) > kMaxProfileBytes || sizeError) continue;
            const std::string fileName = it->path().filename().string();
            if (seen.count(fileName)) continue;
            cmsHPROFILE profile = cmsOpenProfileFromFile(it->path().c_str(), "r");
            if (!profile) continue;
            // Recorded only once the file opens, so an unreadable copy does not hide a readable
            // one in a later folder.
            seen.insert(fileName);
            std::string name = ProfileDescription(profile);
            ColourProfilePair pair{name.empty() ? fileName : name, fileName};
            // Space and class are judged separately: a CMYK printer profile lands in both m_cmyk
            // and m_printers, a grey display profile in m_monitor only.
            if (cmsGetColorSpace(profile) == cmsSigRgbData) m_rgb.push_back(pair);
            if (cmsGetColorSpace(profile) == cmsSigCmykData) m_cmyk.push_back(pair);
            const cmsProfileClassSignature kind = cmsGetDeviceClass(profile);
            if (kind == cmsSigDisplayClass) m_monitor.push_back(pair);
            if (kind == cmsSigOutputClass) m_printers.push_back(pair);
            cmsCloseProfile(profile);
        }
    }
}
