#pragma once
// The registry sections and value names that several parts of the program share, and the
// texts held beside them. Values are in the application's per-user registry unless marked
// machine. Typed values with their defaults are in PreferenceSettings.h.
#include "src/settings/RegistryName.h"

// Sections.
inline constexpr RegistryName kSectionDirectories{202};
inline constexpr RegistryName kSectionPreferences{15646};
inline constexpr RegistryName kSectionXtp{521};
inline constexpr RegistryName kSectionUrlHistory{369};
inline constexpr RegistryName kSectionSettings{"Settings"};
inline constexpr RegistryName kSectionMisc{"Misc"}; // machine

// "Directories".
inline constexpr RegistryName kValuePluginRootDir{228};
inline constexpr RegistryName kValueOpenDir{668};
inline constexpr RegistryName kValueHdrSourcesDir{764};
inline constexpr RegistryName kValueSaveDir{206};
inline constexpr RegistryName kValueWorkspaceProfilesDir{"WorkspaceProfilesDir"}; // resolved by OCAppUserFile

// The snap grid, one binary value in its own key object's section "Preferences".
inline constexpr RegistryName kSectionSnapGrid{6099};
inline constexpr RegistryName kValueSnapGrid{6098};

// Other sections' values.
inline constexpr RegistryName kValueDockState{"DockState"}; // "Settings"
inline constexpr RegistryName kValueTutorama{"Tutorama"};   // "Misc", machine

// Sections of the mouse tools; tools that share a section share its values.
inline constexpr RegistryName kSectionBackgroundEraser{584};
inline constexpr RegistryName kSectionBlemishRemovalTool{16389};
inline constexpr RegistryName kSectionBlurBrush{590};
inline constexpr RegistryName kSectionBrushTools = kSectionPreferences; // brush, tone and warp tools
inline constexpr RegistryName kSectionBurnBrush{842};
inline constexpr RegistryName kSectionCloneBrush{284};
inline constexpr RegistryName kSectionCrop{696};
inline constexpr RegistryName kSectionCurve{779};
inline constexpr RegistryName kSectionDeformTool{457};
inline constexpr RegistryName kSectionDodgeBrush{841};
inline constexpr RegistryName kSectionDropper{856};
inline constexpr RegistryName kSectionEraser{285};
inline constexpr RegistryName kSectionFloodFill{276};
inline constexpr RegistryName kSectionFreehandLasso{16220};
inline constexpr RegistryName kSectionFreehandLine{777};
inline constexpr RegistryName kSectionGradientFill{498}; // gradient and vector fill tools
inline constexpr RegistryName kSectionLine{306};
inline constexpr RegistryName kSectionFloodEraser{513};
inline constexpr RegistryName kSectionMagicWand{289};
inline constexpr RegistryName kSectionMagneticLasso{16219};
inline constexpr RegistryName kSectionMove{685};
inline constexpr RegistryName kSectionObjectRemovalTool{16388};
inline constexpr RegistryName kSectionPaintbrush{270};
inline constexpr RegistryName kSectionPanTool{1374};
inline constexpr RegistryName kSectionPatternBrush{401};
inline constexpr RegistryName kSectionPencil{1383};
inline constexpr RegistryName kSectionPictureBrush{579};
inline constexpr RegistryName kSectionPolygonalLasso{16312};
inline constexpr RegistryName kSectionLasso{16218};
inline constexpr RegistryName kSectionQuickSelection{16221};
inline constexpr RegistryName kSectionReplaceColourBrush{1343};
inline constexpr RegistryName kSectionShape{308};
inline constexpr RegistryName kSectionSharpenBrush{591};
inline constexpr RegistryName kSectionScratchRemover{16562};
inline constexpr RegistryName kSectionSelectionBrush{16559};
inline constexpr RegistryName kSectionSmudgeBrush{286};
inline constexpr RegistryName kSectionSpongeBrush{844};
inline constexpr RegistryName kSectionStraighten{1389};
inline constexpr RegistryName kSectionZoomTool{1164};

// Value names that several tool sections use.
inline constexpr RegistryName kValueTolerance{277};
inline constexpr RegistryName kValueOpacity{271};
inline constexpr RegistryName kValueBlendMode{273};
inline constexpr RegistryName kValueSampleMerged{16229};
inline constexpr RegistryName kValueAntiAliased{303};
inline constexpr RegistryName kValueContiguous{16318};
inline constexpr RegistryName kValueLimitType{158};
inline constexpr RegistryName kValueResampleMethod{458};
inline constexpr RegistryName kValueSelectionMode{192};

// Texts held by key objects that are not registry names.
namespace KeyText {
inline constexpr UINT kNewBrush = 330;
inline constexpr UINT kBrushOptions = 320;
inline constexpr UINT kDeleteBrush = 321;
inline constexpr UINT kAddCategory = 223;
inline constexpr UINT kDeleteCategory = 224;
inline constexpr UINT kOpenMasterImage = 670;
inline constexpr UINT kImport = 822;
inline constexpr UINT kPluginCannotProcessImage = 493;
inline constexpr UINT kPluginCannotProcessSelection = 494;
inline constexpr UINT kPluginImageModeUnsupported = 356;
inline constexpr UINT kPluginFailed = 357;
inline constexpr UINT kShowPreview = 413;
inline constexpr UINT kWidth = 410;
inline constexpr UINT kHeight = 411;
inline constexpr UINT kBitsPerPixel = 412;
inline constexpr UINT kNone = 226; // also the plug-in category left out of the plug-in menu
inline constexpr UINT kPlugins = 229;
} // namespace KeyText
