#include "src/util/bitmap/FilterWrapper.h"

using OndixGDI::CBitmap;
IMPLEMENT_DYNAMIC(LvxFilterWrapper, CBitmap)

LvxFilterWrapper::~LvxFilterWrapper() = default;

void LvxFilterWrapper::SetBitmap(Kernel::CBaseBitmap* bitmap)
{
    m_bitmap = bitmap; // CPtr adds the new reference before it releases the old one
}
