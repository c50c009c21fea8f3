/*
 * Keeps the clipboard's format names in static variables shared by the three queries below. The
 * change signal only marks the list as stale and the next query reads it again, so several changes
 * in a row cost one read.
 */
#include "src/importexport/clipboard/ClipboardOffer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QStringList>

namespace {

// The formats of the application's clipboard, read again after it announced a change.
const QStringList& OfferedFormats()
{
    // A QPointer turns null when the clipboard is destroyed, so the clipboard of a later
    // application object counts as a different one and gets its own connection.
    static QPointer<QClipboard> watched;
    static QStringList formats;
    static bool stale = true;
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (clipboard != watched) {
        watched = clipboard;
        stale = true;
        if (clipboard) QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [] { stale = true; });
    }
    if (stale) {
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        formats = data ? data->formats() : QStringList();
        stale = false;
    }
    return formats;
}

} // namespace

bool ClipboardOffersFormat(const QString& mimeType) { return OfferedFormats().contains(mimeType); }

bool ClipboardOffers(ClipboardKind kind) { return HasClipboardKind(OfferedFormats(), kind); }

bool ClipboardOffersText() { return ClipboardOffersFormat(QStringLiteral("text/plain")); }
