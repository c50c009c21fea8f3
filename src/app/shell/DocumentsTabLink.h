#pragma once
// Gives the Documents tab the application's open documents and the docking field that holds it.
void InstallDocumentsTabHooks();
// Lets the code below the main frame show studio tabs and collapse docking fields.
void InstallStudioPaneHooks();
