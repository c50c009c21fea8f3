#include "src/corvane/workspace/Theme.h"

#include <map>

namespace OndixCorvane {

COLORREF Theme::GetColour(int id) const
{
    static const std::map<int, COLORREF> colours = {
        {kThemeBackground, 0x00404040}, {kThemeCurrentPanel, 0x00705838}, {kThemePalette, 0x00383838},
        {kThemeFrameLine, 0x00202020},  {kThemeToolTitle, 0x00F0F0F0},    {kThemeStackFrame, 0x00181818},
    };
    const auto found = colours.find(id);
    return found != colours.end() ? found->second : colours.at(kThemeBackground);
}

ThemeManager& ThemeManager::GetInstance()
{
    static ThemeManager manager;
    return manager;
}

} // namespace OndixCorvane
