#pragma once
// The look of the command bars. A theme is a resource of the program: a text of "Name=#rrggbb"
// lines, the Qt resource ":/ini/<name>", which the resource images load; a resource theme
// made from those images becomes the paint manager's custom theme. Without one the paint
// manager uses its own neutral colours. The paint manager also reads the flag
// "UI Glass Effect" (gradient bars when on, flat bars when off) from the attributes manager
// it is given, and styles a frame's bars, menus, status bar and document area.
//
// OUIXTPMetrics and OUIThemeManager are the UI library's reading of these colours for its
// own controls, through a cache that a theme change clears.
#include "platform/win/WinTypes.h"

#include <QColor>

#include <map>
#include <memory>
#include <string>

class OCAttributesMgr;
class QWidget;

class CXTPResourceImages {
public:
    // Loads the theme resource of that name; false (and the colours kept) when it is missing
    // or holds no colour.
    bool SetHandle(const std::string& resourceName);
    const std::map<std::string, QColor>& GetColors() const { return m_colors; }

private:
    std::map<std::string, QColor> m_colors;
};

// The program's one set of resource images.
CXTPResourceImages* XTPResourceImages();

class CXTPResourceTheme {
public:
    void SetImages(const CXTPResourceImages* images);
    // A colour of the theme by name; invalid when the theme has none.
    QColor GetColor(const std::string& name) const;

private:
    std::map<std::string, QColor> m_colors;
};

class CXTPPaintManager {
public:
    CXTPPaintManager();
    ~CXTPPaintManager();

    // Installs a theme (taking it); null returns to the built-in colours.
    void SetCustomTheme(CXTPResourceTheme* theme);
    // The attributes manager whose "UI Glass Effect" flag the bars follow (not owned).
    void SetAttributesMgr(const OCAttributesMgr* attributes) { m_attributes = attributes; }
    bool IsGlassEffect() const;
    // The kit's paint theme that the colours start from. Only the kit's theme 0 is painted
    // here; the program's look comes from the custom theme laid over it.
    int GetCurrentTheme() const { return 0; }

    // A colour by name ("BarFace", "BarBorder", "MenuFace", "Highlight", "HighlightBorder",
    // "Pressed", "Text", "DisabledText", "Separator", "Workspace"), from the theme or built in.
    QColor GetColor(const std::string& name) const;

    // Styles a frame and everything in it.
    void ApplyTo(QWidget* frame) const;

private:
    std::unique_ptr<CXTPResourceTheme> m_theme;
    const OCAttributesMgr* m_attributes = nullptr;
};

// The program's one paint manager.
CXTPPaintManager* XTPPaintManager();

namespace OUIXTPMetrics {
// Whether the kit's metrics are available (always, here).
bool LoadXTPLibrary();
// A themed colour of the UI library: 1000 bar and dialog background, 1001 light bar
// background, 1002 bar border, 1004 and 1065 text, 1005 and 1038 disabled text, 1009 pressed
// face, 1013 highlighted panel, 1014 caption, 1022 to 1025 gradient ends, 1028 frame outline,
// 1200 docked pane and slider background. False, and out unchanged, for other ids.
bool GetXTPColour(int id, COLORREF& out);
} // namespace OUIXTPMetrics

class OUIThemeManager {
public:
    // Forgets the colours read so far; the next reads see the current theme.
    static void DeleteCache();
};
