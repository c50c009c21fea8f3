#pragma once
// The messages the engine's request workers post to their windows (wParam 0).
#include "platform/win/WinTypes.h"

namespace OndixCorvane {

constexpr UINT WM_CVN_RESULT_READY = 2024;     // a render's result waits to be taken
constexpr UINT WM_CVN_GALLERY_PICTURE = 2026;  // lParam: a finished gallery picture
constexpr UINT WM_CVN_RENDER_FAILED = 2029;    // lParam: the render's error code
constexpr UINT WM_CVN_PROGRESS_START = 2033;   // a render that shows progress starts
constexpr UINT WM_CVN_PROGRESS_END = 2034;     // it has ended, whatever its outcome
constexpr UINT WM_CVN_HISTOGRAM_READY = 2038;  // the histogram of the last request is counted

} // namespace OndixCorvane
