#pragma once
// CPreferences: the program-wide settings of registry section "Preferences" (view defaults,
// colours, new-image defaults, printing, undo, checkerboard, snap grid, quick mask, studio-tab
// row heights and more), and the manager of every other settings object of the program, which
// it loads at start-up and saves at exit by save policy. Accessors read and write memory only;
// the registry is read by LoadAll and written by SaveAll; before the first load every value is
// its default.
//
// Colours are 0x00BBGGRR. Edit targets: -1 the layer's pixels, -2 to -5 mask-like targets
// (layer mask, height map, filter item mask, stored selection channel), 0 and above a colour
// channel.
#include "platform/afx/Object.h"
#include "platform/common/OCConfigurable.h"
#include "platform/win/Geometry.h"
#include "platform/win/WinTypes.h"
#include "src/settings/ActiveViewDisplay.h"

#include <string>
#include <vector>

template <class Owner>
class CSettingSchema;

// The automatic levels and contrast options: the method (0 Auto Levels, 1 Auto Contrast) and
// the share of the darkest and lightest samples clipped, in percent.
struct AutoColourOptions {
    int method = 0;
    double clipMin = 0.5;
    double clipMax = 0.5;
    bool operator==(const AutoColourOptions&) const = default;
};

class CPreferences : public CObject, public OCConfigurable {
    DECLARE_DYNAMIC(CPreferences)

public:
    // Save policies of registered settings objects.
    static constexpr int kSaveAlways = -1;
    static constexpr int kSaveWithPreferences = 0; // while "Save Preferences" is on
    static constexpr int kSaveWithSaveOnExit = 1;  // while "Save On Exit" is on

    // Screen-capture defaults, restored at every load.
    static constexpr int kDefaultCaptureHotKey = 122; // F11
    static constexpr int kDefaultCaptureDelay = 5;    // seconds

    CPreferences();
    ~CPreferences() override;
    CPreferences(const CPreferences&) = delete;
    CPreferences& operator=(const CPreferences&) = delete;

    // --- The manager ---
    // Registers a settings object (not owned; null is ignored) for loading and saving, in
    // registration order.
    void AddConfigurable(OCConfigurable* configurable, int savePolicy);
    // Forgets a settings object that goes away.
    void RemoveConfigurable(const OCConfigurable* configurable);
    // Loads every registered object from its own section, then the manager's switches.
    void LoadAll();
    // Saves the registered objects that their policy allows, then the two save switches.
    void SaveAll();
    bool GetSaveOnExit() const { return m_saveFlags[kSaveWithSaveOnExit] != 0; }
    void SetSaveOnExit(bool on) { m_saveFlags[kSaveWithSaveOnExit] = on; }

    // --- OCConfigurable ---
    std::string GetDefaultKey() const override;
    void SaveConfiguration(std::string_view section) override;
    void LoadConfiguration(std::string_view section) override;

    // --- The active view ---
    // The source of the active view's display switches (not owned; null: none). Without one,
    // the view-aware getters answer the stored values.
    void SetActiveViewDisplay(const IActiveViewDisplay* source) { m_activeView = source; }

    // --- View switches: the getters answer the active view's state when there is one ---
    bool GetShowRulers() const;
    bool GetShowGrid() const;
    bool GetShowPixelGrid() const;
    bool GetSnapping() const;
    bool GetSnapToGrid() const;
    bool GetSnapToGuides() const;
    bool GetSnapToDocument() const;
    void SetShowRulers(bool on) { m_showRulers = on; }
    void SetShowGrid(bool on) { m_showGrid = on; }
    void SetShowPixelGrid(bool on) { m_showPixelGrid = on; }
    void SetSnapping(bool on) { m_snapping = on; }
    void SetSnapToGrid(bool on) { m_snapToGrid = on; }
    void SetSnapToGuides(bool on) { m_snapToGuides = on; }
    void SetSnapToDocument(bool on) { m_snapToDocument = on; }

