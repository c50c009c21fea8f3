#pragma once
// The event table of a PipeWire video stream: its state, its negotiated parameters and its
// buffers to process, each callback given the stream's owner; the other events unused.
#include <pipewire/stream.h>

inline pw_stream_events VideoStreamEvents(void (*stateChanged)(void*, pw_stream_state, pw_stream_state, const char*),
                                          void (*paramChanged)(void*, uint32_t, const spa_pod*), void (*process)(void*))
{
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.state_changed = stateChanged;
    events.param_changed = paramChanged;
    events.process = process;
    return events;
}
