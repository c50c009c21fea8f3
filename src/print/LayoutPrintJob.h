#pragma once
// The sheets a print job of a layout prints. One page of the layout becomes one sheet per
// enabled plate when separations are on (PostScript printers only) times one per poster tile
// when tiling is on; sheets are numbered from 1 and the plate varies fastest, then the tile.
class CKPrintInfo;

struct LayoutSheet {
    int page = 0;   // the layout's page, from 0
    int tile = 0;   // the tile printer's tile index: page × tiles per page + the tile in the page
    int plate = -1; // CKPrintInfo's plate, or -1 for a composite sheet
};

class CLayoutPrintJob {
public:
    enum Result { Ready = 0, NoPlateEnabled = 1, NoPages = 2 };

    // The job of the settings' page range (all, the current page, or from .. to) on a printer.
    CLayoutPrintJob(const CKPrintInfo& settings, int currentPage, int pageCount, bool postScript);

    Result GetResult() const { return m_result; }
    int GetFirstSheet() const { return m_firstSheet; }
    int GetLastSheet() const { return m_lastSheet; }
    // The logical pages, from 1.
    int GetFirstPage() const { return m_firstPage; }
    int GetLastPage() const { return m_lastPage; }
    bool SeparatesPlates() const { return m_plates > 0; }
    bool PrintsToFile() const { return m_printToFile; }
    LayoutSheet GetSheet(int number) const;

private:
    const CKPrintInfo& m_settings;
    Result m_result = Ready;
    int m_plates = 0; // plates a page is split into; 0 without separations
    int m_tilesPerPage = 1;
    int m_firstPage = 1, m_lastPage = 1;
    int m_firstSheet = 1, m_lastSheet = 1;
    bool m_printToFile = false;
};
