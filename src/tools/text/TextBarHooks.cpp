/*
 * Holds the one set of hooks, created empty at first use.
 */
#include "src/tools/text/TextBarHooks.h"

TextBarHookSet& TextBarHooks()
{
    static TextBarHookSet hooks;
    return hooks;
}
