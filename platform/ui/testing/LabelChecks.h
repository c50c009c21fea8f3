#pragma once
// For tests: labels that show a literal "&". A label shows a marked letter ("&Days") as an
// underline only when it has a buddy; without one the "&" is drawn as it stands.
#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

// Whether the text holds a single "&" (a pair "&&" stands for one shown "&").
inline bool HasMnemonicMarker(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return true;
        ++i;
    }
    return false;
}

// The texts of the labels under the window that draw their "&" as a character.
inline std::vector<std::string> LabelsShowingAmpersands(const QWidget& window)
{
    std::vector<std::string> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->textFormat() != Qt::RichText && !label->buddy() && HasMnemonicMarker(label->text()))
            texts.push_back(label->text().toStdString());
    return texts;
}
