// Save and Save As: native or original format, the save dialog and its file types, and what
// a failed save leaves behind.
#include "src/lifecycle/DocumentFile.h"
#include "src/importexport/nativeformat/NativeDocument.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/ResString.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/psd/PSDFilter.h"
#include "src/settings/RegistryKeys.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/lifecycle/SaveFileTypes.h"

#include <algorithm>

#include <unistd.h>

namespace {
// An empty path means there is no user registry; the save dialog then gets no starting folder from
// here.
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
    // The extension list is separated by ';' and its first entry is used. A title "Trip: day 2"
    // proposes "Trip" plus that extension; a title without any of the three characters is used
    // whole.
    const std::string extensions = CTavrinDocTemplate::kExtensions;
    return title.substr(0, title.find_first_of(":/\\")) + extensions.substr(0, extensions.find(';'));
}

// Whether two export filters write one format (the same entry in the save dialog).
bool SameFormat(const GUID& a, const GUID& b)
{
    const CLumivexFilterManager* manager = CLumivexFilterManager::GetInstance();
    const OndixGDI::Filter* first = manager->ExportFilterFromGuid(a);
    const OndixGDI::Filter* second = manager->ExportFilterFromGuid(b);
    // Two different filters count as one format when both exist and share a description. If either
    // is missing, only equal GUIDs match.
    return a == b || (first && second && first->GetExtDescription() == second->GetExtDescription());
}

// False for a file that doesn't exist too, so callers check for existence first; otherwise a new
// name would look write-protected.
bool IsWritable(const std::filesystem::path& path)
{
    return access(path.c_str(), W_OK) == 0;
}
} // namespace

bool CDocumentFile::HoldsOnePicture() const { return LostInOnePicture().empty(); }

// Lists what a single flat picture can't keep; an empty list is what HoldsOnePicture means by yes.
// Only layer 0 is examined for a filter or a mask, which is enough for that answer: with more
// layers, "layers" is already in the list.
std::vector<std::string> CDocumentFile::LostInOnePicture() const
{
    std::vector<std::string> lost;
    if (m_doc.IsAnimated()) lost.emplace_back("animation frames");
    if (m_doc.GetLayerCount() > 1) lost.emplace_back("layers");
    if (m_doc.GetChannelCount() > 0) lost.emplace_back("stored selection channels");
    if (const CLayer* first = m_doc.GetLayer(0)) {
        if (first->IsFilterLayer()) lost.emplace_back("filter layers");
        if (first->GetMask()) lost.emplace_back("layer masks");
    }
    return lost;
}

// PSD has its own list because it can hold more than one picture; other formats are treated as
// flat.
std::vector<std::string> CDocumentFile::LostInFormat(const GUID& filter) const
{
    return filter == kPsdFilter ? CPSDFilter::LostFeatures(m_doc) : LostInOnePicture();
}

void CDocumentFile::WarnOfLosses(const std::vector<std::string>& lost)
{
    std::string names;
    // Joins the names with commas: "layers" and "layer masks" become "layers, layer masks". With
    // an empty list only the general sentence is shown.
    for (const std::string& feature : lost) names += (names.empty() ? "" : ", ") + feature;
    std::string text = OCResString(IDS_CONTAINS_FEATURES, DocumentFileStrings::Module()).str();
    if (!names.empty()) text += "\n" + OCFormatString(OCResString(IDS_FEATURES_LOST, DocumentFileStrings::Module()).str().c_str(), names.c_str()).str();
    OCShowMessage(OCMessageKind::Information, text);
}

// The yes-or-no partner of LostInFormat. SaveUnderName uses it to refuse a format before anything
// is written.
bool CDocumentFile::CanHoldDocumentIn(const GUID& filter) const
{
    return filter == kPsdFilter ? CPSDFilter::CanHoldDocument(m_doc) : HoldsOnePicture();
}

// Tells whether the source format can be written and holds all the document's features. It says
// nothing about compression: a flat picture from a lossy format with an export filter passes.
bool CDocumentFile::IsLosslessInOriginalFormat() const
{
    const CTavrinDoc::SourceFormat& source = m_doc.GetSourceFormat();
    if (source.filterGuid == kPsdFilter) return source.lossless && CanHoldDocumentIn(kPsdFilter);
    return source.lossless && !source.rawImport && HoldsOnePicture();
}

