/*
 * Joins the panel tables of the two families into one list. From it come the installed templates,
 * the dialog class of each filter type and the module of registry section names. List and module
 * are built on first use and then kept, so the span and the pointer handed out stay valid.
 */
#include "src/filterdialogs/panels/FilterPanelStrings.h"
#include "src/filterdialogs/panels/PanelFamilies.h"

#include "src/filters/FilterFactory.h"

#include <map>
#include <string_view>
#include <vector>

std::span<const FilterPanelEntry> FilterPanelEntries()
{
    static const std::vector<FilterPanelEntry> entries = [] {
        std::vector<FilterPanelEntry> all;
        for (const auto family : {FirstFamilyPanelEntries(), SecondFamilyPanelEntries()}) all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return entries;
}

void RegisterFilterPanels()
{
    for (const FilterPanelEntry& entry : FilterPanelEntries()) {
        CTablePanel::InstallTemplate(*entry.layout);
        GetFilterFactory().SetDialogClass(entry.filterType, entry.panelClass);
    }
}

const OCResourceModule* FilterPanelStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, [] {
        // The Custom and Shear panels are built apart from the tables.
        std::map<UINT, std::string_view> texts{{16525, "Preferences\\Custom"}, {16534, "Preferences\\Shear"}};
        // Panels without a section text add nothing. Should two share a section id, the later text
        // replaces the earlier.
        for (const FilterPanelEntry& entry : FilterPanelEntries())
            if (entry.layout->sectionText) texts[entry.layout->sectionId] = entry.layout->sectionText;
        return texts;
    }());
    return &module;
}
