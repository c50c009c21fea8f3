/*
 * Traces a bitmap into a metafile object and hands out its raw bytes; the information query goes
 * the other way, parsing raw bytes back into polygons to learn the extent.
 */
#include "src/importexport/filters/AutoTraceFilter.h"

#include "platform/gdi/metafile/Metafile.h"
#include "src/document/vector/BitmapTracer.h"
#include "src/importexport/filters/ExportOptions.h"
#include "src/importexport/filters/ImportExportIds.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/util/bitmap/LockedBitmap.h"

AutoTraceFilter::AutoTraceFilter()
{
    Init(OCResString(IDS_FILTER_AUTOTRACE, ImportExportStrings::Module()).str(), GUID_AutoTraceFilter, "wmf", kExport);
}

bool AutoTraceFilter::GetMemoryInfo(const BYTE* data, std::size_t size, OndixGDI::ImageInfo& info) const
{
    CSize extent;
    std::vector<OndixGDI::CMetafile::Polygon> polygons;
    // The polygon list is dropped afterwards: parsing it is the test for whether the data is
    // recognised.
    if (!OndixGDI::CMetafile::ReadPolygons(data, size, extent, polygons)) return false;
    info.width = extent.cx;
    info.height = extent.cy;
    info.filterGuid = GetGuid();
    return true;
}

bool AutoTraceFilter::Save(std::vector<BYTE>& out, const Kernel::CBaseBitmap& bitmap, const tagExportInfo& info) const
{
    const Kernel::CPtr<LockedBitmap> program = GetBitmapToSave(bitmap);
    CBitmapTracer tracer;
    // Plain library settings carry no trace values, so the tracer then keeps its own defaults.
    if (const auto* options = dynamic_cast<const ExportOptions*>(&info)) {
        tracer.SetTolerance(options->traceTolerance);
        tracer.SetSmoothness(options->traceSmoothness);
    }
    OndixGDI::CMetafile metafile;
    if (!tracer.TraceToMetafile(program ? *program : bitmap, metafile)) return false;
    // Reached only after a successful trace, so a failure leaves out untouched.
    out = metafile.ToRaw();
    return true;
}
