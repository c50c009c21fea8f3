/*
 * Resolves colour names for the command bars and turns them into a style sheet for a frame and
 * into numbered colours for other controls. Theme text is parsed into the resource images, copied
 * into a theme and handed to the paint manager, which falls back to built-in colours. Frames and
 * the metric cache both keep what they read earlier, so after a change of theme ApplyTo has to be
 * called again and the cache cleared.
 */
#include "platform/ui/bars/XTPPaintManager.h"

#include "platform/common/OCAttributesMgr.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>


namespace {

constexpr const char* kGlassAttribute = "UI Glass Effect";
// A theme resource holds a few dozen short lines.
constexpr qint64 kMaxThemeSize = 64 * 1024;

const std::map<std::string, QColor>& BuiltInColors()
{
    static const std::map<std::string, QColor> colors{
        {"BarFace", QColor("#eceef1")},       {"BarFaceLight", QColor("#f7f8fa")}, {"BarBorder", QColor("#c9cdd4")},
        {"MenuFace", QColor("#fbfbfc")},      {"Highlight", QColor("#dce8f7")},    {"HighlightBorder", QColor("#7ea6d8")},
        {"Pressed", QColor("#c3d7f0")},       {"Text", QColor("#1f2329")},         {"DisabledText", QColor("#9aa0a8")},
        {"Separator", QColor("#c9cdd4")},     {"Workspace", QColor("#7d838c")},
    };
    return colors;
}

// Metric ids of the UI library and the colours they read: 1000 dialogs, 1200 docked panes and
// sliders, 1065 and 1038 the enabled and disabled text drawn on them; 1009 pressed faces, 1013
// highlighted panels, 1014 captions, 1022 to 1025 the light and plain ends of gradients, 1028
// frame outlines.
const std::map<int, const char*>& MetricNames()
{
    // Each name has to be one that GetColor knows; a misspelt one would show as black rather than
    // fail.
    static const std::map<int, const char*> names{
        {1000, "BarFace"},      {1001, "BarFaceLight"}, {1002, "BarBorder"}, {1004, "Text"},
        {1005, "DisabledText"}, {1009, "Pressed"},      {1013, "Highlight"}, {1014, "BarFace"},
        {1022, "BarFaceLight"}, {1023, "BarFace"},      {1024, "BarFace"},   {1025, "BarFaceLight"},
        {1028, "BarBorder"},    {1038, "DisabledText"}, {1065, "Text"},      {1200, "BarFaceLight"},
    };
    return names;
}

// A COLORREF holds red in its lowest byte, so #eceef1 becomes 0x00F1EEEC.
COLORREF ToColorRef(const QColor& color) { return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue())); }

std::map<int, COLORREF>& MetricCache()
{
    static std::map<int, COLORREF> cache;
    return cache;
}

} // namespace

bool CXTPResourceImages::SetHandle(const std::string& resourceName)
{
    QFile file(":/ini/" + QString::fromStdString(resourceName));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxThemeSize) return false;
    // Filled apart from m_colors, so a text without one valid colour leaves the loaded set
    // untouched.
    std::map<std::string, QColor> colors;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        QByteArray line = rawLine.trimmed();
        int equals = line.indexOf('=');
        // Both a line without "=" (-1) and one with nothing before it (0) are skipped, as are
        // blank lines and those starting with ";".
        if (line.isEmpty() || line.startsWith(';') || equals <= 0) continue;
        QColor color(QString::fromLatin1(line.mid(equals + 1).trimmed()));
        // "Text = #102030" stores that colour under "Text", as both sides are trimmed. A value
        // that is no colour is skipped, and a repeated name keeps its last valid value.
        if (color.isValid()) colors[line.left(equals).trimmed().toStdString()] = color;
    }
    if (colors.empty()) return false;
    m_colors = std::move(colors);
    return true;
}

CXTPResourceImages* XTPResourceImages()
{
    static CXTPResourceImages images;
    return &images;
}

// The colours are copied, so a later SetHandle does not reach this theme until SetImages is called
// again; null empties it.
void CXTPResourceTheme::SetImages(const CXTPResourceImages* images) { m_colors = images ? images->GetColors() : decltype(m_colors){}; }

QColor CXTPResourceTheme::GetColor(const std::string& name) const
{
    auto it = m_colors.find(name);
    return it == m_colors.end() ? QColor() : it->second;
}

CXTPPaintManager::CXTPPaintManager() = default;
CXTPPaintManager::~CXTPPaintManager() = default;

// The previous theme is deleted here, so the pointer has to come from new and have no other owner.
void CXTPPaintManager::SetCustomTheme(CXTPResourceTheme* theme) { m_theme.reset(theme); }

// Without an attributes manager the bars are flat.
bool CXTPPaintManager::IsGlassEffect() const { return m_attributes && m_attributes->GetAttribute(kGlassAttribute); }

