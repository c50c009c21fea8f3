#pragma once
// The program-wide accessors of the view, document and text selection that commands and
// tools work on.
class CTavrinDoc;
class CTavrinView;
class IToolView;

// The tool manager's current view, else the view of the main window's active document
// frame; null when there is none.
IToolView* GetActiveToolView();
CTavrinView* GetActiveView();
// The document of that view, or null.
CTavrinDoc* GetActiveDocument();
// The view that last received a mouse move while it was the tools' view, or null.
CTavrinView* GetMouseView();
