#pragma once
// CPrintTemplatePanel: the print studio's right column, the template category list above the
// template gallery. Choosing a template hands it to the studio; the list follows the
// gallery's categories and the category the gallery shows. While the panel exists the
// template manager makes new templates from the studio's layout.
#include "platform/ui/Wnd.h"
#include "src/dialogs/galleries/GalleryCategoryObserver.h"

#include <QWidget>

#include <functional>

class CPrintLayoutDoc;
class CPrintTemplateGalleryWnd;
class CPrintTemplateItem;
class QComboBox;

class CPrintTemplatePanel : public QWidget, public CWnd, public CGalleryCategoryObserver {
public:
    explicit CPrintTemplatePanel(CPrintLayoutDoc& layout, QWidget* parent = nullptr);
    ~CPrintTemplatePanel() override;

    CPrintTemplateGalleryWnd& GetGallery() const { return *m_gallery; }
    QComboBox& GetCategories() const { return *m_categories; }

    std::function<void(CPrintTemplateItem& item)> onApply;

    CWnd* GetObserverWnd() override { return this; }
    void OnGroupDeleted(CGalleryObserver*, int group) override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillGroups() override;

private:
    QComboBox* m_categories;
    CPrintTemplateGalleryWnd* m_gallery;
};
