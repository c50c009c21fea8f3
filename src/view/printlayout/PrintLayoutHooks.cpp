/*
 * Keeps one shared set of hooks, and lets an installed PostScript check take the place of the
 * system printers' answer.
 */
#include "src/view/printlayout/PrintLayoutHooks.h"

#include "platform/ui/print/SystemPrinters.h"

PrintLayoutHooks& GetPrintLayoutHooks()
{
    static PrintLayoutHooks hooks;
    return hooks;
}

bool IsPostScriptPrinter(const std::string& name)
{
    const PrintLayoutHooks& hooks = GetPrintLayoutHooks();
    return hooks.isPostScript ? hooks.isPostScript(name) : OCSystemPrinters::IsPostScript(name);
}
