// Messages between the program and the plug-in runner, read from the descriptor as both sides
// read them: message after message until the stream ends or a message is malformed, each
// payload read by the fixed part and blocks its kind carries. A message that reads is sent
// again and must arrive with the same kind and payload.
#include "fuzz/FuzzSupport.h"
#include "src/filters/plugins/PluginRunChannel.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads the payload as the receiving side of its kind does; false when it would refuse it.
bool ReadPayload(const PluginMessage& message)
{
    PluginPayloadReader reader(message.payload);
    switch (message.kind) {
    case PluginMessageKind::Request: {
        PluginRunRequest request;
        return reader.Read(request) && reader.ReadBlock() && reader.ReadBlock();
    }
    case PluginMessageKind::Result: {
        PluginRunResult result;
        return reader.Read(result) && reader.ReadBlock() && reader.ReadBlock();
    }
    case PluginMessageKind::Progress: {
        PluginProgressReport report;
        return reader.Read(report);
    }
    case PluginMessageKind::ColourAnswer: {
        PluginColourAnswer answer;
        return reader.Read(answer);
    }
    case PluginMessageKind::ChooseColour: return message.payload.size() == 3;
    }
    return false;
}

// Sends the message through a socket pair and reads it back; small enough for the socket's
// buffer, so the send cannot wait for the read.
void CheckResent(const PluginMessage& message)
{
    if (message.payload.size() > 16384) return;
    int pair[2];
    Fuzz::Check(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0, "a socket pair");
    Fuzz::Check(SendPluginMessage(pair[0], message.kind, message.payload), "a message that was read is sent");
    const std::optional<PluginMessage> again = ReceivePluginMessage(pair[1]);
    close(pair[0]);
    close(pair[1]);
    Fuzz::Check(again && again->kind == message.kind && again->payload == message.payload,
                "a message sent again arrives as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::CInputScope run(size);
    const int fd = memfd_create("plugin-messages", MFD_CLOEXEC);
    Fuzz::Check(fd >= 0, "an in-memory file for the stream");
    Fuzz::Check(size == 0 || write(fd, data, size) == ssize_t(size), "the stream is written");
    lseek(fd, 0, SEEK_SET);
    while (const std::optional<PluginMessage> message = ReceivePluginMessage(fd)) {
        if (!ReadPayload(*message)) break;
        CheckResent(*message);
    }
    close(fd);
    return 0;
}
