/*
 * Moves plain text between the clipboard and the text being edited. The document's text root
 * supplies the current selection; copying takes that range from the engine's text, and reading
 * returns the clipboard's text with uniform line ends.
 */
#include "src/commands/edit/clipboard/TextClipboard.h"

#include "platform/prosel/Prosel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/clipboard/ClipboardOffer.h"

#include <QClipboard>
#include <QGuiApplication>

Prosel::CSelection* EditedTextSelection(const CTavrinDoc& document)
{
    const Prosel::CRoot* root = document.GetTextRoot();
    return root ? root->GetCurrentSelection() : nullptr;
}

bool CopySelectedText(const CTavrinDoc& document)
{
    const Prosel::CSelection* selection = EditedTextSelection(document);
    const Prosel::CProsel* prosel = selection ? selection->GetProsel() : nullptr;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!prosel || selection->IsEmpty() || !clipboard) return false;
    const std::u32string& text = prosel->GetText();
    const auto start = size_t(selection->GetStart());
    // Both ends are limited to the text's length: with 5 characters and a selection from 3 to 9,
    // the length is 5 - 3 = 2.
    const size_t length = std::min(size_t(selection->GetEnd()), text.size()) - std::min(start, text.size());
    clipboard->setText(QString::fromStdU32String(text.substr(std::min(start, text.size()), length)));
    return true;
}

bool ClipboardHasText() { return ClipboardOffersText(); }

std::u32string ClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return {};
    QString text = clipboard->text();
    // Pairs are replaced first; otherwise each would turn into two line feeds.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text.toStdU32String();
}
