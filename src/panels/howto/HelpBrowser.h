#pragma once
// CHelpBrowser: the How To tab's page viewer, showing local HTML files only and running no
// script. A "doit:" link (the rest of the address is the percent-encoded script) is handed to
// the script runner, and only from a page inside the guide folder; a link to another page of
// that folder opens in place; every other link goes to the desktop's browser. The viewer has
// no context menu, and the keys of GuideKeyFilter never reach it.
#include "platform/ui/Wnd.h"

#include <QTextBrowser>

#include <filesystem>
#include <functional>
#include <string>

class CHelpBrowser : public QTextBrowser, public CWnd {
public:
    using ScriptRunner = std::function<void(const std::string& script)>;
    using ExternalOpener = std::function<void(const QUrl& url)>;

    CHelpBrowser(QWidget* parent, ScriptRunner runScript, ExternalOpener openExternal);

    // Pages below this folder may run scripts and open in place.
    void SetGuideFolder(std::filesystem::path folder) { m_guideFolder = std::move(folder); }
    // Follows a link as a click on it does.
    void FollowLink(const QUrl& url);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool IsGuidePage(const QUrl& url) const;

    ScriptRunner m_runScript;
    ExternalOpener m_openExternal;
    std::filesystem::path m_guideFolder;
};
