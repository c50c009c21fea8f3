/*
 * Maps a clicked widget to a help topic number by walking up its parents. The first window of a
 * known kind decides the answer, even when that answer is no topic. Bars are recognised by their
 * object name and panes by a property, and each is then looked up in its own table.
 */
#include "src/app/shell/ContextHelp.h"

#include "platform/ui/StatusBar.h"
#include "src/app/shell/MainFrame.h"
#include "src/view/childframe/ChildFrame.h"

#include <QToolBar>
#include <QVariant>

#include <map>

namespace {

constexpr DWORD kFrameTopic = 85;
constexpr DWORD kStatusBarTopic = 62;

// Keyed by the bar id, the number in the toolbar's object name.
const std::map<UINT, DWORD>& BarTopics()
{
    static const std::map<UINT, DWORD> topics{
        {1321, 120}, // context toolbar
        {128, 14},   // Standard
        {314, 15},   // Tools
        {1320, 40},  // Photo Studio
        {1871, 165}, // Workspace
    };
    return topics;
}

// Keyed by pane id; several panes may share a topic, as 105 and 116 do with 84.
const std::map<int, DWORD>& PaneTopics()
{
    static const std::map<int, DWORD> topics{
        {101, 18},  {102, 17},  {105, 84},  {106, 20},  {107, 21},   {108, 19},  {116, 84},
        {212, 67},  {236, 112}, {292, 108}, {755, 111}, {1317, 92},  {1878, 70}, {1905, 18},
        {1906, 26}, {2413, 28}, {2414, 27}, {5018, 96}, {5019, 161}, {41110, 30},
    };
    return topics;
}

// A command bar's widget is named after its id, "Bar<id>".
std::optional<UINT> BarIdOf(const QWidget& widget)
{
    // "Bar128" gives 128; "Bar" alone or "BarMain" has no number and gives none, so the walk goes
    // on to the parent.
    if (!qobject_cast<const QToolBar*>(&widget)) return std::nullopt;
    const QString name = widget.objectName();
    bool number = false;
    const UINT id = name.startsWith("Bar") ? name.mid(3).toUInt(&number) : 0;
    return number ? std::optional<UINT>(id) : std::nullopt;
}

template <class Key>
std::optional<DWORD> Find(const std::map<Key, DWORD>& topics, Key key)
{
    const auto found = topics.find(key);
    return found == topics.end() ? std::nullopt : std::optional<DWORD>(found->second);
}

} // namespace

namespace ContextHelp {

std::optional<DWORD> TopicAt(const QWidget* clicked)
{
    // The nearest window wins. A bar or pane missing from its table ends the search with no topic
    // instead of falling through to the main frame's 85.
    for (const QWidget* widget = clicked; widget; widget = widget->parentWidget()) {
        if (dynamic_cast<const CMainFrame*>(widget)) return kFrameTopic;
        if (dynamic_cast<const CChildFrame*>(widget)) return std::nullopt;
        if (dynamic_cast<const CStatusBar*>(widget)) return kStatusBarTopic;
        if (const std::optional<UINT> bar = BarIdOf(*widget)) return Find(BarTopics(), *bar);
        if (const QVariant pane = widget->property(kPaneIdProperty); pane.isValid()) return Find(PaneTopics(), pane.toInt());
    }
    return std::nullopt;
}

} // namespace ContextHelp
