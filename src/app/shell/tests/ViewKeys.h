#pragma once
// Keys typed into a document view as a keyboard delivers them: Shift goes down before the key
// and comes up after it (capitals are typed with Shift held), so no modifier stays held in the
// tool manager once the typing is done.
#include "src/view/docview/TavrinView.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cctype>
#include <string_view>

inline void PressKeyInView(CTavrinView& view, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    const auto send = [&view](QEvent::Type type, int code, Qt::KeyboardModifiers held, const QString& typed) {
        QKeyEvent event(type, code, held, typed);
        QCoreApplication::sendEvent(&view, &event);
    };
    // A Shift key event is made with the modifiers before it: the event reports them after it.
    const bool shift = modifiers & Qt::ShiftModifier;
    if (shift) send(QEvent::KeyPress, Qt::Key_Shift, modifiers & ~Qt::ShiftModifier, {});
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    if (shift) send(QEvent::KeyRelease, Qt::Key_Shift, modifiers, {});
}

inline void TypeIntoView(CTavrinView& view, std::string_view letters)
{
    for (const char c : letters) {
        const int key = Qt::Key_A + (std::tolower(static_cast<unsigned char>(c)) - 'a');
        const Qt::KeyboardModifiers modifiers = std::isupper(static_cast<unsigned char>(c)) ? Qt::ShiftModifier : Qt::NoModifier;
        PressKeyInView(view, key, modifiers, QString(QChar(c)));
    }
}
