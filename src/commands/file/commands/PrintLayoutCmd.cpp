#include "src/commands/file/commands/PrintLayoutCmd.h"

#include "platform/gdi/filters/ImportLib.h"
#include "platform/ui/core/AfxCommandIds.h"
#include "src/commands/file/commands/FileCommandHooks.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/commands/file/commands/FlattenedPicture.h"
#include "src/lifecycle/TavrinDocTemplate.h"

#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPainter>

IMPLEMENT_SERIAL(CPrintLayoutCmd, CCmd, VERSIONABLE_SCHEMA | 10)

std::string CPrintLayoutCmd::GetDescription(int) const { return FileCommandStrings::CommandTooltip(ID_FILE_PRINT); }

namespace {

// A picture handed over by another instance, read only when the size its header claims is one a
// bitmap may have, so that a damaged or hostile file cannot make the decoder exhaust memory.
QImage ReadHandedPicture(const std::filesystem::path& file)
{
    QImageReader reader(QString::fromStdString(file.string()));
    const QSize size = reader.size();
    if (!size.isValid() || !OndixIMG::ImportLib::IsAcceptableSize(size.width(), size.height())) return QImage();
    return reader.read();
}

} // namespace

int CPrintLayoutCmd::Do()
{
    const FileCommandHooks& hooks = GetFileCommandHooks();
    const std::string printer = hooks.currentPrinter ? hooks.currentPrinter() : std::string();
    if (printer.empty() || !hooks.runPrintStudio) return CmdResult::NothingDone;
    std::vector<QImage> pictures;
    if (m_files.empty()) {
        if (CTavrinDocTemplate* docTemplate = hooks.docTemplate)
            for (int i = 0; i < docTemplate->GetDocumentCount(); ++i)
                if (QImage picture = FlattenedPicture(*docTemplate->GetDocument(i)); !picture.isNull())
                    pictures.push_back(std::move(picture));
    } else {
        for (const std::filesystem::path& file : m_files)
            if (QImage picture = ReadHandedPicture(file); !picture.isNull()) pictures.push_back(std::move(picture));
    }
    hooks.runPrintStudio(printer, pictures);
    return CmdResult::Done;
}

bool PaintPicturePages(QPagedPaintDevice& device, const std::vector<QImage>& pictures)
{
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRect page = painter.viewport();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (i > 0 && !device.newPage()) return false;
        const QSize size = pictures[i].size().scaled(page.size(), Qt::KeepAspectRatio);
        const QRect target(page.x() + (page.width() - size.width()) / 2, page.y() + (page.height() - size.height()) / 2,
                           size.width(), size.height());
        painter.drawImage(target, pictures[i]);
    }
    return painter.end();
}