    // --- Colours ---
    // The mask colour for targets -2 to -5, the plain one for any other target.
    COLORREF GetForeColour(int editTarget) const;
    COLORREF GetBackColour(int editTarget) const;
    // Stores into the mask colour for targets -2 to -5, the plain one for -1, nothing otherwise.
    void SetForeColour(COLORREF colour, int editTarget);
    void SetBackColour(COLORREF colour, int editTarget);
    COLORREF GetMaskForegroundColour() const { return m_maskForeColour; }
    void SetMaskForegroundColour(COLORREF colour) { m_maskForeColour = colour; }
    COLORREF GetMaskBackgroundColour() const { return m_maskBackColour; }
    void SetMaskBackgroundColour(COLORREF colour) { m_maskBackColour = colour; }
    int GetColourMode() const { return m_colourMode; }
    void SetColourMode(int mode) { m_colourMode = mode; }

    // --- Main window ---
    bool GetExpandFullBar() const { return m_expandFullBar; }
    void SetExpandFullBar(bool on) { m_expandFullBar = on; }
    // 0x100000 none, 0 roll, 0x40000 slide, 0x80000 fade.
    int GetFlyoutStyle() const { return m_flyoutStyle; }
    void SetFlyoutStyle(int style) { m_flyoutStyle = style; }
    int GetMRUFiles() const { return m_mruFiles; }
    void SetMRUFiles(int count) { m_mruFiles = count; }

    // --- Studio-tab row heights ---
    int GetLayerTabItemHeight() const { return m_tabItemHeights[kLayersTab]; }
    void SetLayerTabItemHeight(int height) { m_tabItemHeights[kLayersTab] = height; }
    int GetChannelsTabItemHeight() const { return m_tabItemHeights[kChannelsTab]; }
    void SetChannelsTabItemHeight(int height) { m_tabItemHeights[kChannelsTab] = height; }
    int GetPathsTabItemHeight() const { return m_tabItemHeights[kPathsTab]; }
    void SetPathsTabItemHeight(int height) { m_tabItemHeights[kPathsTab] = height; }
    int GetSwatchesTabItemHeight() const { return m_tabItemHeights[kSwatchesTab]; }
    void SetSwatchesTabItemHeight(int height) { m_tabItemHeights[kSwatchesTab] = height; }
    int GetStylesTabItemHeight() const { return m_tabItemHeights[kStylesTab]; }
    void SetStylesTabItemHeight(int height) { m_tabItemHeights[kStylesTab] = height; }
    int GetDocumentsTabItemHeight() const { return m_tabItemHeights[kDocumentsTab]; }
    void SetDocumentsTabItemHeight(int height) { m_tabItemHeights[kDocumentsTab] = height; }

    // --- Units ---
    int GetUnits() const { return m_units; }
    void SetUnits(int units) { m_units = units; }

    // --- Printing ---
    int GetPrintZoom() const { return m_printZoom; }
    void SetPrintZoom(int percent) { m_printZoom = percent; }
    int GetPrintLayoutPageUnits() const { return m_printLayoutPageUnits; }
    void SetPrintLayoutPageUnits(int units) { m_printLayoutPageUnits = units; }
    // Horizontal and vertical overlap of tiled printing.
    CSize GetPrintTileOverlap() const { return m_printTileOverlap; }
    void SetPrintTileOverlap(CSize overlap) { m_printTileOverlap = overlap; }
    bool GetPrintToFit() const { return m_printToFit; }
    void SetPrintToFit(bool on) { m_printToFit = on; }
    bool GetPrintTile() const { return m_printTile; }
    void SetPrintTile(bool on) { m_printTile = on; }
    bool GetPrintFileInfo() const { return m_printFileInfo; }
    void SetPrintFileInfo(bool on) { m_printFileInfo = on; }
    bool GetPrintCropMarks() const { return m_printCropMarks; }
    void SetPrintCropMarks(bool on) { m_printCropMarks = on; }
    std::string GetScreen() const { return m_screen; }
    void SetScreen(const std::string& screen) { m_screen = screen; }

    // --- Start-up and file dialogs ---
    bool GetShowStartupWizard() const { return m_startupWizard; }
    void SetShowStartupWizard(bool on) { m_startupWizard = on; }
    bool GetShowFilePreview() const { return m_showFilePreview; }
    void SetShowFilePreview(bool on) { m_showFilePreview = on; }

