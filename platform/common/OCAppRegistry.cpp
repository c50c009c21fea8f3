/*
 * Keeps one registry object for the whole process, with the user's and the machine's key opened at
 * the same path. InitInstance must run before the lookups find anything, and ExitInstance destroys
 * the object with both registries, so pointers handed out earlier end with it.
 */
#include "platform/common/OCAppRegistry.h"

namespace {

std::unique_ptr<OCAppRegistry>& RegistrySlot()
{
    static std::unique_ptr<OCAppRegistry> instance;
    return instance;
}

} // namespace

// Both Open calls read the member m_keyPath, not the moved-from parameter; this relies on
// m_keyPath being declared before m_user and m_machine.
OCAppRegistry::OCAppRegistry(std::string keyPath, std::string group, std::string miscSection)
    : m_keyPath(std::move(keyPath)), m_group(std::move(group)), m_miscSection(std::move(miscSection)),
      m_user(OCRegistry::Open(OCRegistryRoot::CurrentUser, m_keyPath)),
      m_machine(OCRegistry::Open(OCRegistryRoot::LocalMachine, m_keyPath))
{
}

void OCAppRegistry::InitInstance(std::string company, std::string group, std::string product, std::string version,
                                 std::string miscSection)
{
    std::string keyPath = "Software\\" + company + "\\" + product + "\\" + version;
    // A second call replaces the object and invalidates pointers taken from the first.
    RegistrySlot().reset(new OCAppRegistry(std::move(keyPath), std::move(group), std::move(miscSection)));
}

OCAppRegistry* OCAppRegistry::Instance()
{
    return RegistrySlot().get();
}

void OCAppRegistry::ExitInstance()
{
    RegistrySlot().reset();
}

OCRegistry* OCAppRegistry::UserRegistry()
{
    OCAppRegistry* app = Instance();
    return app ? app->GetRegistry(kUser) : nullptr;
}

OCRegistry* OCAppRegistry::GetRegistry(int kind)
{
    if (kind == kUser) return m_user.get();
    if (kind == kMachine) return m_machine.get();
    return nullptr;
}
