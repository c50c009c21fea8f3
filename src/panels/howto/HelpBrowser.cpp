/*
 * Routes each clicked link to one of three places: the script runner, the viewer itself or the
 * external opener. FollowLink decides by scheme first and then by IsGuidePage, which measures
 * paths against the folder set last. With no folder set, scripts do not run and links go to the
 * opener.
 */
#include "src/panels/howto/HelpBrowser.h"

#include "src/panels/howto/GuideKeyFilter.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QUtf8StringView>

#include <optional>

namespace {

// The script of a "doit:" address: the rest of the address percent-decoded, or nothing when
// the bytes it decodes to are not UTF-8 text.
std::optional<std::string> DecodeScript(const QUrl& url)
{
    // The fully encoded form keeps the escapes, so they are decoded just once; mid(5) drops
    // "doit:", and "doit:A%20B" gives "A B".
    const QByteArray script = QByteArray::fromPercentEncoding(url.toString(QUrl::FullyEncoded).mid(5).toUtf8());
    if (!QUtf8StringView(script).isValidUtf8()) return std::nullopt;
    return script.toStdString();
}

} // namespace

CHelpBrowser::CHelpBrowser(QWidget* parent, ScriptRunner runScript, ExternalOpener openExternal)
    : QTextBrowser(parent), CWnd(this), m_runScript(std::move(runScript)), m_openExternal(std::move(openExternal))
{
    // Otherwise the base class would load a clicked link itself, besides FollowLink.
    setOpenLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
}

bool CHelpBrowser::IsGuidePage(const QUrl& url) const
{
    if (m_guideFolder.empty() || !url.isLocalFile()) return false;
    // Resolves ".." and symbolic links before the comparison.
    const std::filesystem::path page = std::filesystem::weakly_canonical(url.toLocalFile().toStdString());
    const std::filesystem::path folder = std::filesystem::weakly_canonical(m_guideFolder);
    // Compares whole path components, so /guide2/a.html is not inside /guide.
    const auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), page.begin(), page.end());
    return end == folder.end();
}

void CHelpBrowser::FollowLink(const QUrl& url)
{
    if (url.scheme() == "doit") {
        if (!IsGuidePage(source())) return;
        const std::optional<std::string> script = DecodeScript(url);
        if (script && !script->empty() && m_runScript) m_runScript(*script);
        return;
    }
    const QUrl target = source().resolved(url);
    if (IsGuidePage(target)) {
        setSource(target);
        return;
    }
    if (m_openExternal) m_openExternal(target);
}

void CHelpBrowser::keyPressEvent(QKeyEvent* event)
{
    if (GuideKeyFilter::Swallows(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void CHelpBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}
