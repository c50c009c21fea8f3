#pragma once
// CDocumentFile: the file side of one document: made new, opened from a file of any supported
// format, saved natively or back into the format it came from, saved under another name,
// emptied and closed. It works on the document through a template, which supplies the
// prompts and the pending new-document parameters, and keeps no state of its own.
#include "platform/win/Guid.h"
#include "platform/win/WinTypes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace OndixGDI {
struct ImageInfo;
}

class CTavrinDoc;
class CTavrinDocTemplate;
class LockedBitmap;
struct SaveDialogRequest;

class CDocumentFile {
public:
    // Results of the operations that build a document from a file; kReported: failed, and the
    // user has been told why.
    enum OpenResult { kDone = 0, kFailed = 3, kCancelled = 4, kReported = 5 };

    // String-table ids of the texts these operations show or fill in.
    static constexpr UINT IDS_FILTER_NOT_FOUND = 215;
    static constexpr UINT IDS_BACKGROUND = 246;
    static constexpr UINT IDS_LAYER_N = 247;
    static constexpr UINT IDS_SAVING_ORIGINAL = 523;
    static constexpr UINT IDS_LOADING_DOCUMENT = 557;
    static constexpr UINT IDS_STORING_DOCUMENT = 558;
    static constexpr UINT IDS_INSUFFICIENT_MEMORY_IMAGE = 1420;
    static constexpr UINT IDS_FRAME_N_OF_M = 1964;
    static constexpr UINT IDS_CONTAINS_FEATURES = 16401;
    static constexpr UINT IDS_ASK_SAVE_NATIVE = 16402;
    static constexpr UINT IDS_CANNOT_WRITE = 16403;
    static constexpr UINT IDS_LAYERS_FLATTENED = 16410;
    static constexpr UINT IDS_FEATURES_LOST = 16411;
    static constexpr UINT IDS_SAVE_AS_TITLE = 61441;
    static constexpr UINT IDS_ALL_FILES = 61442;
    static constexpr UINT IDS_SAVE_COPY_AS_TITLE = 61444;
    static constexpr UINT IDS_FAILED_TO_OPEN = 61697;

    CDocumentFile(CTavrinDoc& document, CTavrinDocTemplate& docTemplate) : m_doc(document), m_template(docTemplate) {}

    // --- New (DocumentNew.cpp) ---
    // A document from the pending parameters or the New Image dialog, with its first layer.
    bool OnNewDocument();
    // A document holding one bitmap as its only layer.
    bool OnNewDocumentFromBitmap(LockedBitmap* bitmap, bool transparent);
    // This document as a copy of the source, passed through the older format's document body
    // in a private temporary file (removed again); every layer keeps its pixels. False, with
    // the document empty, when the file cannot be made or the copy fails.
    bool CopyFromDocument(CTavrinDoc& source);
    // Removes every layer, channel, path and frame; the document is native again.
    void DeleteContents();
    // Tells the views that the document goes.
    void OnCloseDocument();

    // --- Open (DocumentOpen.cpp) ---
    // Any supported file: a native archive by its extension, else through the filters.
    bool OnOpenDocument(const std::filesystem::path& path);
    bool OpenNativeArchive(const std::filesystem::path& path);
    // A native file of the older generation (a compound file).
    bool OpenCompoundFile(const std::filesystem::path& path);
    // One layer for a picture, one layer and frame per frame for an animation; info is what
    // the filters found in the file, bytes the file's bytes they read (a picture is loaded
    // from them).
    int ImportImageFile(const std::filesystem::path& path, OndixGDI::ImageInfo info, const std::vector<BYTE>& bytes);
    // High-dynamic-range files (HdrFiles::IsHdrFile): float planes go through the installed
    // tone mapping (GetHdrFileToneMapping) into one layer, kCancelled when the user cancelled
    // it. kReported, after telling the user it is damaged, for a file with the OpenEXR or
    // Radiance signature that cannot be read. kFailed for another file, one that cannot be read,
    // or without a tone mapping (a JPEG XR file without float data reaches the HD Photo filter
    // before).
    int OpenHdrFile(const std::filesystem::path& path);
    // A layered file (PSD, Paint Shop Pro) read into a fresh document; false (the document
    // emptied) when the reader refuses the file, which then opens flat when the filters can.
    using LayeredReader = std::function<bool(const std::filesystem::path&, CTavrinDoc&)>;
    bool OpenLayered(const std::filesystem::path& path, const GUID& filter, const LayeredReader& read);

