#pragma once
// What a document asks of its command (undo) stack: to forget everything when the document
// drops its contents, and to redo. The command stack implements it; the document owns one.
class IDocumentCommandStack {
public:
    virtual ~IDocumentCommandStack() = default;
    virtual void Clear() = 0;
    virtual void Redo() = 0;
};