    // --- New image defaults ---
    int GetImageWidth() const { return m_imageWidth; }
    void SetImageWidth(int width) { m_imageWidth = width; }
    int GetImageHeight() const { return m_imageHeight; }
    void SetImageHeight(int height) { m_imageHeight = height; }
    // Pixels per inch.
    double GetImageResolution() const { return m_imageResolution; }
    void SetImageResolution(double resolution) { m_imageResolution = resolution; }
    // 0 RGB, 3 greyscale.
    int GetImageColourMode() const { return m_imageColourMode; }
    void SetImageColourMode(int mode) { m_imageColourMode = mode; }
    int GetImageBitsPerChannel() const { return m_imageBitsPerChannel; }
    void SetImageBitsPerChannel(int bits) { m_imageBitsPerChannel = bits; }
    // 0 white, 1 background colour, 2 transparent.
    int GetImageBackground() const { return m_imageBackground; }
    void SetImageBackground(int background) { m_imageBackground = background; }
    int GetImageUnits() const { return m_imageUnits; }
    void SetImageUnits(int units) { m_imageUnits = units; }
    // 1 per inch, 0 per centimetre.
    int GetResolutionUnits() const { return m_resolutionUnits; }
    void SetResolutionUnits(int units) { m_resolutionUnits = units; }
    // -1 for none.
    int GetNewImagePresetCategory() const { return m_newImagePresetCategory; }
    void SetNewImagePresetCategory(int category) { m_newImagePresetCategory = category; }
    int GetNewImagePresetItem() const { return m_newImagePresetItem; }
    void SetNewImagePresetItem(int item) { m_newImagePresetItem = item; }

    // --- Undo ---
    bool GetUndoEnabled() const { return m_undoEnabled; }
    void SetUndoEnabled(bool on) { m_undoEnabled = on; }
    int GetUndoSteps() const { return m_undoSteps; }
    void SetUndoSteps(int steps) { m_undoSteps = steps; }

    // --- Transparency checkerboard ---
    int GetCheckerSize() const { return m_checkerSize; }
    void SetCheckerSize(int size) { m_checkerSize = size; }
    COLORREF GetCheckerColour1() const { return m_checkerColour1; }
    void SetCheckerColour1(COLORREF colour) { m_checkerColour1 = colour; }
    COLORREF GetCheckerColour2() const { return m_checkerColour2; }
    void SetCheckerColour2(COLORREF colour) { m_checkerColour2 = colour; }

    // --- Snap grid and pixel grid ---
    float GetSnapgridSpacingX() const { return m_snapgridSpacingX; }
    void SetSnapgridSpacingX(float spacing) { m_snapgridSpacingX = spacing; }
    float GetSnapgridSpacingY() const { return m_snapgridSpacingY; }
    void SetSnapgridSpacingY(float spacing) { m_snapgridSpacingY = spacing; }
    int GetSnapgridSubdivisionsX() const { return m_snapgridSubdivisionsX; }
    void SetSnapgridSubdivisionsX(int count) { m_snapgridSubdivisionsX = count; }
    int GetSnapgridSubdivisionsY() const { return m_snapgridSubdivisionsY; }
    void SetSnapgridSubdivisionsY(int count) { m_snapgridSubdivisionsY = count; }
    COLORREF GetSnapgridColour() const { return m_snapgridColour; }
    void SetSnapgridColour(COLORREF colour) { m_snapgridColour = colour; }
    COLORREF GetPixelGridColour() const { return m_pixelGridColour; }
    void SetPixelGridColour(COLORREF colour) { m_pixelGridColour = colour; }
    // 0 to 100.
    int GetPixelGridOpacity() const { return m_pixelGridOpacity; }
    void SetPixelGridOpacity(int opacity) { m_pixelGridOpacity = opacity; }

