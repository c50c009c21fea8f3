#pragma once
// CKPrintInfo: how a layout is printed, beside the layout itself: poster tiles, page marks,
// colour separations, copies, the page range and the printer's metrics.
#include "platform/afx/Object.h"
#include "platform/win/Geometry.h"

#include <array>
#include <string>

class CPreferences;
class CPrintLayoutDoc;
class OCRegistry;
struct ScreenSet;

// What a printer's device reports, in device pixels and pixels an inch.
struct PrintDeviceCaps {
    CSize physicalOffset;  // the printable area's corner on the paper
    CSize printableSize;   // the printable area
    CSize physicalSize;    // the paper
    CSize resolution;      // pixels an inch across and down
};

// The preferences a new print setting starts from.
struct PrintPreferenceDefaults {
    CSize tileOverlap;
    bool printToFit = false;
    bool tiling = false;
    bool fileInformation = false;
    bool cropMarks = false;
    std::string screen;

    static PrintPreferenceDefaults From(const CPreferences& preferences);
};

class CKPrintInfo : public CObject {
public:
    enum Plate { Cyan = 0, Yellow = 1, Magenta = 2, Black = 3 };
    enum Range { AllPages = 0, CurrentPage = 1, PageRange = 2 };

    // The defaults, then the screens of the set named by "Screen" from the program's registry.
    CKPrintInfo(CPrintLayoutDoc* layout, const PrintPreferenceDefaults& defaults);
    virtual ~CKPrintInfo() = default;

    // Takes the other's zoom, overlap, fit, tiling, marks, separations and copies.
    virtual void Copy(const CKPrintInfo& other);
    // The angles and frequencies of the screen set: eight numbers, four angles then four
    // frequencies, plate by plate, in the registry's "Screens" section; none: all stay 0.
    void ReadScreenSet(const OCRegistry* registry);
    // The set's name, angles and frequencies become the ones printed.
    void SetScreenSet(const ScreenSet& set);
    // Takes the device's metrics and counts the poster tiles of the layout's first page.
    void UpdateDeviceMetrics(const PrintDeviceCaps& caps);

    int GetTilesPerPage() const { return m_tiling ? m_tiles.cx * m_tiles.cy : 1; }
    int GetPlateCount() const;
    // The plate (0 to 3) of a sheet numbered from 1 among the enabled plates; -1 without one.
    int GetPlateForPage(int sheet) const;
    // The overlap the tiles use on each axis: none without tiling, and at most the paper's
    // length less one unit, so that every tile moves on.
    CSize GetEffectiveOverlap() const;

    CPrintLayoutDoc* GetLayout() const { return m_layout; }

    double m_zoom = 100.0;
    CSize m_tileOverlap;
    bool m_printToFit = false;
    bool m_tiling = false;
    bool m_fileInformation = false;
    bool m_cropMarks = false;
    bool m_registrationTargets = false;
    bool m_greyscaleBar = false;
    bool m_colourBar = false;
    bool m_printToFile = false;
    bool m_separations = false;
    int m_copies = 1;
    std::string m_screenSet;
    std::array<double, 4> m_screenAngles{};
    std::array<double, 4> m_screenFrequencies{};
    std::array<bool, 4> m_plates{true, true, true, true};

    // Device metrics (UpdateDeviceMetrics).
    CSize m_physicalOffset;
    CSize m_printableSize;
    CRect m_paperRect;      // device pixels, the printable corner as origin
    CSize m_paperSize;      // 1440 an inch
    CSize m_contentSize;    // the layout's first page rectangle
    CSize m_offset;         // the physical offset at 1440 an inch
    CSize m_printableArea;  // 1440 an inch
    CSize m_resolution;
    CSize m_tiles{1, 1};

    int m_range = CurrentPage;
    int m_minPage = 1, m_maxPage = 1, m_fromPage = 1, m_toPage = 1;

private:
    CPrintLayoutDoc* m_layout;
};
