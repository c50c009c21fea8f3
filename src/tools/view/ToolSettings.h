#pragma once
// The registry part of a tool with settings: it registers with the preferences while it
// exists (save policy 0) and reads and writes boolean values of its section.
#include "platform/common/OCConfigurable.h"

#include "platform/win/WinTypes.h"

#include <string>

class CToolSettings : public OCConfigurable {
public:
    // The section is a text of the settings' module.
    explicit CToolSettings(UINT sectionId);
    ~CToolSettings() override;
    CToolSettings(const CToolSettings&) = delete;
    CToolSettings& operator=(const CToolSettings&) = delete;

    std::string GetDefaultKey() const override;

protected:
    // A missing value gives the default.
    static bool ReadBool(std::string_view section, UINT nameId, bool defaultValue);
    static void WriteBool(std::string_view section, UINT nameId, bool value);

private:
    UINT m_sectionId;
};
