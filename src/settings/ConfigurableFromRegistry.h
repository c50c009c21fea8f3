#pragma once
// CConfigurableFromRegistry: a settings object too structured for flat registry values
// (pressure profiles, response curves, the tablet map), stored whole as one binary value:
// a compression archive whose "document" fork holds the object's properties under its class
// name. A value that is no archive is an older framework archive, read by SerializeLegacy.
// A load that fails (value absent, damaged, newer, unreadable) resets the object to its
// defaults and saves it at once; stored bytes that could not be read are kept first under
// the value name followed by " Backup", so that the user's data is not lost.
#include "platform/common/OCConfigurable.h"
#include "platform/kernel/PropertyList.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

class CArchive;

class CConfigurableFromRegistry : public OCConfigurable, public IPropHandler {
public:
    static constexpr const char* kRootFork = "document";

    // The registry value that holds the object, in its section.
    virtual std::string GetValueName() const = 0;
    // The class name under which the properties are stored.
    virtual std::string GetOwnerClassName() const = 0;
    virtual void ResetToDefaults() = 0;
    // Reads the older stored form; true when it was read. Nothing is read by default.
    virtual bool SerializeLegacy(CArchive&) { return false; }

    std::string GetRuntimeClassName() const override { return GetOwnerClassName(); }

    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    static std::string BackupValueName(const std::string& valueName) { return valueName + " Backup"; }

private:
    // The object as a compression archive; empty when the archive could not be made.
    std::vector<BYTE> PackArchive() const;
    bool UnpackArchive(const std::vector<BYTE>& bytes);
    bool ReadLegacy(const std::vector<BYTE>& bytes);
};
