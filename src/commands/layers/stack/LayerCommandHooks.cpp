#include "src/commands/layers/stack/LayerCommandHooks.h"

#include <QApplication>
#include <QMessageBox>

LayerCommandHooks& GetLayerCommandHooks()
{
    static LayerCommandHooks hooks;
    return hooks;
}

LayerAnswer AskLayerQuestion(const std::string& question)
{
    if (const auto& ask = GetLayerCommandHooks().ask) return ask(question);
    if (!qApp) return LayerAnswer::Cancel;
    const QMessageBox::StandardButton answer =
        QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                              QString::fromStdString(question),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    return answer == QMessageBox::Yes ? LayerAnswer::Yes : answer == QMessageBox::No ? LayerAnswer::No : LayerAnswer::Cancel;
}
