#pragma once
// What the program and the plug-in runner say to each other over their socket, and the shared
// memory both map: a control block (the abort flag), then the image (width x height pixels of
// blue, green, red, alpha), then the selection mask (one byte a pixel) when there is one.
// Every message is its kind and payload length (32 bits each) and the payload; lengths above
// 64 MB are refused.
#include "src/filters/plugins/PluginProtocol.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

constexpr std::uint32_t kMaxPluginMessage = 64u << 20;

// The runner's file descriptors: the socket to the program and the shared memory.
constexpr int kPluginRunnerSocketFd = 3;
constexpr int kPluginRunnerMemoryFd = 4;

// The result of a run whose plug-in could not be started, or whose runner died, hung past
// an abort or answered out of turn.
constexpr std::int32_t kPluginRunFailed = -1;

enum class PluginMessageKind : std::uint32_t { Request = 1, Progress, ChooseColour, ColourAnswer, Result };

struct PluginSharedControl {
    std::atomic<std::uint32_t> abort{0};
    std::uint8_t padding[60];
};
static_assert(sizeof(PluginSharedControl) == 64);

// The start of a run. Followed in the payload by the parameters block and the data block
// (each a 32-bit length and the bytes) that an earlier run left.
struct PluginRunRequest {
    std::int32_t width = 0;
    std::int32_t height = 0;
    PluginRect rect{};
    std::int32_t hasMask = 0;
    std::int32_t imageMode = 3;
    std::uint32_t background = 0xFFFFFF; // red in the low byte
    std::int32_t transparency = 0;
    std::int32_t repeat = 0;
    std::int32_t supportsGreyscale = 0;
    std::int32_t supportsRGB = 0;
    std::uint8_t filterCases[28] = {};
};

// The end of a run: its result, followed by the blocks to hand to the next run.
struct PluginRunResult {
    std::int32_t code = 0;
};

struct PluginProgressReport {
    std::int32_t done = 0;
    std::int32_t total = 0;
};

struct PluginColourAnswer {
    std::int32_t chosen = 0;
    std::uint8_t red = 0, green = 0, blue = 0;
};

// The bytes of the shared memory for an image of that size; 0 for a size no memory can hold
// (a side of 0 or less, or a byte count past the address range).
std::size_t PluginSharedSize(std::int32_t width, std::int32_t height, bool hasMask);

// Reads or writes bytes of the shared memory at an offset through the descriptor: each side
// copies to and from its own memory instead of mapping the image, whose freshly mapped pages
// would cost more than the copy. False when not all could be moved.
bool ReadSharedBytes(int fd, std::size_t offset, std::uint8_t* bytes, std::size_t size);
bool WriteSharedBytes(int fd, std::size_t offset, const std::uint8_t* bytes, std::size_t size);

struct PluginMessage {
    PluginMessageKind kind{};
    std::vector<std::uint8_t> payload;
};

// The runner's side, which may wait: both answer false when the peer has gone or the message
// is malformed.
bool SendPluginMessage(int fd, PluginMessageKind kind, std::span<const std::uint8_t> payload);
std::optional<PluginMessage> ReceivePluginMessage(int fd);

// The program's side, which never waits: the socket is made non-blocking, bytes are read as
// they arrive (a message's payload grows with what came, never with what its header claims)
// and answers queue until the socket takes them.
class PluginHostChannel {
public:
    // The most read or written in one piece.
    static constexpr std::size_t kPieceBytes = 64 << 10;

    explicit PluginHostChannel(int fd);
    enum class Pumped { Moved, Idle, Closed };
    // Moves what the socket takes and holds now, at most one piece each way (nothing is read
    // while a whole message waits to be taken); Closed when the peer has gone or sent a
    // malformed header.
    Pumped Pump();
    // The next whole message received, if any.
    std::optional<PluginMessage> Take();
    // False for a payload too long for a message.
    bool Queue(PluginMessageKind kind, std::span<const std::uint8_t> payload);
    // Part of a message has arrived, or queued bytes wait for the socket.
    bool Unfinished() const { return m_inAt < m_in.size() || m_outAt < m_out.size(); }
    std::size_t QueuedBytes() const { return m_out.size() - m_outAt; }

private:
    std::uint32_t Declared() const; // the payload length of the message under way
    bool WholeMessage() const;

    int m_fd;
    std::vector<std::uint8_t> m_in; // received from m_inAt on
    std::size_t m_inAt = 0;
    std::vector<std::uint8_t> m_out;
    std::size_t m_outAt = 0;
};

// A payload of a fixed part followed by length-prefixed blocks.
class PluginPayloadWriter {
public:
    template <class Fixed>
    explicit PluginPayloadWriter(const Fixed& fixed)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&fixed);
        m_bytes.assign(bytes, bytes + sizeof(Fixed));
    }
    void AddBlock(std::span<const std::uint8_t> block);
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

class PluginPayloadReader {
public:
    explicit PluginPayloadReader(std::span<const std::uint8_t> payload) : m_payload(payload) {}
    // False when the payload is shorter than the fixed part.
    template <class Fixed>
    bool Read(Fixed& fixed)
    {
        if (m_payload.size() - m_at < sizeof(Fixed)) return false;
        std::memcpy(&fixed, m_payload.data() + m_at, sizeof(Fixed));
        m_at += sizeof(Fixed);
        return true;
    }
    std::optional<std::vector<std::uint8_t>> ReadBlock();

private:
    std::span<const std::uint8_t> m_payload;
    std::size_t m_at = 0;
};