    // --- Print layout grid ---
    int GetMIPUnits() const { return m_mipUnits; }
    void SetMIPUnits(int units) { m_mipUnits = units; }
    float GetMIPSnapGridSpacingX() const { return m_mipSnapGridSpacingX; }
    void SetMIPSnapGridSpacingX(float spacing) { m_mipSnapGridSpacingX = spacing; }
    float GetMIPSnapGridSpacingY() const { return m_mipSnapGridSpacingY; }
    void SetMIPSnapGridSpacingY(float spacing) { m_mipSnapGridSpacingY = spacing; }
    COLORREF GetMIPSnapGridColour() const { return m_mipSnapGridColour; }
    void SetMIPSnapGridColour(COLORREF colour) { m_mipSnapGridColour = colour; }
    bool GetMIPShowGrid() const { return m_mipShowGrid; }
    void SetMIPShowGrid(bool on) { m_mipShowGrid = on; }
    int GetPrintResolution() const { return m_printResolution; }
    void SetPrintResolution(int resolution) { m_printResolution = resolution; }

    // --- Animation and panels ---
    bool GetAddLayerToEachNewFrame() const { return m_addLayerToEachNewFrame; }
    void SetAddLayerToEachNewFrame(bool on) { m_addLayerToEachNewFrame = on; }
    bool GetShowHistogramStatistics() const { return m_showHistogramStatistics; }
    void SetShowHistogramStatistics(bool on) { m_showHistogramStatistics = on; }
    bool GetShowHistogramChannelsInColour() const { return m_showHistogramChannelsInColour; }
    void SetShowHistogramChannelsInColour(bool on) { m_showHistogramChannelsInColour = on; }
    bool GetShowChannelsInColour() const { return m_showChannelsInColour; }
    void SetShowChannelsInColour(bool on) { m_showChannelsInColour = on; }

    // --- Tools and commands ---
    int GetBatchResampleMethod() const { return m_batchResampleMethod; }
    void SetBatchResampleMethod(int method) { m_batchResampleMethod = method; }
    bool GetLayerEffectsAutoPreview() const { return m_layerEffectsAutoPreview; }
    void SetLayerEffectsAutoPreview(bool on) { m_layerEffectsAutoPreview = on; }
    // 0 standard, 1 brush size, 2 brush shape, 3 precise.
    int GetBrushCursorStyle() const { return m_brushCursorStyle; }
    void SetBrushCursorStyle(int style) { m_brushCursorStyle = style; }
    AutoColourOptions GetAutoColourOptions() const { return m_autoAdjust; }
    void SetAutoColourOptions(const AutoColourOptions& settings) { m_autoAdjust = settings; }
    bool GetPressureInput() const { return m_pressureInput; }
    void SetPressureInput(bool on) { m_pressureInput = on; }

    // --- Quick-mask overlay ---
    // 0 the overlay colour marks the selected areas, 1 the unselected areas.
    int GetPaintToSelectMode() const { return m_paintToSelectMode; }
    void SetPaintToSelectMode(int mode) { m_paintToSelectMode = mode; }
    int GetPaintToSelectOpacity() const { return m_paintToSelectOpacity; }
    void SetPaintToSelectOpacity(int percent) { m_paintToSelectOpacity = percent; }
    COLORREF GetPaintToSelectColour() const { return m_paintToSelectColour; }
    void SetPaintToSelectColour(COLORREF colour) { m_paintToSelectColour = colour; }

    // --- Run-time only ---
    // The image-map tool is the current tool, so views draw image maps.
    bool IsImageMapToolActive() const { return m_imageMapToolActive; }
    void SetImageMapToolActive(bool on) { m_imageMapToolActive = on; }
    // 0 active window, 1 client area, 2 full screen, 3 selected object, 4 selected area.
    int GetCaptureMode() const { return m_captureMode; }
    void SetCaptureMode(int mode) { m_captureMode = mode; }
    // A virtual-key code.
    int GetCaptureHotKey() const { return m_captureHotKey; }
    void SetCaptureHotKey(int key) { m_captureHotKey = key; }
    int GetCaptureDelay() const { return m_captureDelay; }
    void SetCaptureDelay(int seconds) { m_captureDelay = seconds; }
    bool GetCaptureDelayOn() const { return m_captureDelayOn; }
    void SetCaptureDelayOn(bool on) { m_captureDelayOn = on; }
    bool GetCaptureIncludesCursor() const { return m_captureIncludesCursor; }
    void SetCaptureIncludesCursor(bool on) { m_captureIncludesCursor = on; }

private:
    struct ConfigurableEntry {
        OCConfigurable* configurable; // not owned
        int savePolicy;
    };
    enum TabIndex { kLayersTab, kChannelsTab, kPathsTab, kSwatchesTab, kStylesTab, kDocumentsTab, kTabCount };

