#pragma once
// Files the curves, tone, colour, request and distortion panel classes of this library and
// their windows.
namespace OndixCorvane {
void RegisterMorePanels();
}
