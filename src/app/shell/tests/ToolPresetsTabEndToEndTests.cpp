// The Tool Presets tab in the running program, offscreen: a preset saved from the current
// tool is applied when its cell is clicked.
#include "src/app/shell/tests/StudioTabProgram.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/GalleryWnd.h"
#include "src/panels/galleries/ToolPresetsTabDlg.h"
#include "src/tools/ToolCommandIds.h"
#include "src/tools/presets/ToolPresetsCt.h"
#include "src/tools/fill/FillMt.h"
#include "src/tools/fill/GradientFillMt.h"
#include "src/tools/fill/MagicEraserMt.h"
#include "src/tools/select/LassoTools.h"
#include "src/tools/select/MagicWandMt.h"
#include "src/tools/select/MagneticLassoMt.h"
#include "src/tools/select/QuickLassoMt.h"
#include "src/tools/select/QuickShapeMt.h"
#include "src/tools/transform/CropMt.h"
#include "src/tools/transform/DeformMt.h"
#include "src/tools/transform/StraightenMt.h"
#include "src/tools/vector/FreehandLineMt.h"
#include "src/tools/vector/LineMt.h"
#include "src/tools/vector/ShapeMt.h"
#include "src/tools/view/ZoomMt.h"
#include "src/view/toolbase/ToolManager.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// The picture is tiny because only tools and the tab matter here. Zoom() returns the tool
// manager's own zoom tool, so what one line sets on it is what a preset captures and what a later
// line reads back.
struct ToolPresetsTabEndToEnd : StudioTabProgram {
    void SetUp() override { Start(QSize(4, 3), qRgb(255, 0, 0)); }
    static CZoomMt& Zoom() { return *dynamic_cast<CZoomMt*>(CToolManager::Instance().GetTool(ID_TOOL_ZOOM)); }
};

} // namespace

