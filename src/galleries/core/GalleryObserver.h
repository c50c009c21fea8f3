#pragma once
// CGalleryObserver: what a window, dialog or tab that shows a gallery is told of every change,
// in the order the observers registered. sender is the observer on whose behalf the change
// was made, null for changes made by program code.
class CWnd;

class CGalleryObserver {
public:
    virtual ~CGalleryObserver() = default;
    // The window of the object that implements the interface; null for none.
    virtual CWnd* GetObserverWnd() = 0;
    virtual void OnGroupAdded(CGalleryObserver* sender, int group) = 0;
    virtual void OnGroupRenamed(CGalleryObserver* sender, int group) = 0;
    virtual void OnGroupMoved(CGalleryObserver* sender, int from, int to) = 0;
    // Sent while the group is still listed.
    virtual void OnGroupDeleted(CGalleryObserver* sender, int group) = 0;
    virtual void OnItemAdded(CGalleryObserver* sender, int group, int item) = 0;
    virtual void OnItemChanged(CGalleryObserver* sender, int group, int item) = 0;
    // Sent after the item left the group.
    virtual void OnItemDeleted(CGalleryObserver* sender, int group, int item) = 0;
};
