/*
 * Merges the string tables of the program's libraries into one table keyed by number, and sets the
 * version details that the program reports. ProgramStringModules supplies the list of modules, and
 * InstallProgramStrings walks it in order, copies the entries into a map and hands that map over
 * in a single call. The order of the list matters, because a later module replaces an earlier
 * one's text for the same number. The build platform is chosen when the program is compiled and
 * goes out with the version details.
 */
#include "src/app/shell/ProgramStrings.h"

#include "platform/common/CommonStrings.h"
#include "platform/common/OCVersionString.h"
#include "platform/gdi/filters/CodecStrings.h"
#include "src/commands/animation/frames/AnimationCommandStrings.h"
#include "src/panels/howto/HowToStrings.h"
#include "src/scripting/doit/program/DoItProgramStrings.h"
#include "src/panels/animation/AnimationTabStrings.h"
#include "src/panels/channels/ChannelsTabStrings.h"
#include "src/panels/paths/PathsTabStrings.h"
#include "src/panels/layers/LayersTabStrings.h"
#include "src/settings/SettingsStrings.h"
#include "src/app/shell/AppStrings.h"
#include "src/app/shell/DockStrings.h"
#include "src/dialogs/about/AboutStrings.h"
#include "src/dialogs/colourmanagement/ColourManagementStrings.h"
#include "src/dialogs/filenameformat/FileNameFormatStrings.h"
#include "src/importexport/filenames/FileNameTokenStrings.h"
#include "src/dialogs/batch/BatchDlgStrings.h"
#include "src/dialogs/preferences/PreferencePageStrings.h"
#include "src/commands/corvane/CorvanePresetStrings.h"
#include "src/commands/base/CommandBaseStrings.h"
#include "src/commands/file/commands/FileCommandStrings.h"
#include "src/commands/file/target/FileTargetStrings.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/commands/layers/edit/LayerEditStrings.h"
#include "src/commands/layers/fill/LayerFillStrings.h"
#include "src/commands/channels/ChannelCommandStrings.h"
#include "src/tablet/TabletStrings.h"
#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/commands/paths/PathCommandStrings.h"
#include "src/commands/plugins/PluginCommandStrings.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/dialogs/base/DialogsBaseStrings.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/dialogs/fill/FillDialogStrings.h"
#include "src/dialogs/imagesize/SizeDialogStrings.h"
#include "src/dialogs/exif/ExifStrings.h"
#include "src/dialogs/publishpdf/PublishPDFStrings.h"
#include "src/dialogs/modifyselection/ModifySelectionStrings.h"
#include "src/dialogs/layereffects/LayerEffectsStrings.h"
#include "src/app/shell/StartupWizardStrings.h"
#include "src/dialogs/newimage/NewImageStrings.h"
#include "src/dialogs/storedselection/StoredSelectionStrings.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/pages/PageStrings.h"
#include "src/filterdialogs/panels/FilterPanelStrings.h"
#include "src/filterdialogs/focus/FocusPanelStrings.h"
#include "src/filterdialogs/lighting/LightingPanelStrings.h"
#include "src/filterdialogs/replacecolour/ReplaceColourStrings.h"
#include "src/dialogs/stroke/StrokeDialogStrings.h"
#include "src/dialogs/vectorfill/VectorFillStrings.h"
#include "src/document/doc/DocumentStrings.h"
#include "src/lifecycle/DocumentFileStrings.h"
#include "src/document/layer/LayerStrings.h"
#include "src/document/store/StoreStrings.h"
#include "src/filters/FilterStrings.h"
#include "src/galleries/brushes/BrushGalleryStrings.h"
#include "src/panels/brushes/BrushTabStrings.h"
#include "src/panels/character/CharacterTabStrings.h"
#include "src/dialogs/brushoptions/BrushOptionsStrings.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/patterns/PatternStrings.h"
#include "src/galleries/presets/PresetGalleryStrings.h"
#include "src/importexport/filters/ImportExportStrings.h"
#include "src/util/UtilStrings.h"
#include "src/util/units/UnitStrings.h"
#include "src/view/childframe/ChildFrameStrings.h"
#include "src/view/docview/DocViewStrings.h"
#include "src/view/toolbase/ToolBaseStrings.h"
#include "src/tools/slices/SliceToolStrings.h"
#include "src/tools/view/ViewToolStrings.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/tools/transform/TransformToolStrings.h"
#include "src/tools/brush/BrushToolStrings.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/text/TextToolStrings.h"
#include "src/tools/vector/VectorToolStrings.h"
#include "src/tools/pickup/PickupToolStrings.h"
#include "src/tools/retouch/RetouchToolStrings.h"
#include "src/filters/tools/FilterToolStrings.h"
#include "src/tools/mesh/MeshToolStrings.h"
#include "src/hdr/HdrStrings.h"
#include "src/dialogs/hdr/HdrDialogStrings.h"
#include "src/tools/warp/WarpToolStrings.h"
#include "src/document/names/NameStrings.h"
#include "src/view/pane/PaneStrings.h"
#include "src/view/printlayout/PrintLayoutStrings.h"
#include "src/panels/galleries/GalleryTabStrings.h"
#include "src/panels/history/HistoryTabStrings.h"
#include "src/panels/colour/ColourTabStrings.h"

