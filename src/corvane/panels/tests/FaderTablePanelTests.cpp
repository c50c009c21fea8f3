// The panels made of faders only: each class's faders (key, range, default, preview scale)
// reach its parameters, come back from parameters and from stored properties, and never hand
// the parameters a value outside their range.
#include "platform/kernel/PropertyList.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/raster/filters/ArtisticParams.h"
#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/PanelFactory.h"
#include "src/corvane/panels/CvnPluginWnd.h"
#include "src/corvane/panels/FaderTablePanels.h"
#include "src/corvane/panels/PanelWindows.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace OndixCorvane;

namespace {

// Turns a pointer to a member into a function that reads it from any filter parameters, so members
// of different classes and number types fit in one table column. Everything becomes a double for
// comparison. Parameters of another class make the reference cast throw std::bad_cast rather than
// read a wrong object.
template <class Params, class Value>
std::function<double(const CFilterParams&)> Read(Value Params::*member)
{
    return [member](const CFilterParams& params) { return double(dynamic_cast<const Params&>(params).*member); };
}

// One row for each fader tested, naming it by class and control id together; the id alone is not
// enough, as 1115 and 1037 occur in many panels.
struct FaderCase {
    const char* className;
    int slider;
    // The name the value is stored under, which need not match the member it feeds: in PluginWave
    // control 1115 is stored as "Brightness" and reaches m_intensity. Renaming a key would leave
    // the values in existing records unread.
    const char* key;
    // The fader's own range, which may be wider than the filter's. The default doubles as the
    // value the parameters must carry at full scale.
    double minimum, maximum, defaultValue;
    // What the parameters get from the default at preview scale 0.5.
    double atHalfScale;
    std::function<double(const CFilterParams&)> read;
};

// The table is built on the first call and shared afterwards. Returning a reference matters to the
// caller that takes begin() and end() from two separate calls: copies would give iterators into
// different vectors.
const std::vector<FaderCase>& Cases()
{
    // Only sizes measured in pixels of the picture shrink with the preview; levels, angles and
    // percentages stay. Whole-number members round a half upwards, so a radius of 7 gives 3.5 and
    // then 4, and 11 gives 6, while the Gaussian radius keeps its 2.5. The effect's smallest value
    // is applied last: a stained glass cell of 8 becomes 4 and is held at 5, and a maximum radius
    // of 1 becomes 0.5 and rounds back to 1.
    static const std::vector<FaderCase> cases = {
        {"PluginBrightness", 1007, "Brightness", -100, 100, 4, 4, Read(&CBrightnessContrastParams::m_brightness)},
        {"PluginBrightness", 1014, "Contrast", -100, 100, 16, 16, Read(&CBrightnessContrastParams::m_contrast)},
        {"PluginDustAndScratchRemover", 1037, "Radius", 0, 100, 7, 4, Read(&CDustAndScratchRemoverParams::m_radius)},
        {"PluginDustAndScratchRemover", 1161, "Threshold", 0, 255, 226, 226, Read(&CDustAndScratchRemoverParams::m_threshold)},
        {"PluginNoiseReduction", 1037, "Radius", 1, 100, 11, 6, Read(&CNoiseReductionParams::m_strength)},
        {"PluginGaussian", 1037, "Radius", 1, 250, 5, 2.5, Read(&CGaussianBlurParams::m_radius)},
        {"PluginHighPass", 1037, "Radius", 1, 100, 80, 40, Read(&CHighPassParams::m_radius)},
        {"PluginFilmGrain", 1169, "Amount", 0, 100, 24, 24, Read(&CFilmGrainParams::m_amount)},
        {"PluginFilmGrain", 1210, "Size", 1, 20, 1, 1, Read(&CFilmGrainParams::m_grainSize)},
        {"PluginFilmGrain", 1164, "Opacity", 0, 100, 50, 50, Read(&CFilmGrainParams::m_opacity)},
        {"PluginGreyscale", 1135, "Red", -200, 200, 100, 100, Read(&CGrayscaleParams::m_red)},
        {"PluginGreyscale", 1136, "Green", -200, 200, 100, 100, Read(&CGrayscaleParams::m_green)},
        {"PluginGreyscale", 1137, "Blue", -200, 200, 100, 100, Read(&CGrayscaleParams::m_blue)},
        {"PluginChromaticAberration", 1197, "RedCyan", -100, 100, 0, 0, Read(&CChromaticAberrationParams::m_redCyan)},
        {"PluginChromaticAberration", 1199, "BlueYellow", -100, 100, 0, 0, Read(&CChromaticAberrationParams::m_blueYellow)},
        {"PluginPosterize", 1145, "Levels", 2, 255, 19, 19, Read(&CPosterizeParams::m_levels)},
        {"PluginLensDistortion", 1115, "Radius", -100, 100, 5, 5, Read(&CLensDistortionParams::m_intensity)},
        {"PluginPinchPunch", 1115, "Radius", -100, 100, 60, 60, Read(&CPinchPunchParams::m_intensity)},
        {"PluginSphere", 1115, "Radius", -100, 100, 26, 26, Read(&CSphereParams::m_intensity)},
        {"PluginTwirl", 1020, "Angle", -720, 720, 190, 190, Read(&CTwirlParams::m_angle)},
        {"PluginWave", 1115, "Brightness", 0, 100, 29, 15, Read(&CWaveParams::m_intensity)},
        {"PluginWave", 1325, "Contrast", 0, 100, 75, 75, Read(&CWaveParams::m_waves)},
        {"PluginAverageBlur", 1037, "Radius", 1, 100, 6, 3, Read(&CAverageBlurParams::m_radius)},
        {"PluginMedian", 1037, "Radius", 1, 100, 6, 3, Read(&CMedianFilterParams::m_radius)},
        {"PluginIntelligentBlur", 1037, "Radius", 1, 30, 3, 2, Read(&CSmartBlurParams::m_radius)},
        {"PluginIntelligentBlur", 1161, "Threshold", 0, 255, 30, 30, Read(&CSmartBlurParams::m_threshold)},
        {"PluginThreshold", 1161, "Threshold", 2, 255, 114, 114, Read(&CThresholdParams::m_level)},
        {"PluginSolarize", 1161, "Threshold", 0, 255, 0, 0, Read(&CSolarizeParams::m_threshold)},
        {"PluginComicBook", 1145, "Levels", 2, 8, 8, 8, Read(&CComicBookParams::m_levels)},
        {"PluginDiffuseGlow", 1115, "Intensity", 0, 100, 29, 29, Read(&CDiffuseGlowParams::m_intensity)},
        {"PluginDiffuseGlow", 1161, "Threshold", 0, 255, 122, 122, Read(&CDiffuseGlowParams::m_threshold)},
        {"PluginDiffuseGlow", 1164, "Opacity", 0, 100, 100, 100, Read(&CDiffuseGlowParams::m_opacity)},
        {"PluginDiffuseGlow", 1117, "Blur", 1, 100, 10, 5, Read(&CDiffuseGlowParams::m_blur)},
        {"PluginGlass", 1191, "Refraction", 0, 500, 12, 12, Read(&CGlassFilterParams::m_refraction)},
        {"PluginGlass", 1193, "Smoothness", 1, 25, 5, 5, Read(&CGlassFilterParams::m_smoothness)},
        // The dot radius at half scale falls below the effect's smallest, which holds.
        {"PluginHalftone", 1037, "Radius", 5, 100, 5, 5, Read(&CHalftoneParams::m_dotRadius)},
        {"PluginHalftone", 1135, "Red", 0, 360, 49, 49, Read(&CHalftoneParams::m_redAngle)},
        {"PluginHalftone", 1136, "Green", 0, 360, 24, 24, Read(&CHalftoneParams::m_greenAngle)},
        {"PluginHalftone", 1137, "Blue", 0, 360, 0, 0, Read(&CHalftoneParams::m_blueAngle)},
        {"PluginMosaic", 1336, "Radius", 1, 100, 50, 25, Read(&CMosaicParams::m_cellSize)},
        {"PluginPaperCutouts", 1145, "Levels", 2, 10, 2, 2, Read(&CPaperCutoutsParams::m_levels)},
        {"PluginPaperCutouts", 1239, "EdgeDetail", 1, 10, 1, 1, Read(&CPaperCutoutsParams::m_edgeDetail)},
        {"PluginStainedGlass", 1336, "CellSize", 5, 100, 8, 5, Read(&CStainedGlassParams::m_cellSize)},
        {"PluginStainedGlass", 1237, "Thickness", 1, 20, 2, 1, Read(&CStainedGlassParams::m_border)},
        {"PluginLensVignette", 1115, "Intensity", -100, 100, 53, 53, Read(&CLensVignetteParams::m_intensity)},
        {"PluginLensVignette", 1334, "Midpoint", 0, 100, 23, 23, Read(&CLensVignetteParams::m_midPoint)},
        {"PluginEmboss", 1167, "Depth", 0, 100, 14, 14, Read(&CEmbossFilterParams::m_depth)},
        {"PluginEmboss", 1168, "Direction", 0, 360, 280, 280, Read(&CEmbossFilterParams::m_angle)},
        {"PluginEmboss", 1169, "Amount", 0, 100, 60, 60, Read(&CEmbossFilterParams::m_amount)},
        // The artistic panels hand every value over unscaled.
        {"PluginTarvek", 1259, "TendrilLength", 1, 100, 14, 14, Read(&CTarvekParams::m_tendrilLength)},
        {"PluginTarvek", 1263, "TendrilFrequency", 0, 100, 82, 82, Read(&CTarvekParams::m_tendrilFrequency)},
        {"PluginTarvek", 1267, "TendrilThickness", 3, 40, 3, 3, Read(&CTarvekParams::m_tendrilThickness)},
        {"PluginTarvek", 1269, "Focus", 0, 100, 100, 100, Read(&CTarvekParams::m_focus)},
        {"PluginImpressionist", 1252, "ColourStrength", 0, 255, 6, 6, Read(&CImpressionistParams::m_colourStrength)},
        {"PluginImpressionist", 1195, "Scale", 2, 40, 2, 2, Read(&CImpressionistParams::m_scale)},
        {"PluginQuorvist", 1252, "ColourStrength", 0, 255, 148, 148, Read(&CQuorvistParams::m_colourStrength)},
        {"PluginQuorvist", 1254, "BrushSize", 2, 40, 2, 2, Read(&CQuorvistParams::m_brushSize)},
        {"PluginOldMaster", 1195, "Scale", 2, 40, 4, 4, Read(&COldMasterParams::m_scale)},
        {"PluginPaintAndInk", 1277, "InkLevel", 0, 20, 3, 3, Read(&CPaintAndInkParams::m_inkLevel)},
        {"PluginPaintAndInk", 1254, "BrushSize", 2, 40, 6, 6, Read(&CPaintAndInkParams::m_brushSize)},
        {"PluginPaintAndInk", 1280, "PaintDetail", 0, 100, 100, 100, Read(&CPaintAndInkParams::m_paintDetail)},
        {"PluginBrellan", 1256, "ColourStrength", 0, 255, 175, 175, Read(&CBrellanParams::m_colourStrength)},
        {"PluginBrellan", 1254, "Scale", 2, 40, 3, 3, Read(&CBrellanParams::m_scale)},
        {"PluginWatercolour", 1308, "Detail", 0, 100, 70, 70, Read(&CWatercolourParams::m_detail)},
        {"PluginWatercolour", 1310, "Canvas", 0, 100, 40, 40, Read(&CWatercolourParams::m_canvas)},
        {"PluginWatercolour", 1312, "Edges", 0, 100, 82, 82, Read(&CWatercolourParams::m_edges)},
        {"PluginWatercolour2", 1274, "Detail", 0, 100, 70, 70, Read(&CWatercolour2Params::m_detail)},
        {"PluginFragment", 1115, "Intensity", 0, 100, 5, 3, Read(&CFragmentParams::m_intensity)},
        {"PluginGlowingEdges", 1007, "Brightness", 0, 100, 0, 0, Read(&CGlowingEdgesParams::m_brightness)},
        {"PluginGlowingEdges", 1193, "Smoothness", 0, 9, 0, 0, Read(&CGlowingEdgesParams::m_smoothness)},
        {"PluginMaximum", 1037, "Radius", 1, 100, 1, 1, Read(&CMaximumParams::m_radius)},
        {"PluginMinimum", 1037, "Radius", 1, 100, 1, 1, Read(&CMinimumParams::m_radius)},
        {"PluginPlasma", 1227, "Grain", 1, 100, 1, 1, Read(&CPlasmaFilterParams::m_grain)},
        {"PluginPlasma", 1228, "Seed", 0, 999, 0, 0, Read(&CPlasmaFilterParams::m_seed)},
        {"PluginMeanshiftFilter", 1308, "Detail", 1, 10, 5, 3, Read(&CMeanshiftFilterParams::m_radius)},
        {"PluginMeanshiftFilter", 1359, "Flatten", 1, 100, 30, 15, Read(&CMeanshiftFilterParams::m_blur)},
    };
    return cases;
}

// Names the class in the failure, since the tests call this in loops. A null result is handed on
// after being recorded, as a gtest ASSERT cannot be used in a function that returns a value.
std::unique_ptr<CvnPlugin> Make(const char* className)
{
    std::unique_ptr<CvnPlugin> panel = CreatePanelByName(className);
    EXPECT_NE(panel, nullptr) << className;
    return panel;
}

} // namespace

