#pragma once
// CFilterFactory: the one table that ties each filter or adjustment kind, by its filter type
// id, to its prototype parameters, the dialog class that edits it, the image formats it
// accepts, its display name, help context and icon; it decides which editor a type id opens
// and keeps the parameters of the last filter applied, which Repeat offers.
#include "platform/afx/Object.h"
#include "platform/raster/filters/FilterParams.h"

#include <memory>
#include <string>
#include <vector>

// Editor kinds of a type id.
namespace FilterEditor {
enum : int { None = -1, Immediate = 0, AdjustmentDialog = 1, FilterPanel = 2, PhotoWorkspace = 3 };
}

// Bits of the image formats an entry accepts.
namespace FilterFormat {
enum : DWORD { Rgb8 = 0x4, Rgb16 = 0x8, Grey8 = 0x40, Grey16 = 0x80, Cmyk8 = 0x100 };
}

struct FilterFactoryEntry {
    std::unique_ptr<CFilterParams> prototype;
    const CRuntimeClass* dialogClass = nullptr;
    DWORD formats = 0;
    UINT name = 0;
    int help = -1;
    int icon = -1;
};

class CFilterFactory {
public:
    CFilterFactory();
    virtual ~CFilterFactory();
    CFilterFactory(const CFilterFactory&) = delete;
    CFilterFactory& operator=(const CFilterFactory&) = delete;

    // The index of the first entry whose prototype reports the type id; -1 when none does.
    int FindIndex(int type) const;
    const CRuntimeClass* GetDialogClass(int type) const;
    // The entry's display name; empty for an absent id.
    std::string GetFilterName(int type) const;
    int GetHelpId(int type) const;
    int GetIconId(int type) const;
    // Colour mode 0 RGB, 1 CMYK, 3 greyscale; 8 or 16 bits per channel.
    bool SupportsFormat(int type, int colourMode, int bitsPerChannel) const;
    static int GetEditorKind(int type);

    // A new object with the kind's starting values; null for an absent id.
    std::unique_ptr<CFilterParams> CreateParams(int type) const;
    // Names the class of the dialog or panel that edits the kind (the dialog libraries sit
    // above this one and register their classes at start-up).
    void SetDialogClass(int type, const CRuntimeClass* dialogClass);

    // Takes ownership of the parameters of the filter just applied; the object already kept
    // is deleted unless it is the one given.
    void SetLastFilter(CFilterParams* params);
    const CFilterParams* GetLastFilter() const { return m_lastFilter.get(); }

    const std::vector<FilterFactoryEntry>& GetEntries() const { return m_entries; }

private:
    const FilterFactoryEntry* Find(int type) const;

    std::vector<FilterFactoryEntry> m_entries;
    std::unique_ptr<CFilterParams> m_lastFilter;
};

// The program's factory, built on first use.
CFilterFactory& GetFilterFactory();
