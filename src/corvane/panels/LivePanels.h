#pragma once
// The panels whose window exists and may take a histogram from a render: a set of panel ids
// behind a mutex. A render thread's hook hands its counts over with Post: the copy goes to the
// UI thread through the event loop, where a panel that is no longer live drops it; nothing on
// the render thread touches a window.
#include "src/corvane/engine/HistogramCount.h"

#include <array>
#include <functional>

namespace OndixCorvane {

using HistogramValues = std::array<double, kHistogramValues>;
// Runs on the UI thread with the values and whether they count CMYK inks.
using HistogramSink = std::function<void(const HistogramValues& values, bool cmyk)>;

namespace LivePanels {

// A new id for a panel object.
int NewId();
void Add(int id, HistogramSink sink);
void Remove(int id);
bool IsLive(int id);
// Any thread: counts the bitmap and posts the values to the live panel's sink.
void Post(int id, const Kernel::CBaseBitmap& bitmap);
// Any thread: runs the call on the UI thread if the panel is still live then (for panels
// that count their own histograms; their sink may be empty).
void RunWhenLive(int id, std::function<void()> call);

} // namespace LivePanels

} // namespace OndixCorvane
