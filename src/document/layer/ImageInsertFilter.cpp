#include "src/document/layer/ImageInsertFilter.h"

#include "platform/afx/Archive.h"

#include <string>

IMPLEMENT_SERIAL(ImageInsertFilter, CObject, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(ImageDropShadowFilter, ImageInsertFilter, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(ImageBevelFilter, ImageInsertFilter, VERSIONABLE_SCHEMA | 1)

void ImageInsertFilter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) throw CArchiveException(CArchiveException::writeOnly);
}

void ImageDropShadowFilter::Serialize(CArchive& ar)
{
    ImageInsertFilter::Serialize(ar);
    ar >> m_angle >> m_distance >> m_opacity >> m_blur >> m_colour;
}

void ImageBevelFilter::Serialize(CArchive& ar)
{
    ImageInsertFilter::Serialize(ar);
    std::string name;
    ar >> name;
    ar >> m_angle >> m_distance >> m_opacity >> m_blur >> m_colour >> m_highlightColour;
}