QColor CXTPPaintManager::GetColor(const std::string& name) const
{
    // The fallback works name by name, so a theme may define just a few colours. A name unknown to
    // both sources gives black, never an invalid colour.
    if (m_theme) {
        QColor color = m_theme->GetColor(name);
        if (color.isValid()) return color;
    }
    auto it = BuiltInColors().find(name);
    return it == BuiltInColors().end() ? QColor(Qt::black) : it->second;
}

void CXTPPaintManager::ApplyTo(QWidget* frame) const
{
    if (!frame) return;
    // name() yields "#rrggbb", the form the style sheet takes; any alpha is lost.
    auto c = [this](const char* name) { return GetColor(name).name(); };
    QString bar = IsGlassEffect()
                      ? QString("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)").arg(c("BarFaceLight"), c("BarFace"))
                      : c("BarFace");
    // The placeholders %1 to %9 are filled in the order of the arguments at the end, so the two
    // have to be changed together. %2 is the toolbar background, either a plain colour or the
    // gradient built above.
    QString sheet = QString(R"(
QMainWindow { background: %1; }
QMainWindow::separator { background: %3; width: 1px; height: 1px; }
QMenuBar { background: %1; border-bottom: 1px solid %3; padding: 1px 2px; color: %6; }
QMenuBar::item { padding: 3px 8px; border-radius: 3px; background: transparent; }
QMenuBar::item:selected { background: %5; }
QMenu { background: %4; border: 1px solid %3; padding: 3px 0px; color: %6; }
QMenu::item { padding: 4px 28px 4px 26px; border: 1px solid transparent; }
QMenu::item:selected { background: %5; border-color: %8; }
QMenu::item:disabled { color: %7; }
QMenu::separator { height: 1px; background: %3; margin: 3px 8px; }
QMenu::icon { padding-left: 4px; }
QMenu::tearoff { height: 6px; background: %1; border-bottom: 1px dotted %3; }
QToolBar { background: %2; border: none; spacing: 2px; padding: 2px; }
QToolBar:top, QToolBar:bottom { border-bottom: 1px solid %3; }
QToolBar:left, QToolBar:right { border-right: 1px solid %3; }
QToolBar::separator:horizontal { background: %3; width: 1px; margin: 3px 4px; }
QToolBar::separator:vertical { background: %3; height: 1px; margin: 4px 3px; }
QToolBar::handle { width: 6px; height: 6px; }
QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; color: %6; background: transparent; }
QToolButton:hover { background: %5; border-color: %8; }
QToolButton:pressed, QToolButton:checked { background: %9; border-color: %8; }
QToolButton:disabled { color: %7; }
QToolButton[popupMode="1"] { padding-right: 9px; }
QToolButton::menu-button { border: none; width: 8px; background: transparent; }
QToolButton::menu-arrow { width: 6px; height: 6px; }
QStatusBar { background: %1; border-top: 1px solid %3; color: %6; }
QStatusBar::item { border: none; border-left: 1px solid %3; }
QStatusBar QLabel { padding: 0px 8px; }
QComboBox, QLineEdit, QAbstractSpinBox { background: white; border: 1px solid %3; border-radius: 2px; padding: 1px 4px; min-height: 18px; color: %6; }
QComboBox:disabled, QLineEdit:disabled, QAbstractSpinBox:disabled { background: %1; color: %7; }
QToolTip { background: %4; border: 1px solid %3; color: %6; padding: 3px; }
)")
                        .arg(c("BarFace"), bar, c("BarBorder"), c("MenuFace"), c("Highlight"), c("Text"),
                             c("DisabledText"), c("HighlightBorder"), c("Pressed"));
    // This replaces any style sheet the frame had, and the child widgets inherit it.
    frame->setStyleSheet(sheet);
    // The document area takes its background as a brush of its own, outside the style sheet;
    // frames without a QMdiArea at the centre skip this.
    if (auto* mainWindow = qobject_cast<QMainWindow*>(frame))
        if (auto* area = qobject_cast<QMdiArea*>(mainWindow->centralWidget())) area->setBackground(GetColor("Workspace"));
}

CXTPPaintManager* XTPPaintManager()
{
    static CXTPPaintManager manager;
    return &manager;
}

bool OUIXTPMetrics::LoadXTPLibrary() { return true; }

bool OUIXTPMetrics::GetXTPColour(int id, COLORREF& out)
{
    auto cached = MetricCache().find(id);
    if (cached != MetricCache().end()) {
        out = cached->second;
        return true;
    }
    auto name = MetricNames().find(id);
    // Unknown ids leave before the cache is written, so it holds only ids from the table.
    if (name == MetricNames().end()) return false;
    // The colour is fixed at the first read; later reads return it without asking the paint
    // manager until DeleteCache runs.
    out = MetricCache()[id] = ToColorRef(XTPPaintManager()->GetColor(name->second));
    return true;
}

void OUIThemeManager::DeleteCache() { MetricCache().clear(); }