    // The values stored in the section, each bound to its typed setting.
    static const CSettingSchema<CPreferences>& Settings();
    // The active view's state of a switch, or the stored value.
    bool ViewSwitchOr(ViewDisplaySwitch which, bool stored) const;
    void ResetCaptureSettings();

    bool m_saveFlags[2] = {true, true}; // indexed by save policy 0 and 1
    COLORREF m_foreColour = 0;
    COLORREF m_backColour = 0;
    COLORREF m_maskForeColour = 0;
    COLORREF m_maskBackColour = 0;
    int m_colourMode = 0;
    bool m_expandFullBar = false;
    int m_flyoutStyle = 0;
    int m_mruFiles = 0;
    int m_tabItemHeights[kTabCount] = {};
    int m_units = 0;
    int m_printZoom = 0;
    int m_printLayoutPageUnits = 0;
    CSize m_printTileOverlap;
    bool m_printToFit = false;
    bool m_printTile = false;
    bool m_printFileInfo = false;
    bool m_printCropMarks = false;
    bool m_startupWizard = false;
    bool m_showFilePreview = false;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    double m_imageResolution = 0.0;
    int m_imageColourMode = 0;
    int m_imageBitsPerChannel = 0;
    int m_imageBackground = 0;
    int m_imageUnits = 0;
    int m_resolutionUnits = 0;
    int m_newImagePresetCategory = -1;
    int m_newImagePresetItem = -1;
    std::string m_screen;
    bool m_undoEnabled = false;
    int m_undoSteps = 0;
    std::vector<ConfigurableEntry> m_configurables;
    int m_checkerSize = 0;
    COLORREF m_checkerColour1 = 0;
    COLORREF m_checkerColour2 = 0;
    float m_snapgridSpacingX = 0.0f;
    float m_snapgridSpacingY = 0.0f;
    int m_snapgridSubdivisionsX = 0;
    int m_snapgridSubdivisionsY = 0;
    COLORREF m_snapgridColour = 0;
    COLORREF m_pixelGridColour = 0;
    int m_pixelGridOpacity = 0;
    bool m_snapping = false;
    bool m_snapToGrid = false;
    bool m_snapToGuides = false;
    bool m_snapToDocument = false;
    int m_mipUnits = 0;
    float m_mipSnapGridSpacingX = 0.0f;
    float m_mipSnapGridSpacingY = 0.0f;
    COLORREF m_mipSnapGridColour = 0;
    bool m_mipShowGrid = false;
    int m_printResolution = 0;
    bool m_addLayerToEachNewFrame = false;
    bool m_showHistogramStatistics = false;
    bool m_showHistogramChannelsInColour = false;
    bool m_showChannelsInColour = false;
    int m_batchResampleMethod = 2;
    bool m_showRulers = false;
    bool m_showGrid = false;
    bool m_showPixelGrid = false;
    bool m_layerEffectsAutoPreview = false;
    int m_brushCursorStyle = 0;
    int m_paintToSelectMode = 0;
    int m_paintToSelectOpacity = 0;
    COLORREF m_paintToSelectColour = 0;
    bool m_imageMapToolActive = false;
    int m_captureMode = 0;
    int m_captureHotKey = kDefaultCaptureHotKey;
    int m_captureDelay = kDefaultCaptureDelay;
    bool m_captureDelayOn = false;
    bool m_captureIncludesCursor = false;
    bool m_pressureInput = true;
    AutoColourOptions m_autoAdjust;
    const IActiveViewDisplay* m_activeView = nullptr;
};

// The process-wide preferences, made on first use.
CPreferences& GetPreferences();
