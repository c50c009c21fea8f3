/*
 * Keeps the one shared set of hooks, empty until filled.
 */
#include "src/view/toolbase/StudioPaneHooks.h"

StudioPaneHooks& GetStudioPaneHooks()
{
    static StudioPaneHooks hooks;
    return hooks;
}
