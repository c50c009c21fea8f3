#include "src/filters/plugins/PluginRunChannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= std::size_t(written);
    }
    return true;
}

bool ReadAll(int fd, std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= std::size_t(got);
    }
    return true;
}

} // namespace

std::size_t PluginSharedSize(std::int32_t width, std::int32_t height, bool hasMask)
{
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    return sizeof(PluginSharedControl) + pixels * 4 + (hasMask ? pixels : 0);
}

bool ReadSharedBytes(int fd, std::size_t offset, std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        offset += std::size_t(got);
        size -= std::size_t(got);
    }
    return true;
}

bool WriteSharedBytes(int fd, std::size_t offset, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, bytes, size, off_t(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        offset += std::size_t(written);
        size -= std::size_t(written);
    }
    return true;
}

bool SendPluginMessage(int fd, PluginMessageKind kind, std::span<const std::uint8_t> payload)
{
    if (payload.size() > kMaxPluginMessage) return false;
    const std::uint32_t header[2] = {std::uint32_t(kind), std::uint32_t(payload.size())};
    return WriteAll(fd, reinterpret_cast<const std::uint8_t*>(header), sizeof(header)) &&
           WriteAll(fd, payload.data(), payload.size());
}

std::optional<PluginMessage> ReceivePluginMessage(int fd)
{
    std::uint32_t header[2];
    if (!ReadAll(fd, reinterpret_cast<std::uint8_t*>(header), sizeof(header)) || header[1] > kMaxPluginMessage)
        return std::nullopt;
    PluginMessage message{PluginMessageKind(header[0]), std::vector<std::uint8_t>(header[1])};
    if (!ReadAll(fd, message.payload.data(), message.payload.size())) return std::nullopt;
    return message;
}

void PluginPayloadWriter::AddBlock(std::span<const std::uint8_t> block)
{
    const std::uint32_t length = std::uint32_t(block.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&length);
    m_bytes.insert(m_bytes.end(), bytes, bytes + 4);
    m_bytes.insert(m_bytes.end(), block.begin(), block.end());
}

std::optional<std::vector<std::uint8_t>> PluginPayloadReader::ReadBlock()
{
    std::uint32_t length = 0;
    if (!Read(length) || length > m_payload.size() - m_at) return std::nullopt;
    std::vector<std::uint8_t> block(m_payload.begin() + std::ptrdiff_t(m_at),
                                    m_payload.begin() + std::ptrdiff_t(m_at + length));
    m_at += length;
    return block;
}