namespace {

#if defined(__x86_64__)
// The processor is settled at compile time, so the text names the target of the build and not the
// machine it happens to run on. An x64 build running under emulation on an ARM64 machine still
// reports "x64".
constexpr const char* kBuildPlatform = "x64";
#elif defined(__aarch64__)
constexpr const char* kBuildPlatform = "ARM64";
#else
// Every target without one of the two macros above ends up here, a 32-bit x86 build for example.
// The value then names a system instead of a processor, so code that compares it should expect
// three possible texts.
constexpr const char* kBuildPlatform = "Linux";
#endif

} // namespace

// Returns a new vector on each call, holding plain pointers that the caller must not delete. A
// library whose module is left out adds nothing to the merged table. A new strings header
// therefore needs two changes here: its include above and its Module() entry in the list.
std::vector<const OCResourceModule*> ProgramStringModules()
{
    // Position decides which text wins when two modules use the same number. CommonStrings comes
    // first, so any module after it can replace its texts, while BatchDlgStrings comes last and
    // its texts stay. Moving an entry is harmless only if its numbers do not overlap with those of
    // the modules it passes.
    return {CommonStrings::Module(),       CodecStrings::Module(),        UtilStrings::Module(),
            UnitStrings::Module(),         SettingsStrings::Module(),     StoreStrings::Module(),
            DocumentStrings::Module(),     DocumentFileStrings::Module(), ImportExportStrings::Module(),
            NameStrings::Module(),         DocViewStrings::Module(),      ChildFrameStrings::Module(),
            CorvanePresetStrings::Module(), PaneStrings::Module(), PrintLayoutStrings::Module(), LayerCommandStrings::Module(), LayerEditStrings::Module(), LayerFillStrings::Module(), PathCommandStrings::Module(), PluginCommandStrings::Module(), ChannelCommandStrings::Module(), TabletStrings::Module(),
            DialogsBaseStrings::Module(), ControlsStrings::Module(), ToolBaseStrings::Module(),
            ViewToolStrings::Module(), BrushToolStrings::Module(), SelectToolStrings::Module(), VectorToolStrings::Module(), PickupToolStrings::Module(), WarpToolStrings::Module(), MeshToolStrings::Module(), HdrStrings::Module(), HdrDialogStrings::Module(), SliceToolStrings::Module(), RetouchToolStrings::Module(), FilterStrings::Module(), DockStrings::Module(), TextToolStrings::Module(), TransformToolStrings::Module(), FillToolStrings::Module(), FilterToolStrings::Module(),
            PreferencePageStrings::Module(), CommandBaseStrings::Module(), SelectionCommandStrings::Module(),
            GalleryStrings::Module(), PatternStrings::Module(), PresetGalleryStrings::Module(), BrushGalleryStrings::Module(), BrushTabStrings::Module(), CharacterTabStrings::Module(), BrushOptionsStrings::Module(),
            FileTargetStrings::Module(), FileCommandStrings::Module(), FillDialogStrings::Module(), SizeDialogStrings::Module(), NewImageStrings::Module(), ExifStrings::Module(), ModifySelectionStrings::Module(), LayerEffectsStrings::Module(), StoredSelectionStrings::Module(), StartupWizardStrings::Module(), StrokeDialogStrings::Module(), EditCommandStrings::Module(), ImageCommandStrings::Module(), LayerStrings::Module(), AboutStrings::Module(), ColourManagementStrings::Module(), PublishPDFStrings::Module(), AppStrings::Module(), LayersTabStrings::Module(), ChannelsTabStrings::Module(), PathsTabStrings::Module(), VectorFillStrings::Module(),
            GalleryTabStrings::Module(), HistoryTabStrings::Module(), FilterDialogStrings::Module(), FilterPanelStrings::Module(), ColourTabStrings::Module(), FocusPanelStrings::Module(), LightingPanelStrings::Module(), ReplaceColourStrings::Module(),
            AnimationCommandStrings::Module(), AnimationTabStrings::Module(), PageStrings::Module(),
            FileNameFormatStrings::Module(), DoItProgramStrings::Module(), HowToStrings::Module(), FileNameTokenStrings::Module(),
            BatchDlgStrings::Module()};
}

void InstallProgramStrings()
{
    // The map holds views, not copies, so the characters still belong to the modules. Their tables
    // have to stay in place at least until Install has returned.
    std::map<UINT, std::string_view> texts;
    for (const OCResourceModule* module : ProgramStringModules()) {
        // Assigning through the index operator overwrites, where insert would keep the first text.
        // If two modules both had number 500, with texts "Open" and then "Browse", the map would
        // end with "Browse" and no sign of the clash. The module an entry came from is not
        // recorded either, so numbers have to be unique across all modules unless a replacement is
        // intended. Each pointer is used without a null check, so every Module() in the list must
        // return a real module.
        for (const auto& [id, text] : module->GetStringTable().GetEntries()) texts[id] = text;
    }
    // One call installs the finished map after all modules have been merged, so replacements
    // between modules are already settled when the table receives the texts.
    OCStringTable::Instance().Install(texts);
    // These values are fixed in the source, apart from the build platform. The product version and
    // the file version are separate texts with two and three parts, "16.0" and "16.0.0", so a new
    // release has to change both by hand.
    OCVersionString::InstallVersionInfo({
        {"CompanyName", "Ondix"},
        {"ProductName", "Lumivex"},
        {"ProductVersion", "16.0"},
        {"FileVersion", "16.0.0"},
        {"BuildPlatform", kBuildPlatform},
        {"DocNameLower", "file"},
    });
}
