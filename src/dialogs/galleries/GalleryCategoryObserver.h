#pragma once
// The observer of a dialog that lists a gallery's categories beside its gallery window: every
// added, renamed or moved category refills the list; items are the gallery window's concern.
#include "src/galleries/core/GalleryObserver.h"

class CGalleryCategoryObserver : public CGalleryObserver {
public:
    void OnGroupAdded(CGalleryObserver*, int) override { FillGroups(); }
    void OnGroupRenamed(CGalleryObserver*, int) override { FillGroups(); }
    void OnGroupMoved(CGalleryObserver*, int, int) override { FillGroups(); }
    void OnItemAdded(CGalleryObserver*, int, int) override {}
    void OnItemChanged(CGalleryObserver*, int, int) override {}
    void OnItemDeleted(CGalleryObserver*, int, int) override {}

protected:
    virtual void FillGroups() = 0;
};
