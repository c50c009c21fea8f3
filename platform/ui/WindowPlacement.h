#pragma once
// The main window's placement as the registry keeps it: the value "MainWindow" (string 336),
// directly under the program's user key, a 44-byte window placement record: length, flags
// and show command (32 bits each), the minimised and maximised positions (two points) and the
// normal rectangle, all little-endian.
#include "platform/ui/core/WinMessages.h"
#include "platform/win/Geometry.h"

#include <optional>
#include <string_view>
#include <vector>

class OCRegistry;
class QWidget;

struct WINDOWPLACEMENT {
    UINT length = 44;
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    CPoint ptMinPosition;
    CPoint ptMaxPosition;
    CRect rcNormalPosition;
};

constexpr std::size_t kWindowPlacementSize = 44;
constexpr UINT IDS_MAIN_WINDOW_VALUE = 336;

std::vector<BYTE> PackWindowPlacement(const WINDOWPLACEMENT& placement);
// The record of exactly 44 bytes; nothing for any other length.
std::optional<WINDOWPLACEMENT> UnpackWindowPlacement(const std::vector<BYTE>& bytes);

// The placement of a window taken from its widget.
WINDOWPLACEMENT TakeWindowPlacement(const QWidget& window);

// Reads a binary placement value; nothing without a registry or a value of 44 bytes.
std::optional<WINDOWPLACEMENT> ReadWindowPlacement(const OCRegistry* registry, std::string_view section, std::string_view name);
// Writes a binary placement value; a minimised window is stored as maximised, so that it does
// not open minimised next time.
bool WriteWindowPlacement(OCRegistry* registry, std::string_view section, std::string_view name, WINDOWPLACEMENT placement);

// Reads "MainWindow"; nothing without a registry or a value of 44 bytes.
std::optional<WINDOWPLACEMENT> ReadMainWindowPlacement(const OCRegistry* registry);
// Writes "MainWindow" as WriteWindowPlacement does.
bool WriteMainWindowPlacement(OCRegistry* registry, WINDOWPLACEMENT placement);
