/*
 * Reaches the drawing engine's solid fill purely by run-time class name, so nothing here depends
 * on its header.
 */
#include "src/document/text/SolidFillByName.h"

#include "platform/kernel/PropertyList.h"

namespace {
constexpr const char* kSolidFillClass = "CSolidFill";
constexpr const char* kColourKey = "Colour";
constexpr DWORD kOpaque = 0xFF000000;
} // namespace

std::unique_ptr<CObject> NewSolidFill(COLORREF colour)
{
    const CRuntimeClass* solid = CRuntimeClass::FromName(kSolidFillClass);
    std::unique_ptr<CObject> fill(solid ? solid->CreateObject() : nullptr);
    auto* handler = dynamic_cast<IPropHandler*>(fill.get());
    if (!handler) return nullptr;
    IClassProperty list;
    // The top byte is cleared and then set, so 0x000000FF is stored as 0xFF0000FF whatever the
    // caller left up there.
    list.SetValue(kColourKey, CVariant(unsigned((colour & 0xFFFFFF) | kOpaque)));
    handler->SetProperties(list);
    return fill;
}

bool IsSolidFill(const CObject* fill)
{
    const CRuntimeClass* solid = CRuntimeClass::FromName(kSolidFillClass);
    return fill && solid && fill->IsKindOf(solid);
}
