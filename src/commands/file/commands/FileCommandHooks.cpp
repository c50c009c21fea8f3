/*
 * Keeps one process-wide hook table, built empty on first use.
 */
#include "src/commands/file/commands/FileCommandHooks.h"

FileCommandHooks& GetFileCommandHooks()
{
    static FileCommandHooks hooks;
    return hooks;
}
