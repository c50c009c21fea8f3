#pragma once
// Set while a gradient dialog opened from a parameter page is up: activating another view
// then leaves the hosted page in place instead of rebuilding it under its own dialog.
inline bool& GradientDialogOpen()
{
    static bool open = false;
    return open;
}