// The two strings are filled only when an export filter exists; on false they stay as the caller
// passed them.
bool CDocumentFile::GetOriginalFormatFilter(std::string& description, std::string& wildcards) const
{
    const OndixGDI::Filter* filter =
        CLumivexFilterManager::GetInstance()->ExportFilterFromGuid(m_doc.GetSourceFormat().filterGuid);
    if (!filter) return false;
    description = filter->GetExtDescription();
    wildcards = filter->GetWildcardsOrdered(m_doc.GetPathName().extension().string());
    return true;
}

SaveDialogRequest CDocumentFile::MakeSaveRequest(UINT titleId, const std::filesystem::path& proposed, bool offerFormats,
                                                 bool preselectOriginal) const
{
    SaveDialogRequest request;
    request.title = OCResString(titleId, DocumentFileStrings::Module()).str();
    request.proposedName = proposed;
    // Only a document without a path starts in the remembered folder.
    if (m_doc.GetPathName().empty()) request.initialFolder = StoredSaveFolder();
    request.types.push_back(NativeFileType());
    // The native type is already at index 0, so a request without formats still offers one type.
    if (!offerFormats) return request;
    for (SaveFileType& type : ExportFileTypes(m_doc.GetPathName().extension().string()))
        request.types.push_back(std::move(type));
    // A negative result, when the source format isn't among the types, becomes 0 and so selects
    // the native type.
    if (preselectOriginal)
        request.initialType = std::max(0, TypeOfFilter(request.types, m_doc.GetSourceFormat().filterGuid));
    return request;
}

// Having no prompts, a cancelled dialog and an empty name all count as cancelled, and then the two
// outputs are left alone. The filter comes from ChosenFilter, so a typed extension can overrule
// the type picked in the list.
bool CDocumentFile::PromptForFileName(const SaveDialogRequest& request, std::filesystem::path& chosen, GUID& filter)
{
    IDocumentPrompts* prompts = m_template.GetPrompts();
    SaveDialogResult result;
    if (!prompts || !prompts->PromptForFileName(request, result) || result.path.empty()) return false;
    chosen = result.path;
    filter = ChosenFilter(request, result);
    return true;
}

// An empty path means the user is asked for a name. With replace the document takes over the new
// name and format; without it a copy is written. Native documents are handled here, imported ones
// in DoSaveImported.
bool CDocumentFile::DoSave(const std::filesystem::path& path, bool replace)
{
    const UINT titleId = replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_AS_TITLE;
    const std::filesystem::path previousPath = m_doc.GetPathName();
    std::filesystem::path chosen = path;
    if (m_doc.IsNativeFormat()) {
        if (!path.empty() && WarnsBeforeOverwriting(path)) {
            IDocumentPrompts* prompts = m_template.GetPrompts();
            const OlderFormatAnswer answer = prompts ? prompts->AskOverwriteOlderFormat() : OlderFormatAnswer::Overwrite;
            if (answer == OlderFormatAnswer::Cancel) return false;
            // Clearing the name leads to the dialog below, as if no path had been given.
            if (answer == OlderFormatAnswer::SaveToNewFile) chosen.clear();
        }
        // Here chosen still equals path, so askedForName is false and a failed save removes no
        // file.
        if (!chosen.empty()) return SaveAndKeep(chosen, replace, chosen != path, false, previousPath);
        std::filesystem::path proposed = previousPath;
        // Only Save As makes up a name from the title; a copy of an untitled document starts with
        // an empty one.
        if (proposed.empty() && replace) proposed = NameFromTitle(m_doc.GetTitle());
        GUID filter;
        if (!PromptForFileName(MakeSaveRequest(titleId, proposed, !m_doc.IsAnimated(), false), chosen, filter))
            return false;
        return SaveInFormat(chosen, filter, replace, false, previousPath);
    }
    // A save that fails leaves the document in the format it came from.
    if (DoSaveImported(path, replace, titleId)) return true;
    // DoSaveImported may have switched the document to native before its save failed, so the flag
    // is put back.
    m_doc.SetNativeFormat(false);
    return false;
}

