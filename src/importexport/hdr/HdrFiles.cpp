/*
 * Picks a format's reader or writer by comparing the lower-cased extension, so a file's contents
 * play no part in the choice. The signature check works the other way, from the first bytes alone.
 * Reading and writing pass the format function's answer straight back, and an extension without a
 * match gives false.
 */
#include "src/importexport/hdr/HdrFiles.h"

#include "src/importexport/hdr/JpegXrFloatFile.h"
#include "src/importexport/hdr/OpenExr.h"
#include "src/importexport/hdr/RadianceHdr.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

namespace HdrFiles {

std::string LowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension;
}

bool IsHdrFile(const std::filesystem::path& path)
{
    const std::string extension = LowerExtension(path);
    for (const char* hdr : {"exr", "hdr", "rgbe", "xyze", "hdp", "wdp"})
        if (extension == hdr) return true;
    return false;
}

bool ReadHdrFile(const std::filesystem::path& path, Content& content)
{
    const std::string extension = LowerExtension(path);
    // Drops planes left from an earlier read, so a reused Content does not keep an old picture
    // when the extension is refused.
    content = {};
    if (extension == "exr") return ReadOpenExr(path, content.red, content.green, content.blue);
    if (extension == "hdr" || extension == "rgbe" || extension == "xyze")
        return ReadRadianceHdr(path, content.red, content.green, content.blue);
    if (extension == "hdp" || extension == "wdp") return ReadFloatJpegXrFile(path, content.red, content.green, content.blue);
    return false;
}

bool HasHdrSignature(const std::filesystem::path& path)
{
    static constexpr std::string_view kOpenExr("\x76\x2f\x31\x01", 4);
    static constexpr std::string_view kRadiance("#?");
    char start[4] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(start, sizeof start);
    // The view covers only the bytes really read: a two-byte file "#?" still matches, while an
    // empty or unopened file gives length 0 and matches neither.
    const std::string_view read(start, std::size_t(file.gcount()));
    return read.starts_with(kOpenExr) || read.starts_with(kRadiance);
}

bool WriteHdrFile(const std::filesystem::path& path, const Kernel::CBaseBitmap& red, const Kernel::CBaseBitmap& green,
                  const Kernel::CBaseBitmap& blue)
{
    const std::string extension = LowerExtension(path);
    if (extension == "exr") return WriteOpenExr(red, green, blue, path);
    // Fewer extensions are written than read: "rgbe", "xyze" and "wdp" fall through to false here.
    if (extension == "hdr") return WriteRadianceHdr(red, green, blue, path);
    if (extension == "hdp") return WriteFloatJpegXr(red, green, blue, path);
    return false;
}

} // namespace HdrFiles
