/*
 * Turns a script of steps such as "SETBRUSHSIZE 20;UNDO" into calls on a DoItSteps object, which
 * does the actual work. The constructor cuts the text into keywords and argument lists, and Run
 * later plays them in order through RunStep. The tables give command ids for words that are simply
 * sent; the helpers build filled-in settings for filters and adjustment layers. Words are matched
 * exactly, capitals included. In those settings the filled flag tells the receiver whether the
 * script supplied usable values.
 */
#include "src/scripting/doit/DoItParser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <map>

namespace {

constexpr UINT kUndo = 57643, kSave = 57603, kLayerEffects = 12048;

// Cuts the text at the separator and drops empty pieces, so doubled, leading or trailing
// separators do no harm: "A;;B;" gives A and B.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < text.size()) {
        // When no separator is left, find gives npos, and the minimum turns that into the end of
        // the text. The step past it then ends the loop.
        const size_t end = std::min(text.find(separator, at), text.size());
        if (end > at) parts.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The commands that need nothing but their id.
const std::map<std::string, UINT, std::less<>>& PlainCommands()
{
    static const std::map<std::string, UINT, std::less<>> commands = {
        {"UNDO", kUndo},           {"SAVE", kSave},      {"QUENVELSTUDIO", 12544}, {"FILTERGALLERY", 12362},
        {"EXTRACT", 12017},        {"INVERT", 11774},    {"SHARPEN", 11864},       {"SHARPENMORE", 12095},
        {"SHARPENEDGES", 12371}};
    return commands;
}

// The words that SELECTTOOL accepts, with the command sent for each. Some tools take further
// words, which SelectTool handles after the look-up.
const std::map<std::string, UINT, std::less<>>& ToolCommands()
{
    static const std::map<std::string, UINT, std::less<>> tools = {
        {"PAINTBRUSH", 11824},        {"PATCH", 12508},           {"FILL", 11827},
        {"GRADIENTFILL", 12618},      {"CLONE", 11829},           {"PATTERNBRUSH", 12631},
        {"CROP", 11888},              {"STANDARDERASER", 11836},  {"BACKGROUNDERASER", 11840},
        {"FLOODERASER", 12042},       {"STRAIGHTEN", 12000},      {"MOVE", 11837},
        {"DEFORM", 11972},            {"SELECTIONDEFORM", 12504}, {"MESHWARP", 12047},
        {"ELASTICWARP", 12023},       {"PINCH", 12027},           {"PUNCH", 12026},
        {"CLOCKWISETWIRL", 12028},    {"ANTICLOCKWISETWIRL", 12029}, {"THICKTHINWARP", 12024},
        {"UNWARP", 12030},            {"RECTANGLESELECTION", 186}, {"ELLIPSESELECTION", 187},
        {"FREEHANDSELECTION", 12620}, {"POLYGONSELECTION", 12621}, {"MAGNETICSELECTION", 12622},
        {"COLOURSELECTION", 11825},   {"SELECTIONBRUSH", 12511},  {"BLEMISHREMOVER", 12514},
        {"PENCIL", 12503},            {"PICTUREBRUSH", 204},      {"TEXT", 351},
        {"TEXTSELECTION", 352},       {"STRAIGHTOUTLINE", 11908}, {"CURVEDOUTLINE", 12616},
        {"FFREEHANDOUTLINE", 12615},  {"NODEEDIT", 12041},        {"SHAPEEDIT", 1676},
        {"REDEYE", 12624},            {"SCRATCHREMOVER", 12628},  {"COLOURPICKUP", 11826},
        {"DODGE", 12625},             {"BURNTOOL", 12626},        {"SMUDGETOOL", 11819},
        {"SPONGETOOL", 12627},        {"BLURTOOL", 12019},        {"SHARPENTOOL", 12020},
        {"REPLACECOLOURTOOL", 12406}, {"ZOOM", 11823}};
    return tools;
}

// The words that DIALOG accepts. Several, such as HSL and COLOURBALANCE, are also kinds of
// adjustment layer, so the keyword before them decides what they mean.
const std::map<std::string, UINT, std::less<>>& DialogCommands()
{
    static const std::map<std::string, UINT, std::less<>> dialogs = {
        {"COLOURBALANCE", 12052}, {"BRIGHTNESSCONTRAST", 11771}, {"VIBRANCE", 12778}, {"CLARITY", 12789},
        {"DUSTANDSCRATCH", 12134}, {"EXPORTOPTIMIZER", 11976},   {"HSL", 11772},      {"LAYEREFFECTS", kLayerEffects},
        {"NEWIMAGE", 57600},       {"OPEN", 57601},              {"PRINT", 57607},    {"REPLACECOLOUR", 11883}};
    return dialogs;
}

// Gives a copy of the value, or nullopt for a missing key, so callers can look up and test in one
// condition without adding an entry to the table.
template <class Map>
std::optional<typename Map::mapped_type> Find(const Map& map, const std::string& key)
{
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// A word that does not start with a number reads as 0.
double ReadReal(const std::string& word) { return std::strtod(word.c_str(), nullptr); }

using Args = std::vector<std::string>;

// Needs at least one argument, which RunStep checks. An unlisted tool name is passed over without
// a report to steps.
void SelectTool(const Args& args, DoItSteps& steps)
{
    const std::optional<UINT> command = Find(ToolCommands(), args[0]);
    if (!command) return;
    // The tool is chosen first and its options follow, so the options reach steps when the tool
    // has already been selected.
    steps.Send(*command);
    const size_t n = args.size();
    if (args[0] == "COLOURPICKUP" && n == 2 && args[1] == "33AVERAGE") steps.SetPickupSample(3);
    if (args[0] == "DODGE" && n == 2) {
        static const std::array<const char*, 3> ranges = {"SHADOWS", "MIDTONES", "HIGHLIGHTS"};
        const auto range = std::find(ranges.begin(), ranges.end(), args[1]);
        // The position in the list is the number passed on: SHADOWS 0, MIDTONES 1, HIGHLIGHTS 2.
        // Reordering the list would change the meaning of scripts.
        if (range != ranges.end()) steps.SetDodgeRange(int(range - ranges.begin()));
    }
    if (args[0] == "FREEHANDSELECTION" && n == 3 && args[1] == "FEATHER")
        steps.SetFreehandFeather(DoItParser::ReadInteger(args[2]));
}

// The gradient map's colours: count, then count pairs of per cent and colour. False when a
// colour cannot be read.
bool ReadGradientMap(const Args& args, DoItAdjustment& adjustment, DoItSteps& steps)
{
    // Held in 64 bits so that doubling it below cannot overflow, whatever int the script gives.
    const std::int64_t count = DoItParser::ReadInteger(args[1]);
    // Two colours need six words, as in "GRADIENTMAP 2 0 000000 100 FFFFFF". The caller ensures at
    // least two words, so a negative count cannot match and the loop below sees zero or more.
    if (std::int64_t(args.size()) != 2 * count + 2) {
        steps.ReportMismatch();
        return true; // the default gradient
    }
    for (std::int64_t i = 0; i < count; ++i) {
        const std::optional<COLORREF> colour = DoItParser::ReadColour(args[size_t(3 + 2 * i)]);
        if (!colour) return false;
        // Per cent becomes a fraction, so 50 is stored as 0.5, and the top byte is set to make the
        // colour opaque.
        adjustment.stops.push_back({DoItParser::ReadInteger(args[size_t(2 + 2 * i)]) / 100.0, 0xFF000000u | *colour});
    }
    // A count of 0 is well formed but has no stops, so it too leaves the settings marked as not
    // filled.
    adjustment.filled = count > 0;
    return true;
}

// The first argument names the kind and the rest are its values. When the number of values does
// not fit, the layer is usually still added with filled off; an unknown kind or an unreadable
// gradient colour adds no layer and reports an unknown step.
void AddAdjustmentLayer(const Args& args, DoItSteps& steps)
{
    using Kind = DoItAdjustment::Kind;
    static const std::map<std::string, Kind, std::less<>> kinds = {
        {"BLACKANDWHITEFILM", Kind::BlackAndWhiteFilm}, {"CHANNELMIXER", Kind::ChannelMixer},
        {"CURVES", Kind::Curves},                       {"COLOURBALANCE", Kind::ColourBalance},
        {"BRIGHTNESSCONTRAST", Kind::BrightnessContrast}, {"VIBRANCE", Kind::Vibrance},
        {"GRADIENTMAP", Kind::GradientMap},             {"HSL", Kind::Hsl},
        {"SELECTIVECOLOUR", Kind::SelectiveColour}};
    const std::optional<Kind> kind = Find(kinds, args[0]);
    if (!kind) return steps.Unknown();
    DoItAdjustment adjustment;
    adjustment.kind = *kind;
    const size_t n = args.size();
    // Reads the arguments from the first index up to but not including the second. Callers check
    // the count beforehand, as there is no range check here.
    const auto integers = [&](size_t from, size_t to) {
        std::vector<int> values;
        for (size_t i = from; i < to; ++i) values.push_back(DoItParser::ReadInteger(args[i]));
        return values;
    };
    switch (*kind) {
    case Kind::BlackAndWhiteFilm:
        // Eleven words are the kind itself and ten values.
        adjustment.filled = n == 11;
        if (adjustment.filled) adjustment.values = integers(1, 11);
        break;
    case Kind::ChannelMixer:
        adjustment.monochrome = adjustment.filled = n == 2 && args[1] == "MONOCHROME";
        break;
    case Kind::Curves:
        // Filled even without points. Words are taken in pairs and a last odd one is ignored:
        // "CURVES 0 0 255 128" gives the knots (0, 0) and (1, about 0.5).
        adjustment.filled = true;
        for (size_t j = 0; j < (n - 1) / 2; ++j)
            adjustment.knots.emplace_back(DoItParser::ReadInteger(args[1 + 2 * j]) / 255.0,
                                          DoItParser::ReadInteger(args[2 + 2 * j]) / 255.0);
        break;
    case Kind::ColourBalance:
        // The kind, nine levels and the lightness flag make eleven words.
        adjustment.filled = n == 11;
        if (adjustment.filled) {
            // The script gives the levels tone by tone; they are kept slider by slider.
            adjustment.balanceLevels.assign(9, 0);
            // For tone 1 and slider 2 the level is read from argument 6 and stored at index 7.
            for (int tone = 0; tone < 3; ++tone)
                for (int slider = 0; slider < 3; ++slider)
                    adjustment.balanceLevels[size_t(slider * 3 + tone)] = DoItParser::ReadInteger(args[size_t(1 + tone * 3 + slider)]);
            adjustment.preserveLightness = DoItParser::ReadInteger(args[10]);
        }
        break;
    case Kind::GradientMap:
        // The kind alone skips the reading and gives an unfilled gradient. A false answer leaves
        // before the layer is added, so stops read up to then are dropped with the local
        // adjustment.
        if (n >= 2 && !ReadGradientMap(args, adjustment, steps)) return steps.Unknown();
        break;
    case Kind::Hsl:
        adjustment.filled = n == 4;
        if (adjustment.filled) adjustment.values = integers(1, 4);
        break;
    // These kinds take no values from the script: further words are ignored and filled keeps its
    // initial value.
    case Kind::BrightnessContrast:
    case Kind::Vibrance:
    case Kind::SelectiveColour:
        break;
    }
    steps.AddAdjustmentLayer(adjustment);
}

// Here the arguments hold values only, as the keyword has already given the kind. A wrong number
// of them does not cancel the filter: it goes to steps with filled off and its values unread.
void ApplyFilter(DoItFilter::Kind kind, const Args& args, DoItSteps& steps)
{
    DoItFilter filter;
    filter.kind = kind;
    const size_t n = args.size();
    switch (kind) {
    case DoItFilter::Kind::GaussianBlur:
        filter.filled = n == 1;
        if (filter.filled) filter.radius = ReadReal(args[0]);
        break;
    case DoItFilter::Kind::UnsharpMask:
        filter.filled = n == 3;
        if (filter.filled) {
            // The amount is given in per cent: "UNSHARPMASK 150 2.5 4" yields amount 1.5, radius
            // 2.5 and threshold 4.
            filter.amount = ReadReal(args[0]) / 100;
            filter.radius = ReadReal(args[1]);
            filter.threshold = DoItParser::ReadInteger(args[2]);
        }
        break;
    case DoItFilter::Kind::AddNoise:
        filter.filled = n == 1;
        if (filter.filled) filter.level = DoItParser::ReadInteger(args[0]);
        break;
    case DoItFilter::Kind::LensVignette:
        filter.filled = n == 2;
        if (filter.filled) {
            filter.intensity = DoItParser::ReadInteger(args[0]);
            filter.midpoint = DoItParser::ReadInteger(args[1]);
        }
        break;
    }
    steps.ApplyFilter(filter);
}

} // namespace

DoItParser::DoItParser(std::string_view script)
{
    for (const std::string& step : Split(script, ';')) {
        std::vector<std::string> words = Split(step, ' ');
        // A step of nothing but spaces has no words. Skipping it keeps the access to the first
        // word below valid.
        if (words.empty()) continue;
        // Keywords and arguments grow together, one entry per step, because Run pairs them by
        // index.
        m_keywords.push_back(std::move(words.front()));
        m_arguments.emplace_back(std::make_move_iterator(words.begin() + 1), std::make_move_iterator(words.end()));
    }
}

// Reads leading decimal digits and ignores what follows; a word without any gives 0. Numbers too
// large for an int end at its limits instead of wrapping.
int DoItParser::ReadInteger(const std::string& word)
{
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<COLORREF> DoItParser::ReadColour(const std::string& word)
{
    // The check comes first because strtoul alone would also take a sign, a 0x prefix or a shorter
    // number.
    if (word.size() != 6 || !std::all_of(word.begin(), word.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const unsigned long rgb = std::strtoul(word.c_str(), nullptr, 16);
    // The script writes red first, while a COLORREF keeps red in its lowest byte, so the outer
    // bytes change places: "336699" becomes 0x996633.
    return COLORREF((rgb >> 16) & 0xFF) | COLORREF(rgb & 0xFF00) | COLORREF(rgb & 0xFF) << 16;
}

// An unknown step is reported through steps and the loop goes on with the next one.
void DoItParser::Run(DoItSteps& steps) const
{
    for (size_t i = 0; i < m_keywords.size(); ++i) RunStep(m_keywords[i], m_arguments[i], steps);
}

// Tries the keywords one by one and returns at the first match. Depending on the keyword, a wrong
// number of arguments is reported as unknown, replaced by a default, or passed over.
void DoItParser::RunStep(const std::string& keyword, const std::vector<std::string>& args, DoItSteps& steps) const
{
    const size_t n = args.size();
    // Further words after a plain command are ignored.
    if (const std::optional<UINT> command = Find(PlainCommands(), keyword)) return steps.Send(*command);
    if (keyword == "SELECTTOOL") return n >= 1 ? SelectTool(args, steps) : steps.Unknown();
    // Spaces separate arguments, so a name of two words counts as two and the layer is created
    // with an empty name.
    if (keyword == "CREATELAYER") return steps.CreateLayer(n == 1 ? args[0] : std::string());
    if (keyword == "DUPLICATELAYER") return steps.DuplicateLayer(n == 1 ? args[0] : std::string());
    if (keyword == "ADDANDSELECTLAYER") return n >= 1 ? AddAdjustmentLayer(args, steps) : steps.Unknown();
    if (keyword == "ADDANDSELECTLAYERMASK") {
        if (n == 1 && args[0] == "HIDEALL") return steps.AddMask(false);
        if (n == 1 && args[0] == "REVEALALL") return steps.AddMask(true);
        return steps.Unknown();
    }
    // The number goes on as read, without the limits that SETTOOLOPACITY applies below.
    if (keyword == "SETLAYEROPACITY") return n == 1 ? steps.SetLayerOpacity(ReadInteger(args[0])) : steps.Unknown();
    // Modes other than SOFTLIGHT are passed on as 0.
    if (keyword == "SETLAYERBLENDMODE")
        return n == 1 ? steps.SetLayerBlendMode(args[0] == "SOFTLIGHT" ? 11 : 0) : steps.Unknown();
    if (keyword == "CONVERTLAYER") {
        if (n != 1) return steps.Unknown();
        // Another word than FILTER does nothing and is not reported as unknown.
        if (args[0] == "FILTER") steps.ConvertToFilterLayer();
        return;
    }
    if (keyword == "DIALOG") {
        if (n != 1) return steps.Unknown();
        if (const std::optional<UINT> command = Find(DialogCommands(), args[0])) steps.Send(*command);
        return;
    }
    if (keyword == "SETLAYEREFFECTS") return steps.ShowLayerEffects(n == 1 && args[0] == "OUTLINE");
    if (keyword == "SETFOREGROUND") {
        // A missing colour and an unreadable one both end as nullopt, so one test covers the two
        // cases.
        const std::optional<COLORREF> colour = n == 1 ? ReadColour(args[0]) : std::nullopt;
        return colour ? steps.SetForeground(*colour) : steps.Unknown();
    }
    if (keyword == "GAUSSIANBLUR") return ApplyFilter(DoItFilter::Kind::GaussianBlur, args, steps);
    if (keyword == "UNSHARPMASK") return ApplyFilter(DoItFilter::Kind::UnsharpMask, args, steps);
    if (keyword == "ADDNOISE") return ApplyFilter(DoItFilter::Kind::AddNoise, args, steps);
    if (keyword == "LENSVIGNETTE") return ApplyFilter(DoItFilter::Kind::LensVignette, args, steps);
    if (keyword == "SETBRUSHSIZE") {
        // Kept within 1 to 500: 900 becomes 500, and a word that is no number reads as 0 and
        // becomes 1.
        if (n == 1) steps.SetBrushSize(std::clamp(ReadInteger(args[0]), 1, 500));
        return;
    }
    if (keyword == "SETTOOLBLENDMODE") {
        if (n != 1) return;
        static const std::map<std::string, int, std::less<>> modes = {{"COLOUR", 15}, {"DARKEN", 6}, {"LIGHTNESS", 16}};
        // A mode missing from this short list falls back to 0, like the layer blend mode above.
        return steps.SetToolBlendMode(Find(modes, args[0]).value_or(0));
    }
    if (keyword == "SETTOOLOPACITY") {
        if (n == 1) steps.SetToolOpacity(std::clamp(ReadInteger(args[0]), 0, 100));
        return;
    }
    if (keyword == "USEALLLAYERS") return steps.UseAllLayers();
    if (keyword == "ADDBRUSHCATEGORY") return steps.AddBrushCategory();
    // Reached when no keyword matched, since each branch above returns.
    steps.Unknown();
}
