/*
 * Works out which sheets a layout print job covers and maps a sheet number back to its page, tile
 * and plate. The constructor settles the page range, then plates and tiles per page, and from
 * these the sheet range. It returns early with a result other than Ready, so callers check that
 * before using the sheets. The settings are held by reference and must outlive the job.
 */
#include "src/print/LayoutPrintJob.h"

#include "src/print/KPrintInfo.h"

#include <algorithm>
#include <utility>

CLayoutPrintJob::CLayoutPrintJob(const CKPrintInfo& settings, int currentPage, int pageCount, bool postScript)
    : m_settings(settings), m_printToFile(settings.m_printToFile)
{
    switch (settings.m_range) {
    case CKPrintInfo::AllPages:
        m_firstPage = 1;
        m_lastPage = pageCount;
        break;
    case CKPrintInfo::CurrentPage:
        m_firstPage = m_lastPage = currentPage + 1;
        break;
    default:
        m_firstPage = settings.m_fromPage;
        m_lastPage = settings.m_toPage;
        if (m_firstPage > m_lastPage) std::swap(m_firstPage, m_lastPage);
        break;
    }
    m_firstPage = std::max(m_firstPage, 1);
    m_lastPage = std::min(m_lastPage, pageCount);
    if (m_firstPage > m_lastPage) {
        m_result = NoPages;
        return;
    }
    // Separations split sheets only where the printer takes them; without a plate there is
    // nothing to print.
    if (settings.m_separations && postScript) {
        m_plates = settings.GetPlateCount();
        if (m_plates == 0) {
            m_result = NoPlateEnabled;
            return;
        }
    }
    m_tilesPerPage = settings.GetTilesPerPage();
    const int perPage = std::max(m_plates, 1) * m_tilesPerPage;
    // With 4 plates and 2 tiles a page takes 8 sheets, so pages 2 to 3 are sheets 9 to 24.
    m_firstSheet = (m_firstPage - 1) * perPage + 1;
    m_lastSheet = m_lastPage * perPage;
}

LayoutSheet CLayoutPrintJob::GetSheet(int number) const
{
    LayoutSheet sheet;
    int i = std::max(number - 1, 0);
    if (m_plates > 0) {
        sheet.plate = m_settings.GetPlateForPage(number);
        // With 4 plates and 2 tiles, sheet 11 gives 10, then tile 10 / 4 = 2 and page 2 / 2 = 1,
        // the second page.
        i /= m_plates;
    }
    sheet.tile = i;
    sheet.page = i / m_tilesPerPage;
    return sheet;
}
