#pragma once
// The blend modes that layers, fills, strokes, effects and painting tools choose from: one
// table in list order, filtered by the owner's options, and the base of the lists that show
// them (CBlendModeCBBase), which maps list positions to blend-mode ids.
#include "platform/win/WinTypes.h"

#include <span>
#include <string>
#include <vector>

struct BlendModeRecord {
    int id; // the raster library's BlendMode
    UINT nameId;
    bool paintOnly;
    bool needsFullColour;
    bool crossfade;
};

struct BlendModeOptions {
    int colourMode = 0; // 0 RGB, 1 CMYK, others lack hue and saturation
    bool showPaintModes = true;
    bool showCrossfade = false;
    int channel = -1; // -1 the composite
};

std::span<const BlendModeRecord> BlendModeTable();
// The ids a list with these options offers, in list order.
std::vector<int> OfferedBlendModes(const BlendModeOptions& options);

class CBlendModeCBBase {
public:
    virtual ~CBlendModeCBBase() = default;

    // Empties the list and adds the name of every offered mode.
    virtual void FillList();
    // The id of the selected entry; -1 with none.
    int GetSelectedBlendMode() const;
    // Selects the entry of that id; nothing when it is not offered.
    void SelectBlendMode(int id);
    // These refill the list when the option changes (the owner selects again).
    void SetColourMode(int mode);
    void SetChannel(int channel);
    void SetShowCrossfade(bool show);
    // Takes effect at the next fill.
    void SetShowPaintModes(bool show) { m_options.showPaintModes = show; }
    const BlendModeOptions& GetOptions() const { return m_options; }

protected:
    virtual int AddListString(const std::string& text) = 0;
    virtual int GetListCurSel() const = 0;
    virtual int SetListCurSel(int index) = 0;
    virtual void ResetListContent() = 0;

private:
    BlendModeOptions m_options;
};
