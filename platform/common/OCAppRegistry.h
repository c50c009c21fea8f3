#pragma once
// OCAppRegistry: the application's registries, set up once at start-up. Kind 0 is the
// program's per-user key, kind 2 the installation's machine key (read-only). Before
// InitInstance, Instance is null; a caller that gets no registry keeps its defaults.
#include "platform/common/OCRegistry.h"

#include <memory>
#include <string>

class OCAppRegistry {
public:
    static constexpr int kUser = 0;
    static constexpr int kMachine = 2;

    // The application key is Software\<company>\<product>\<version>; the misc section is the
    // section that holds the installation's miscellaneous values.
    static void InitInstance(std::string company, std::string group, std::string product, std::string version,
                             std::string miscSection);
    static OCAppRegistry* Instance();
    static void ExitInstance();
    // The per-user registry of the running application; null before InitInstance.
    static OCRegistry* UserRegistry();

    // The registry of a kind; null for another kind or when its folder is unknown.
    OCRegistry* GetRegistry(int kind);

    const std::string& GetKeyPath() const { return m_keyPath; }
    const std::string& GetGroup() const { return m_group; }
    const std::string& GetMiscSection() const { return m_miscSection; }

private:
    OCAppRegistry(std::string keyPath, std::string group, std::string miscSection);

    std::string m_keyPath;
    std::string m_group;
    std::string m_miscSection;
    std::unique_ptr<OCRegistry> m_user;
    std::unique_ptr<OCRegistry> m_machine;
};
