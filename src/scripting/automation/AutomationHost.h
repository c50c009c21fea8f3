#pragma once
// What the automation objects need of the program: its documents, making and opening documents
// with or without a window, closing one with its windows, and showing the main window. The
// application implements it; tests give a template without windows.
#include <filesystem>

class CTavrinDoc;
class CTavrinDocTemplate;

class IAutomationHost {
public:
    virtual ~IAutomationHost() = default;
    // Null when the program has no documents yet (no main window).
    virtual CTavrinDocTemplate* GetDocTemplate() = 0;
    // False when there is no main window.
    virtual bool ShowMainWindow(bool visible) = 0;
    // A new document of the default parameters, in a window when visible; null when none was made.
    virtual CTavrinDoc* CreateNewDocument(bool visible) = 0;
    // The file as a new document, in a window when visible; null when it did not open.
    virtual CTavrinDoc* OpenDocument(const std::filesystem::path& path, bool visible) = 0;
    // Closes the document and its windows without asking anything.
    virtual void CloseDocument(CTavrinDoc& document) = 0;
};
