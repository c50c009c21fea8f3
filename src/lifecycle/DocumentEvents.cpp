/*
 * Routes save and close events through one process-wide map from a document's address to its sink.
 * Closing removes the entry, so a later document at the same address does not inherit the sink.
 */
#include "src/lifecycle/DocumentEvents.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/lifecycle/DocumentPrompts.h"

#include <unordered_map>

namespace {
std::unordered_map<const CTavrinDoc*, IDocumentEventSink*>& Sinks()
{
    static std::unordered_map<const CTavrinDoc*, IDocumentEventSink*> sinks;
    return sinks;
}
} // namespace

void BindDocumentEventSink(const CTavrinDoc& document, IDocumentEventSink* sink)
{
    // The map holds plain pointers and does not own the sinks; a second bind replaces the first.
    if (sink) Sinks()[&document] = sink;
    else Sinks().erase(&document);
}

IDocumentEventSink* DocumentEventSink(const CTavrinDoc& document)
{
    const auto it = Sinks().find(&document);
    return it == Sinks().end() ? nullptr : it->second;
}

void TellDocumentSaved(const CTavrinDoc& document, const std::filesystem::path& path, bool ownPath,
                       IDocumentPrompts* prompts)
{
    IDocumentEventSink* sink = DocumentEventSink(document);
    if (!sink) return;
    if (ownPath) {
        sink->OnSave();
        return;
    }
    // Without prompts the question counts as refused, and no save-as event is sent.
    if (!prompts || !prompts->AskYesNo(document.GetUpdateSourcePrompt())) return;
    sink->OnSaveAs();
    if (sink->FiresSaveAsPathName()) sink->OnSaveAsPathName(path);
}

void TellDocumentClosing(const CTavrinDoc& document)
{
    if (IDocumentEventSink* sink = DocumentEventSink(document)) sink->OnClose();
    BindDocumentEventSink(document, nullptr);
}
