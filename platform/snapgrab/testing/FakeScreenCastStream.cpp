/*
 * Runs a PipeWire client on its own thread loop that offers one picture as a video source and
 * links receivers to it. Registry events collect nodes and ports, and LinkWaiting joins them once
 * both ends are known. After a format is agreed, OnParamChanged asks for buffers, and a timer then
 * triggers OnProcess, which fills one buffer per run. The callbacks run on the loop's thread and
 * share State with the public methods, which take the loop lock to read what the callbacks change.
 */
#include "platform/snapgrab/testing/FakeScreenCastStream.h"

#include "platform/snapgrab/PipeWireEvents.h"
#include "platform/snapgrab/testing/PrivatePipeWire.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <spa/utils/dict.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Holds the PipeWire objects and what the callbacks have learned. The listeners keep its address,
// so it must outlive them; the destructor deletes it last.
struct FakeScreenCastStream::State {
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_registry* registry = nullptr;
    pw_stream* stream = nullptr;
    spa_source* timer = nullptr;
    spa_hook registryListener{};
    spa_hook streamListener{};
    QImage picture;
    spa_video_format format = SPA_VIDEO_FORMAT_BGRx;
    int stride = 0;
    // SPA_ID_INVALID until OnStateChanged learns the id from the stream.
    std::uint32_t nodeId = SPA_ID_INVALID;
    std::set<std::uint32_t> inputStreams;
    std::map<std::uint32_t, std::uint32_t> outputPorts, inputPorts; // by node
    // Input nodes for which a link was already requested, so that repeated LinkWaiting calls do
    // not make a second one.
    std::set<std::uint32_t> linked;
    std::vector<pw_proxy*> links;
    bool streaming = false;
    int framesSent = 0;

    // Bound input stream nodes, whose info carries the target.
    struct WatchedNode {
        State* state = nullptr;
        std::uint32_t id = 0;
        pw_proxy* proxy = nullptr;
        spa_hook listener{};
    };
    // Held by pointer because PipeWire keeps the address of each listener and its user data, which
    // must not move when the vector grows.
    std::vector<std::unique_ptr<WatchedNode>> watched;

    void Watch(std::uint32_t id);

    // Node info, port announcements and the stream's own id arrive as separate events, so each of
    // their handlers calls this. It links the pairs that are complete and leaves the rest for a
    // later call.
    void LinkWaiting()
    {
        const auto output = outputPorts.find(nodeId);
        if (output == outputPorts.end()) return;
        for (const std::uint32_t node : inputStreams) {
            const auto input = inputPorts.find(node);
            if (input == inputPorts.end() || linked.count(node)) continue;
            linked.insert(node);
            const std::string outNode = std::to_string(nodeId), outPort = std::to_string(output->second);
            const std::string inNode = std::to_string(node), inPort = std::to_string(input->second);
            pw_properties* props = pw_properties_new(PW_KEY_LINK_OUTPUT_NODE, outNode.c_str(), PW_KEY_LINK_OUTPUT_PORT,
                                                     outPort.c_str(), PW_KEY_LINK_INPUT_NODE, inNode.c_str(),
                                                     PW_KEY_LINK_INPUT_PORT, inPort.c_str(), nullptr);
            links.push_back(static_cast<pw_proxy*>(
                pw_core_create_object(core, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &props->dict, 0)));
            // The request was written from the dictionary during the call, so the properties can
            // go; the proxy is kept for the destructor.
            pw_properties_free(props);
        }
    }
};

namespace {

using State = FakeScreenCastStream::State;

std::uint32_t NumberOf(const spa_dict* props, const char* key);

void OnNodeInfo(void* userData, const pw_node_info* info)
{
    auto& node = *static_cast<State::WatchedNode*>(userData);
    // The target by id, under the key of this version or the older one.
    const std::uint32_t target = NumberOf(info->props, "target.object") != SPA_ID_INVALID
                                     ? NumberOf(info->props, "target.object")
                                     : NumberOf(info->props, "node.target");
    // Info events repeat when a node changes, so a node already recorded is passed over. With
    // nodeId 42, a node whose target reads "42" is added and linked as soon as its input port is
    // known.
    if (target != node.state->nodeId || node.state->inputStreams.count(node.id)) return;
    node.state->inputStreams.insert(node.id);
    node.state->LinkWaiting();
}

} // namespace

