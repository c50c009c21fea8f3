#pragma once
// The tablet function map: which command each express key, touch ring mode and touch strip
// mode of each tablet sends. Four levels of ordered maps (tablet, control type, control,
// function) end in TabletCommand records; the whole tree is stored as the registry value
// "Tablet Map" of the section "Tablet".
#include "src/settings/ConfigurableFromRegistry.h"

#include <map>

struct TabletCommand : IPropHandler {
    static constexpr DWORD kNoCommand = 0xFFFFFFFFu;
    // Type: which kind of control the command was given to.
    enum : int { kNone = 0, kExpressKey = 1, kTouchRing = 2, kTouchStrip = 3 };

    TabletCommand() = default;
    TabletCommand(DWORD command, int type) : Command(command), Type(type) {}
    TabletCommand(const TabletCommand& other) : IPropHandler(), Command(other.Command), Type(other.Type) {}
    TabletCommand& operator=(const TabletCommand& other)
    {
        Command = other.Command;
        Type = other.Type;
        return *this;
    }

    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;
    std::string GetRuntimeClassName() const override { return "TabletCommand"; }

    DWORD Command = kNoCommand;
    int Type = kNone;
};

// One level of the map, stored under "Map" as items of key and value.
template <class Value>
struct TabletMapLevel : IPropHandler {
    TabletMapLevel() = default;
    TabletMapLevel(const TabletMapLevel& other) : IPropHandler(), Map(other.Map) {}
    TabletMapLevel& operator=(const TabletMapLevel& other)
    {
        Map = other.Map;
        return *this;
    }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    std::map<DWORD, Value> Map;
};

using TabletFunctions = TabletMapLevel<TabletCommand>;
using TabletControls = TabletMapLevel<TabletFunctions>;
using TabletMap = TabletMapLevel<TabletControls>;

class CTabletMapper : public CConfigurableFromRegistry {
public:
    std::string GetDefaultKey() const override { return "Tablet"; }
    std::string GetValueName() const override { return "Tablet Map"; }
    std::string GetOwnerClassName() const override { return "CTabletMapper"; }
    void ResetToDefaults() override { m_tablets.clear(); }
    bool GetProperties(IClassProperty& list) const override;
    bool SetProperties(IClassProperty& list) override;

    // Copies the leaf's command and type into out when every level holds its key.
    bool FindCommand(DWORD tablet, DWORD type, DWORD control, DWORD function, TabletCommand& out) const;
    // Overwrites the leaf, creating every missing level.
    void SetCommand(DWORD tablet, DWORD type, DWORD control, DWORD function, const TabletCommand& command);
    bool HasTablet(DWORD tablet) const { return m_tablets.count(tablet) != 0; }
    const std::map<DWORD, TabletMap>& Tablets() const { return m_tablets; }

private:
    std::map<DWORD, TabletMap> m_tablets;
};
