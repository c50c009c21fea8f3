#pragma once
// CPrintTemplateManager: the print template gallery ("qzv" group files, folder setting
// "PrintTemplatesDir"). While the print studio is open it holds the studio's layout, from
// which "Add Template..." makes a template; without it nothing is made. Its context menu adds
// "Save for Fotrel...", which writes the shown category as text.
#include "src/galleries/core/GalleryManager.h"
#include "src/print/templates/PrintTemplateItem.h"

#include <filesystem>
#include <string>

class CPrintLayoutDoc;
class CGalleryGroup;

class CPrintTemplateManager : public CGalleryManager {
public:
    static constexpr UINT ID_SAVE_FOR_FOTREL = 339;

    CPrintTemplateManager() : CGalleryManager("qzv") {}

    std::string GetFolderKey() const override { return "PrintTemplatesDir"; }
    bool GetAddItemText(UINT& menuFlags, std::string& text) override;
    bool GetEditItemText(UINT&, std::string&) override { return false; }
    bool GetDeleteItemText(UINT& menuFlags, std::string& text) override;
    void AddContextMenuItems(std::vector<MenuEntry>& menu, bool itemEnabled, bool groupWritable) override;
    // Asks for the name ("New Template") and copies the current layout without its images;
    // none without a current layout or on Cancel.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;

    void SetCurrentLayout(CPrintLayoutDoc* layout) { m_current = layout; }
    CPrintLayoutDoc* GetCurrentLayout() const { return m_current; }

private:
    CPrintLayoutDoc* m_current = nullptr;
};

// The category as the photo organiser reads it: "1440", the name, the template count, then per
// template its name, its free layout's picture count and each picture's page frame as
// "left, top, right, bottom"; lines end with CR LF. The text, or false with the reason when
// the file cannot be written (an earlier file stays whole).
std::string FotrelTemplateText(const CGalleryGroup& group);
bool SaveFotrelTemplates(const CGalleryGroup& group, const std::filesystem::path& file, std::string& error);

// The program's print template gallery.
CPrintTemplateManager& GetPrintTemplateManager();
