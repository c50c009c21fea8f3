#pragma once
// Gives the Documents tab the application's open documents and the docking field that holds it.
void InstallDocumentsTabHooks();
