#pragma once
// The PSD record of the export list: it names the format ("Photoshop", ".psd") for the save
// dialogs and the source format of documents opened from PSD files. It encodes no bitmap: the
// document export writes PSD files from the document through the PSD writer.
#include "platform/gdi/filters/Filter.h"

class CPSDExportFilter : public OndixGDI::Filter {
public:
    CPSDExportFilter();
    bool Save(std::vector<BYTE>&, const Kernel::CBaseBitmap&, const tagExportInfo&) const override { return false; }
    using Filter::Save;
};