TEST(FaderTablePanels, EachFaderHasItsKeyRangeAndDefaultAndReachesItsParameterAtThePreviewScale)
{
    for (const FaderCase& c : Cases()) {
        SCOPED_TRACE(std::string(c.className) + " " + c.key);
        const std::unique_ptr<CvnPlugin> panel = Make(c.className);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetClassName(), c.className);
        // The fader is looked up by control id and then questioned about its key and range, so a
        // key attached to the wrong control fails on the row of that control.
        const OndixUiGdi::Fader* fader = panel->GetFader(c.slider);
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->GetKey(), c.key);
        EXPECT_EQ(fader->GetMinimum(), c.minimum);
        EXPECT_EQ(fader->GetMaximum(), c.maximum);
        EXPECT_EQ(fader->GetDefault(), c.defaultValue);
        // The parameter object is a temporary that lives until the end of the statement, which is
        // long enough because read returns a plain double and keeps no reference.
        EXPECT_EQ(c.read(*panel->GetFilterParams()), c.defaultValue);
        // Both objects come from the same panel, one after the other. The scale applies to the
        // object being made and not to the fader, whose value stays the full-size one.
        EXPECT_EQ(c.read(*panel->GetFilterParams(O2DLtScale(0.5))), c.atHalfScale);
    }
}

