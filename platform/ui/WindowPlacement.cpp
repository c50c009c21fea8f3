/*
 * Converts window placements between a Qt widget, the WINDOWPLACEMENT structure and the byte
 * record in the registry. Saving goes from TakeWindowPlacement through a Write function to
 * PackWindowPlacement; reading goes from the registry through UnpackWindowPlacement. The packing
 * order and the unpacking offsets describe the same record and must be changed together.
 */
#include "platform/ui/WindowPlacement.h"

#include "platform/common/OCRegistry.h"
#include "platform/common/ResString.h"

#include <QWidget>

namespace {

// Appends the low byte first: 336 (0x150) becomes 50 01 00 00. The unsigned copy lets negative
// coordinates keep their bit pattern, so -1 becomes four FF bytes.
void PutInt(std::vector<BYTE>& bytes, std::int32_t value)
{
    auto bits = std::uint32_t(value);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(BYTE(bits >> shift));
}

// Reverses PutInt. The caller must make sure that four bytes exist from offset on, as there is no
// check here.
std::int32_t GetInt(const std::vector<BYTE>& bytes, std::size_t offset)
{
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(bytes[offset + std::size_t(i)]) << (8 * i);
    return std::int32_t(bits);
}

} // namespace

std::vector<BYTE> PackWindowPlacement(const WINDOWPLACEMENT& placement)
{
    std::vector<BYTE> bytes;
    bytes.reserve(kWindowPlacementSize);
    // The order of this list is the record's layout: eleven values of 4 bytes make the 44 bytes.
    for (std::int32_t value :
         {std::int32_t(placement.length), std::int32_t(placement.flags), std::int32_t(placement.showCmd),
          placement.ptMinPosition.x, placement.ptMinPosition.y, placement.ptMaxPosition.x, placement.ptMaxPosition.y,
          placement.rcNormalPosition.left, placement.rcNormalPosition.top, placement.rcNormalPosition.right,
          placement.rcNormalPosition.bottom})
        PutInt(bytes, value);
    return bytes;
}

std::optional<WINDOWPLACEMENT> UnpackWindowPlacement(const std::vector<BYTE>& bytes)
{
    // This check covers all the reads below, the last of which takes bytes 40 to 43.
    if (bytes.size() != kWindowPlacementSize) return std::nullopt;
    WINDOWPLACEMENT placement;
    placement.length = UINT(GetInt(bytes, 0));
    placement.flags = UINT(GetInt(bytes, 4));
    placement.showCmd = UINT(GetInt(bytes, 8));
    placement.ptMinPosition = {GetInt(bytes, 12), GetInt(bytes, 16)};
    placement.ptMaxPosition = {GetInt(bytes, 20), GetInt(bytes, 24)};
    placement.rcNormalPosition = {GetInt(bytes, 28), GetInt(bytes, 32), GetInt(bytes, 36), GetInt(bytes, 40)};
    return placement;
}

WINDOWPLACEMENT TakeWindowPlacement(const QWidget& window)
{
    WINDOWPLACEMENT placement;
    // Minimised is tested first because a Qt window can be minimised and maximised at the same
    // time. Full screen has no show command of its own and counts as maximised.
    placement.showCmd = window.isMinimized()                            ? SW_SHOWMINIMIZED
                        : window.isMaximized() || window.isFullScreen() ? SW_SHOWMAXIMIZED
                                                                        : SW_SHOWNORMAL;
    // Qt gives an empty normal geometry for child widgets, so the current geometry stands in.
    const QRect normal = window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    // Right and bottom lie one past the last pixel: x 10 and width 100 give 110, where
    // QRect::right() would answer 109.
    placement.rcNormalPosition = CRect(normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height());
    return placement;
}

std::optional<WINDOWPLACEMENT> ReadWindowPlacement(const OCRegistry* registry, std::string_view section, std::string_view name)
{
    std::vector<BYTE> bytes;
    if (!registry || !registry->Get(section, name, bytes)) return std::nullopt;
    return UnpackWindowPlacement(bytes);
}

bool WriteWindowPlacement(OCRegistry* registry, std::string_view section, std::string_view name, WINDOWPLACEMENT placement)
{
    if (!registry) return false;
    // The placement was passed by value, so the caller's own copy keeps its show command.
    if (placement.showCmd == SW_SHOWMINIMIZED) placement.showCmd = SW_SHOWMAXIMIZED;
    return registry->Set(section, name, PackWindowPlacement(placement));
}

std::optional<WINDOWPLACEMENT> ReadMainWindowPlacement(const OCRegistry* registry)
{
    return ReadWindowPlacement(registry, "", OCResString(IDS_MAIN_WINDOW_VALUE).str());
}

bool WriteMainWindowPlacement(OCRegistry* registry, WINDOWPLACEMENT placement)
{
    return WriteWindowPlacement(registry, "", OCResString(IDS_MAIN_WINDOW_VALUE).str(), placement);
}
