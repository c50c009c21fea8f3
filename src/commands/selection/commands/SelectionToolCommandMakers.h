#pragma once
// Installs the makers of the shape commands that the selection tools finish their shapes with.
void InstallSelectionToolCommands();