TEST_F(ToolPresetsTabEndToEnd, APresetSavedFromTheToolPresetsTabIsAppliedWhenItsCellIsClicked)
{
    auto& tab = StudioTab<CToolPresetsTabDlg>(CToolPresetsCt::kPaneId);
    // Every name dialog is answered with a name.
    CDialog::SetRunHook([](CDialog& dialog) {
        // The hook answers both dialogs of the test, filling in the category name and the preset
        // name and then pressing OK. The first text is the one that turns up in the category combo
        // below.
        dialog.SetDlgItemText(1635, "Zooms");
        dialog.SetDlgItemText(1410, "Zoom all");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    Command(CToolPresetsCt::kAddCategory);
    ASSERT_EQ(tab.GetCategoryCombo().GetCount(), 1);
    EXPECT_EQ(tab.GetCategoryCombo().GetLBText(0), "Zooms");

    Command(ID_TOOL_ZOOM);
    // The setting that the preset has to capture, so it is made before the preset is created.
    Zoom().SetZoomAllWindows(true);
    // Refreshes the enabled state of the tab's buttons now, as the create button is checked and
    // clicked next.
    tab.DoUpdateCmdUI(0);
    QWidget* create = Control(tab, CToolPresetsCt::kCreatePreset);
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    CGalleryWnd& gallery = tab.GetGalleryWnd();
    ASSERT_EQ(gallery.GetItemCount(), 1);

    // Setting and current tool are both moved away from what the preset holds. Without this the
    // two checks at the end would pass even if the click did nothing.
    Zoom().SetZoomAllWindows(false);
    Command(ID_TOOL_PAN);
    const CRect cell = gallery.GetItemRect(0);
    // Five pixels inside the cell's top left corner.
    QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
    EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(ID_TOOL_ZOOM));
    EXPECT_TRUE(Zoom().GetZoomAllWindows());
}

namespace {

// One setting of a tool: how the test sets it and reads it back.
struct PresetSetting {
    UINT tool;
    std::function<void(CBaseMt&, int)> set;
    std::function<int(CBaseMt&)> read;
    // The value in force when the preset is made. The setter must store it unchanged, since it is
    // compared for equality later.
    int chosen;
    // Set afterwards to be overwritten by the preset, so it has to differ from chosen or the row
    // proves nothing.
    int other;
};

// Throws std::bad_cast when a row names the wrong class for its tool, so a mistake in the table
// shows up as a failed test.
template <class Tool>
Tool& As(CBaseMt& tool)
{
    return dynamic_cast<Tool&>(tool);
}

// One row for each tool, with one setting standing for all that its preset stores. Some classes
// serve two tools, such as CLassoMt for the freehand and polygonal lasso; those rows use different
// settings or values. A tool added here needs a chosen value its setter accepts and another that
// differs.
const PresetSetting kPresetSettings[] = {
    {ID_TOOL_FREEHAND_LASSO,
     [](CBaseMt& t, int v) { As<CLassoMt>(t).SetFeather(v); },
     [](CBaseMt& t) { return As<CLassoMt>(t).GetFeather(); }, 12, 0},
    {ID_TOOL_POLYGONAL_LASSO,
     [](CBaseMt& t, int v) { As<CLassoMt>(t).SetCombineMode(v); },
     [](CBaseMt& t) { return As<CLassoMt>(t).GetStoredCombineMode(); }, 2, 0},
    {ID_TOOL_MAGNETIC_LASSO,
     [](CBaseMt& t, int v) { As<CMagneticLassoMt>(t).SetFrequency(v); },
     [](CBaseMt& t) { return As<CMagneticLassoMt>(t).GetFrequency(); }, 80, 45},
    {ID_TOOL_STANDARD_SELECTION,
     [](CBaseMt& t, int v) { As<CQuickLassoMt>(t).SetWidth(v); },
     [](CBaseMt& t) { return int(As<CQuickLassoMt>(t).GetSize().cx); }, 333, 100},
    {ID_TOOL_MAGICWAND,
     [](CBaseMt& t, int v) { As<CMagicWandMt>(t).SetTolerance(v); },
     [](CBaseMt& t) { return As<CMagicWandMt>(t).GetTolerance(); }, 77, 31},
    {ID_TOOL_QUICKSHAPE_SELECTION,
     [](CBaseMt& t, int v) { As<CQuickShapeMt>(t).SetFeather(v); },
     [](CBaseMt& t) { return As<CQuickShapeMt>(t).GetFeather(); }, 9, 0},
    {ID_TOOL_QUICKSHAPE,
     [](CBaseMt& t, int v) { As<CShapeMt>(t).Settings().opacity = v; },
     [](CBaseMt& t) { return As<CShapeMt>(t).GetSettings().opacity; }, 40, 100},
    {ID_TOOL_LINE,
     [](CBaseMt& t, int v) { As<CLineMt>(t).SetWeight(v); },
     [](CBaseMt& t) { return As<CLineMt>(t).GetWeight(); }, 33, 10},
    {ID_TOOL_FREEHAND_LINE,
     [](CBaseMt& t, int v) { As<CFreehandLineMt>(t).SetSmoothness(v); },
     [](CBaseMt& t) { return As<CFreehandLineMt>(t).GetSmoothness(); }, 20, 100},
    {ID_TOOL_CURVE,
     [](CBaseMt& t, int v) { As<CShapeMt>(t).Settings().mode = v; },
     [](CBaseMt& t) { return As<CShapeMt>(t).GetSettings().mode; }, 1, 0},
    {ID_TOOL_CROP,
     [](CBaseMt& t, int v) { As<CCropMt>(t).SetShadingOpacity(v); },
     [](CBaseMt& t) { return As<CCropMt>(t).GetShadingOpacity(); }, 70, 50},
    {ID_TOOL_STRAIGHTEN,
     [](CBaseMt& t, int v) { As<CStraightenMt>(t).SetCanvasOption(v); },
     [](CBaseMt& t) { return As<CStraightenMt>(t).GetCanvasOption(); }, 1, 0},
    {ID_TOOL_MAGICERASER,
     [](CBaseMt& t, int v) { As<CMagicEraserMt>(t).SetTolerance(v); },
     [](CBaseMt& t) { return As<CMagicEraserMt>(t).GetTolerance(); }, 60, 20},
    {ID_TOOL_DEFORM,
     [](CBaseMt& t, int v) { As<CDeformMt>(t).SetResampleOption(v); },
     [](CBaseMt& t) { return As<CDeformMt>(t).GetResampleOption(); }, 0, 2},
    {ID_TOOL_SELECTION_TRANSFORM,
     [](CBaseMt& t, int v) { As<CDeformMt>(t).SetResampleOption(v); },
     [](CBaseMt& t) { return As<CDeformMt>(t).GetResampleOption(); }, 1, 2},
    {ID_TOOL_GRADIENTFILL,
     [](CBaseMt& t, int v) { As<CGradientFillMt>(t).SetOpacity(v); },
     [](CBaseMt& t) { return As<CGradientFillMt>(t).GetSettings().opacity; }, 30, 100},
    {ID_TOOL_FLOODFILL,
     [](CBaseMt& t, int v) { As<CFillMt>(t).SetTolerance(v); },
     [](CBaseMt& t) { return As<CFillMt>(t).GetSettings().tolerance; }, 90, 31},
};

// A new preset of the same class read back from the archive form, or from the property form.
std::unique_ptr<CToolPreset> ThroughArchive(const CToolPreset& preset)
{
    // The inner block ends the storing archive before the bytes are taken out of the file. An
    // archive buffers its output and writes the rest when it closes, so detaching earlier could
    // lose the end of the preset.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CToolPreset&>(preset).Serialize(ar); // storing leaves the preset as it is
    }
    // The runtime class makes an empty object of the preset's own derived class, which is what
    // makes the static_cast right and lets the matching Serialize read the data.
    std::unique_ptr<CToolPreset> copy(static_cast<CToolPreset*>(preset.GetRuntimeClass()->CreateObject()));
    // Detach hands the written bytes to a second file, which is then read from its start.
    CMemFile stored(file.Detach());
    CArchive ar(&stored, CArchive::load);
    copy->Serialize(ar);
    return copy;
}

std::unique_ptr<CToolPreset> ThroughProperties(const CToolPreset& preset)
{
    // The same round trip through a property list: the preset writes its values into it, and a new
    // object of the same class takes them from there.
    IClassProperty list;
    preset.GetProperties(list);
    std::unique_ptr<CToolPreset> copy(static_cast<CToolPreset*>(preset.GetRuntimeClass()->CreateObject()));
    copy->SetProperties(list);
    return copy;
}

} // namespace

