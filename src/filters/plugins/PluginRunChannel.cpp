/*
 * Moves raw bytes in and out of the shared memory and carries messages, each with a kind and
 * length header, over the socket. The blocking send and receive functions and the shared-memory
 * copies all run through one loop that carries on after short transfers and signals. The host
 * channel works on buffers instead: Queue appends to the outgoing one, Pump exchanges bytes with
 * the socket, and Take cuts whole messages from the incoming one, so nothing queued leaves until
 * Pump is called. Header words travel in the machine's own byte order.
 */
#include "src/filters/plugins/PluginRunChannel.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Repeats step(done, left), which moves some of the bytes left and answers how many, until
// size bytes have moved; false when a step moves none or fails (other than by a signal).
template <class Step>
bool MoveAll(std::size_t size, const Step& step)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t moved = step(done, size - done);
        if (moved < 0 && errno == EINTR) continue;
        // Zero counts as failure: at a closed socket or the end of the memory nothing more will
        // come, and retrying would loop forever. A size of 0 never gets here and succeeds.
        if (moved <= 0) return false;
        done += std::size_t(moved);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    return MoveAll(size, [&](std::size_t done, std::size_t left) { return ::send(fd, bytes + done, left, MSG_NOSIGNAL); });
}

bool ReadAll(int fd, std::uint8_t* bytes, std::size_t size)
{
    return MoveAll(size, [&](std::size_t done, std::size_t left) { return ::read(fd, bytes + done, left); });
}

} // namespace

std::size_t PluginSharedSize(std::int32_t width, std::int32_t height, bool hasMask)
{
    if (width <= 0 || height <= 0) return 0;
    const std::size_t pixels = std::size_t(width) * std::size_t(height);
    // Dividing by 5 allows for four image bytes and one mask byte a pixel, so the sum below cannot
    // wrap with or without a mask. For 100 x 50 with a mask it is 64 + 20000 + 5000 = 25064.
    if (pixels > (SIZE_MAX - sizeof(PluginSharedControl)) / 5) return 0;
    return sizeof(PluginSharedControl) + pixels * 4 + (hasMask ? pixels : 0);
}

bool ReadSharedBytes(int fd, std::size_t offset, std::uint8_t* bytes, std::size_t size)
{
    // Positioned reads leave the file offset alone, which duplicated descriptors of the same
    // memory share.
    return MoveAll(size, [&](std::size_t done, std::size_t left) {
        return ::pread(fd, bytes + done, left, off_t(offset + done));
    });
}

bool WriteSharedBytes(int fd, std::size_t offset, const std::uint8_t* bytes, std::size_t size)
{
    return MoveAll(size, [&](std::size_t done, std::size_t left) {
        return ::pwrite(fd, bytes + done, left, off_t(offset + done));
    });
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
    // The length is checked before the payload is allocated, so a bad header cannot ask for more
    // than the limit.
    if (!ReadAll(fd, reinterpret_cast<std::uint8_t*>(header), sizeof(header)) || header[1] > kMaxPluginMessage)
        return std::nullopt;
    PluginMessage message{PluginMessageKind(header[0]), std::vector<std::uint8_t>(header[1])};
    if (!ReadAll(fd, message.payload.data(), message.payload.size())) return std::nullopt;
    return message;
}

namespace {

constexpr std::size_t kHeaderBytes = 8;

bool WouldWait(ssize_t result) { return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR); }

} // namespace