// True only for an existing file with a native extension that is not an archive, which is how a
// file of the older format is recognised.
bool CDocumentFile::WarnsBeforeOverwriting(const std::filesystem::path& path) const
{
    return CNativeDocument::HasNativeExtension(path) && std::filesystem::exists(path) &&
           !OCCompressionArchive::IsArchiveFile(path);
}

// Saves a document that came from another format. A native name is saved natively at once. With no
// path the dialog chooses name and format. With any other path the source format is used if it
// holds everything; otherwise the user may be asked to go native instead.
bool CDocumentFile::DoSaveImported(const std::filesystem::path& path, bool replace, UINT titleId)
{
    const std::filesystem::path previousPath = m_doc.GetPathName();
    std::filesystem::path chosen = path;
    GUID filter;
    // A name in the native format is saved natively, never as the source format's bytes.
    if (!path.empty() && CNativeDocument::HasNativeExtension(path)) {
        m_doc.SetNativeFormat(true);
        return SaveAndKeep(chosen, replace, false, false, previousPath);
    }
    const bool lossless = IsLosslessInOriginalFormat();
    // Animations and raw files can't go back to their source format, so the dialog offers them
    // only the native type.
    const bool forced = m_doc.IsAnimated() || m_doc.GetSourceFormat().rawImport;
    const std::filesystem::path proposed = previousPath.parent_path() / previousPath.filename();
    if (path.empty()) {
        std::string description, wildcards;
        const bool original = !forced && GetOriginalFormatFilter(description, wildcards);
        // Handed on to SaveInFormat so that the user isn't warned of the same losses a second
        // time.
        const bool warned = original && !lossless;
        if (warned) WarnOfLosses(LostInFormat(m_doc.GetSourceFormat().filterGuid));
        m_doc.SetPathName(proposed);
        if (!PromptForFileName(MakeSaveRequest(titleId, proposed, !forced, original && lossless), chosen, filter)) {
            m_doc.SetPathName(previousPath);
            return false;
        }
        // Checked before the save starts, so a write-protected file gets its own message and the
        // document keeps its format. A name that doesn't exist yet passes.
        if (std::filesystem::exists(chosen) && !IsWritable(chosen)) {
            OCShowMessage(OCMessageKind::Warning, OCResString(IDS_CANNOT_WRITE, DocumentFileStrings::Module()).str());
            m_doc.SetPathName(previousPath);
            return false;
        }
        return SaveInFormat(chosen, filter, replace, warned, previousPath);
    }
    if (!forced) {
        if (lossless) return SaveAndKeep(chosen, replace, false, false, previousPath);
        IDocumentPrompts* prompts = m_template.GetPrompts();
        // Looked up by the extension of the current name, not by the source filter. If no filter
        // writes it, the question is skipped and the native dialog follows.
        const bool exportable =
            CLumivexFilterManager::GetInstance()->ExportFilterFromExtn(previousPath.extension().string()) != nullptr;
        const OCResString askNative(IDS_ASK_SAVE_NATIVE, DocumentFileStrings::Module());
        // Only a Yes leads to the native dialog. With No, or with no prompts to ask, the file is
        // saved in the source format despite the losses.
        if (exportable && !(prompts && prompts->AskYesNo(askNative.str())))
            return SaveAndKeep(chosen, replace, false, false, previousPath);
    }
    // Offers the native type alone, so the filter returned isn't needed and the document is made
    // native below.
    if (!PromptForFileName(MakeSaveRequest(titleId, proposed, false, false), chosen, filter)) return false;
    m_doc.SetNativeFormat(true);
    return SaveAndKeep(chosen, replace, true, false, previousPath);
}

// Saves under a given name without any dialog; the request is built only for its list of types. A
// format that can't hold the document returns CannotHold before anything is written, so warned is
// passed as true and no message about losses appears.
CDocumentFile::NamedSave CDocumentFile::SaveUnderName(const std::filesystem::path& path, bool replace)
{
    // A name no format claims is saved natively, the type the dialog starts with.
    const SaveDialogRequest request = MakeSaveRequest(replace ? IDS_SAVE_AS_TITLE : IDS_SAVE_COPY_AS_TITLE, path, true, false);
    const int type = request.TypeOfPath(path);
    const GUID filter = type < 0 ? GUID{} : request.types[size_t(type)].filter;
    if (filter != GUID{} && (m_doc.IsAnimated() || !CanHoldDocumentIn(filter))) return NamedSave::CannotHold;
    return SaveInFormat(path, filter, replace, true, m_doc.GetPathName()) ? NamedSave::Saved : NamedSave::Failed;
}

