/*
 * Holds the print settings of a layout and works out from a printer's metrics how many sheets a
 * poster needs and which plate a sheet carries. The constructor takes the preference defaults and
 * then looks up the named screen set. UpdateDeviceMetrics converts device pixels to 1440ths of an
 * inch and must run before the tile count means anything, since overlap and tiles both rest on
 * m_paperSize.
 */
#include "src/print/KPrintInfo.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/win/MulDiv.h"
#include "src/settings/Preferences.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/ScreenSets.h"

#include <algorithm>

CKPrintInfo::CKPrintInfo(CPrintLayoutDoc* layout, const PrintPreferenceDefaults& defaults)
    : m_tileOverlap(defaults.tileOverlap), m_printToFit(defaults.printToFit), m_tiling(defaults.tiling),
      m_fileInformation(defaults.fileInformation), m_cropMarks(defaults.cropMarks), m_screenSet(defaults.screen),
      m_layout(layout)
{
    ReadScreenSet(OCAppRegistry::UserRegistry());
}

PrintPreferenceDefaults PrintPreferenceDefaults::From(const CPreferences& preferences)
{
    return PrintPreferenceDefaults{preferences.GetPrintTileOverlap(), preferences.GetPrintToFit(),
                                   preferences.GetPrintTile(),        preferences.GetPrintFileInfo(),
                                   preferences.GetPrintCropMarks(),   preferences.GetScreen()};
}

void CKPrintInfo::ReadScreenSet(const OCRegistry* registry)
{
    // Without a name, a registry or a stored entry, the present angles and frequencies stay as
    // they are.
    if (m_screenSet.empty() || !registry) return;
    const std::string text = registry->GetString(kScreensSection, m_screenSet);
    if (!text.empty()) SetScreenSet(ParseScreenSet(m_screenSet, text));
}

void CKPrintInfo::SetScreenSet(const ScreenSet& set)
{
    m_screenSet = set.name;
    m_screenAngles = set.angles;
    m_screenFrequencies = set.frequencies;
}

void CKPrintInfo::Copy(const CKPrintInfo& other)
{
    // The layout, screen set, plates, page range and device metrics are not taken over; they keep
    // this object's values.
    m_zoom = other.m_zoom;
    m_tileOverlap = other.m_tileOverlap;
    m_printToFit = other.m_printToFit;
    m_tiling = other.m_tiling;
    m_fileInformation = other.m_fileInformation;
    m_cropMarks = other.m_cropMarks;
    m_registrationTargets = other.m_registrationTargets;
    m_greyscaleBar = other.m_greyscaleBar;
    m_colourBar = other.m_colourBar;
    m_separations = other.m_separations;
    m_copies = other.m_copies;
}

CSize CKPrintInfo::GetEffectiveOverlap() const
{
    if (!m_tiling) return CSize(0, 0);
    // Stopping one unit short of the paper keeps the step in UpdateDeviceMetrics at 1 or more, so
    // SheetsFor cannot divide by zero.
    return CSize(std::min<LONG>(m_tileOverlap.cx, m_paperSize.cx - 1), std::min<LONG>(m_tileOverlap.cy, m_paperSize.cy - 1));
}

namespace {

// Sheets along one axis: one more for every step the content reaches more than 10 units past
// the first sheet, and at least one.
LONG SheetsFor(LONG content, LONG step) { return std::max<LONG>(1, (content - 11) / step + 1); }

} // namespace

void CKPrintInfo::UpdateDeviceMetrics(const PrintDeviceCaps& caps)
{
    // The resolution divides everything below; a device that reports none leaves all earlier
    // metrics in place.
    if (caps.resolution.cx <= 0 || caps.resolution.cy <= 0) return;
    const LONG dx = caps.resolution.cx, dy = caps.resolution.cy;
    m_physicalOffset = caps.physicalOffset;
    m_printableSize = caps.printableSize;
    m_resolution = caps.resolution;
    // At 600 pixels an inch, 5100 pixels become 5100 * 1440 / 600 = 12240 units. This must precede
    // GetEffectiveOverlap, which reads m_paperSize.
    m_paperSize = CSize(MulDiv(caps.physicalSize.cx, 1440, dx), MulDiv(caps.physicalSize.cy, 1440, dy));
    m_paperRect = CRect(-m_physicalOffset.cx, -m_physicalOffset.cy,
                        MulDiv(m_paperSize.cx, dx, 1440) - m_physicalOffset.cx,
                        MulDiv(m_paperSize.cy, dy, 1440) - m_physicalOffset.cy);
    m_printableArea = CSize(MulDiv(caps.printableSize.cx, 1440, dx), MulDiv(caps.printableSize.cy, 1440, dy));
    m_offset = CSize(MulDiv(caps.physicalOffset.cx, 1440, dx), MulDiv(caps.physicalOffset.cy, 1440, dy));
    m_contentSize = m_layout ? m_layout->GetCellRect(0).Size() : CSize();
    if (m_paperSize.cx < 1 || m_paperSize.cy < 1) return;
    const CSize overlap = GetEffectiveOverlap();
    // With a step of 12240, content of 12250 gives 12239 / 12240 + 1 = 1 sheet, and 12251 gives 2.
    m_tiles = CSize(SheetsFor(m_contentSize.cx, m_paperSize.cx - overlap.cx),
                    SheetsFor(m_contentSize.cy, m_paperSize.cy - overlap.cy));
}

int CKPrintInfo::GetPlateCount() const { return int(std::count(m_plates.begin(), m_plates.end(), true)); }

int CKPrintInfo::GetPlateForPage(int sheet) const
{
    const int count = GetPlateCount();
    if (count == 0) return -1;
    // The second modulo keeps the position from 0 to count - 1 even for sheet 0 or below. With
    // only Cyan and Black enabled, sheet 4 gives position 1, and the loop, counting down on
    // enabled plates only, returns 3.
    int position = ((sheet - 1) % count + count) % count;
    for (int plate = 0; plate < 4; ++plate)
        if (m_plates[size_t(plate)] && position-- == 0) return plate;
    return -1;
}
