#pragma once
// The registry side of the selection tools: a tool's section is a settings text, its value
// names are texts of a module (the settings' or the selection tools'), and a tool constructed
// with its command id registers with the preferences (save policy 0) while it exists.
#include "platform/common/OCConfigurable.h"
#include "platform/common/ResString.h"

#include <string>
#include <string_view>

class CSelectToolSettings : public OCConfigurable {
public:
    // A section id of 0 registers nothing (the tool made for dynamic creation).
    explicit CSelectToolSettings(UINT sectionId);
    ~CSelectToolSettings() override;
    CSelectToolSettings(const CSelectToolSettings&) = delete;
    CSelectToolSettings& operator=(const CSelectToolSettings&) = delete;

    // "Anti-Aliased", a text of the settings' module.
    static constexpr UINT kIdsAntialiasedValue = 303;

    std::string GetDefaultKey() const override;

    struct ValueName {
        const OCResourceModule* module;
        UINT id;
    };
    // A missing value (or no registry) gives the fallback.
    static int ReadInt(std::string_view section, ValueName name, int fallback);
    static bool ReadBool(std::string_view section, ValueName name, bool fallback);
    static void WriteInt(std::string_view section, ValueName name, int value);
    static void WriteBool(std::string_view section, ValueName name, bool value);

private:
    UINT m_sectionId;
};
