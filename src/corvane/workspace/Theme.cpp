/*
 * Fills one theme with colours and fonts under numeric ids and makes it available to the painting
 * code. The ThemeManager constructor takes colours from the toolkit's metrics when the toolkit is
 * present, else from the style sheet, and then adds fixed colours and fonts. Several colours are
 * contrasts of others, so the order of the fills matters. CurrentThemeColour reads the result
 * through the manager's static instance pointer.
 */
#include "src/corvane/workspace/Theme.h"

#include "platform/common/OCStyleClass.h"
#include "platform/kernel/Colour.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"

#include <QApplication>

#include <algorithm>
#include <initializer_list>

namespace OndixCorvane {

namespace {

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF keeps red in its lowest byte, hence 0x0000FF.
constexpr COLORREF kRed = 0x0000FF;

// A colour darkened (negative percent) or lightened toward white.
COLORREF Tinted(COLORREF colour, int percent)
{
    // Percent has to stay within -100 to 100 for the result to fit a byte. A channel of 200
    // becomes 180 at -10 and 205 at 10.
    auto channel = [percent](int v) {
        return BYTE(percent < 0 ? v * (100 + percent) / 100 : v + (255 - v) * percent / 100);
    };
    return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

// The colour with its HSL lightness multiplied by factor.
COLORREF Lightened(COLORREF colour, double factor)
{
    double hue = 0, saturation = 0, lightness = 0;
    Kernel::RGBToHSL(colour, hue, saturation, lightness);
    // The lightness is capped at 1.0, so a colour that is already light ends at white instead of
    // leaving the range. The mask keeps only the three colour bytes.
    return Kernel::HSLToRGB(hue, saturation, std::min(lightness * factor, 1.0)) & 0xFFFFFF;
}

// The style-sheet reading of the colour ids that have one: the background of a class path
// under "Corvane" (the border of the root for 22), else the fallback.
struct StyleRow {
    int id;
    std::initializer_list<const char*> path;
    COLORREF fallback;
    bool border = false;
};

class StyleSheetColours {
public:
    // A null root is allowed; each id then gets its fallback.
    explicit StyleSheetColours(OCStyleClass* root) : m_root(root) {}

    COLORREF Get(int id) const
    {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        // Built anew on each call, so the system colours among the fallbacks are the current ones.
        const StyleRow rows[] = {
            {0, {}, face},
            {6, {"Plugin"}, face},
            {7, {"Plugin", "Current"}, face},
            {15, {"Plugin", "Temporary"}, face},
            {11, {"PluginHeader"}, face},
            {16, {"PluginHeader", "Temporary"}, GetSysColor(COLOR_BTNSHADOW)},
            {10, {"Palette"}, face},
            {30, {"DisabledOverlay"}, kWhite},
            {33, {"Button"}, face},
            {34, {"Button"}, face},
            {35, {"Button"}, face},
            {36, {"StatusBar"}, face},
            {37, {"StatusBar"}, face},
            {38, {"StatusBar"}, face},
            {39, {"StatusBar"}, face},
            {22, {}, kRed, true},
        };
        for (const StyleRow& row : rows)
            if (row.id == id) return Read(row);
        if (id == 2 || id == 5 || id == 8 || id == 9) return kRed;
        if (id == 25) return GetSysColor(COLOR_HIGHLIGHT);
        return kBlack; // 42 and the ids the sheet does not set
    }

private:
    COLORREF Read(const StyleRow& row) const
    {
        if (!m_root) return row.fallback;
        OCStyleClass* style = &(*m_root)["Corvane"];
        // Walks down one class per name: id 7 reads Corvane, Plugin, Current. An empty path stays
        // at Corvane itself.
        for (const char* name : row.path) style = &(*style)[name];
        const COLORREF* colour = row.border ? style->border_colour() : style->background_colour();
        // A class that sets no such colour gives null, and the row's fallback is used.
        return colour ? *colour : row.fallback;
    }

    OCStyleClass* m_root;
};

void FillToolkitColours(Theme& theme, const ThemeSources& sources, const StyleSheetColours& sheet)
{
    // Colour id from metric m (changed by how), or the sheet's value when the kit does not
    // answer m.
    auto metric = [&](int id, int m, auto how) {
        COLORREF value = 0;
        // Only a value from the kit goes through how. If metric 1013 is not answered, ids 8 and 2
        // get the sheet's red as it is, not darkened by ten percent.
        const bool answered = sources.metric && sources.metric(m, value);
        theme.SetColour(id, answered ? how(value) : sheet.Get(id));
    };
    const auto plain = [](COLORREF c) { return c; };
    const auto tinted = [](COLORREF c) { return Tinted(c, -10); };
    metric(0, 1000, plain);
    // Slightly lighter than id 0, which uses the same metric unchanged: a lightness of 0.8 becomes
    // 0.82.
    metric(7, 1000, [](COLORREF c) { return Lightened(c, 1.025); });
    metric(11, 1014, plain);
    metric(16, 1009, plain);
    metric(8, 1013, tinted);
    metric(2, 1013, tinted);
    for (const int id : {5, 9, 10}) metric(id, 1004, plain);
    metric(30, 1000, plain);
    metric(33, 1002, plain);
    metric(34, 1025, plain);
    metric(35, 1005, plain);
    metric(6, 1000, plain);
    metric(15, 1000, plain);
    metric(42, 1019, plain);
    metric(36, 1022, plain);
    metric(37, 1023, plain);
    metric(38, 1024, plain);
    metric(39, 1025, plain);
    metric(25, 1005, plain);
    // Each pair is the id to set and the id it must contrast with. The second one is read back
    // from the theme, so these lines have to follow the ones that set it.
    for (const auto& [id, from] : {std::pair{14, 6}, {19, 16}, {27, 9}, {28, 10}, {23, 8}, {24, 6}, {29, 5}})
        theme.SetColour(id, ContrastColour(theme.GetColour(from)));
    metric(22, 1028, plain);
    theme.SetColour(31, ContrastColour(theme.GetColour(6)));
    theme.SetColour(32, ContrastColour(theme.GetColour(6)));
}

void FillStyleSheetColours(Theme& theme, const StyleSheetColours& sheet)
{
    // These are set first because the contrast colours below read them.
    for (const int id : {0, 7, 6, 15, 11, 16, 8, 2, 5, 9, 10, 30, 33, 34, 35, 36, 37, 38, 39, 25, 22})
        theme.SetColour(id, sheet.Get(id));
    for (const auto& [id, from] : {std::pair{14, 6}, {19, 16}, {27, 9}, {28, 10}})
        theme.SetColour(id, ContrastColour(theme.GetColour(from)));
    // Plain black here, while the toolkit's fill derives it from id 8. The sheet's id 8 is red,
    // whose mean of 85 would give white.
    theme.SetColour(23, kBlack);
    for (const auto& [id, from] : {std::pair{24, 6}, {29, 5}, {31, 6}, {32, 6}})
        theme.SetColour(id, ContrastColour(theme.GetColour(from)));
}

void FillFixedColours(Theme& theme)
{
    // None of these ids is set by the two fills before, so they are the same whichever source was
    // used, apart from the two system colours.
    theme.SetColour(40, GetSysColor(COLOR_BTNSHADOW));
    theme.SetColour(41, GetSysColor(COLOR_BTNHIGHLIGHT));
    const std::pair<int, COLORREF> fixed[] = {{26, kWhite}, {3, RGB(176, 184, 205)}, {4, RGB(205, 184, 176)},
                                              {12, kWhite}, {13, kBlack},            {18, kBlack},
                                              {17, kWhite}, {20, RGB(210, 214, 225)}, {21, kWhite},
                                              {43, RGB(130, 135, 144)}};
    for (const auto& [id, colour] : fixed) theme.SetColour(id, colour);
}

// Tahoma (through fontconfig, the nearest installed face) of a size in points.
std::unique_ptr<QFont> Tahoma(int points, bool bold)
{
    auto font = std::make_unique<QFont>(QStringLiteral("Tahoma"), points);
    if (bold) font->setWeight(QFont::Bold);
    return font;
}

void FillFonts(Theme& theme)
{
    // Needs the application object to be set up, since both ids copy its default font.
    theme.SetFont(0, std::make_unique<QFont>(QApplication::font()));
    theme.SetFont(3, std::make_unique<QFont>(QApplication::font()));
    // Each row is id, size in points and bold; id 1, for instance, is the bold 8 point font of the
    // stack bars' titles.
    const std::tuple<int, int, bool> tahoma[] = {{7, 8, false}, {10, 8, false}, {9, 8, false}, {4, 9, false},
                                                 {12, 9, true},  {1, 8, true},   {2, 8, true},  {8, 7, false},
                                                 {5, 7, false},  {6, 8, false},  {11, 9, false}};
    for (const auto& [id, points, bold] : tahoma) theme.SetFont(id, Tahoma(points, bold));
}

} // namespace

COLORREF Theme::GetColour(int id) const { return m_colours[id]; }

// The brush is made at the first request and kept, so later calls return the same object. The
// theme owns it and callers must not delete it.
const QBrush* Theme::GetBrush(int id) const
{
    std::unique_ptr<QBrush>& brush = m_brushes[id];
    if (!brush) brush = std::make_unique<QBrush>(QColorFromRef(GetColour(id)));
    return brush.get();
}

// An id without a font gives null, which callers have to check. The font stays the theme's.
const QFont* Theme::GetFont(int id) const
{
    auto it = m_fonts.find(id);
    return it == m_fonts.end() ? nullptr : it->second.get();
}

ThemeSources ThemeSources::Installed()
{
    return {OUIXTPMetrics::LoadXTPLibrary(), OUIXTPMetrics::GetXTPColour, &OCStyleClass::GetInstance()};
}

ThemeManager::ThemeManager(const ThemeSources& sources)
{
    // The newest manager becomes the one that GetInstance and CurrentThemeColour use.
    s_pInstance = this;
    auto theme = std::make_unique<Theme>(L"Default");
    const StyleSheetColours sheet(sources.styles);
    if (sources.toolkit) FillToolkitColours(*theme, sources, sheet);
    else FillStyleSheetColours(*theme, sheet);
    FillFixedColours(*theme);
    FillFonts(*theme);
    // Taken before the move, which hands over ownership but leaves the theme at the same address.
    m_current = theme.get();
    m_themes.push_back(std::move(theme));
}

ThemeManager::~ThemeManager()
{
    // Clears the pointer only if it is still this one, so destroying an older manager does not
    // take away a newer one.
    if (s_pInstance == this) s_pInstance = nullptr;
}

COLORREF CurrentThemeColour(int id)
{
    // Without a manager every id is black, so painting code can ask for colours before one exists.
    const ThemeManager* manager = ThemeManager::GetInstance();
    return manager ? manager->GetCurrentTheme()->GetColour(id) : kBlack;
}

COLORREF ContrastColour(COLORREF colour)
{
    // An unweighted mean in whole numbers. A grey of 128 still counts as dark and gets white; 129
    // gets black.
    const int mean = (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
    return mean > 128 ? kBlack : kWhite;
}

// An id without a counterpart for temporary panels comes back unchanged, so callers can pass any
// id through: 6 becomes 15, while 33 stays 33.
int TemporaryThemeColour(int id, bool temporary)
{
    if (!temporary) return id;
    switch (id) {
    case 3: return 4;
    case 6: return 15;
    case 11: return 16;
    case 12: return 17;
    case 13: return 18;
    case 14: return 19;
    default: return id;
    }
}

} // namespace OndixCorvane