// Points the document at the chosen format, since OnSaveDocument reads the native flag and the
// source format from it, then saves. The old values are put back unless the document is to keep
// the new format.
bool CDocumentFile::SaveInFormat(const std::filesystem::path& chosen, const GUID& filter, bool replace, bool warned,
                                 const std::filesystem::path& previousPath)
{
    const bool wasNative = m_doc.IsNativeFormat();
    // A copy, not a reference, because the document's own record is overwritten below and may have
    // to be restored.
    const CTavrinDoc::SourceFormat source = m_doc.GetSourceFormat();
    const bool native = filter == GUID{};
    if (!native && !warned)
        if (const std::vector<std::string> lost = LostInFormat(filter); !lost.empty()) WarnOfLosses(lost);
    m_doc.SetNativeFormat(native);
    // A filter for the same format keeps the recorded pixel layout, so the file is written in the
    // layout it was read with.
    if (!native && !SameFormat(filter, source.filterGuid)) {
        // Written in a format of the user's choice: its own pixel format and settings.
        CTavrinDoc::SourceFormat& chosenFormat = m_doc.GetSourceFormat();
        chosenFormat.filterGuid = filter;
        // Zero makes ExportToSourceFormat skip the layout match and use the stored settings. The
        // source path is left as it is, so metadata is still loaded from the file the document
        // came from.
        chosenFormat.bitsPerPixel = 0;
        chosenFormat.colourOrder = 0;
        chosenFormat.lossless = true;
        chosenFormat.rawImport = false;
    }
    // An imported document may have had its path set while the dialog was open, so for it the
    // earlier path is restored if the save fails.
    const bool saved = SaveAndKeep(chosen, replace, true, !wasNative, previousPath);
    // A copy, or a save that failed, leaves the document in the format it had.
    if (!saved || !replace) {
        m_doc.SetNativeFormat(wasNative);
        m_doc.GetSourceFormat() = source;
    }
    return saved;
}

// Last step of each save: it writes the file, then updates the document on success or tidies up on
// failure. The flags tell whether the name is a newly chosen one and whether the document's path
// must be put back.
bool CDocumentFile::SaveAndKeep(const std::filesystem::path& chosen, bool replace, bool askedForName,
                                bool pathChanged, const std::filesystem::path& previousPath)
{
    // Only a file this save created may be removed after a failure; a file the user chose to
    // overwrite is replaced atomically or not at all.
    const bool existed = std::filesystem::exists(chosen);
    if (OnSaveDocument(chosen, replace)) {
        // Follows the save because OnSaveDocument compares the new name with the document's
        // present path.
        if (replace) m_doc.SetPathName(chosen);
        // Remembered only when the document had no path before. The name is made absolute first,
        // as a bare "a.png" has an empty parent folder.
        if (askedForName && previousPath.empty()) StoreSaveFolder(std::filesystem::absolute(chosen).parent_path());
        return true;
    }
    if (pathChanged) m_doc.SetPathName(previousPath);
    if (askedForName && !existed) {
        std::error_code ignored;
        // The error_code form doesn't throw, so a file that can't be removed still ends in a plain
        // false.
        std::filesystem::remove(chosen, ignored);
    }
    return false;
}

// Plain Save: does nothing for an unchanged document whose file exists, asks for a name when there
// is none or the file is write-protected, and otherwise writes to the current path. If the file
// has disappeared, it is written again even without changes.
bool CDocumentFile::DoFileSave()
{
    const std::filesystem::path& path = m_doc.GetPathName();
    // An unchanged document whose file is there is saved already; writing it again would only
    // cost a lossy file some of its quality.
    if (!path.empty() && !m_doc.IsModified() && std::filesystem::exists(path)) return true;
    if (path.empty() || (std::filesystem::exists(path) && !IsWritable(path))) return DoSave({}, true);
    return DoSave(path, true);
}
