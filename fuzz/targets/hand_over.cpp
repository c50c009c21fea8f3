// Hand-over requests as the running instance reads them from its socket: the bytes arrive a
// few at a time and each time the whole buffer so far is decoded. Once a prefix decodes as
// complete or invalid, every longer one must give the same answer (the socket is answered and
// closed then); a complete request encodes to bytes that decode to the same request.
#include "fuzz/FuzzSupport.h"
#include "platform/common/instance/HandOverWire.h"

#include <string_view>

namespace {

// The number of paths the program's guard accepts.
constexpr std::size_t kMaxPaths = 128;

bool SameRequest(const OCHandOverRequest& a, const OCHandOverRequest& b)
{
    return a.verb == b.verb && a.paths == b.paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    using HandOverWire::Result;
    Result settled = Result::Incomplete;
    OCHandOverRequest first;
    for (std::size_t length = 0; length <= size; ++length) {
        OCHandOverRequest request;
        const Result result = HandOverWire::Decode(bytes.substr(0, length), kMaxPaths, request);
        if (settled == Result::Incomplete) {
            settled = result;
            first = request;
            continue;
        }
        Fuzz::Check(result == settled, "a longer buffer changes a settled answer");
        if (result == Result::Complete) Fuzz::Check(SameRequest(request, first), "a longer buffer changes the request");
    }
    if (settled != Result::Complete) return 0;
    OCHandOverRequest again;
    Fuzz::Check(HandOverWire::Decode(HandOverWire::Encode(first), kMaxPaths, again) == Result::Complete,
                "an encoded request decodes");
    Fuzz::Check(SameRequest(again, first), "an encoded request decodes to itself");
    return 0;
}
