/*
 * Takes a process figure from Linux's /proc files or from Qt and gives it a display name. A figure
 * that cannot be read counts as 0, so callers get no error.
 */
#include "platform/regression/ProcessFigures.h"

#include <QApplication>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace OndixRegression {

namespace {

// The second number in statm is the resident size in pages: 3000 pages of 4096 bytes give
// 12288000.
long long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

// The task folder has one entry per thread. An error while stepping ends the count early.
long long ThreadCount()
{
    std::error_code error;
    long long count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        ++count;
    return count;
}

} // namespace

long long MeasureFigure(Figure figure)
{
    switch (figure) {
    case Figure::Memory: return ResidentBytes();
    case Figure::Threads: return ThreadCount();
    // Hidden top-level widgets count too.
    case Figure::WinHandles: return qApp ? QApplication::topLevelWidgets().size() : 0;
    case Figure::GDIHandles:
    case Figure::UserHandles: return 0;
    }
    return 0;
}

const char* FigureName(Figure figure)
{
    switch (figure) {
    case Figure::Memory: return "memory";
    case Figure::Threads: return "threads";
    case Figure::WinHandles: return "window handles";
    case Figure::GDIHandles: return "GDI handles";
    case Figure::UserHandles: return "user handles";
    }
    return "";
}

} // namespace OndixRegression
