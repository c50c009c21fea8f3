/*
 * Joins the separate libraries into one program by calling the registration function of each in a
 * fixed sequence. Most calls receive the registry they fill as an argument, so the argument list
 * shows whether a library adds commands, targets, tools, tabs or undo records. Others take no
 * argument and are listed by name alone. A few lines pass callbacks instead, which let one library
 * use another through a function set here. The registries are shared by the whole process, and a
 * guard at the top makes repeated calls harmless to them.
 */
#include "src/app/shell/ProgramRegistration.h"

#include "src/app/shell/ShellPreferencePages.h"
#include "src/app/shell/CloseAllDocumentsDlg.h"
#include "src/app/shell/StartupWizard.h"
#include "src/commands/channels/ChannelCommandRegistration.h"
#include "src/commands/file/commands/FileCommandRegistration.h"
#include "src/commands/file/target/FileCt.h"
#include "src/commands/edit/clipboard/ClipboardCommandRegistration.h"
#include "src/commands/edit/effect/EffectCommandRegistration.h"
#include "src/commands/edit/macro/MacroCommandRegistration.h"
#include "src/commands/edit/paint/FillToolCommandMakers.h"
#include "src/commands/edit/paint/PaintCommandRegistration.h"
#include "src/commands/edit/paint/ShapePaintCommandMakers.h"
#include "src/commands/edit/target/EditCt.h"
#include "src/commands/animation/frames/AnimationCommandRegistration.h"
#include "src/commands/image/canvas/CropToolCommand.h"
#include "src/commands/image/target/ImageCt.h"
#include "src/commands/imagemaps/ImageMapCommandRegistration.h"
#include "src/commands/imagemaps/ImageMapToolCommandMakers.h"
#include "src/commands/image/transform/ImageCommandRegistration.h"
#include "src/commands/image/transform/StraightenToolCommand.h"
#include "src/commands/layers/edit/LayerEditCommandRegistration.h"
#include "src/commands/layers/fill/LayerFillCommandRegistration.h"
#include "src/commands/layers/stack/LayerCommandRegistration.h"
#include "src/commands/layers/target/LayerCt.h"
#include "src/commands/paths/PathCmds.h"
#include "src/commands/plugins/FilterCt.h"
#include "src/commands/selection/commands/SelectionCommandRegistration.h"
#include "src/commands/selection/commands/SelectionToolCommandMakers.h"
#include "src/commands/selection/commands/TextCreationCommit.h"
#include "src/commands/selection/target/SelectionCt.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/corvane/workspace/CorvaneWorkspace.h"
#include "src/dialogs/pressurestudio/PressureStudioDlg.h"
#include "src/dialogs/base/StudioTabRegistry.h"
#include "src/dialogs/brushoptions/BrushOptionsDlg.h"
#include "src/dialogs/fill/FillDlg.h"
#include "src/dialogs/galleries/GalleryDialogPrompts.h"
#include "src/dialogs/imagesize/CanvasSizeDlg.h"
#include "src/dialogs/duplicatelayer/DuplicateLayerDlg.h"
#include "src/dialogs/imageoptions/ImageOptionDlgs.h"
#include "src/dialogs/halftonescreen/ScreenPropertiesDlg.h"
#include "src/dialogs/screencapture/SnapgrabOptionsDlg.h"
#include "src/dialogs/versionwarning/VersionCompatWarningDlg.h"
#include "src/dialogs/batch/BatchDlg.h"
#include "src/dialogs/send/SendDlg.h"
#include "src/dialogs/frameoptions/FrameOptionDlgs.h"
#include "src/dialogs/layeroptions/LayerOptionsDlg.h"
#include "src/dialogs/weblinks/WebLinkDlg.h"
#include "src/dialogs/imagesize/ImageSizeDlg.h"
#include "src/dialogs/macrostop/PauseMacroCmdDlg.h"
#include "src/dialogs/macrostop/PauseMacroCmdOptionsDlg.h"
#include "src/dialogs/modifyselection/ModifySelectionDlg.h"
#include "src/dialogs/newimage/NewImageDlg.h"
#include "src/dialogs/storedselection/ChannelPathDlgs.h"
#include "src/dialogs/storedselection/StoredSelectionDlg.h"
#include "src/dialogs/guides/GuidesDlg.h"
#include "src/dialogs/cutout/CutoutStudioDlg.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/dialogs/gradients/FillWellDialogs.h"
#include "src/dialogs/layereffects/LayerEffectsDlg.h"
#include "src/dialogs/stroke/StrokeDlg.h"
#include "src/dialogs/vectorfill/VectorFillDlg.h"
#include "src/dialogs/styles/StyleAddDlg.h"
#include "src/filterdialogs/registration/FilterDialogRegistration.h"
#include "src/dialogs/printsheet/PrintDlg.h"
#include "src/document/layer/FilterNames.h"
#include "src/filters/FilterFactory.h"
#include "src/panels/adjustments/FilterTabCt.h"
#include "src/panels/adjustments/FiltersTabDlg.h"
#include "src/panels/animation/AnimationEffectsDlg.h"
#include "src/panels/animation/FrameCt.h"
#include "src/panels/brushes/BrushTabCt.h"
#include "src/panels/colour/ColourCt.h"
#include "src/panels/colour/ColourPropertiesDlg.h"
#include "src/panels/galleries/StylesTabDlg.h"
#include "src/panels/galleries/SwatchesTabDlg.h"
#include "src/app/shell/DocumentsTabLink.h"
#include "src/panels/character/CharacterTabDlg.h"
#include "src/panels/documents/DocumentsTabDlg.h"
#include "src/app/shell/DesktopOpen.h"
#include "src/panels/howto/GuideTabDlg.h"
#include "src/panels/macros/MacrosCt.h"
#include "src/panels/macros/MacrosTabDlg.h"
#include "src/panels/galleries/ToolPresetsTabDlg.h"
#include "src/panels/histogram/HistogramCt.h"
#include "src/panels/history/UndoHistoryTabDlg.h"
#include "src/filters/FilterRegistration.h"
#include "src/panels/channels/ChannelsCt.h"
#include "src/panels/paths/PathCt.h"
#include "src/panels/layers/LayerPropertiesDlg.h"
#include "src/panels/navigator/NavigatorCt.h"
#include "src/tools/brush/BrushToolRegistration.h"
#include "src/tools/pickup/PickupToolRegistration.h"
#include "src/tools/presets/ToolPresetsCt.h"
#include "src/tools/retouch/RetouchToolRegistration.h"
#include "src/filters/tools/FilterToolRegistration.h"
#include "src/tools/select/SelectToolRegistration.h"
#include "src/tools/toolct/ToolCtRegistration.h"
#include "src/tools/text/TextToolRegistration.h"
#include "src/tools/slices/SliceToolRegistration.h"
#include "src/tools/mesh/MeshToolRegistration.h"
#include "src/tools/warp/WarpToolRegistration.h"
#include "src/tools/fill/FillToolRegistration.h"
#include "src/tools/transform/TransformToolRegistration.h"
#include "src/tools/imagemaps/ImageMapToolRegistration.h"
#include "src/tools/vector/VectorToolRegistration.h"
#include "src/tools/view/GuideCmds.h"
#include "src/tools/view/ViewToolRegistration.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/document/imagemaps/DocumentWebRecords.h"
#include "src/view/docview/DocumentFileLayerRegistration.h"
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Commands go to ProgramCommands(), filters to ProgramFilters(), mouse tools to
// ProgramMouseTools() and command targets to ProgramCommandTargets(), each through its
// library's Register function. It runs once per process, so that every key a registry
// refuses afterwards is a clash between two libraries.
void RegisterProgramParts()
{
    // The flag is set before the first registration, so a call made from inside one of the
    // functions below returns at once instead of starting over. It also means that a run cut short
    // by an exception is not repeated by the next call. The check and the assignment are two plain
    // steps without a lock, so calls have to come from one thread.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // ProgramUndoRecords() is filled in two places: here, and again further down where the
    // selection tools add records of their own. Look at both when a record key clashes.
    RegisterUndoRecords(ProgramUndoRecords());
    RegisterFilterKinds(ProgramFilters());
    // The lambda captures nothing and asks the factory each time a name is wanted, so no name is
    // fixed at this point. A lookup therefore sees whatever the factory holds at that moment,
    // including kinds registered after this line.
    SetFilterNameLookup([](int type) { return GetFilterFactory().GetFilterName(type); });
    // From here to the tool registrations, commands and command targets are mixed, grouped roughly
    // by library and not by registry. A library with both usually has two calls, such as
    // RegisterSelectionCommands and RegisterSelectionTargets. When one is added, moved or taken
    // out, check whether its partner has to follow.
    RegisterLayerCommands(ProgramCommands());
    RegisterLayerEditCommands(ProgramCommands());
    RegisterLayerFillCommands(ProgramCommands());
    RegisterPathCommands(ProgramCommands());
    RegisterChannelCommands(ProgramCommands());
    RegisterGuideCommands(ProgramCommands());
    RegisterLayerTargets(ProgramCommandTargets());
    RegisterFilterTarget(ProgramCommandTargets());
    RegisterSelectionCommands(ProgramCommands());
    RegisterSelectionTargets(ProgramCommandTargets());
    // This call is handed no registry, so its arguments do not show what it changes. The same goes
    // for the other Install calls in this function. Read the called function before moving one of
    // them, since a dependence on an earlier line would not be visible here.
    InstallSelectionToolCommands();
    RegisterFileTarget(ProgramCommandTargets());
    RegisterViewTarget(ProgramCommandTargets());
    RegisterEffectCommand(ProgramCommands());
    InstallRedEyeCommand();
    RegisterClipboardCommands(ProgramCommands());
    RegisterPaintCommands(ProgramCommands());
    InstallPickerCommands();
    RegisterMacroCommands(ProgramCommands());
    RegisterFileCommands(ProgramCommands());
    RegisterImageMapCommands(ProgramCommands());
    RegisterEditTargets(ProgramCommandTargets());
    RegisterImageTargets(ProgramCommandTargets());
    RegisterImageCommands(ProgramCommands());
    RegisterToolSelectionTarget(ProgramCommandTargets());
    // A studio tab and its command target can come in two calls, the target first, as here and for
    // the colour, macros and filters tabs. Dropping just one call of such a pair would leave a tab
    // without its target or a target without its tab.
    RegisterToolPresetsTarget(ProgramCommandTargets());
    RegisterToolPresetsTab(ProgramStudioTabs());
    // Here one call receives both registries, so the tab and its target are registered together.
    // The swatches, styles, history and histogram tabs below work the same way, and so do the
    // channels, paths, navigator and animation tabs near the end.
    RegisterBrushTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterSwatchesTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterStylesTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterHistoryTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterHistogramTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterColourTarget(ProgramCommandTargets());
    RegisterColourTab(ProgramStudioTabs());
    RegisterMacrosTarget(ProgramCommandTargets());
    RegisterMacrosTab(ProgramStudioTabs());
    // The tab receives a function for opening links instead of calling the desktop code itself.
    // The URL is turned into UTF-8 text because DesktopOpen::Open is given a std::string and not a
    // QUrl.
    RegisterGuideTab(ProgramStudioTabs(), [](const QUrl& url) { DesktopOpen::Open(url.toString().toStdString()); });
    // This plain assignment replaces whatever the hook held before. It gives the macros tab a way
    // to ask for pause options without naming the dialog's function, which lives in another
    // library. AskPauseMacroOptions has to keep the signature the hook declares.
    GetMacrosTabHooks().pauseOptions = AskPauseMacroOptions;
    RegisterDocumentsTab(ProgramStudioTabs());
    RegisterCharacterTab(ProgramStudioTabs());
    InstallDocumentsTabHooks();
    InstallStudioPaneHooks();
    RegisterFilterTabTarget(ProgramCommandTargets());
    RegisterFiltersTab(ProgramStudioTabs());
    // Mouse tools start here. Most groups have a call for the tools followed by one for their
    // command targets, and the two need not be adjacent: the slice tool stands between the warp
    // tools and the warp targets. A new group normally needs both calls.
    RegisterViewTools(ProgramMouseTools());
    RegisterViewToolTargets(ProgramCommandTargets());
    RegisterBrushTools(ProgramMouseTools());
    RegisterBrushToolTargets(ProgramCommandTargets());
    RegisterSelectionTools(ProgramMouseTools());
    RegisterSelectionToolTargets(ProgramCommandTargets());
    // The selection tools fill three registries in three calls: mouse tools, command targets and
    // undo records.
    RegisterSelectionToolRecords(ProgramUndoRecords());
    RegisterVectorTools(ProgramMouseTools());
    RegisterVectorToolTargets(ProgramCommandTargets());
    RegisterTextTools(ProgramMouseTools());
    RegisterTextToolTargets(ProgramCommandTargets());
    RegisterPickupTools(ProgramMouseTools());
    RegisterPickupToolTargets(ProgramCommandTargets());
    RegisterWarpTools(ProgramMouseTools());
    // One call registers the slice tool and the commands that come with it, so ProgramCommands()
    // is still being filled after the main run of command registrations above. A command key that
    // clashes may come from here.
    RegisterSliceTool(ProgramMouseTools(), ProgramCommands());
    RegisterWarpToolTargets(ProgramCommandTargets());
    RegisterMeshTool(ProgramMouseTools());
    RegisterMeshToolTarget(ProgramCommandTargets());
    RegisterRetouchTools(ProgramMouseTools());
    RegisterRetouchToolTargets(ProgramCommandTargets());
    // The filter tools have a tool registration and no matching call for command targets in this
    // list.
    RegisterFilterTools(ProgramMouseTools());
    RegisterTransformTools(ProgramMouseTools());
    RegisterTransformToolTargets(ProgramCommandTargets());
    InstallCropToolCommand();
    InstallStraightenToolCommand();
    RegisterFillTools(ProgramMouseTools());
    RegisterFillToolTargets(ProgramCommandTargets());
    InstallFillToolCommands();
    InstallShapePaintCommands();
    RegisterImageMapTools(ProgramMouseTools());
    RegisterImageMapToolTargets(ProgramCommandTargets());
    InstallImageMapToolCommands();
    RegisterDocumentFileLayerServices();
    RegisterDocumentWebRecords();
    InstallTextCreationCommit();
    // From here on most calls are for dialogs and take no argument. They name what they bring in,
    // but not where it is stored, so a clash or a missing dialog has to be traced inside the
    // called function.
    RegisterGalleryWindows();
    RegisterFillDialog();
    RegisterStrokeDialog();
    RegisterVectorFillDialog();
    RegisterStyleAddDialog();
    RegisterBrushOptionsDialog();
    RegisterImageSizeDialog();
    RegisterCanvasSizeDialog();
    RegisterNewImageDialog();
    RegisterModifySelectionDialogs();
    RegisterStoredSelectionDialogs();
    RegisterGuidesDialog();
    RegisterCutoutStudio();
    RegisterChannelPathDialogs();
    RegisterImageOptionDialogs();
    RegisterDuplicateLayerDialog();
    RegisterPressureStudioDialog();
    RegisterVersionCompatWarningDialog();
    RegisterSendDialog();
    RegisterBatchDialog();
    RegisterFrameOptionDialogs();
    RegisterLayerOptionsDialog();
    RegisterWebLinkDialogs();
    RegisterPauseMacroDialog();
    // The four InstallTemplates calls are static members, so they run without a dialog object
    // being created. A dialog class of this kind needs its own line here, since no shared call
    // covers them.
    CStartupWizard::InstallTemplates();
    CSnapgrabOptionsDlg::InstallTemplates();
    CScreenPropertiesDlg::InstallTemplates();
    CloseAllDocumentsDlg::InstallTemplates();
    RegisterLayerEffectsDialog();
    RegisterGradientDialog();
    RegisterFillWellDialogs();
    RegisterShellPreferencePages();
    // Tabs are registered in three stretches of this function: the long one above, these four, and
    // the animation tab below. Look through all three when searching for a tab or changing the
    // sequence.
    RegisterLayersTab(ProgramStudioTabs());
    RegisterChannelsTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterPathsTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterNavigatorTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterFilterDialogs();
    OndixCorvane::InstallCorvaneWorkspace();
    // The animation library comes late and brings commands, a tab with its target, and a dialog in
    // three consecutive calls. Its commands go to the same registry as those at the top, so their
    // keys must differ from all of those as well.
    RegisterAnimationCommands(ProgramCommands());
    RegisterAnimationTab(ProgramStudioTabs(), ProgramCommandTargets());
    RegisterAnimationEffectsDialog();
    RegisterPrintSheet();
}
