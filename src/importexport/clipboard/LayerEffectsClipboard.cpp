#include "src/importexport/clipboard/LayerEffectsClipboard.h"

#include "platform/afx/Archive.h"
#include "platform/afx/Exceptions.h"
#include "platform/afx/File.h"
#include "platform/ui/core/RegisteredNames.h"

#include <cstring>

namespace {
constexpr std::uint32_t kEffectsMagic = 0x454C4C4F; // "OLLE"
constexpr std::uint32_t kEffectsVersion = 1;
// Magic, version, process token, size of the archive that follows.
constexpr qsizetype kEffectsHeaderSize = 4 + 4 + 16 + 4;
// Far more than eleven effects can take.
constexpr std::uint32_t kMaxEffectsBytes = 1u << 20;

void AppendU32(QByteArray& bytes, std::uint32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); }

std::uint32_t ReadU32(const QByteArray& bytes, qsizetype offset)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, 4);
    return value;
}
} // namespace

QByteArray LayerEffectsPackage::Encode() const
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        const_cast<CLayerEffects&>(effects).Serialize(archive);
        archive.Close();
    }
    const std::vector<BYTE>& body = file.Data();
    QByteArray bytes;
    AppendU32(bytes, kEffectsMagic);
    AppendU32(bytes, kEffectsVersion);
    const auto token = process.ToBytes();
    bytes.append(reinterpret_cast<const char*>(token.data()), qsizetype(token.size()));
    AppendU32(bytes, std::uint32_t(body.size()));
    bytes.append(reinterpret_cast<const char*>(body.data()), qsizetype(body.size()));
    return bytes;
}

std::optional<LayerEffectsPackage> LayerEffectsPackage::Decode(const QByteArray& bytes)
{
    if (bytes.size() < kEffectsHeaderSize || ReadU32(bytes, 0) != kEffectsMagic || ReadU32(bytes, 4) != kEffectsVersion)
        return std::nullopt;
    const std::uint32_t size = ReadU32(bytes, 24);
    if (size > kMaxEffectsBytes || bytes.size() - kEffectsHeaderSize != qsizetype(size)) return std::nullopt;
    LayerEffectsPackage package;
    package.process = GUID::FromBytes(reinterpret_cast<const BYTE*>(bytes.constData() + 8));
    const auto* body = reinterpret_cast<const BYTE*>(bytes.constData() + kEffectsHeaderSize);
    CMemFile file(std::vector<BYTE>(body, body + size));
    try {
        CArchive archive(&file, CArchive::load);
        package.effects.Serialize(archive);
    } catch (const CException&) {
        return std::nullopt;
    }
    if (file.GetPosition() != file.GetLength()) return std::nullopt;
    return package;
}

const std::string& LayerEffectsMimeType()
{
    static const std::string type = ClipboardFormatMimeType(RegisterClipboardFormat("Ondix Lumivex Layer Effects"));
    return type;
}
