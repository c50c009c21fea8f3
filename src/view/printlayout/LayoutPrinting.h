#pragma once
// Printing a layout on a paged device (a printer, a PDF writer): the print settings take the
// device's metrics, then every sheet of the job is drawn by the print renderer: a composite,
// or one ink's plate as its grey levels, rasterised at the "PrintResolution" preference at most.
#include "src/print/KPrintInfo.h"

#include <string>

class CPrintLayoutDoc;
class QPagedPaintDevice;

// What the device tells of its paper, printable area and resolution.
PrintDeviceCaps DeviceCapsOf(const QPagedPaintDevice& device);

// False, with the reason, when nothing was printed: no page in the range, separations without
// a plate, or a device that cannot be painted on.
bool PrintLayoutSheets(QPagedPaintDevice& device, CPrintLayoutDoc& layout, CKPrintInfo& settings, bool postScript,
                       std::string& error);
