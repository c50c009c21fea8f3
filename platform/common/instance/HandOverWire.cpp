/*
 * Turns a hand-over request into one run of bytes and rebuilds it from bytes that arrive split at
 * any point. The reader is a small state machine: Add fills m_field until it holds m_fieldBytes,
 * then ReadField interprets that field and sets the stage and length of the next. It ends when no
 * paths are left or a field is refused, and that result then stays, whatever else is added. Decode
 * is the same reader fed once.
 */
#include "platform/common/instance/HandOverWire.h"

#include <algorithm>
#include <utility>

namespace HandOverWire {

namespace {

constexpr std::string_view kMagic = "ONDXHOV1";
// 8 + 16 + 4 = 28 bytes, so the first path's length starts at offset 28.
constexpr std::size_t kHeaderSize = kMagic.size() + 16 + 4;

void PutU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Without the cast to unsigned char, a byte of 0xFF could be a negative char and set the
    // higher bits too.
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

CReader::CReader(std::size_t maxPaths) : m_maxPaths(maxPaths), m_fieldBytes(kHeaderSize) {}

Result CReader::Add(std::string_view bytes)
{
    if (m_result != Result::Incomplete) return m_result;
    while (m_result == Result::Incomplete && !bytes.empty()) {
        if (m_stage == Stage::Header) {
            // A stranger is sent away at its first wrong byte.
            const std::size_t at = m_field.size();
            if (at < kMagic.size()) {
                const std::size_t compared = std::min(bytes.size(), kMagic.size() - at);
                if (bytes.substr(0, compared) != kMagic.substr(at, compared)) return m_result = Result::Invalid;
            }
        }
        // Takes no more than the field still lacks, so ReadField sees exactly one field and the
        // rest waits for the next round.
        const std::size_t taken = std::min(bytes.size(), m_fieldBytes - m_field.size());
        m_field.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        m_total += taken;
        if (m_field.size() == m_fieldBytes) m_result = ReadField();
        if (m_result == Result::Incomplete && m_total > kMaxRequestBytes) m_result = Result::Invalid;
    }
    return m_result;
}

Result CReader::ReadField()
{
    const std::string field = std::exchange(m_field, {});
    switch (m_stage) {
    case Stage::Header:
        m_request.verb = GUID::FromBytes(reinterpret_cast<const BYTE*>(field.data() + kMagic.size()));
        m_pathsLeft = GetU32(field, kMagic.size() + 16);
        if (m_pathsLeft > m_maxPaths) return Result::Invalid;
        m_stage = Stage::Length;
        m_fieldBytes = 4;
        break;
    case Stage::Length:
        m_fieldBytes = GetU32(field, 0);
        // Checked before a byte of the path is stored, which keeps m_field within kMaxPathBytes.
        if (m_fieldBytes == 0 || m_fieldBytes > kMaxPathBytes) return Result::Invalid;
        m_stage = Stage::Path;
        return Result::Incomplete;
    case Stage::Path:
        if (field.find('\0') != std::string::npos) return Result::Invalid;
        m_request.paths.push_back(field);
        --m_pathsLeft;
        m_stage = Stage::Length;
        m_fieldBytes = 4;
        break;
    case Stage::Done: break;
    }
    // A count of 0 ends here straight after the header: a request without paths is complete at 28
    // bytes.
    if (m_pathsLeft > 0) return Result::Incomplete;
    m_stage = Stage::Done;
    return Result::Complete;
}

Result Decode(std::string_view bytes, std::size_t maxPaths, OCHandOverRequest& request)
{
    CReader reader(maxPaths);
    const Result result = reader.Add(bytes);
    // On any other result the caller's request is left as it was.
    if (result == Result::Complete) request = std::move(reader.Request());
    return result;
}

} // namespace HandOverWire
