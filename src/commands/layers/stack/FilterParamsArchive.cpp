/*
 * Stores or reloads one filter parameters object through the archive, treating an absent object as
 * an archive error in both directions.
 */
#include "src/commands/layers/stack/FilterParamsArchive.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/raster/filters/FilterParams.h"

void SerializeFilterParams(CArchive& ar, std::unique_ptr<CFilterParams>& params)
{
    if (ar.IsStoring()) {
        if (!params) throw CArchiveException(CArchiveException::genericException);
        ar.WriteObject(params.get());
        return;
    }
    // The old object is freed only after the read has returned, so a read that throws leaves
    // params unchanged.
    params.reset(static_cast<CFilterParams*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFilterParams))));
    if (!params) throw CArchiveException(CArchiveException::genericException);
}
