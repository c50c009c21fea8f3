/*
 * Checks DoItParser from two sides: how it splits a script into keywords and argument lists, and
 * which actions it asks for when run against a DoItRecorder. The second kind of check is a table
 * of scripts and expected logs, put through a helper that returns the texts one run leaves in the
 * recorder. One table takes the general commands, the other the adjustment layers, whose values
 * have to fit before they are used. The rows depend on neither order nor each other.
 */
#include "src/scripting/doit/DoItParser.h"
#include "src/scripting/doit/DoItRecorder.h"

#include <gtest/gtest.h>

namespace {

// Each call has a recorder of its own, so a log holds the steps of one script and nothing from an
// earlier row. The log is returned by value because the recorder ends with the call.
std::vector<std::string> StepsOf(const std::string& script)
{
    DoItRecorder recorder;
    DoItParser(script).Run(recorder);
    return recorder.log;
}

using Log = std::vector<std::string>;

} // namespace

TEST(DoItParser, SeparatorsRunTogetherAndEmptyStepsVanish)
{
    // The empty step between the two semicolons leaves no entry, and a step without arguments
    // still gets an empty list, so the same index means the same step in both vectors.
    const DoItParser parser(" UNDO;;SAVE ");
    EXPECT_EQ(parser.GetKeywords(), (std::vector<std::string>{"UNDO", "SAVE"}));
    EXPECT_EQ(parser.GetArguments(), (std::vector<std::vector<std::string>>{{}, {}}));
    const DoItParser words("  SELECTTOOL   DODGE  MIDTONES ;; ;");
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(words.GetKeywords(), std::vector<std::string>{"SELECTTOOL"});
    EXPECT_EQ(words.GetArguments()[0], (std::vector<std::string>{"DODGE", "MIDTONES"}));
    EXPECT_TRUE(DoItParser(" ; ;; ").GetKeywords().empty());
}

// A step that can't be used ends in one of three ways, and the rows keep them apart: it logs
// "unknown" (SELECTTOOL alone), logs nothing (SETBRUSHSIZE 12 13, one argument too many), or falls
// back to a default (SETLAYERBLENDMODE softlight gives 0, as keywords are case-sensitive). The
// steps after it still run.
TEST(DoItParser, EachStepIsReadIntoTheActionItAsksFor)
{
    // Numbers are read as far as they go: 4x is 4, x is 0, and a value too large for an int
    // becomes 2147483647. Brush sizes are held to 1 to 500 and tool opacity to 0 to 100, while
    // layer opacity arrives unclamped. Colours are logged with red lowest, so 336699 becomes
    // 996633, and the unsharp amount is a percentage, 150 giving 1.5.
    const struct {
        const char* script;
        Log expected;
    } cases[] = {
        {" UNDO;;SAVE ", {"send 57643", "send 57603"}},
        {"SELECTTOOL PAINTBRUSH;SETBRUSHSIZE 800", {"send 11824", "brush size 500"}},
        {"SETBRUSHSIZE 0;SETBRUSHSIZE -5;SETBRUSHSIZE 12 13", {"brush size 1", "brush size 1"}},
        {"SELECTTOOL", {"unknown"}},
        {"SELECTTOOL NOSUCHTOOL;SAVE", {"send 57603"}},
        {"SELECTTOOL COLOURPICKUP 33AVERAGE", {"send 11826", "pickup 3"}},
        {"SELECTTOOL DODGE HIGHLIGHTS;SELECTTOOL DODGE OTHER", {"send 12625", "dodge 2", "send 12625"}},
        {"SELECTTOOL FREEHANDSELECTION FEATHER 7", {"send 12620", "feather 7"}},
        {"SELECTTOOL PAINTBRUSH FEATHER 7", {"send 11824"}},
        {"undo;Undo", {"unknown", "unknown"}},
        {"DIALOG PRINT X;DIALOG PRINT;DIALOG NOSUCH", {"unknown", "send 57607"}},
        {"SETLAYERBLENDMODE NORMAL;SETLAYERBLENDMODE SOFTLIGHT;SETLAYERBLENDMODE softlight", {"layer blend 0", "layer blend 11", "layer blend 0"}},
        {"SETLAYERBLENDMODE", {"unknown"}},
        {"SETLAYEROPACITY 40;SETLAYEROPACITY 4x;SETLAYEROPACITY x", {"layer opacity 40", "layer opacity 4", "layer opacity 0"}},
        {"SETLAYEROPACITY 99999999999999999999", {"layer opacity 2147483647"}},
        {"SETFOREGROUND 336699", {"foreground 996633"}},
        {"SETFOREGROUND 3369;SETFOREGROUND 33669Z;SETFOREGROUND 3366991;SETFOREGROUND", {"unknown", "unknown", "unknown", "unknown"}},
        {"SETTOOLOPACITY 250;SETTOOLOPACITY -3;SETTOOLOPACITY 60", {"tool opacity 100", "tool opacity 0", "tool opacity 60"}},
        {"SETTOOLBLENDMODE DARKEN;SETTOOLBLENDMODE COLOUR;SETTOOLBLENDMODE LIGHTNESS;SETTOOLBLENDMODE X;SETTOOLBLENDMODE",
         {"tool blend 6", "tool blend 15", "tool blend 16", "tool blend 0"}},
        {"CREATELAYER Sky;CREATELAYER;CREATELAYER a b;DUPLICATELAYER Copy", {"new layer 'Sky'", "new layer ''", "new layer ''", "duplicate 'Copy'"}},
        {"ADDANDSELECTLAYERMASK HIDEALL;ADDANDSELECTLAYERMASK REVEALALL;ADDANDSELECTLAYERMASK X;ADDANDSELECTLAYERMASK",
         {"mask hide", "mask reveal", "unknown", "unknown"}},
        {"CONVERTLAYER FILTER;CONVERTLAYER OTHER;CONVERTLAYER", {"filter layer", "unknown"}},
        {"SETLAYEREFFECTS OUTLINE;SETLAYEREFFECTS;SETLAYEREFFECTS SHADOW", {"effects outline", "effects", "effects"}},
        {"QUENVELSTUDIO;FILTERGALLERY;EXTRACT;INVERT;SHARPEN;SHARPENMORE;SHARPENEDGES",
         {"send 12544", "send 12362", "send 12017", "send 11774", "send 11864", "send 12095", "send 12371"}},
        {"USEALLLAYERS x;ADDBRUSHCATEGORY", {"all layers", "brush category"}},
        {"GAUSSIANBLUR 2.5;GAUSSIANBLUR", {"filter 0 r2.5 a0 t0 l0 i0 m0", "filter 0 defaults r0 a0 t0 l0 i0 m0"}},
        {"UNSHARPMASK 150 1.5 4;UNSHARPMASK 150", {"filter 1 r1.5 a1.5 t4 l0 i0 m0", "filter 1 defaults r0 a0 t0 l0 i0 m0"}},
        {"ADDNOISE 30;LENSVIGNETTE 40 60", {"filter 2 r0 a0 t0 l30 i0 m0", "filter 3 r0 a0 t0 l0 i40 m60"}},
        {"FROBNICATE;SAVE", {"unknown", "send 57603"}},
    };
    // EXPECT lets the remaining rows run after a failure, and the script printed with it tells
    // which row it was.
    for (const auto& c : cases) EXPECT_EQ(StepsOf(c.script), c.expected) << c.script;
}

