#include "src/commands/file/target/FileCt.h"

#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/animation/frames/FrameListCmds.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/file/FileCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/commands/file/target/FileTargetStrings.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/tools/presets/ToolPresetGallery.h"
#include "src/view/toolbase/ActiveView.h"

namespace {

// The galleries whose names are translated, in the order the commands take them; the ones
// still to come (macros, brushes, picture brushes, styles, print templates, gradients) join
// with their galleries.
struct TranslatedGallery {
    const char* file;
    CGalleryManager& (*manager)();
    bool withItems;
};

const TranslatedGallery kTranslatedGalleries[] = {
    {"lmq patterns.txt", [] () -> CGalleryManager& { return GetPatternManager(); }, false},
    {"lmq document sizes.txt", [] () -> CGalleryManager& { return GetDocumentSizeManager(); }, true},
    {"lmq tool presets.txt", [] () -> CGalleryManager& { return GetToolPresetManager(); }, true},
};

} // namespace

BEGIN_MESSAGE_MAP(CFileCt, CBaseCt)
    ON_COMMAND(ID_IMPORT_STRINGS, &CFileCt::OnImportStrings)
    ON_COMMAND(ID_EXPORT_STRINGS, &CFileCt::OnExportStrings)
    ON_COMMAND(ID_CONVERT_TO_ANIMATION, &CFileCt::OnConvertToAnimation)
    ON_UPDATE_COMMAND_UI(ID_CONVERT_TO_ANIMATION, &CFileCt::OnUpdateConvertToAnimation)
END_MESSAGE_MAP()

CFileCt::CFileCt() { RegisterWithMainFrame("FileCt", 52); }

void RegisterFileTarget(CommandTargetRegistry& registry)
{
    registry.Add(CFileCt::kFramePlace, [](CXTPMDIFrameWnd&) { return std::make_unique<CFileCt>(); });
}

std::filesystem::path CFileCt::TranslationFolder()
{
    const OCAppUserFile* files = OCAppUserFile::Instance();
    return files ? files->GetUserFolderName("translation") : std::filesystem::path();
}

void CFileCt::ImportGalleryNameTranslations(GalleryNameMap& map)
{
    const std::filesystem::path folder = TranslationFolder();
    if (folder.empty()) return;
    for (const TranslatedGallery& gallery : kTranslatedGalleries)
        ImportManagerNames(map, folder / gallery.file, gallery.manager(), gallery.withItems);
}

void CFileCt::ExportGalleryNameTranslations(GalleryNameMap& map)
{
    const std::filesystem::path folder = TranslationFolder();
    if (folder.empty()) return;
    for (const TranslatedGallery& gallery : kTranslatedGalleries)
        ExportManagerNames(map, folder / gallery.file, gallery.manager(), gallery.withItems);
}

void CFileCt::OnImportStrings()
{
    ImportGalleryNameTranslations(m_names);
    OCShowMessage(OCMessageKind::Information, OCResString(IDS_IMPORT_COMPLETE, FileTargetStrings::Module()).str());
}

void CFileCt::OnExportStrings()
{
    ExportGalleryNameTranslations(m_names);
    OCShowMessage(OCMessageKind::Information, OCResString(IDS_EXPORT_COMPLETE, FileTargetStrings::Module()).str());
}

void CFileCt::OnConvertToAnimation()
{
    RunOnActiveDocument(Kernel::CPtr<CCmd>(new CConvertToAnimationCmd));
}

void CFileCt::OnUpdateConvertToAnimation(CCmdUI* pCmdUI)
{
    const CTavrinDoc* document = GetActiveDocument();
    pCmdUI->Enable(document && !document->IsAnimated());
}