TEST_F(ToolPresetsTabEndToEnd, EveryToolMakesAPresetOfItsSettingsThatSelectsItWithThemAndSurvivesBothForms)
{
    auto& tab = StudioTab<CToolPresetsTabDlg>(CToolPresetsCt::kPaneId);
    CDialog::SetRunHook([](CDialog& dialog) {
        dialog.SetDlgItemText(1635, "Tools");
        dialog.SetDlgItemText(1410, "Preset");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // A category has to exist first, as the presets below are created in it.
    Command(CToolPresetsCt::kAddCategory);
    CGalleryWnd& gallery = tab.GetGalleryWnd();
    QWidget* create = Control(tab, CToolPresetsCt::kCreatePreset);
    ASSERT_NE(create, nullptr);

    // The gallery keeps the presets of earlier rows, and the hook names them all "Preset", so each
    // row finds its own by position and not by name.
    for (const PresetSetting& row : kPresetSettings) {
        SCOPED_TRACE(row.tool);
        CBaseMt* tool = CToolManager::Instance().GetTool(int(row.tool));
        ASSERT_NE(tool, nullptr);
        Command(row.tool);
        // The tool is made current first and set afterwards, so the chosen value is in force when
        // the preset is created from the current tool.
        row.set(*tool, row.chosen);
        tab.DoUpdateCmdUI(0);
        ASSERT_TRUE(create->isEnabled());
        // The count before creating is also the index of the new cell, because a new preset goes
        // to the end: with 3 presets present, the new one is cell 3.
        const int items = gallery.GetItemCount();
        QTest::mouseClick(create, Qt::LeftButton);
        ASSERT_EQ(gallery.GetItemCount(), items + 1);

        row.set(*tool, row.other);
        Command(ID_TOOL_PAN);
        const CRect cell = gallery.GetItemRect(items);
        QTest::mouseClick(&gallery, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
        EXPECT_EQ(CToolManager::Instance().GetCurrentToolId(), int(row.tool));
        EXPECT_EQ(row.read(*tool), row.chosen);

        // The click above selected this row's preset in the gallery, and it serves as the source
        // for both copies.
        const CToolPreset* preset = GetToolPresetGallery()->GetSelectedPreset();
        ASSERT_NE(preset, nullptr);
        // The list holds the copies until the loop ends, and the reference avoids copying a
        // unique_ptr, which would not compile.
        for (const auto& copy : {ThroughArchive(*preset), ThroughProperties(*preset)}) {
            // Reset before each copy. Otherwise the value left by the click, or by the first copy,
            // would make the check pass without ApplyPreset doing anything.
            row.set(*tool, row.other);
            EXPECT_EQ(copy->GetToolId(), int(row.tool));
            tool->ApplyPreset(*copy);
            EXPECT_EQ(row.read(*tool), row.chosen);
        }
    }
}