PluginHostChannel::PluginHostChannel(int fd) : m_fd(fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

PluginHostChannel::Pumped PluginHostChannel::Pump()
{
    bool moved = false;
    if (m_outAt < m_out.size()) {
        const ssize_t sent = ::send(m_fd, m_out.data() + m_outAt, std::min(m_out.size() - m_outAt, kPieceBytes),
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && !WouldWait(sent)) return Pumped::Closed;
        if (sent > 0) {
            m_outAt += std::size_t(sent);
            moved = true;
            // Sent bytes stay at the front until the whole queue has gone; until then only m_outAt
            // tells them from waiting ones.
            if (m_outAt == m_out.size()) m_out.clear(), m_outAt = 0;
        }
    }
    // A whole message waiting is taken before more is read, so the buffer holds at most the
    // message under way and one piece.
    if (WholeMessage()) return Pumped::Moved;
    // Take only advances m_inAt; the bytes it used up are dropped here, which brings the start of
    // an unfinished message to the front.
    m_in.erase(m_in.begin(), m_in.begin() + std::ptrdiff_t(m_inAt));
    m_inAt = 0;
    const std::size_t had = m_in.size();
    m_in.resize(had + kPieceBytes);
    const ssize_t got = ::recv(m_fd, m_in.data() + had, kPieceBytes, MSG_DONTWAIT);
    // Cut back to what really came. An error counts as 0 bytes, so a socket with nothing to read
    // leaves the partial message intact.
    m_in.resize(had + std::size_t(std::max<ssize_t>(got, 0)));
    if (got == 0 || (got < 0 && !WouldWait(got))) return Pumped::Closed;
    // Refused as soon as the header is in, before an oversized payload can pile up.
    if (m_in.size() >= kHeaderBytes && Declared() > kMaxPluginMessage) return Pumped::Closed;
    return moved || got > 0 ? Pumped::Moved : Pumped::Idle;
}

std::uint32_t PluginHostChannel::Declared() const
{
    // Copied because the header may lie at an unaligned position. The caller must have made sure
    // that eight bytes are buffered.
    std::uint32_t length = 0;
    std::memcpy(&length, m_in.data() + m_inAt + 4, 4);
    return length;
}

bool PluginHostChannel::WholeMessage() const
{
    const std::size_t buffered = m_in.size() - m_inAt;
    // The header test comes first because Declared reads bytes 4 to 7. A payload of 20 bytes is
    // whole once 28 are buffered.
    return buffered >= kHeaderBytes && Declared() <= kMaxPluginMessage && buffered - kHeaderBytes >= Declared();
}

std::optional<PluginMessage> PluginHostChannel::Take()
{
    if (!WholeMessage()) return std::nullopt;
    std::uint32_t kind = 0;
    std::memcpy(&kind, m_in.data() + m_inAt, 4);
    const auto payload = m_in.begin() + std::ptrdiff_t(m_inAt + kHeaderBytes);
    // The kind is passed on unchecked, so the caller has to deal with values outside the
    // enumeration.
    PluginMessage message{PluginMessageKind(kind), std::vector<std::uint8_t>(payload, payload + Declared())};
    m_inAt += kHeaderBytes + message.payload.size();
    if (m_inAt == m_in.size()) m_in.clear(), m_inAt = 0;
    return message;
}

bool PluginHostChannel::Queue(PluginMessageKind kind, std::span<const std::uint8_t> payload)
{
    // Refused before m_out is touched, so a failed call never leaves a header without its payload.
    if (payload.size() > kMaxPluginMessage) return false;
    const std::uint32_t header[2] = {std::uint32_t(kind), std::uint32_t(payload.size())};
    const auto* headerBytes = reinterpret_cast<const std::uint8_t*>(header);
    m_out.insert(m_out.end(), headerBytes, headerBytes + sizeof(header));
    m_out.insert(m_out.end(), payload.begin(), payload.end());
    return true;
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
    // Read has already stepped past the length, so the subtraction cannot go below zero. With 10
    // bytes left and a length of 7, only 6 remain and the block is refused.
    if (!Read(length) || length > m_payload.size() - m_at) return std::nullopt;
    std::vector<std::uint8_t> block(m_payload.begin() + std::ptrdiff_t(m_at),
                                    m_payload.begin() + std::ptrdiff_t(m_at + length));
    m_at += length;
    return block;
}