void State::Watch(std::uint32_t id)
{
    auto node = std::make_unique<WatchedNode>();
    node->state = this;
    node->id = id;
    node->proxy = static_cast<pw_proxy*>(pw_registry_bind(registry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
    // The listener stores a pointer to this table rather than a copy, hence the static.
    static const pw_node_events events = [] {
        pw_node_events table{};
        table.version = PW_VERSION_NODE_EVENTS;
        table.info = OnNodeInfo;
        return table;
    }();
    pw_proxy_add_object_listener(node->proxy, &node->listener, &events, node.get());
    watched.push_back(std::move(node));
}

namespace {

// Reads a decimal property: "57" gives 57, while a missing key or a null dictionary gives
// SPA_ID_INVALID.
std::uint32_t NumberOf(const spa_dict* props, const char* key)
{
    const char* value = props ? spa_dict_lookup(props, key) : nullptr;
    return value ? std::uint32_t(std::strtoul(value, nullptr, 10)) : SPA_ID_INVALID;
}

bool Is(const spa_dict* props, const char* key, const char* expected)
{
    const char* value = props ? spa_dict_lookup(props, key) : nullptr;
    return value && std::strcmp(value, expected) == 0;
}

void OnGlobal(void* userData, uint32_t id, uint32_t, const char* type, uint32_t, const spa_dict* props)
{
    auto& state = *static_cast<State*>(userData);
    // A video input stream: its properties tell whether it names this node as its target.
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && Is(props, PW_KEY_MEDIA_CLASS, "Stream/Input/Video"))
        state.Watch(id);
    if (std::strcmp(type, PW_TYPE_INTERFACE_Port) != 0) return;
    const std::uint32_t node = NumberOf(props, PW_KEY_NODE_ID);
    // A port is announced with its node's id as a property, its own id being the global's. With
    // emplace, the first port announced for a node and direction stays the one used.
    if (Is(props, PW_KEY_PORT_DIRECTION, "out")) state.outputPorts.emplace(node, id);
    if (Is(props, PW_KEY_PORT_DIRECTION, "in")) state.inputPorts.emplace(node, id);
    state.LinkWaiting();
}

void OnStateChanged(void* userData, pw_stream_state, pw_stream_state streamState, const char*)
{
    auto& state = *static_cast<State*>(userData);
    if (state.nodeId == SPA_ID_INVALID) state.nodeId = pw_stream_get_node_id(state.stream);
    state.streaming = streamState == PW_STREAM_STATE_STREAMING;
    state.LinkWaiting();
    // Wakes NodeId, which may be waiting for the id set above.
    pw_thread_loop_signal(state.loop, false);
}

void OnParamChanged(void* userData, uint32_t id, const spa_pod* param)
{
    auto& state = *static_cast<State*>(userData);
    // A null param means the format was cleared, which needs no buffers.
    if (!param || id != SPA_PARAM_Format) return;
    // The size includes the row padding: a picture 4 pixels wide and 3 high with 8 bytes of
    // padding has a stride of 24 and needs 72 bytes.
    const int size = state.stride * state.picture.height();
    uint8_t space[256];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
    // Asks for two buffers, accepting one to eight, each a single block of memfd memory. The pod
    // lives in the stack array above, so it must be handed over before this function returns.
    const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
        SPA_POD_CHOICE_RANGE_Int(2, 1, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
        SPA_POD_Int(size), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(state.stride), SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int(1 << SPA_DATA_MemFd)));
    pw_stream_update_params(state.stream, &buffers, 1);
}

void OnProcess(void* userData)
{
    auto& state = *static_cast<State*>(userData);
    pw_buffer* buffer = pw_stream_dequeue_buffer(state.stream);
    // With no free buffer, this tick sends no frame.
    if (!buffer) return;
    spa_data& data = buffer->buffer->datas[0];
    const int height = state.picture.height();
    // A buffer that is unmapped or too small is left unfilled and uncounted, but still goes back
    // to the stream below.
    if (data.data && data.maxsize >= uint32_t(state.stride * height)) {
        const bool redFirst = state.format != SPA_VIDEO_FORMAT_BGRx;
        auto* out = static_cast<uchar*>(data.data);
        std::memset(out, 0x55, size_t(state.stride) * height); // the padding is not the picture's
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(state.picture.constScanLine(y));
            for (int x = 0; x < state.picture.width(); ++x) {
                uchar* pixel = out + y * state.stride + x * 4;
                // The colour 0x102030 is written as 30 20 10 00 for BGRx, 10 20 30 00 for RGBx and
                // 10 20 30 FF for RGBA.
                pixel[0] = uchar(redFirst ? qRed(in[x]) : qBlue(in[x]));
                pixel[1] = uchar(qGreen(in[x]));
                pixel[2] = uchar(redFirst ? qBlue(in[x]) : qRed(in[x]));
                pixel[3] = state.format == SPA_VIDEO_FORMAT_RGBA ? 255 : 0;
            }
        }
        data.chunk->offset = 0;
        data.chunk->stride = state.stride;
        data.chunk->size = uint32_t(state.stride * height);
        ++state.framesSent;
    }
    // Each dequeued buffer has to be queued again, or the stream would run out of them.
    pw_stream_queue_buffer(state.stream, buffer);
}

void OnTick(void* userData, uint64_t)
{
    auto& state = *static_cast<State*>(userData);
    // The stream is its own driver, so nothing else starts a cycle; ticks before or after
    // streaming do nothing.
    if (state.streaming) pw_stream_trigger_process(state.stream);
}

spa_video_format SpaFormat(FakeScreenCastStream::PixelOrder order)
{
    switch (order) {
    case FakeScreenCastStream::PixelOrder::RGBx: return SPA_VIDEO_FORMAT_RGBx;
    case FakeScreenCastStream::PixelOrder::RGBA: return SPA_VIDEO_FORMAT_RGBA;
    default: return SPA_VIDEO_FORMAT_BGRx;
    }
}

} // namespace

