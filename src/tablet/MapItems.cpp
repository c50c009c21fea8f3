/*
 * Builds one item of a stored map and reads its key back; the value child is left to the caller.
 */
#include "src/tablet/MapItems.h"

IClassProperty* AddMapItem(IClassProperty& list, std::uint32_t key)
{
    IClassProperty* item = list.AddChild(IClassProperty::ITEM_TAG);
    item->AddChild(kMapFirstTag)->SetValue(IClassProperty::VALUE_TAG, CVariant(unsigned(key)));
    return item->AddChild(kMapSecondTag);
}

std::optional<std::uint32_t> MapItemKey(const IClassProperty& item)
{
    const IClassProperty* first = item.GetChild(kMapFirstTag);
    // A missing child and a missing value both end as null, and so as no key.
    const CVariant* key = first ? first->FindValue(IClassProperty::VALUE_TAG) : nullptr;
    return key ? key->AsUInt() : std::nullopt;
}
