#pragma once
// What the checks of a script measure of the running program: its resident memory in bytes,
// its threads, its top-level windows, and its GDI and user handles (there are none here).
namespace OndixRegression {

enum class Figure { Memory, Threads, WinHandles, GDIHandles, UserHandles };

long long MeasureFigure(Figure figure);
const char* FigureName(Figure figure);

} // namespace OndixRegression
