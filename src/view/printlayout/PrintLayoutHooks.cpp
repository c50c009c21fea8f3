#include "src/view/printlayout/PrintLayoutHooks.h"

PrintLayoutHooks& GetPrintLayoutHooks()
{
    static PrintLayoutHooks hooks;
    return hooks;
}
