/*
 * Registers PSD as an export-only format by handing its name, identifier and extension to Init.
 */
#include "src/importexport/filters/PSDExportFilter.h"

#include "platform/gdi/filters/CodecStrings.h"
#include "src/importexport/filters/ImportExportIds.h"

CPSDExportFilter::CPSDExportFilter()
{
    Init(OCResString(OndixGDI::IDS_FILTER_PSD, CodecStrings::Module()).str(), kPsdFilter, "psd", kExport);
}
