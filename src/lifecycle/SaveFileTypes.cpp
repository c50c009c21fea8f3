/*
 * Builds the type lists for save dialogs and matches file names and filters against them. The
 * types carry wildcard strings such as "*.a;*.b": NativeFileType and ExportFileTypes fill them in,
 * and HasExtension and DefaultExtension split them again through Extensions. ChosenFilter asks
 * TypeOfPath first, so an extension typed in the name outranks the type selected in the dialog.
 */
#include "src/lifecycle/SaveFileTypes.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <algorithm>
#include <cctype>

namespace {

bool SameLetters(const std::string& a, const std::string& b)
{
    // The cast to BYTE keeps the argument of tolower non-negative where char is signed.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(BYTE(x)) == std::tolower(BYTE(y)); });
}

// The wildcards "*.a;*.b" as extensions ".a", ".b".
std::vector<std::string> Extensions(const std::string& wildcards)
{
    std::vector<std::string> extensions;
    for (size_t start = 0; start < wildcards.size();) {
        // After the last ';' find answers npos, which min cuts to the string's size, so the last
        // piece ends there and the loop stops.
        const size_t end = std::min(wildcards.find(';', start), wildcards.size());
        const std::string wildcard = wildcards.substr(start, end - start);
        // Dropping only the '*' keeps the dot: "*.jpg" gives ".jpg".
        if (wildcard.size() > 2 && wildcard.compare(0, 2, "*.") == 0) extensions.push_back(wildcard.substr(1));
        start = end + 1;
    }
    return extensions;
}

} // namespace

bool SaveFileType::HasExtension(const std::filesystem::path& path) const
{
    const std::string extension = path.extension().string();
    const std::vector<std::string> own = Extensions(wildcards);
    return !extension.empty() &&
           std::any_of(own.begin(), own.end(), [&](const std::string& e) { return SameLetters(e, extension); });
}

std::string SaveFileType::DefaultExtension() const
{
    const std::vector<std::string> own = Extensions(wildcards);
    return own.empty() ? std::string() : own.front();
}

int SaveDialogRequest::TypeOfPath(const std::filesystem::path& path) const
{
    const auto it = std::find_if(types.begin(), types.end(), [&](const SaveFileType& type) { return type.HasExtension(path); });
    // When several types list the extension, the first one wins.
    return it == types.end() ? -1 : int(it - types.begin());
}

GUID ChosenFilter(const SaveDialogRequest& request, const SaveDialogResult& result)
{
    const int typed = request.TypeOfPath(result.path);
    return typed >= 0 ? request.types[size_t(typed)].filter : result.filter;
}

SaveFileType NativeFileType()
{
    std::string wildcards;
    const std::string extensions = CTavrinDocTemplate::kExtensions;
    for (size_t start = 0; start < extensions.size();) {
        const size_t end = std::min(extensions.find(';', start), extensions.size());
        // ".Vxd" becomes "*.Vxd"; a further extension would follow as ";*" and its own text.
        wildcards += (wildcards.empty() ? "*" : ";*") + extensions.substr(start, end - start);
        start = end + 1;
    }
    return {CTavrinDocTemplate::kFilterName, wildcards, GUID{}};
}

std::vector<SaveFileType> ExportFileTypes(const std::string& extension)
{
    std::vector<SaveFileType> types;
    for (const OndixGDI::Filter* filter : CLumivexFilterManager::GetInstance()->GetExportFormats())
        types.push_back({filter->GetExtDescription(), filter->GetWildcardsOrdered(extension), filter->GetGuid()});
    return types;
}

int TypeOfFilter(const std::vector<SaveFileType>& types, const GUID& filter)
{
    const OndixGDI::Filter* format = CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(filter);
    // The native type can match by GUID only, not by description.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].filter == filter || (format && !types[i].IsNative() && types[i].description == format->GetExtDescription()))
            return int(i);
    return -1;
}
