/*
 * Stores and searches the tree that leads from tablet, control type, control and function to a
 * command. Writing and reading recurse: each level handles its own items and lets every value
 * handle the level below, down to the TabletCommand leaves. Lookups leave the tree as it is, while
 * SetCommand grows it.
 */
#include "src/tablet/TabletMapper.h"

#include "src/tablet/MapItems.h"

namespace {

constexpr const char* kMapName = "Map";
constexpr const char* kTabletMapName = "TabletMap";

// An empty level leaves no trace unless the list wants defaults written. Each key becomes an item,
// and the value writes itself into the node that AddMapItem returns.
template <class Value>
void WriteLevel(IClassProperty& list, const char* name, const std::map<DWORD, Value>& map)
{
    if (map.empty() && !list.WritesDefaults()) return;
    IClassProperty* level = list.AddChild(name);
    for (const auto& [key, value] : map) {
        value.GetProperties(*AddMapItem(*level, key));
    }
}

// Items without a key are skipped; a key read twice keeps its first value.
template <class Value>
void ReadLevel(IClassProperty& list, const char* name, std::map<DWORD, Value>& map)
{
    // Cleared before the lookup, so a missing level yields an empty map rather than the old
    // entries.
    map.clear();
    const IClassProperty* level = list.GetChild(name);
    if (!level) return;
    for (IClassProperty* item : level->GetItems()) {
        const std::optional<std::uint32_t> number = MapItemKey(*item);
        if (!number) continue;
        Value value;
        // An item with a key but no second part still enters the map, with a default value.
        if (IClassProperty* second = item->GetChild(kMapSecondTag)) value.SetProperties(*second);
        map.try_emplace(*number, value);
    }
}

} // namespace

bool TabletCommand::GetProperties(IClassProperty& list) const
{
    if (list.WritesDefaults() || Command != kNoCommand) list.SetValue("Command", CVariant(unsigned(Command)));
    if (list.WritesDefaults() || Type != kNone) list.SetValue("Type", CVariant(Type));
    return true;
}

bool TabletCommand::SetProperties(IClassProperty& list)
{
    if (const CVariant* command = list.FindValue("Command")) {
        // A value that is present but does not convert leaves the field unchanged; only a missing
        // one can reset it.
        if (const auto value = command->AsUInt()) Command = *value;
    } else if (list.ResetsMissing()) {
        Command = kNoCommand;
    }
    if (const CVariant* type = list.FindValue("Type")) {
        if (const auto value = type->AsInt()) Type = *value;
    } else if (list.ResetsMissing()) {
        Type = kNone;
    }
    return true;
}

template <class Value>
bool TabletMapLevel<Value>::GetProperties(IClassProperty& list) const
{
    WriteLevel(list, kMapName, Map);
    return true;
}

template <class Value>
bool TabletMapLevel<Value>::SetProperties(IClassProperty& list)
{
    ReadLevel(list, kMapName, Map);
    return true;
}

// The member bodies are visible only here, so each level type used elsewhere must be instantiated
// in this place.
template struct TabletMapLevel<TabletCommand>;
template struct TabletMapLevel<TabletFunctions>;
template struct TabletMapLevel<TabletControls>;

bool CTabletMapper::GetProperties(IClassProperty& list) const
{
    WriteLevel(list, kTabletMapName, m_tablets);
    return true;
}

bool CTabletMapper::SetProperties(IClassProperty& list)
{
    ReadLevel(list, kTabletMapName, m_tablets);
    return true;
}

// Uses find at every level, since indexing would create empty entries. On a miss, out keeps what
// the caller put there.
bool CTabletMapper::FindCommand(DWORD tablet, DWORD type, DWORD control, DWORD function, TabletCommand& out) const
{
    const auto t = m_tablets.find(tablet);
    if (t == m_tablets.end()) return false;
    const auto ty = t->second.Map.find(type);
    if (ty == t->second.Map.end()) return false;
    const auto c = ty->second.Map.find(control);
    if (c == ty->second.Map.end()) return false;
    const auto f = c->second.Map.find(function);
    if (f == c->second.Map.end()) return false;
    out.Command = f->second.Command;
    out.Type = f->second.Type;
    return true;
}

void CTabletMapper::SetCommand(DWORD tablet, DWORD type, DWORD control, DWORD function, const TabletCommand& command)
{
    // Indexing creates the missing levels, so HasTablet is true for this tablet afterwards, even
    // if only one function was assigned.
    TabletCommand& leaf = m_tablets[tablet].Map[type].Map[control].Map[function];
    leaf.Command = command.Command;
    leaf.Type = command.Type;
}
