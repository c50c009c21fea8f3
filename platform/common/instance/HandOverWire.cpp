#include "platform/common/instance/HandOverWire.h"

namespace HandOverWire {

namespace {

constexpr std::string_view kMagic = "ONDXHOV1";
constexpr std::size_t kHeaderSize = kMagic.size() + 16 + 4;

void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

} // namespace

std::string Encode(const OCHandOverRequest& request)
{
    std::string out(kMagic);
    auto verb = request.verb.ToBytes();
    out.append(reinterpret_cast<const char*>(verb.data()), verb.size());
    PutU32(out, std::uint32_t(request.paths.size()));
    for (const std::string& path : request.paths) {
        PutU32(out, std::uint32_t(path.size()));
        out += path;
    }
    return out;
}

Result Decode(std::string_view bytes, std::size_t maxPaths, OCHandOverRequest& request)
{
    if (bytes.substr(0, kMagic.size()) != kMagic.substr(0, std::min(bytes.size(), kMagic.size())))
        return Result::Invalid;
    if (bytes.size() < kHeaderSize) return Result::Incomplete;
    std::uint64_t count = GetU32(bytes, kMagic.size() + 16);
    if (count > maxPaths) return Result::Invalid;

    OCHandOverRequest read;
    read.verb = GUID::FromBytes(reinterpret_cast<const BYTE*>(bytes.data() + kMagic.size()));
    std::size_t at = kHeaderSize;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (bytes.size() - at < 4) return Result::Incomplete;
        std::uint64_t length = GetU32(bytes, at);
        if (length == 0 || length > kMaxPathBytes) return Result::Invalid;
        at += 4;
        if (bytes.size() - at < length) return Result::Incomplete;
        std::string_view path = bytes.substr(at, length);
        if (path.find('\0') != std::string_view::npos) return Result::Invalid;
        read.paths.emplace_back(path);
        at += length;
    }
    request = std::move(read);
    return Result::Complete;
}

} // namespace HandOverWire
