// The plug-in runner: started by the program for one run, with the plug-in file and its entry
// point's name as arguments, the socket to the program on descriptor 3 and the shared memory
// on descriptor 4. It loads the plug-in, plays the host's side of the run and answers the
// result with the blocks to keep; a plug-in that crashes takes only this process down. The run
// happens in a child under a guard that ends every process the plug-in started with it.
#include "platform/common/HelperProcessLimits.h"
#include "src/filters/plugins/PluginRunChannel.h"
#include "src/filters/plugins/host/PluginFilterRun.h"
#include "src/filters/plugins/host/PluginHostServices.h"
#include "src/filters/plugins/host/PluginProcessGuard.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace {

// What a plug-in may take before the system ends it: address space for its picture several
// times over (the host's buffers and its own) beside a fixed allowance, and ten minutes of
// processor time.
constexpr std::uint64_t kAddressAllowance = std::uint64_t(4) << 30;
constexpr std::uint64_t kPictureCopies = 8;
constexpr std::uint64_t kCpuSeconds = 600;

void Answer(std::int32_t code, const std::vector<std::uint8_t>& parameters = {},
            const std::vector<std::uint8_t>& data = {})
{
    PluginPayloadWriter result(PluginRunResult{code});
    result.AddBlock(parameters);
    result.AddBlock(data);
    SendPluginMessage(kPluginRunnerSocketFd, PluginMessageKind::Result, result.Bytes());
}

std::optional<std::array<std::uint8_t, 3>> ChooseColour(std::array<std::uint8_t, 3> start)
{
    if (!SendPluginMessage(kPluginRunnerSocketFd, PluginMessageKind::ChooseColour, start)) return std::nullopt;
    const std::optional<PluginMessage> reply = ReceivePluginMessage(kPluginRunnerSocketFd);
    PluginColourAnswer answer;
    if (!reply || reply->kind != PluginMessageKind::ColourAnswer || !PluginPayloadReader(reply->payload).Read(answer) ||
        !answer.chosen)
        return std::nullopt;
    return std::array<std::uint8_t, 3>{answer.red, answer.green, answer.blue};
}

int RunPlugin(char** argv)
{
    const std::optional<PluginMessage> message = ReceivePluginMessage(kPluginRunnerSocketFd);
    if (!message || message->kind != PluginMessageKind::Request) return 2;
    PluginPayloadReader reader(message->payload);
    PluginRunRequest request;
    std::optional<std::vector<std::uint8_t>> parameters, data;
    if (!reader.Read(request) || !(parameters = reader.ReadBlock()) || !(data = reader.ReadBlock()) ||
        request.width <= 0 || request.height <= 0) {
        Answer(kPluginRunFailed);
        return 2;
    }
    const std::size_t size = PluginSharedSize(request.width, request.height, request.hasMask != 0);
    // The request's size must fit the memory handed over, or touching its end would crash the runner.
    struct stat memory {};
    if (size == 0 || fstat(kPluginRunnerMemoryFd, &memory) != 0 || memory.st_size < 0 ||
        std::size_t(memory.st_size) < size) {
        Answer(kPluginRunFailed);
        return 2;
    }
    // (The memory's size, which the program chose, bounds the picture; the minimum only keeps
    // the product in range.)
    OCLimitThisProcess({kAddressAllowance + kPictureCopies * std::min<std::uint64_t>(size, std::uint64_t(1) << 48), kCpuSeconds});
    // The control block is mapped; the image and the mask are read into the runner's own
    // memory, where large pages make them cheap to touch.
    void* shared = mmap(nullptr, sizeof(PluginSharedControl), PROT_READ | PROT_WRITE, MAP_SHARED,
                        kPluginRunnerMemoryFd, 0);
    PluginRunBuffer picture;
    const std::size_t pictureBytes = size - sizeof(PluginSharedControl);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto entry = library ? reinterpret_cast<PluginEntryPoint>(dlsym(library, argv[2])) : nullptr;
    if (shared == MAP_FAILED || !entry || !picture.Allocate(pictureBytes) ||
        !ReadSharedBytes(kPluginRunnerMemoryFd, sizeof(PluginSharedControl), picture.data(), pictureBytes)) {
        Answer(kPluginRunFailed);
        return 2;
    }
    auto* control = static_cast<PluginSharedControl*>(shared);
    std::uint8_t* pixels = picture.data();
    const std::size_t pixelCount = std::size_t(request.width) * std::size_t(request.height);
    const PluginRunImage image{pixels, request.width, request.height, request.hasMask ? pixels + 4 * pixelCount : nullptr};

    PluginHostServices services({
        [control] { return control->abort.load() != 0; },
        [](std::int32_t done, std::int32_t total) {
            SendPluginMessage(kPluginRunnerSocketFd, PluginMessageKind::Progress,
                              PluginPayloadWriter(PluginProgressReport{done, total}).Bytes());
        },
        ChooseColour,
    });
    PluginFilterRun run(entry, request, image, services);
    const std::int16_t code = run.Run(*parameters, *data);
    if (code == 0 && !WriteSharedBytes(kPluginRunnerMemoryFd, sizeof(PluginSharedControl), pixels, 4 * pixelCount)) {
        Answer(kPluginRunFailed);
        return 2;
    }
    Answer(code, run.ParametersBlock(), run.DataBlock());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    return RunUnderProcessGuard([argv] { return RunPlugin(argv); });
}
