/*
 * Turns the steps that carry several values, or a colour or command id, into lines of the
 * recorder's log, while the header covers the simpler ones. Each override appends one line built
 * from Format and Join, and optional parts appear only when the step set them. An adjustment for
 * "HSL 10 20 30" reads "adjustment 7 10 20 30", since the kind is written as its enum number.
 */
#include "src/scripting/doit/DoItRecorder.h"

#include <cstdio>

namespace {
// Text past 127 characters is cut off, so unbounded text such as layer names is joined as strings
// instead.
std::string Format(const char* format, auto... values)
{
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

std::string Join(const std::vector<int>& values)
{
    std::string text;
    for (int value : values) text += " " + std::to_string(value);
    return text;
}
} // namespace

void DoItRecorder::Send(UINT command) { Number("send", command); }

void DoItRecorder::SetForeground(COLORREF colour) { log.push_back(Format("foreground %06X", unsigned(colour))); }

void DoItRecorder::AddAdjustmentLayer(const DoItAdjustment& a)
{
    // Without values the line says "defaults". Reordering Kind changes the numbers the log shows.
    std::string text = "adjustment " + std::to_string(int(a.kind)) + (a.filled ? "" : " defaults") + Join(a.values);
    if (!a.balanceLevels.empty()) text += " levels" + Join(a.balanceLevels) + " preserve " + std::to_string(a.preserveLightness);
    if (a.monochrome) text += " monochrome";
    // Knots are rounded to four places, so 128/255 and 200/255 give " (0.5020,0.7843)".
    for (const auto& [x, y] : a.knots) text += Format(" (%.4f,%.4f)", x, y);
    for (const DoItAdjustment::GradientStop& stop : a.stops) text += Format(" %.2f:%08X", stop.position, unsigned(stop.colour));
    log.push_back(text);
}

void DoItRecorder::ApplyFilter(const DoItFilter& f)
{
    // All the fields are written whatever the kind is; a default DoItFilter gives "filter 0
    // defaults r0 a0 t0 l0 i0 m0".
    log.push_back(Format("filter %d%s r%g a%g t%d l%d i%d m%d", int(f.kind), f.filled ? "" : " defaults", f.radius, f.amount,
                         f.threshold, f.level, f.intensity, f.midpoint));
}