// These panels do not shrink their values for the preview. They pass the scale along in the
// parameters instead and leave it to the effect to use it.
TEST(FaderTablePanels, ArtisticPanelsHandThePreviewScaleToTheirEffect)
{
    for (const char* name : {"PluginExpressionist", "PluginTarvek", "PluginImpressionist", "PluginQuorvist", "PluginOil",
                             "PluginOldMaster", "PluginPaintAndInk", "PluginPencil", "PluginPointillist", "PluginBrellan",
                             "PluginWatercolour", "PluginWatercolour2"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CvnPlugin> panel = Make(name);
        ASSERT_NE(panel, nullptr);
        // Two scales are needed to tell a scale handed through from a fixed one: 1.0 alone would
        // also pass if the member just kept a default of 1. Taking 0.25 first shows too that an
        // earlier scale does not linger in the panel.
        for (const double scale : {0.25, 1.0}) {
            const std::unique_ptr<CFilterParams> params = panel->GetFilterParams(O2DLtScale(scale));
            // CPreviewScaled is looked for on the object by a run-time cast, which gives null when
            // the parameters do not derive from it. The pointer looks into params and is valid
            // only while that lives.
            const auto* scaled = dynamic_cast<const CPreviewScaled*>(params.get());
            ASSERT_NE(scaled, nullptr);
            // An exact comparison is fine here, since 0.25 and 1.0 have exact binary forms and the
            // scale is passed on without arithmetic.
            EXPECT_EQ(scaled->m_previewScale, scale);
        }
    }
}

TEST(FaderTablePanels, RadiiKeepOrDropTheirFractionAndRangesHoldAtTheEnds)
{
    // Each row sets a fader and states what the parameters then hold at full scale. A Gaussian
    // radius of 2.5 stays, while a high-pass radius of 2.5 becomes 3 because that member is whole.
    // Values outside the range stop at its nearer end, 300 levels at 255 and 1 level at 2, and a
    // value exactly on the end, such as -720, is kept.
    const struct {
        const char* className;
        int slider;
        double set;
        double reached;
    } cases[] = {
        {"PluginGaussian", 1037, 2.5, 2.5},
        {"PluginHighPass", 1037, 2.5, 3},
        {"PluginPosterize", 1145, 1, 2},
        {"PluginPosterize", 1145, 300, 255},
        {"PluginTwirl", 1020, -720, -720},
        {"PluginTwirl", 1020, 900, 720},
        {"PluginThreshold", 1161, 0, 2},
        {"PluginSolarize", 1161, -5, 0},
        {"PluginLensVignette", 1115, -100, -100},
        {"PluginLensVignette", 1115, 101, 100},
        // The fader's range is wider than the filter's: the filter's holds.
        {"PluginDustAndScratchRemover", 1037, 100, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.set));
        const std::unique_ptr<CvnPlugin> panel = Make(c.className);
        panel->SetValue(c.slider, c.set);
        // The reader is borrowed from the matching row of Cases(). The result is dereferenced at
        // once, so every class and control used in this test must have a row there. The name is
        // compared as a std::string because comparing two char pointers would compare addresses,
        // not text.
        const FaderCase& read = *std::find_if(Cases().begin(), Cases().end(), [&](const FaderCase& f) {
            return f.className == std::string(c.className) && f.slider == c.slider;
        });
        // The value is read from the parameters and not from the fader, since the last row turns
        // on the difference: the fader accepts 100, and only the filter's own limit brings it down
        // to 50.
        EXPECT_EQ(read.read(*panel->GetFilterParams()), c.reached);
    }
}