    // --- Save (DocumentSave.cpp) ---
    // Natively or back into the source format; the modified flag is cleared when the save
    // worked and, for the native format, remember is set.
    bool OnSaveDocument(const std::filesystem::path& path, bool remember = true);
    // The native archive by atomic replacement of the target; failures are reported.
    bool SafeSave(const std::filesystem::path& path, bool remember);
    // The composite in the format the document was imported from; the export's own result.
    bool ExportToSourceFormat(const std::filesystem::path& path);

    // --- Save as (DocumentSaveAs.cpp) ---
    // Saves to path, or asks for a name when it is empty; replace makes the saved file the
    // document's path. Over a file of the older native format the user is asked first
    // whether to overwrite it, save to a new file or cancel. True when the document was saved.
    bool DoSave(const std::filesystem::path& path, bool replace);
    // File Save: to the document's path, or Save As when it has none; an unchanged document
    // whose file exists writes nothing.
    bool DoFileSave();
    // What SaveUnderName did.
    enum class NamedSave { Saved, CannotHold, Failed };
    // Saves to the path in the format its extension names, as Save As does with a name typed
    // into its dialog (natively when no format has the extension), without a question: a
    // format that cannot hold the document (layers, frames, a mask, stored selections) is
    // refused rather than flattened into. With replace the document takes the name and the format. Nothing is
    // written, and the document is left as it was, unless the result is Saved.
    NamedSave SaveUnderName(const std::filesystem::path& path, bool replace);
    // The export filter of the source format: its description and wildcards.
    bool GetOriginalFormatFilter(std::string& description, std::string& wildcards) const;
    // Whether the source format can hold the whole document.
    bool IsLosslessInOriginalFormat() const;
    // Whether the format the export filter writes can hold the whole document.
    bool CanHoldDocumentIn(const GUID& filter) const;
    // Whether the document is one plain picture, which any format can hold: no frames, one
    // layer at most, not a filter layer and without a mask, no stored selections.
    bool HoldsOnePicture() const;
    // What a format holding one picture loses of the document, named for the user.
    std::vector<std::string> LostInOnePicture() const;
    // What saving through the export filter loses of the document; empty when nothing.
    std::vector<std::string> LostInFormat(const GUID& filter) const;
    // The message that the format cannot hold the document, naming what it loses.
    static void WarnOfLosses(const std::vector<std::string>& lost);

private:
    // Whether the native save over the path warns first: the file there is a native file of
    // the older format.
    bool WarnsBeforeOverwriting(const std::filesystem::path& path) const;
    // DoSave of a document opened from another format.
    bool DoSaveImported(const std::filesystem::path& path, bool replace, UINT titleId);
    // The save dialog; false when cancelled. The filter is the type the name's extension
    // names, else the type selected (GUID{}: native).
    bool PromptForFileName(const SaveDialogRequest& request, std::filesystem::path& chosen, GUID& filter);
    // The native type, and with offerFormats every format the program writes, the source
    // format selected when asked.
    SaveDialogRequest MakeSaveRequest(UINT titleId, const std::filesystem::path& proposed, bool offerFormats,
                                      bool preselectOriginal) const;
    // Saves under the name chosen in the save dialog in the chosen type (GUID{}: native); a
    // document that does not hold one plain picture is flattened, after a warning unless
    // the user was warned already. With replace the document takes the format and the name.
    bool SaveInFormat(const std::filesystem::path& chosen, const GUID& filter, bool replace, bool warned,
                      const std::filesystem::path& previousPath);
    bool SaveAndKeep(const std::filesystem::path& chosen, bool replace, bool askedForName, bool pathChanged,
                     const std::filesystem::path& previousPath);
    bool OpenAsOneBitmap(const std::filesystem::path& path);
    void FinishOpen();
    // The failed-to-open message with the file and, when known, why it failed.
    void ReportOpenFailure(const std::filesystem::path& path, const std::string& reason) const;
    // Empties the document and runs the reader, which may set a reason for its failure; a
    // failure (or exception) is reported and leaves the document empty, success takes the path.
    bool ReadNativeFile(const std::filesystem::path& path, const std::function<bool(std::string&)>& read);

    CTavrinDoc& m_doc;
    CTavrinDocTemplate& m_template;
};
