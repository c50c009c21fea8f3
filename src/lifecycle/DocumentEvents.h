#pragma once
// The events an automation client hears of a document it holds. The document's file
// operations tell the sink bound to the document of a save under its own name, of a save
// under another name (once the user agreed to the document's question) and of its close. A
// document nobody asked for has no sink and tells nothing.
#include <filesystem>

class CTavrinDoc;
class IDocumentPrompts;

class IDocumentEventSink {
public:
    virtual ~IDocumentEventSink() = default;
    // The document closes; the sink forgets it, and it is unbound afterwards.
    virtual void OnClose() = 0;
    virtual void OnSave() = 0;
    virtual void OnSaveAs() = 0;
    virtual void OnSaveAsPathName(const std::filesystem::path& path) = 0;
    // Whether OnSaveAsPathName follows OnSaveAs.
    virtual bool FiresSaveAsPathName() const = 0;
};

// Binds the sink to the document; null unbinds it.
void BindDocumentEventSink(const CTavrinDoc& document, IDocumentEventSink* sink);
IDocumentEventSink* DocumentEventSink(const CTavrinDoc& document);

// After a save to path worked: OnSave when path was the document's own, otherwise the
// document's save-as question and, on Yes, OnSaveAs and (when the sink asks for it)
// OnSaveAsPathName. ownPath is whether the save went to the document's path name.
void TellDocumentSaved(const CTavrinDoc& document, const std::filesystem::path& path, bool ownPath,
                       IDocumentPrompts* prompts);
// The document closes: its sink hears OnClose and is unbound.
void TellDocumentClosing(const CTavrinDoc& document);