TEST(FaderTablePanels, ParametersSetTheFadersAndAMutedOneDisablesThePanel)
{
    // Both values differ from the fader defaults of 29 and 75, so they can only have come from
    // these parameters.
    CWaveParams wave;
    wave.m_intensity = 12;
    wave.m_waves = 40;
    wave.SetMuted(true, true);
    // The factory picks the panel class from the type of the parameters and fills its faders from
    // them. The muted state travels the same way and shows as a disabled panel.
    const std::unique_ptr<CvnPlugin> panel = CreatePanel(wave, 1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetClassName(), "PluginWave");
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(panel->GetValue(1115), 12);
    EXPECT_EQ(panel->GetValue(1325), 40);
    // Parameters of another filter are refused.
    EXPECT_FALSE(panel->SetFilterParams(CTwirlParams()));
    // A refusal must leave the panel as it was: the call returns false and the fader still shows
    // the 12 from the wave.
    EXPECT_EQ(panel->GetValue(1115), 12);
}

TEST(FaderTablePanels, ResetShowsTheFiltersDefaultsNotTheFaders)
{
    for (const char* name : {"PluginGreyscale", "PluginPosterize", "PluginWave", "PluginGaussian"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CvnPlugin> panel = Make(name);
        // The panel is switched off first so that the check after the reset proves that
        // ResetParams switches it on again.
        panel->SetEnabled(false);
        panel->ResetParams();
        EXPECT_TRUE(panel->IsEnabled());
        // The panel supplies an object of the right class without the test having to name it.
        // Reset then overwrites the values with the filter's own defaults, so the expected side
        // does not depend on what the panel did.
        const std::unique_ptr<CFilterParams> fresh = panel->GetFilterParams();
        fresh->Reset();
        EXPECT_TRUE(panel->GetFilterParams()->IsEqual(*fresh));
    }
}

// With no faders to show, such a panel reports itself as automatic, yet it still has to deliver
// parameters, because they are what names the filter to run.
TEST(FaderTablePanels, PanelsWithoutSettingsAreAutomaticAndGiveAFreshObjectEachTime)
{
    for (const char* name : {"PluginEqualize", "PluginSharpen", "PluginSharpenEdges", "PluginSharpenMore", "PluginFindAllEdges", "PluginInvert",
                             "PluginAverageColour"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CvnPlugin> panel = Make(name);
        EXPECT_TRUE(panel->IsAuto());
        EXPECT_TRUE(panel->GetFaders().empty());
        // Both objects are held at the same time on purpose. Were the first one freed before the
        // second was made, the allocator could hand out the same address again and the comparison
        // would fail although the objects were separate.
        const std::unique_ptr<CFilterParams> first = panel->GetFilterParams();
        const std::unique_ptr<CFilterParams> second = panel->GetFilterParams();
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first.get(), second.get());
    }
}

TEST(FaderTablePanels, StoredValuesComeBackClampedUnderTheirKeys)
{
    for (const FaderCase& c : Cases()) {
        SCOPED_TRACE(std::string(c.className) + " " + c.key);
        const std::unique_ptr<CvnPlugin> panel = Make(c.className);
        // One above the minimum lies inside every range in the table, even the narrowest, 2 to 8,
        // so the value must come back unchanged: -100 gives -99 and 2 gives 3.
        panel->SetValue(c.slider, c.minimum + 1);
        panel->SetEnabled(false);
        IClassProperty stored;
        panel->GetProperties(stored);
        // A second panel reads the record, so nothing but the stored properties can carry the
        // value and the disabled state across.
        const std::unique_ptr<CvnPlugin> read = Make(c.className);
        read->SetProperties(stored);
        EXPECT_EQ(read->GetValue(c.slider), c.minimum + 1);
        EXPECT_FALSE(read->IsEnabled());

        IClassProperty beyond;
        // This record holds a single key, far above the range: for a maximum of 255 it stores
        // 1255, and 255 must come back. The panel stands at its minimum plus 1 at this point, so
        // reaching the maximum also proves that the value was found under exactly this key.
        beyond.SetValue(c.key, CVariant(c.maximum + 1000));
        read->SetProperties(beyond);
        EXPECT_EQ(read->GetValue(c.slider), c.maximum);
    }
}

TEST(FaderTablePanels, TheWindowShowsEveryFaderWithItsValue)
{
    const std::unique_ptr<CvnPlugin> panel = Make("PluginWave");
    // The value is set before the window exists, so the window has to take it from the panel when
    // its controls are made; no later change notice can bring it.
    panel->SetValue(1325, 42);
    // Being declared after the panel, the parent is destroyed first and takes the window with it,
    // so the window never outlives the panel it shows.
    QWidget parent; // owns the window
    CvnPluginWnd* window = MakePanelWindow(*panel);
    ASSERT_TRUE(window->CreateIn(&parent, CPoint(0, 0)));
    ASSERT_NE(window->GetSliderEdit(1115), nullptr);
    ASSERT_NE(window->GetSliderEdit(1325), nullptr);
    // The edit shows a whole value without decimals, "42" and not "42.0".
    EXPECT_EQ(window->GetSliderEdit(1325)->GetEdit().text(), "42");
    // The window is painted into an image without being shown, so the test needs no visible
    // desktop window.
    const QImage drawn = window->grab().toImage();
    // Two rows of controls: the lower one draws something other than the ground.
    const QRect lower = window->GetSliderEdit(1325)->GetEdit().geometry();
    // The bottom right corner serves as the background colour, which holds only as long as no
    // control reaches into that corner.
    const QRgb ground = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    int marked = 0;
    // Walks along one row of pixels through the middle of the lower edit and counts those that
    // differ from the background, each true comparison adding 1. The edit's geometry is relative
    // to its parent, so the positions fit the image only while the edit sits directly in the
    // window and one image pixel is one widget unit.
    for (int x = lower.left(); x <= lower.right(); ++x) marked += drawn.pixel(x, lower.center().y()) != ground;
    // One differing pixel is enough; asking for more would tie the test to a font or style.
    EXPECT_GT(marked, 0);
}
