/*
 * Publishes the document as a PDF in a fixed order: settings sheet, save dialog, writing, optional
 * preview. The two dialogs and the viewer come from FileCommandHooks; the settings filled in by
 * the sheet travel on to CPublishPDF.
 */
#include "src/commands/file/commands/PublishPDFCmd.h"

#include "platform/common/OCMessage.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/publishpdf/PublishPDF.h"

IMPLEMENT_SERIAL(CPublishPDFCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CPublishPDFCmd::GetDescription(int) const
{
    return FileCommandStrings::Text(FileCommandStrings::IDS_PUBLISH_PDF);
}

int CPublishPDFCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const FileCommandHooks& hooks = GetFileCommandHooks();
    CPublishPDFSettings settings;
    if (!hooks.runPublishPdf || !hooks.runPublishPdf(settings)) return CmdResult::Cancelled;
    std::filesystem::path proposed = document->GetPathName().filename();
    if (proposed.empty()) proposed = document->GetTitle();
    // "photo.png" is proposed as "photo.pdf"; a document without a path proposes its title with
    // the same extension.
    proposed.replace_extension("pdf");
    using namespace FileCommandStrings;
    const std::filesystem::path path = hooks.askExportPath ? hooks.askExportPath(Text(IDS_PDF_FILES), proposed) : std::filesystem::path();
    if (path.empty()) return CmdResult::Cancelled;
    settings.m_outputPath = path;
    CPublishPDF publisher(*document, settings);
    // The steps run in this order and stop at the first that fails; a failing Close counts as a
    // failed write as well.
    if (!publisher.Open(path) || !publisher.RenderPage() || !publisher.Close()) {
        OCShowMessage(OCMessageKind::Warning, Text(IDS_PDF_WRITE_FAILED));
        return CmdResult::NothingDone;
    }
    // The preview comes after Close, so that the viewer gets the finished file.
    if (settings.m_preview && hooks.openFile) hooks.openFile(path);
    return CmdResult::Done;
}
