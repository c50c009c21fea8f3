#pragma once
// Shared by the files that describe the panel families: short names for the preview and
// store modes, the class macro and each family's rows.
#include "src/filterdialogs/panels/FilterPanels.h"

constexpr PanelPreview kPanelImmediate = PanelPreview::Immediate;
constexpr PanelPreview kPanelDeferred = PanelPreview::Deferred;
constexpr PanelSliderStore kStoreAlways = PanelSliderStore::Always;
constexpr PanelSliderStore kStoreSteps = PanelSliderStore::StepsOnly;
constexpr PanelSliderStore kStoreScrolled = PanelSliderStore::ScrolledOnly;

// 0.1 to 250 in 135 positions: fine for small radii, coarse for large ones.
constexpr PanelSegment kPanelRadiusSegments[] = {{0.1, 5, 0.1}, {5.5, 20, 0.5}, {21, 50, 1}, {55, 100, 5}, {110, 250, 10}};

#define IMPLEMENT_FILTER_PANEL(cls, layout, params)                                                                      \
    IMPLEMENT_DYNCREATE(cls, CTablePanel)                                                                              \
    cls::cls() : CTablePanel(layout, RUNTIME_CLASS(params)) {}

std::span<const FilterPanelEntry> FirstFamilyPanelEntries();
std::span<const FilterPanelEntry> SecondFamilyPanelEntries();
