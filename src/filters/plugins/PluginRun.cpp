#include "src/filters/plugins/PluginRun.h"

#include "platform/raster/filters/EffectFilter.h"
#include "src/filters/plugins/PluginList.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/LocalWait.h"
#include "src/util/progress/ProgressSink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

extern char** environ;

namespace {

std::filesystem::path& RunnerPath()
{
    static std::filesystem::path path;
    return path;
}

PluginColourChooser& ColourChooser()
{
    static PluginColourChooser chooser;
    return chooser;
}

constexpr auto kAbortGrace = std::chrono::seconds(1);
// The image moves to and from the shared memory in bands of about this many bytes, each
// converted while it is in the cache.
constexpr std::size_t kBandBytes = std::size_t(1) << 20;

struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

struct SharedMapping {
    void* address = MAP_FAILED;
    std::size_t size = 0;
    ~SharedMapping()
    {
        if (address != MAP_FAILED) munmap(address, size);
    }
};

// Moves the target's image into the shared memory after its control block, or back out of it.
bool TransferImage(int memory, const PluginRunTarget& target, bool toShared)
{
    const std::size_t rowBytes = std::size_t(target.width) * 4;
    const auto band = std::int32_t(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, std::size_t(target.height)));
    const auto rows = std::make_unique_for_overwrite<std::uint8_t[]>(rowBytes * std::size_t(band));
    for (std::int32_t first = 0; first < target.height; first += band) {
        const std::int32_t count = std::min(band, target.height - first);
        const std::size_t offset = sizeof(PluginSharedControl) + rowBytes * std::size_t(first);
        const std::size_t bytes = rowBytes * std::size_t(count);
        if (toShared) {
            target.writeRows(first, count, rows.get());
            if (!WriteSharedBytes(memory, offset, rows.get(), bytes)) return false;
        } else {
            if (!ReadSharedBytes(memory, offset, rows.get(), bytes)) return false;
            target.readRows(first, count, rows.get());
        }
    }
    return true;
}

// Starts the runner with the socket and the memory on its descriptors 3 and 4; 0 on failure.
// Both are first copied above those numbers, so that placing one cannot overwrite the other.
pid_t SpawnRunner(const CAdobePlugin& plugin, int socket, int memory)
{
    constexpr int kAboveRunnerFds = 10;
    const FileDescriptor socketCopy{fcntl(socket, F_DUPFD_CLOEXEC, kAboveRunnerFds)};
    const FileDescriptor memoryCopy{fcntl(memory, F_DUPFD_CLOEXEC, kAboveRunnerFds)};
    if (socketCopy.fd < 0 || memoryCopy.fd < 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, socketCopy.fd, kPluginRunnerSocketFd);
    posix_spawn_file_actions_adddup2(&actions, memoryCopy.fd, kPluginRunnerMemoryFd);
    const std::string runner = RunnerPath().string(), file = plugin.GetFile().string();
    const std::string entry = plugin.GetDescription().entryPoint;
    char* argv[] = {const_cast<char*>(runner.c_str()), const_cast<char*>(file.c_str()), const_cast<char*>(entry.c_str()),
                    nullptr};
    pid_t child = 0;
    const int error = posix_spawn(&child, runner.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : 0;
}

// Talks to one runner until it has ended and been reaped, never waiting on it. A message it
// began must arrive whole, and an answer be taken, within the time limit; after its result it
// must end within the limit too. Escape or the progress's cancel asks the plug-in to stop and
// ends the runner a grace period later. A runner that had to be ended gives no result.
class PluginRunConversation {
public:
    PluginRunConversation(int socket, pid_t child, PluginSharedControl& control, const PluginRunSettings& settings)
        : m_channel(socket), m_child(child), m_control(control), m_settings(settings)
    {
    }

    void Start(std::span<const std::uint8_t> request)
    {
        if (!m_channel.Queue(PluginMessageKind::Request, request)) End();
    }
    bool Finished() const { return m_exited; }
    void Tick()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_abortSince && ((m_settings.progress && m_settings.progress->IsCancelRequested()) || TakeEscapeRequest())) {
            m_control.abort = 1;
            m_abortSince = now;
        }
        if ((m_abortSince && now - *m_abortSince > kAbortGrace) || m_ended) End();
        // Whatever a runner that has ended wrote is in the socket already: read it before reaping.
        m_exited = waitpid(m_child, nullptr, WNOHANG) != 0;
        if (!m_closed && !m_result) Talk(m_exited ? kPiecesAfterExit : kPiecesPerTick);
        if (!m_channel.Unfinished())
            m_unfinishedSince.reset();
        else if (!m_unfinishedSince)
            m_unfinishedSince = now;
        else if (now - *m_unfinishedSince > m_settings.timeLimit)
            End();
        if (m_result && !m_resultSince) m_resultSince = now;
        if ((m_resultSince && now - *m_resultSince > m_settings.timeLimit) || (m_closed && !m_result)) End();
    }
    std::int32_t Result(PluginStoredBlocks& blocks) const
    {
        if (!m_result || m_ended) return kPluginRunFailed;
        blocks = m_blocks;
        return *m_result;
    }