// Curve values pair up and are divided by 255: 128 200 gives (0.5020,0.7843), and the unpaired
// fifth number is dropped. Colour balance is regrouped by threes, so 1 to 9 come out as 1 4 7, 2 5
// 8, 3 6 9. A gradient starts with its number of stops; a count that disagrees with the stops
// given logs a mismatch and uses defaults, also for -1 and 2147483647, while 0 goes to the
// defaults without one. A malformed colour makes the whole step unknown.
TEST(DoItParser, AdjustmentLayersTakeTheirValuesOnlyWhenTheyFit)
{
    const struct {
        const char* script;
        Log expected;
    } cases[] = {
        {"ADDANDSELECTLAYER CURVES 0 0 128 200 255", {"adjustment 2 (0.0000,0.0000) (0.5020,0.7843)"}},
        {"ADDANDSELECTLAYER HSL 10 20 30", {"adjustment 7 10 20 30"}},
        {"ADDANDSELECTLAYER HSL 10 20", {"adjustment 7 defaults"}},
        {"ADDANDSELECTLAYER GRADIENTMAP 3 0 FF0000 50 00FF00 100 0000FF",
         {"adjustment 6 0.00:FF0000FF 0.50:FF00FF00 1.00:FFFF0000"}},
        {"ADDANDSELECTLAYER GRADIENTMAP 3 0 FF0000", {"mismatch", "adjustment 6 defaults"}},
        {"ADDANDSELECTLAYER GRADIENTMAP 0", {"adjustment 6 defaults"}},
        {"ADDANDSELECTLAYER GRADIENTMAP 2147483647 0 FF0000", {"mismatch", "adjustment 6 defaults"}},
        {"ADDANDSELECTLAYER GRADIENTMAP -1", {"mismatch", "adjustment 6 defaults"}},
        {"ADDANDSELECTLAYER GRADIENTMAP 1 0 XX0000", {"unknown"}},
        {"ADDANDSELECTLAYER COLOURBALANCE 1 2 3 4 5 6 7 8 9 1", {"adjustment 3 levels 1 4 7 2 5 8 3 6 9 preserve 1"}},
        {"ADDANDSELECTLAYER COLOURBALANCE 1 2 3", {"adjustment 3 defaults"}},
        {"ADDANDSELECTLAYER BLACKANDWHITEFILM 1 2 3 4 5 6 7 1 30 40", {"adjustment 0 1 2 3 4 5 6 7 1 30 40"}},
        {"ADDANDSELECTLAYER CHANNELMIXER MONOCHROME;ADDANDSELECTLAYER CHANNELMIXER",
         {"adjustment 1 monochrome", "adjustment 1 defaults"}},
        {"ADDANDSELECTLAYER BRIGHTNESSCONTRAST;ADDANDSELECTLAYER VIBRANCE;ADDANDSELECTLAYER SELECTIVECOLOUR",
         {"adjustment 4 defaults", "adjustment 5 defaults", "adjustment 8 defaults"}},
        {"ADDANDSELECTLAYER LEVELS;ADDANDSELECTLAYER", {"unknown", "unknown"}},
    };
    for (const auto& c : cases) EXPECT_EQ(StepsOf(c.script), c.expected) << c.script;
}
