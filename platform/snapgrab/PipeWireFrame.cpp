/*
 * Reads a single frame from a PipeWire stream by running a private main loop until a callback
 * quits it. TakePipeWireFrame sets up the connection, and the callbacks share the FrameReader on
 * its stack: OnParamChanged stores the negotiated format, OnProcess copies a buffer by it, and the
 * error and timeout callbacks record a reason. CopyVideoFrame checks the bounds and converts the
 * pixels on plain memory, without needing a stream. The listeners must come off before the
 * FrameReader goes out of scope.
 */
#include "platform/snapgrab/PipeWireFrame.h"

#include "platform/gdi/filters/ImportLib.h"
#include "platform/snapgrab/PipeWireEvents.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <unistd.h>

namespace {

// One frame's reading: the loop runs until a frame is copied, the stream fails or time is up.
struct FrameReader {
    pw_main_loop* loop = nullptr;
    pw_stream* stream = nullptr;
    spa_video_info_raw format{};
    bool formatKnown = false;
    QImage picture;
    QString error;

    void Fail(const QString& reason)
    {
        // The first reason is kept, since a failure can set off further callbacks that would
        // otherwise overwrite its cause.
        if (error.isEmpty()) error = reason;
        pw_main_loop_quit(loop);
    }
};

// VideoFormats offers four formats, so whatever is not red first here is BGRx or BGRA.
bool RedFirst(spa_video_format format) { return format == SPA_VIDEO_FORMAT_RGBx || format == SPA_VIDEO_FORMAT_RGBA; }

// The buffer's frame; null for a buffer that holds none (empty, damaged).
QImage CopyFrame(const spa_buffer& buffer, const spa_video_info_raw& format)
{
    // Packed 32-bit pixels lie in one plane, so the first data block holds the whole frame.
    if (buffer.n_datas < 1) return {};
    const spa_data& data = buffer.datas[0];
    if (!data.data || !data.chunk || data.chunk->size == 0 || (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED)) return {};
    const VideoFrameLayout layout{QSize(int(format.size.width), int(format.size.height)), data.chunk->offset,
                                  data.chunk->stride, RedFirst(format.format)};
    return CopyVideoFrame(static_cast<const uchar*>(data.data), data.maxsize, layout);
}

void OnParamChanged(void* userData, uint32_t id, const spa_pod* param)
{
    auto& reader = *static_cast<FrameReader*>(userData);
    // A null param means the format was cleared, and other kinds of parameter arrive through this
    // callback too.
    if (!param || id != SPA_PARAM_Format) return;
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    spa_video_info_raw format{};
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
        mediaSubtype != SPA_MEDIA_SUBTYPE_raw || spa_format_video_raw_parse(param, &format) < 0)
        return reader.Fail(QStringLiteral("the stream offers no raw video"));
    if (!OndixIMG::ImportLib::IsAcceptableSize(int(format.size.width), int(format.size.height)))
        return reader.Fail(QStringLiteral("the stream's frame size %1 x %2 is refused")
                               .arg(format.size.width)
                               .arg(format.size.height));
    // Stored only after the size was accepted; OnProcess copies nothing until formatKnown is set.
    reader.format = format;
    reader.formatKnown = true;
    // Buffers in memory the process maps (no GPU buffers).
    uint8_t space[256];
    // The builder writes the pod into space, so the array has to live until the update call below
    // has returned.
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
    const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    pw_stream_update_params(reader.stream, &buffers, 1);
}

void OnProcess(void* userData)
{
    auto& reader = *static_cast<FrameReader*>(userData);
    pw_buffer* buffer = pw_stream_dequeue_buffer(reader.stream);
    if (!buffer) return;
    // The copy comes before the buffer is queued again, because the stream may then refill its
    // memory. A buffer without a usable frame leaves the picture null, and the loop waits for the
    // next one.
    if (reader.formatKnown && reader.picture.isNull()) reader.picture = CopyFrame(*buffer->buffer, reader.format);
    pw_stream_queue_buffer(reader.stream, buffer);
    if (!reader.picture.isNull()) pw_main_loop_quit(reader.loop);
}

void OnStateChanged(void* userData, pw_stream_state, pw_stream_state state, const char* message)
{
    auto& reader = *static_cast<FrameReader*>(userData);
    if (state == PW_STREAM_STATE_ERROR)
        reader.Fail(QStringLiteral("the stream failed: %1").arg(QString::fromUtf8(message ? message : "")));
    else if (state == PW_STREAM_STATE_UNCONNECTED)
        reader.Fail(QStringLiteral("the stream was disconnected"));
}

void OnCoreError(void* userData, uint32_t id, int, int, const char* message)
{
    // Errors of other objects on the connection are reported here as well; only one on the core
    // itself ends the reading.
    if (id == PW_ID_CORE)
        static_cast<FrameReader*>(userData)->Fail(
            QStringLiteral("the PipeWire connection failed: %1").arg(QString::fromUtf8(message ? message : "")));
}

void OnTimeout(void* userData, uint64_t) { static_cast<FrameReader*>(userData)->Fail(QStringLiteral("no frame came in time")); }

