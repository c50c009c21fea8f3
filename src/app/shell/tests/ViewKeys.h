#pragma once
// Letters typed into a document view as key presses and releases, as a keyboard delivers them
// (capitals with Shift held).
#include "src/view/docview/TavrinView.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cctype>
#include <string_view>

inline void TypeIntoView(CTavrinView& view, std::string_view letters)
{
    for (const char c : letters) {
        const int key = Qt::Key_A + (std::tolower(static_cast<unsigned char>(c)) - 'a');
        const Qt::KeyboardModifiers modifiers = std::isupper(static_cast<unsigned char>(c)) ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar(c)));
        QCoreApplication::sendEvent(&view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(QChar(c)));
        QCoreApplication::sendEvent(&view, &release);
    }
}