private:
    static constexpr int kPiecesPerTick = 64;
    // Enough for a whole message of the longest kind and the socket's buffer besides.
    static constexpr int kPiecesAfterExit = int(kMaxPluginMessage / PluginHostChannel::kPieceBytes) + 64;
    // The most the program keeps queued for a runner that does not read its answers.
    static constexpr std::size_t kMostQueued = 64 << 10;

    // Asks the runner to end, which ends every process its plug-in started; one that has not
    // ended a grace period later is killed. Nothing is sent once it has been reaped (its number
    // may be another's by now).
    void End()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_ended && !m_exited) {
            kill(m_child, SIGTERM);
            m_endedSince = now;
        } else if (m_endedSince && !m_exited && !m_killed && now - *m_endedSince > kAbortGrace) {
            kill(m_child, SIGKILL);
            m_killed = true;
        }
        m_ended = true;
    }
    void Talk(int pieces)
    {
        for (int piece = 0; piece < pieces && !m_closed && !m_result; ++piece) {
            const PluginHostChannel::Pumped pumped = m_channel.Pump();
            m_closed = pumped == PluginHostChannel::Pumped::Closed;
            while (!m_result)
                if (std::optional<PluginMessage> message = m_channel.Take())
                    Handle(*message);
                else
                    break;
            if (pumped == PluginHostChannel::Pumped::Idle) break;
        }
    }
    void Handle(const PluginMessage& message)
    {
        PluginPayloadReader reader(message.payload);
        switch (message.kind) {
        case PluginMessageKind::Progress: {
            PluginProgressReport report;
            if (reader.Read(report)) ShowProgress(report);
            break;
        }
        case PluginMessageKind::ChooseColour: AnswerColour(message.payload); break;
        case PluginMessageKind::Result: {
            PluginRunResult result;
            std::optional<std::vector<std::uint8_t>> parameters, data;
            if (reader.Read(result) && (parameters = reader.ReadBlock()) && (data = reader.ReadBlock())) {
                m_blocks = {std::move(*parameters), std::move(*data)};
                m_result = result.code;
            } else {
                m_closed = true;
            }
            break;
        }
        default: m_closed = true; break;
        }
    }
    void ShowProgress(const PluginProgressReport& report)
    {
        if (report.total <= 0) return;
        if (m_settings.progress)
            m_settings.progress->SetProgress(int(std::int64_t(report.done) * 100 / report.total));
        else if (IProgressSink* sink = GetProgressSink())
            sink->SendProgress(report.done, report.total);
    }
    void AnswerColour(const std::vector<std::uint8_t>& payload)
    {
        // A runner that asks again and again without taking the answers is talking nonsense.
        if (m_channel.QueuedBytes() > kMostQueued) {
            m_closed = true;
            return;
        }
        PluginColourAnswer answer;
        if (payload.size() == 3 && ColourChooser())
            if (const auto chosen = ColourChooser()({payload[0], payload[1], payload[2]}))
                answer = {1, (*chosen)[0], (*chosen)[1], (*chosen)[2]};
        m_channel.Queue(PluginMessageKind::ColourAnswer, PluginPayloadWriter(answer).Bytes());
    }

    PluginHostChannel m_channel;
    pid_t m_child;
    PluginSharedControl& m_control;
    const PluginRunSettings& m_settings;
    std::optional<std::chrono::steady_clock::time_point> m_abortSince;
    std::optional<std::chrono::steady_clock::time_point> m_unfinishedSince;
    std::optional<std::chrono::steady_clock::time_point> m_resultSince;
    std::optional<std::int32_t> m_result;
    PluginStoredBlocks m_blocks;
    bool m_closed = false; // the socket closed, or the runner said something malformed
    std::optional<std::chrono::steady_clock::time_point> m_endedSince;
    bool m_ended = false;  // ended by the program
    bool m_killed = false; // not ending when asked, killed
    bool m_exited = false; // and reaped
};

} // namespace

