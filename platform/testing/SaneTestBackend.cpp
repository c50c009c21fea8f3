/*
 * Points SANE at a scratch configuration that names only its test backend, and pins that backend's
 * library in memory for the rest of the process.
 */
#include "platform/testing/SaneTestBackend.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// The folder of the SANE library the process loaded; its backends lie in its "sane" subfolder.
std::filesystem::path SaneLibraryFolder()
{
    std::filesystem::path folder;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            // Returning 0 goes on to the next loaded library; the 1 below ends the search.
            if (!info->dlpi_name || !std::strstr(info->dlpi_name, "/libsane.so")) return 0;
            *static_cast<std::filesystem::path*>(found) = std::filesystem::path(info->dlpi_name).parent_path();
            return 1;
        },
        &folder);
    return folder;
}

void KeepBackendLoaded()
{
    // A static's initializer runs once, so repeated calls load nothing more. RTLD_NODELETE keeps
    // the library mapped even when SANE closes its own handle.
    static const void* const handle = [] {
        const std::filesystem::path folder = SaneLibraryFolder();
        return folder.empty() ? nullptr
                              : dlopen((folder / "sane" / "libsane-test.so.1").c_str(), RTLD_NOW | RTLD_NODELETE);
    }();
    (void)handle;
}

} // namespace

void UseSaneTestBackend(const ScratchFolder& folder, std::string_view testConfiguration)
{
    std::ofstream(folder / "dll.conf") << "test\n";
    std::ofstream(folder / "test.conf") << testConfiguration;
    // SANE reads this variable when it starts up, so the call must come before sane_init.
    setenv("SANE_CONFIG_DIR", folder.Path().c_str(), 1);
    KeepBackendLoaded();
}