FakeScreenCastStream::FakeScreenCastStream(const QString& socketPath, const QImage& picture, PixelOrder order, int rowPadding)
    : m_socketPath(socketPath)
{
    pw_init(nullptr, nullptr);
    m_state = new State;
    // OnProcess reads the rows as QRgb, which needs this 32-bit layout whatever format the
    // caller's picture has.
    m_state->picture = picture.convertToFormat(QImage::Format_RGB32);
    m_state->format = SpaFormat(order);
    m_state->stride = picture.width() * 4 + rowPadding;
    m_loop = m_state->loop = pw_thread_loop_new("fake-screen-cast", nullptr);
    const int fd = ConnectToPipeWire(socketPath);
    // Without a connection the context and core stay null: NodeId then gives 0, and the destructor
    // skips the locked teardown.
    if (fd < 0) return;
    // Taken before the thread starts, so no callback runs until the setup below is complete and
    // the lock is released.
    pw_thread_loop_lock(m_loop);
    pw_thread_loop_start(m_loop);
    State& state = *m_state;
    state.context = pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0);
    // The context takes over the descriptor and closes it, even on failure, so it is not closed
    // here.
    state.core = pw_context_connect_fd(state.context, fd, nullptr, 0);
    if (state.core) {
        state.registry = pw_core_get_registry(state.core, PW_VERSION_REGISTRY, 0);
        static const pw_registry_events registryEvents = [] {
            pw_registry_events events{};
            events.version = PW_VERSION_REGISTRY_EVENTS;
            events.global = OnGlobal;
            return events;
        }();
        pw_registry_add_listener(state.registry, &state.registryListener, &registryEvents, &state);
        state.stream = pw_stream_new(state.core, "fake screen cast",
                                     pw_properties_new(PW_KEY_MEDIA_CLASS, "Stream/Output/Video", nullptr));
        static const pw_stream_events streamEvents = VideoStreamEvents(OnStateChanged, OnParamChanged, OnProcess);
        pw_stream_add_listener(state.stream, &state.streamListener, &streamEvents, &state);
        uint8_t space[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
        const spa_rectangle size{uint32_t(picture.width()), uint32_t(picture.height())};
        // A rate of 0/1 declares a variable frame rate, leaving the pace to the timer.
        const spa_fraction rate{0, 1};
        const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
            SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(state.format),
            SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)));
        // The driver flag lets OnTick trigger the cycles, and mapped buffers give OnProcess a
        // pointer to write through. The one offered format fixes pixel order and size, so a
        // receiver must accept both.
        pw_stream_connect(state.stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                          pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), &format, 1);
        state.timer = pw_loop_add_timer(pw_thread_loop_get_loop(m_loop), OnTick, &state);
        // 10,000,000 ns is 10 ms, both for the first tick and for the interval, so at most about
        // 100 frames are sent a second.
        timespec period{0, 10'000'000};
        pw_loop_update_timer(pw_thread_loop_get_loop(m_loop), state.timer, &period, &period, false);
    }
    pw_thread_loop_unlock(m_loop);
}

FakeScreenCastStream::~FakeScreenCastStream()
{
    State& state = *m_state;
    if (state.context) {
        // Teardown holds the lock so that no callback runs on half-destroyed objects. The timer
        // goes first, then the proxies and the stream, then the core they belong to, and the
        // context last.
        pw_thread_loop_lock(m_loop);
        if (state.timer) pw_loop_destroy_source(pw_thread_loop_get_loop(m_loop), state.timer);
        for (pw_proxy* link : state.links) pw_proxy_destroy(link);
        for (const auto& node : state.watched) pw_proxy_destroy(node->proxy);
        if (state.stream) pw_stream_destroy(state.stream);
        if (state.registry) pw_proxy_destroy(reinterpret_cast<pw_proxy*>(state.registry));
        if (state.core) pw_core_disconnect(state.core);
        pw_context_destroy(state.context);
        pw_thread_loop_unlock(m_loop);
        // Stopping joins the loop's thread, which may need the lock to finish, so it comes after
        // the unlock.
        pw_thread_loop_stop(m_loop);
    }
    pw_thread_loop_destroy(m_loop);
    delete m_state;
    pw_deinit();
}

std::uint32_t FakeScreenCastStream::NodeId()
{
    if (!m_state->core) return 0;
    pw_thread_loop_lock(m_loop);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_state->nodeId == SPA_ID_INVALID && std::chrono::steady_clock::now() < deadline)
        pw_thread_loop_timed_wait(m_loop, 1);
    const std::uint32_t id = m_state->nodeId == SPA_ID_INVALID ? 0 : m_state->nodeId;
    pw_thread_loop_unlock(m_loop);
    return id;
}

int FakeScreenCastStream::OpenRemote() const { return ConnectToPipeWire(m_socketPath); }

int FakeScreenCastStream::FramesSent() const
{
    // OnProcess raises the count on the loop's thread, so it is read under the lock.
    pw_thread_loop_lock(m_loop);
    const int sent = m_state->framesSent;
    pw_thread_loop_unlock(m_loop);
    return sent;
}
