#pragma once
// CFileCt: the File menu's command target: it builds the file commands and runs them (Open,
// Preview in Browser, Preferences and Print directly, the others in sessions). Its hidden
// Import Strings and Export Strings commands exchange the names of the galleries' groups and
// items (with the texts of the macros' steps, and the picture brushes' names) with translators
// through one text file per gallery in the "translation" folder of the user's data folder, and confirm with "Import Complete" or "Export Complete". Convert to
// Animation runs on the active document.
// Colour Management runs its dialog and redraws every open document with the new settings.
#include "src/galleries/core/GalleryNameFiles.h"
#include "src/view/toolbase/BaseCt.h"
#include "src/view/toolbase/CommandTargetRegistry.h"

#include <filesystem>

class CCmdUI;

class CFileCt : public CBaseCt {
public:
    static constexpr int kFramePlace = 5;
    static constexpr UINT IDS_IMPORT_COMPLETE = 27160;
    static constexpr UINT IDS_EXPORT_COMPLETE = 27161;
    static constexpr UINT IDS_ORGANIZER_NOT_FOUND = 471;

    // Starts the photo organiser; none comes with the program, so the user is told that it
    // was not found. File > Organizer and the start-up wizard's button.
    static void LaunchOrganizer();

    CFileCt();

    // The folder of the translation files, made when missing; empty without a user folder.
    static std::filesystem::path TranslationFolder();
    // The two commands' work on every gallery that has names to translate, in a fixed order.
    static void ImportGalleryNameTranslations(GalleryNameMap& map);
    static void ExportGalleryNameTranslations(GalleryNameMap& map);

private:
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnOrganizer();
    void OnFileClose();
    void OnFileRevert();
    void OnFileExport();
    void OnPreviewInBrowser();
    void OnExifInfo();
    void OnUpdateExifInfo(CCmdUI* pCmdUI);
    void OnFileSend();
    void OnFileBatch();
    void OnAcquire();
    void OnSelectSource();
    void OnPreferences();
    void OnPrint();
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    void OnPublishPdf();
    // Save, Save As and the others that need an open document.
    void OnUpdateNeedsDocument(CCmdUI* pCmdUI);
    // A file exists at the active document's path and the document has changed.
    void OnUpdateFileRevert(CCmdUI* pCmdUI);
    void OnImportStrings();
    void OnExportStrings();
    void OnColourManagement();
    // File > HDR Photo Merge: the merged picture becomes a new document; an HDR file chosen
    // instead opens as File > Open opens it.
    void OnHdrMerge();
    void OnConvertToAnimation();
    void OnUpdateConvertToAnimation(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    GalleryNameMap m_names; // kept for the process, as the commands' one map
};

void RegisterFileTarget(CommandTargetRegistry& registry);
