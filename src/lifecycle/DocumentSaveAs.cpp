// Save and Save As: native or original format, the save dialog and its file types, and what
// a failed save leaves behind.
#include "src/lifecycle/DocumentFile.h"
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/ResString.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/settings/RegistryKeys.h"
#include "src/lifecycle/DocumentFileStrings.h"

#include <unistd.h>

namespace {
std::filesystem::path StoredSaveFolder()
{
    const OCRegistry* registry = OCAppRegistry::UserRegistry();
    if (!registry) return {};
    return registry->GetString(kSectionDirectories.Text(), kValueSaveDir.Text());
}

void StoreSaveFolder(const std::filesystem::path& folder)
{
    if (OCRegistry* registry = OCAppRegistry::UserRegistry())
        registry->Set(kSectionDirectories.Text(), kValueSaveDir.Text(), folder.string());
}

// The name an untitled document proposes: its title up to the first ':', '/' or '\', with
// the native extension.
std::filesystem::path NameFromTitle(const std::string& title)
{
    const std::string extensions = CTavrinDocTemplate::kExtensions;
    return title.substr(0, title.find_first_of(":/\\")) + extensions.substr(0, extensions.find(';'));
}

std::string NativeWildcards()
{
    std::string wildcards;
    const std::string extensions = CTavrinDocTemplate::kExtensions;
    for (size_t start = 0; start < extensions.size();) {
        const size_t end = std::min(extensions.find(';', start), extensions.size());
        wildcards += (wildcards.empty() ? "*" : ";*") + extensions.substr(start, end - start);
        start = end + 1;
    }
    return wildcards;
}

// Whether the file's extension is one of the export filter's.
bool NamesFormat(const std::filesystem::path& path, const GUID& filter)
{
    const OndixGDI::Filter* format = CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(filter);
    return format && format->HasExtension(path.extension().string());
}

bool IsWritable(const std::filesystem::path& path)
{
    return access(path.c_str(), W_OK) == 0;
}
} // namespace

bool CDocumentFile::IsLosslessInOriginalFormat() const
{
    const CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
    if (!source.lossless || source.rawImport || m_doc.IsAnimated() || m_doc.GetLayerCount() > 1 ||
        m_doc.GetChannelCount() > 0)
        return false;
    const CLayer* first = m_doc.GetLayer(0);
    return !first || (!first->IsFilterLayer() && !first->GetMask());
}

bool CDocumentFile::GetOriginalFormatFilter(std::string& description, std::string& wildcards) const
{
    const OndixGDI::Filter* filter =
        CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(m_doc.GetSourceFormat().filterGuid);
    if (!filter) return false;
    description = filter->GetExtDescription();
    wildcards = filter->GetWildcardsOrdered(m_doc.GetPathName().extension().string());
    return true;
}

SaveDialogRequest CDocumentFile::MakeSaveRequest(UINT titleId, const std::filesystem::path& proposed,
                                                 bool offerOriginal, bool preselectOriginal) const
{
    SaveDialogRequest request;
    request.titleId = titleId;
    request.proposedName = proposed;
    if (m_doc.GetPathName().empty()) request.initialFolder = StoredSaveFolder();
    request.nativeDescription = CTavrinDocTemplate::kFilterName;
    request.nativeWildcards = NativeWildcards();
    request.defaultExtension = request.nativeWildcards.substr(2, request.nativeWildcards.find(';') - 2);
    request.offersOriginal = offerOriginal && GetOriginalFormatFilter(request.secondDescription, request.secondWildcards);
    if (!request.offersOriginal) {
        request.secondDescription = OCResString(IDS_ALL_FILES, DocumentFileStrings::Module()).str();
        request.secondWildcards = "*.*";
    }
    request.preselectSecond = request.offersOriginal && preselectOriginal;
    return request;
}

bool CDocumentFile::PromptForFileName(const SaveDialogRequest& request, std::filesystem::path& chosen,
                                      bool& nativeChosen)
{
    IDocumentPrompts* prompts = m_template.GetPrompts();
    SaveDialogResult result;
    if (!prompts || !prompts->PromptForFileName(request, result) || result.path.empty()) return false;
    chosen = result.path;
    nativeChosen = result.nativeChosen;
    return true;
}

bool CDocumentFile::DoSave(const std::filesystem::path& path, bool replace)
{
    const UINT titleId = replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_AS_TITLE;
    const std::filesystem::path previousPath = m_doc.GetPathName();
    std::filesystem::path chosen = path;
    bool nativeChosen = true;
    if (m_doc.IsNativeFormat()) {
        if (!path.empty() && WarnsBeforeOverwriting(path)) {
            IDocumentPrompts* prompts = m_template.GetPrompts();
            const OlderFormatAnswer answer = prompts ? prompts->AskOverwriteOlderFormat() : OlderFormatAnswer::Overwrite;
            if (answer == OlderFormatAnswer::Cancel) return false;
            if (answer == OlderFormatAnswer::SaveToNewFile) chosen.clear();
        }
        if (chosen.empty()) {
            std::filesystem::path proposed = previousPath;
            if (proposed.empty() && replace) proposed = NameFromTitle(m_doc.GetTitle());
            if (!PromptForFileName(MakeSaveRequest(titleId, proposed, false, false), chosen, nativeChosen)) return false;
        }
        return SaveAndKeep(chosen, replace, chosen != path, false, previousPath);
    }
    // A save that fails leaves the document in the format it came from.
    if (DoSaveImported(path, replace, titleId)) return true;
    m_doc.SetNativeFormat(false);
    return false;
}

