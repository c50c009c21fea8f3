#pragma once
// OCAttributesMgr: named on/off flags that one object hands to another (for example the
// theme's "UI Glass Effect" read by the toolbar painter). An absent flag reads as off.
#include <map>
#include <string>
#include <string_view>

class OCAttributesMgr {
public:
    void SetAttribute(std::string_view name, bool on) { m_flags[std::string(name)] = on; }
    bool GetAttribute(std::string_view name) const
    {
        auto it = m_flags.find(name);
        return it != m_flags.end() && it->second;
    }
    bool HasAttribute(std::string_view name) const { return m_flags.find(name) != m_flags.end(); }
    void RemoveAttribute(std::string_view name)
    {
        if (auto it = m_flags.find(name); it != m_flags.end()) m_flags.erase(it);
    }

private:
    std::map<std::string, bool, std::less<>> m_flags;
};