void SetPluginRunnerPath(std::filesystem::path runner) { RunnerPath() = std::move(runner); }

void SetPluginColourChooser(PluginColourChooser chooser) { ColourChooser() = std::move(chooser); }

std::int32_t RunPluginEntry(const CAdobePlugin& plugin, const PluginRunTarget& target,
                            const PluginRunSettings& settings, PluginStoredBlocks& blocks)
{
    if (!target.writeRows || !target.readRows || target.width <= 0 || target.height <= 0 || RunnerPath().empty())
        return kPluginRunFailed;
    const std::size_t pixelBytes = std::size_t(target.width) * std::size_t(target.height) * 4;
    const std::size_t sharedSize = PluginSharedSize(target.width, target.height, target.mask != nullptr);
    FileDescriptor memory{memfd_create("lumvex-plugin-image", MFD_CLOEXEC)};
    int sockets[2];
    if (memory.fd < 0 || ftruncate(memory.fd, off_t(sharedSize)) != 0 ||
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return kPluginRunFailed;
    FileDescriptor ours{sockets[0]}, theirs{sockets[1]};
    // Only the control block is mapped: the image and the mask go through the descriptor.
    SharedMapping shared;
    shared.size = sizeof(PluginSharedControl);
    shared.address = mmap(nullptr, shared.size, PROT_READ | PROT_WRITE, MAP_SHARED, memory.fd, 0);
    if (shared.address == MAP_FAILED) return kPluginRunFailed;
    auto* control = new (shared.address) PluginSharedControl;
    if (!TransferImage(memory.fd, target, true) ||
        (target.mask && !WriteSharedBytes(memory.fd, sizeof(PluginSharedControl) + pixelBytes, target.mask, pixelBytes / 4)))
        return kPluginRunFailed;

    PluginRunRequest request;
    request.width = target.width;
    request.height = target.height;
    request.rect = target.rect;
    request.hasMask = target.mask != nullptr;
    request.imageMode = settings.imageMode;
    request.background = settings.background;
    request.transparency = settings.transparency;
    request.repeat = settings.repeat;
    const PluginDescription& description = plugin.GetDescription();
    request.supportsGreyscale = description.supportsGreyscale;
    request.supportsRGB = description.supportsRGB;
    for (std::size_t i = 0; i < description.filterCases.size(); ++i) {
        const PluginFilterCase& c = description.filterCases[i];
        const std::uint8_t bytes[4] = {c.inputHandling, c.outputHandling, c.flags1, c.flags2};
        std::memcpy(request.filterCases + 4 * i, bytes, 4);
    }
    PluginPayloadWriter payload(request);
    payload.AddBlock(blocks.parameters);
    payload.AddBlock(blocks.data);

    const pid_t child = SpawnRunner(plugin, theirs.fd, memory.fd);
    if (!child) return kPluginRunFailed;
    ::close(std::exchange(theirs.fd, -1));
    PluginRunConversation conversation(ours.fd, child, *control, settings);
    conversation.Start(payload.Bytes());
    WaitLocally([&] { return conversation.Finished(); }, [&] { conversation.Tick(); }, 5);
    PluginStoredBlocks left;
    const std::int32_t result = conversation.Result(left);
    // With the runner gone nothing can shrink the memory while the result is read back.
    struct stat memoryState {};
    if (result == 0 && (fstat(memory.fd, &memoryState) != 0 || std::size_t(memoryState.st_size) < sharedSize ||
                        !TransferImage(memory.fd, target, false)))
        return kPluginRunFailed;
    if (result != kPluginRunFailed) blocks = std::move(left);
    return result;
}
