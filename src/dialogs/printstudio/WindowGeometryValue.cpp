/*
 * Stores a window's Qt geometry bytes under a caller-given name and applies them again later.
 */
#include "src/dialogs/printstudio/WindowGeometryValue.h"

#include "platform/afx/File.h"
#include "src/util/registry/RegistryAccess.h"

#include <QByteArray>
#include <QWidget>

#include <vector>

namespace {
const char* const kSection = "Misc";
} // namespace

void SaveWindowGeometryValue(const QWidget& window, const char* name)
{
    // Without a registry nothing is saved.
    if (RegistryAccess* registry = GetRegistryAccess(0)) {
        const QByteArray geometry = window.saveGeometry();
        CMemFile file(std::vector<BYTE>(geometry.begin(), geometry.end()));
        registry->WriteBinary(kSection, name, file);
    }
}

void RestoreWindowGeometryValue(QWidget& window, const char* name)
{
    const RegistryAccess* registry = GetRegistryAccess(0);
    // If the registry or the value is missing, the window keeps the geometry it has, so callers
    // can set a default size first.
    if (std::vector<BYTE> geometry; registry && registry->GetBinary(kSection, name, geometry))
        window.restoreGeometry(QByteArray(reinterpret_cast<const char*>(geometry.data()), qsizetype(geometry.size())));
}
