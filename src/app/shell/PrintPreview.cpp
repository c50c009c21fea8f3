/*
 * Shows the caller's images in Qt's modal print preview and paints them whenever the preview asks.
 */
#include "src/app/shell/PrintPreview.h"

#include "src/commands/file/commands/PrintLayoutCmd.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

std::string CurrentPrinterName() { return QPrinterInfo::defaultPrinterName().toStdString(); }

void RunPrintPreview(QWidget* parent, const std::string& printer, const std::vector<QImage>& pictures)
{
    QPrinter device(QPrinterInfo::printerInfo(QString::fromStdString(printer)), QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&device, parent);
    // Capturing pictures by reference holds because exec blocks until the dialog closes, and the
    // connection ends with the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pictures](QPrinter* target) { PaintPicturePages(*target, pictures); });
    dialog.exec();
}