bool CDocumentFile::WarnsBeforeOverwriting(const std::filesystem::path& path) const
{
    return CNativeDocument::HasNativeExtension(path) && std::filesystem::exists(path) && !IsArchiveFile(path);
}

bool CDocumentFile::DoSaveImported(const std::filesystem::path& path, bool replace, UINT titleId)
{
    const std::filesystem::path previousPath = m_doc.GetPathName();
    std::filesystem::path chosen = path;
    bool nativeChosen = true;
    // A name in the native format is saved natively, never as the source format's bytes.
    if (!path.empty() && CNativeDocument::HasNativeExtension(path)) {
        m_doc.SetNativeFormat(true);
        return SaveAndKeep(chosen, replace, false, false, previousPath);
    }
    const bool lossless = IsLosslessInOriginalFormat();
    const bool forced = m_doc.IsAnimated() || m_doc.GetSourceFormat().rawImport;
    const std::filesystem::path proposed = previousPath.parent_path() / previousPath.filename();
    if (path.empty()) {
        std::string description, wildcards;
        const bool original = !forced && GetOriginalFormatFilter(description, wildcards);
        if (original && !lossless)
            OCShowMessage(OCMessageKind::Information,
                          OCResString(IDS_CONTAINS_FEATURES, DocumentFileStrings::Module()).str());
        m_doc.SetPathName(proposed);
        const SaveDialogRequest request = MakeSaveRequest(titleId, proposed, original, lossless);
        if (!PromptForFileName(request, chosen, nativeChosen)) {
            m_doc.SetPathName(previousPath);
            return false;
        }
        // The name's extension, when it is one of an offered type's, decides over the type
        // selected in the dialog.
        if (CNativeDocument::HasNativeExtension(chosen))
            nativeChosen = true;
        else if (request.offersOriginal && NamesFormat(chosen, m_doc.GetSourceFormat().filterGuid))
            nativeChosen = false;
        if (std::filesystem::exists(chosen) && !IsWritable(chosen)) {
            OCShowMessage(OCMessageKind::Warning, OCResString(IDS_CANNOT_WRITE, DocumentFileStrings::Module()).str());
            m_doc.SetPathName(previousPath);
            return false;
        }
        if (nativeChosen) m_doc.SetNativeFormat(true);
        return SaveAndKeep(chosen, replace, true, true, previousPath);
    }
    if (!forced) {
        if (lossless) return SaveAndKeep(chosen, replace, false, false, previousPath);
        IDocumentPrompts* prompts = m_template.GetPrompts();
        const bool exportable =
            CLumivexFilterManager::GetInstance()->ExportFilterFromExtn(previousPath.extension().string()) != nullptr;
        const OCResString askNative(IDS_ASK_SAVE_NATIVE, DocumentFileStrings::Module());
        if (exportable && !(prompts && prompts->AskYesNo(askNative.str())))
            return SaveAndKeep(chosen, replace, false, false, previousPath);
    }
    if (!PromptForFileName(MakeSaveRequest(titleId, proposed, false, false), chosen, nativeChosen)) return false;
    m_doc.SetNativeFormat(true);
    return SaveAndKeep(chosen, replace, true, false, previousPath);
}

bool CDocumentFile::SaveAndKeep(const std::filesystem::path& chosen, bool replace, bool askedForName,
                                bool pathChanged, const std::filesystem::path& previousPath)
{
    // Only a file this save created may be removed after a failure; a file the user chose to
    // overwrite is replaced atomically or not at all.
    const bool existed = std::filesystem::exists(chosen);
    if (OnSaveDocument(chosen, replace)) {
        if (replace) m_doc.SetPathName(chosen);
        if (askedForName && previousPath.empty()) StoreSaveFolder(std::filesystem::absolute(chosen).parent_path());
        return true;
    }
    if (pathChanged) m_doc.SetPathName(previousPath);
    if (askedForName && !existed) {
        std::error_code ignored;
        std::filesystem::remove(chosen, ignored);
    }
    return false;
}

bool CDocumentFile::DoFileSave()
{
    const std::filesystem::path& path = m_doc.GetPathName();
    // An unchanged document whose file is there is saved already; writing it again would only
    // cost a lossy file some of its quality.
    if (!path.empty() && !m_doc.IsModified() && std::filesystem::exists(path)) return true;
    if (path.empty() || (std::filesystem::exists(path) && !IsWritable(path))) return DoSave({}, true);
    return DoSave(path, true);
}
