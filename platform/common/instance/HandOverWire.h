#pragma once
// The bytes of a hand-over request on the guard's socket: "ONDXHOV1", the verb's 16 bytes,
// a 32-bit little-endian path count, then each path as a 32-bit length and its UTF-8 bytes.
// The running instance answers one byte, 1 when it took the request.
#include "platform/common/instance/SingleInstance.h"

#include <string>
#include <string_view>

namespace HandOverWire {

constexpr std::size_t kMaxPathBytes = 16384;
// The most bytes a request may take in all (room for 128 paths of the system's longest).
constexpr std::size_t kMaxRequestBytes = std::size_t(1) << 20;

std::string Encode(const OCHandOverRequest& request);

enum class Result { Complete, Incomplete, Invalid };

// Reads one request from bytes that arrive in pieces, looking at each byte once: a field is
// read when its declared length has arrived, and only the bytes of the field under way are
// kept. Invalid for a wrong header, more than maxPaths paths, an empty or over-long path, a
// path holding a NUL byte or a request longer than kMaxRequestBytes; Incomplete while bytes
// are missing.
class CReader {
public:
    explicit CReader(std::size_t maxPaths);
    // Bytes after a complete request are ignored.
    Result Add(std::string_view bytes);
    // The request, once Add answered Complete.
    OCHandOverRequest& Request() { return m_request; }
    // Bytes received and not yet read as a whole field.
    std::size_t Buffered() const { return m_field.size(); }

private:
    Result ReadField();

    std::size_t m_maxPaths;
    std::size_t m_total = 0;
    std::string m_field;
    std::size_t m_fieldBytes; // the length of the field under way
    enum class Stage { Header, Length, Path, Done } m_stage = Stage::Header;
    std::size_t m_pathsLeft = 0;
    OCHandOverRequest m_request;
    Result m_result = Result::Incomplete;
};

// Reads one request from the front of bytes, as CReader does.
Result Decode(std::string_view bytes, std::size_t maxPaths, OCHandOverRequest& request);

} // namespace HandOverWire
