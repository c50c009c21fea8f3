/*
 * Carries a macro through the archive package, with CMacroItem::Serialize doing the work in both
 * directions.
 */
#include "src/importexport/clipboard/MacroClipboard.h"

#include "platform/afx/Archive.h"
#include "platform/ui/core/RegisteredNames.h"
#include "src/importexport/clipboard/ArchivePackage.h"

namespace {
constexpr std::uint32_t kMacroMagic = 0x434D4C4F; // "OLMC"
// 64 MiB, compared with the size stated in the header before the body is copied.
constexpr std::uint32_t kMaxMacroBytes = 64u << 20;
} // namespace

QByteArray MacroPackage::Encode() const
{
    // macro is dereferenced, so it must be set before Encode is called.
    return EncodeArchivePackage(kMacroMagic, process, [this](CArchive& archive) { macro->Serialize(archive); });
}

std::optional<MacroPackage> MacroPackage::Decode(const QByteArray& bytes)
{
    // Loading fills an existing object, so an empty macro is made first; on failure it is released
    // with the package.
    MacroPackage package{GUID{}, Kernel::CPtr<CMacroItem>(new CMacroItem)};
    if (!DecodeArchivePackage(bytes, kMacroMagic, kMaxMacroBytes, package.process,
                              [&package](CArchive& archive) { package.macro->Serialize(archive); }))
        return std::nullopt;
    return package;
}

const std::string& MacroMimeType()
{
    static const std::string type = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex Macro"));
    return type;
}
