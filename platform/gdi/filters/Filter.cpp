/*
 * Supplies the common behaviour of an image format: extension handling, and loaders and savers
 * that build on one another. The file versions read or write the whole file and hand the bytes to
 * the virtual memory versions, so a format that overrides GetMemoryInfo, LoadFromMemory and the
 * memory Save works with files too. Memory operations that a format does not override report
 * failure.
 */
#include "platform/gdi/filters/Filter.h"

#include "platform/gdi/filters/FileBytes.h"

#include <algorithm>
#include <cctype>

namespace OndixGDI {

namespace {

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string WithoutDot(const std::string& extension)
{
    return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

} // namespace

void Filter::Init(const std::string& description, const GUID& guid, const std::string& extensions, Kind kind)
{
    m_description = description;
    m_guid = guid;
    m_kind = kind;
    m_extensions.clear();
    std::size_t start = 0;
    while (start <= extensions.size()) {
        // After the last comma find gives npos, which min turns into the end of the text. For
        // "jpg,jpeg" the pieces end at 3 and 8, and start then becomes 9, past the size, which
        // ends the loop.
        const std::size_t comma = std::min(extensions.find(',', start), extensions.size());
        const std::string extension = extensions.substr(start, comma - start);
        if (!extension.empty()) m_extensions.push_back(extension);
        start = comma + 1;
    }
}

bool Filter::HasExtension(const std::string& extension) const
{
    const std::string wanted = Lower(WithoutDot(extension));
    return std::any_of(m_extensions.begin(), m_extensions.end(), [&](const std::string& e) { return Lower(e) == wanted; });
}

std::string Filter::GetExtDescription() const
{
    return m_description + " (" + GetWildcardsOrdered() + ")";
}

std::string Filter::GetWildcardsOrdered(const std::string& firstExtension) const
{
    std::vector<std::string> ordered = m_extensions;
    const std::string first = Lower(WithoutDot(firstExtension));
    // The partition is stable so that the other extensions keep their order: jpg and jpeg with
    // ".JPEG" first give "*.jpeg;*.jpg". An empty first matches nothing, as Init stores no empty
    // extension.
    std::stable_partition(ordered.begin(), ordered.end(), [&](const std::string& e) { return Lower(e) == first; });
    std::string text;
    for (const std::string& e : ordered) text += (text.empty() ? "*." : ";*.") + e;
    return text;
}

Filter::tagExportInfo Filter::GetExportInfo() const
{
    // The compression limits stay at 0, so a format with a compression range must override this.
    tagExportInfo info;
    info.filterGuid = m_guid;
    return info;
}

bool Filter::GetMemoryInfo(const BYTE*, std::size_t, ImageInfo&) const { return false; }

bool Filter::GetFileInfo(const std::filesystem::path& path, ImageInfo& info) const
{
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, bytes) || !GetMemoryInfo(bytes.data(), bytes.size(), info)) return false;
    info.fileName = path;
    return true;
}

Kernel::CPtr<CBitmap> Filter::LoadFromMemory(const BYTE*, std::size_t, const tagImportInfo&, bool* cancelled) const
{
    if (cancelled) *cancelled = false;
    return nullptr;
}

Kernel::CPtr<CBitmap> Filter::LoadFromFile(const std::filesystem::path& path, const tagImportInfo& info, bool* cancelled) const
{
    // Cleared here as well, because a failed read returns before LoadFromMemory can do it.
    if (cancelled) *cancelled = false;
    std::vector<BYTE> bytes;
    if (!ReadFileBytes(path, bytes)) return nullptr;
    return LoadFromMemory(bytes.data(), bytes.size(), info, cancelled);
}

bool Filter::LoadFramesFromMemory(const BYTE* data, std::size_t size, const tagImportInfo& info,
                                  std::vector<Kernel::CPtr<CBitmap>>& frames) const
{
    Kernel::CPtr<CBitmap> picture = LoadFromMemory(data, size, info, nullptr);
    if (!picture) return false;
    // Appended, so frames already in the vector stay.
    frames.push_back(picture);
    return true;
}

bool Filter::Save(std::vector<BYTE>&, const Kernel::CBaseBitmap&, const tagExportInfo&) const { return false; }

bool Filter::Save(const std::filesystem::path& path, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const
{
    std::vector<BYTE> bytes;
    const bool encoded = Save(bytes, bitmap, info);
    return WriteEncodedFile(path, encoded, bytes);
}

bool Filter::SaveAnimation(std::vector<BYTE>&, const std::vector<const Kernel::CBaseBitmap*>&, const tagExportInfo&) const
{
    return false;
}

} // namespace OndixGDI