// The formats the reader copies, at any size and rate.
const spa_pod* VideoFormats(spa_pod_builder& builder)
{
    // In each range the preferred value comes first, then the smallest and the largest. A rate of
    // 0/1 admits streams of variable rate.
    const spa_rectangle size{1920, 1080};
    const spa_rectangle smallest{1, 1};
    const spa_rectangle largest{16384, 16384};
    const spa_fraction rate{0, 1};
    const spa_fraction slowest{0, 1};
    const spa_fraction fastest{1000, 1};
    // The 5 counts the preferred format and the four choices, which is why BGRx is listed twice.
    // The pod returned lies in the builder's memory, so that memory must outlast its use.
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video),
        SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest), SPA_FORMAT_VIDEO_framerate,
        SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
}

} // namespace

QImage CopyVideoFrame(const uchar* memory, qint64 memorySize, const VideoFrameLayout& layout)
{
    const int width = layout.size.width();
    const int height = layout.size.height();
    if (!OndixIMG::ImportLib::IsAcceptableSize(width, height)) return {};
    const qint64 rowBytes = qint64(width) * 4;
    const qint64 stride = layout.stride > 0 ? layout.stride : rowBytes;
    // The last row needs only its pixels, not the padding up to the stride. For 100 x 2 pixels
    // with a stride of 512 and offset 0, the frame needs 512 * 1 + 400 = 912 bytes; packed, it
    // needs 400 + 400 = 800. The sums are in 64 bits, so they do not overflow as int products
    // could.
    if (layout.offset < 0 || stride < rowBytes || layout.offset + stride * (height - 1) + rowBytes > memorySize) return {};
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) return {};
    const uchar* base = memory + layout.offset;
    for (int y = 0; y < height; ++y) {
        const uchar* in = base + stride * y;
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The fourth byte is ignored: qRgb sets the alpha to 255, so BGRA and RGBA frames come out
        // opaque too.
        for (int x = 0; x < width; ++x, in += 4)
            out[x] = layout.redFirst ? qRgb(in[0], in[1], in[2]) : qRgb(in[2], in[1], in[0]);
    }
    return picture;
}

QImage TakePipeWireFrame(int remoteFd, std::uint32_t nodeId, int timeoutMs, QString& error)
{
    pw_init(nullptr, nullptr);
    FrameReader reader;
    reader.loop = pw_main_loop_new(nullptr);
    pw_loop* loop = pw_main_loop_get_loop(reader.loop);
    pw_context* context = pw_context_new(loop, nullptr, 0);
    // The core owns the fd from here, closed when it disconnects.
    pw_core* core = context ? pw_context_connect_fd(context, remoteFd, nullptr, 0) : nullptr;
    if (!core) {
        // Without a context the connect call was never made, so nothing else has taken over the
        // fd.
        if (!context) close(remoteFd);
        error = QStringLiteral("no PipeWire connection");
    } else {
        // The listener keeps a pointer to this table rather than a copy, hence the static; the
        // same goes for streamEvents.
        static const pw_core_events coreEvents = [] {
            pw_core_events events{};
            events.version = PW_VERSION_CORE_EVENTS;
            events.error = OnCoreError;
            return events;
        }();
        spa_hook coreListener{};
        pw_core_add_listener(core, &coreListener, &coreEvents, &reader);
        reader.stream = pw_stream_new(core, "Lumvex screen capture",
                                      pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                        PW_KEY_MEDIA_ROLE, "Screen", nullptr));
        static const pw_stream_events streamEvents = VideoStreamEvents(OnStateChanged, OnParamChanged, OnProcess);
        spa_hook streamListener{};
        pw_stream_add_listener(reader.stream, &streamListener, &streamEvents, &reader);
        uint8_t space[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(space, sizeof space);
        const spa_pod* formats = VideoFormats(builder);
        spa_source* timer = pw_loop_add_timer(loop, OnTimeout, &reader);
        // Splits the milliseconds into seconds and nanoseconds: 1500 gives 1 s and 500 * 1,000,000
        // ns. The null interval below makes the timer fire once, and false makes the time relative
        // to now.
        timespec timeout{timeoutMs / 1000, long(timeoutMs % 1000) * 1'000'000};
        pw_loop_update_timer(loop, timer, &timeout, nullptr, false);
        if (pw_stream_connect(reader.stream, PW_DIRECTION_INPUT, nodeId,
                              pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), &formats, 1) < 0)
            reader.error = QStringLiteral("the stream could not connect");
        else
            pw_main_loop_run(reader.loop);
        pw_loop_destroy_source(loop, timer);
        spa_hook_remove(&streamListener); // the stream's end is no failure
        // Each object is released before the one it was made from: stream, core, context, then
        // loop.
        pw_stream_destroy(reader.stream);
        spa_hook_remove(&coreListener);
        pw_core_disconnect(core);
        error = reader.error;
    }
    if (context) pw_context_destroy(context);
    pw_main_loop_destroy(reader.loop);
    pw_deinit();
    // An error outranks a picture, so the caller gets either a frame with an empty error or a null
    // image with a reason.
    return error.isEmpty() ? reader.picture : QImage();
}
