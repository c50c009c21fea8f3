/*
 * Carries a layer's effects through the archive package, using the same Serialize for both
 * directions; the archive passed in decides whether it stores or loads.
 */
#include "src/importexport/clipboard/LayerEffectsClipboard.h"

#include "platform/afx/Archive.h"
#include "platform/ui/core/RegisteredNames.h"
#include "src/importexport/clipboard/ArchivePackage.h"

namespace {
constexpr std::uint32_t kEffectsMagic = 0x454C4C4F; // "OLLE"
// Far more than eleven effects can take.
constexpr std::uint32_t kMaxEffectsBytes = 1u << 20;
} // namespace

QByteArray LayerEffectsPackage::Encode() const
{
    // The const_cast is needed because Serialize also does the loading and so is not const.
    return EncodeArchivePackage(kEffectsMagic, process,
                                [this](CArchive& archive) { const_cast<CLayerEffects&>(effects).Serialize(archive); });
}

std::optional<LayerEffectsPackage> LayerEffectsPackage::Decode(const QByteArray& bytes)
{
    // Decode returns the stored token without comparing it; whether a foreign one is acceptable is
    // the caller's decision.
    LayerEffectsPackage package;
    if (!DecodeArchivePackage(bytes, kEffectsMagic, kMaxEffectsBytes, package.process,
                              [&package](CArchive& archive) { package.effects.Serialize(archive); }))
        return std::nullopt;
    return package;
}

const std::string& LayerEffectsMimeType()
{
    static const std::string type = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex Layer Effects"));
    return type;
}
