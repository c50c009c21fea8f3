/*
 * Keeps the single shared set of layer command hooks and asks questions through it, falling back
 * to a message box.
 */
#include "src/commands/layers/stack/LayerCommandHooks.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/MessageBoxTypes.h"
#include <QApplication>

LayerCommandHooks& GetLayerCommandHooks()
{
    static LayerCommandHooks hooks;
    return hooks;
}

LayerAnswer AskLayerQuestion(const std::string& question)
{
    if (const auto& ask = GetLayerCommandHooks().ask) return ask(question);
    // Without a Qt application there is no box to show, so the answer is Cancel.
    if (!qApp) return LayerAnswer::Cancel;
    const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? LayerAnswer::Yes : answer == IDNO ? LayerAnswer::No : LayerAnswer::Cancel;
}
