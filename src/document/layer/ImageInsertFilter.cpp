#include "src/document/layer/ImageInsertFilter.h"

#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(ImageInsertFilter, CObject, VERSIONABLE_SCHEMA | 1)

void ImageInsertFilter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) throw CArchiveException(CArchiveException::writeOnly);
}
