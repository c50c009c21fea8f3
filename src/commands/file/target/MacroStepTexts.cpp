/*
 * Lets a caller's visitor read and rewrite the texts held inside a macro's steps. The item's steps
 * are walked in order, each step's type decides which text it offers, and one shared helper takes
 * a copy, shows it to the visitor and stores the result back.
 */
#include "src/commands/file/target/MacroStepTexts.h"

#include "src/commands/edit/macro/MacroCmds.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/commands/layers/stack/ShowLayerCmds.h"
#include "src/galleries/macros/MacroItem.h"

namespace {

using TextVisitor = std::function<void(std::string& text)>;

template <class Store>
void VisitText(std::string text, const TextVisitor& visit, Store store)
{
    // Only the text before the visit is tested: one that the visitor empties is still stored.
    if (text.empty()) return;
    visit(text);
    store(std::move(text));
}

void VisitStepText(CCmd& step, const TextVisitor& visit)
{
    if (auto* select = dynamic_cast<CSelectLayerCmd*>(&step)) {
        if (select->GetMode() == 0)
            VisitText(select->GetLayerName(), visit, [select](std::string text) { select->SetLayerName(std::move(text)); });
    } else if (auto* show = dynamic_cast<CShowLayerCmd*>(&step)) {
        VisitText(show->GetLayerName(), visit, [show](std::string text) { show->SetLayerName(std::move(text)); });
    } else if (auto* layer = dynamic_cast<CNewLayerCmd*>(&step)) {
        VisitText(layer->GetLayerName(), visit, [layer](std::string text) { layer->SetLayerName(std::move(text)); });
    } else if (auto* pause = dynamic_cast<CPauseMacroCmd*>(&step)) {
        // The message and the continue flag are set together, so the flag is read back and passed
        // on unchanged.
        VisitText(pause->GetMessage(), visit,
                  [pause](std::string text) { pause->SetOptions(std::move(text), pause->GetAllowContinue()); });
    }
}

} // namespace

void VisitMacroStepTexts(CGalleryItem& item, const TextVisitor& visit)
{
    if (auto* macro = dynamic_cast<CMacroItem*>(&item))
        for (const Kernel::CPtr<CCmd>& step : macro->GetCommands()) VisitStepText(*step, visit);
}
