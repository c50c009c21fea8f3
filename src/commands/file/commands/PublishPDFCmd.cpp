#include "src/commands/file/commands/PublishPDFCmd.h"

#include "platform/common/OCMessage.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/commands/file/commands/FlattenedPicture.h"
#include "src/document/doc/TavrinDoc.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

IMPLEMENT_SERIAL(CPublishPDFCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CPublishPDFCmd::GetDescription(int) const
{
    return FileCommandStrings::Text(FileCommandStrings::IDS_PUBLISH_PDF);
}

int CPublishPDFCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    std::filesystem::path proposed = document->GetPathName().filename();
    if (proposed.empty()) proposed = document->GetTitle();
    proposed.replace_extension("pdf");
    using namespace FileCommandStrings;
    const auto& ask = GetFileCommandHooks().askExportPath;
    const std::filesystem::path path = ask ? ask(Text(IDS_PDF_FILES), proposed) : std::filesystem::path();
    if (path.empty()) return CmdResult::Cancelled;
    if (WriteDocumentPdf(*document, path)) return CmdResult::Done;
    OCShowMessage(OCMessageKind::Warning, Text(IDS_PDF_WRITE_FAILED));
    return CmdResult::NothingDone;
}

bool WriteDocumentPdf(CTavrinDoc& document, const std::filesystem::path& path)
{
    const QImage picture = FlattenedPicture(document);
    const double dpi = document.GetResolution();
    if (picture.isNull() || dpi <= 0) return false;
    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(dpi + 0.5));
        writer.setPageSize(QPageSize(QSizeF(picture.width() / dpi, picture.height() / dpi), QPageSize::Inch, {},
                                     QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF());
        writer.setTitle(QString::fromStdString(document.GetTitle()));
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        painter.drawImage(painter.viewport(), picture);
        if (!painter.end()) return false;
    }
    return file.commit();
}
