#pragma once
// The bytes of a hand-over request on the guard's socket: "ONDXHOV1", the verb's 16 bytes,
// a 32-bit little-endian path count, then each path as a 32-bit length and its UTF-8 bytes.
// The running instance answers one byte, 1 when it took the request.
#include "platform/common/instance/SingleInstance.h"

#include <string>
#include <string_view>

namespace HandOverWire {

constexpr std::size_t kMaxPathBytes = 16384;

std::string Encode(const OCHandOverRequest& request);

enum class Result { Complete, Incomplete, Invalid };
// Reads one request from the front of bytes. Invalid for a wrong header, more than maxPaths
// paths, an empty or over-long path or a path holding a NUL byte; Incomplete while bytes are
// missing.
Result Decode(std::string_view bytes, std::size_t maxPaths, OCHandOverRequest& request);

} // namespace HandOverWire
