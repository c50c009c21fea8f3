#pragma once
// CDocument: the framework's document role without windows: the modified flag, the path
// and title, and the views that hear of every change. A view registers itself through
// IDocumentView, so a document can be used and tested with no window at all.
#include "platform/afx/Object.h"

#include <filesystem>
#include <string>
#include <vector>

// What a document asks of each of its views.
class IDocumentView {
public:
    virtual ~IDocumentView() = default;
    // The document changed: a hint code and an optional hint object, which the view must not
    // keep. The sender is the view that caused the change, or null.
    virtual void OnUpdate(IDocumentView* sender, LPARAM hint, CObject* hintObject) = 0;
    // The document's title or modified state changed; the view's frame refreshes its caption.
    virtual void OnUpdateFrameTitle() {}
};

class CDocument : public CObject {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;
    ~CDocument() override = default;

    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    const std::filesystem::path& GetPathName() const { return m_pathName; }
    // Sets the path and makes its file name the title.
    virtual void SetPathName(const std::filesystem::path& path);
    const std::string& GetTitle() const { return m_title; }
    virtual void SetTitle(const std::string& title);

    // Views register and unregister themselves; a view is listed once.
    void AddView(IDocumentView* view);
    void RemoveView(IDocumentView* view);
    const std::vector<IDocumentView*>& GetViews() const { return m_views; }

    // Tells every view but the sender of a change. A view may unregister during the call.
    void UpdateAllViews(IDocumentView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    // Lets every view refresh its frame's caption.
    virtual void UpdateFrameCounts();

private:
    bool m_modified = false;
    std::filesystem::path m_pathName;
    std::string m_title;
    std::vector<IDocumentView*> m_views;
};
