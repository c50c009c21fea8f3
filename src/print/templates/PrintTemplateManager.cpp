/*
 * Makes print templates from the layout the print studio has registered, and writes a template
 * category as plain text for another program. A new template needs both a current layout and a
 * confirmed name, and holds its own copy of the layout. The text is built completely in memory
 * before the file is opened.
 */
#include "src/print/templates/PrintTemplateManager.h"

#include "platform/common/OCReplacementFile.h"
#include "src/galleries/core/GalleryGroup.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/print/PrintLayoutDoc.h"

#include <cstdio>
#include <system_error>

bool CPrintTemplateManager::GetAddItemText(UINT&, std::string& text)
{
    text = "Add Template...";
    return true;
}

bool CPrintTemplateManager::GetDeleteItemText(UINT&, std::string& text)
{
    text = "Delete Template";
    return true;
}

void CPrintTemplateManager::AddContextMenuItems(std::vector<MenuEntry>& menu, bool, bool)
{
    menu.push_back({ID_SAVE_FOR_FOTREL, "Save for Fotrel...", true});
}

Kernel::CPtr<CGalleryItem> CPrintTemplateManager::DoCreateItem(CGalleryGroup&, CGalleryObserver* sender)
{
    // Checked before the name is asked, so no dialog appears without a layout. The pointer is
    // borrowed: whoever set it must clear it before the layout is destroyed.
    if (!m_current) return nullptr;
    std::string name;
    IGalleryPrompts* prompts = GetGalleryPrompts();
    if (!prompts || !prompts->AskName(GalleryNameDialog::NewTemplate, name, sender)) return nullptr;
    return new CPrintTemplateItem(name, TemplateLayoutOf(*m_current));
}

std::string FotrelTemplateText(const CGalleryGroup& group)
{
    std::string text;
    const auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    line("1440");
    line(group.GetName());
    line(std::to_string(group.GetItemCount()));
    for (int i = 0; i < group.GetItemCount(); ++i) {
        // An item that is not a template, or whose layout has no spread, is still listed with its
        // name and a count of 0, so the number of entries matches the count written above.
        const auto* item = dynamic_cast<const CPrintTemplateItem*>(group.GetItem(i));
        const CLayoutSpread* first =
            item && item->GetLayout().GetSpreadCount() > 0 ? item->GetLayout().GetSpread(0) : nullptr;
        line(group.GetItem(i)->GetName());
        line(std::to_string(first ? first->GetCount() : 0));
        for (int p = 0; first && p < first->GetCount(); ++p) {
            const CRect frame = first->GetAt(p)->GetPageFrame();
            // Four int values take at most 11 characters each, 44 in all; with three separators
            // and the terminator that is 51, so 64 is enough.
            char numbers[64];
            std::snprintf(numbers, sizeof numbers, "%d, %d, %d, %d", int(frame.left), int(frame.top), int(frame.right),
                          int(frame.bottom));
            line(numbers);
        }
    }
    return text;
}

bool SaveFotrelTemplates(const CGalleryGroup& group, const std::filesystem::path& path, std::string& error)
{
    const std::string text = FotrelTemplateText(group);
    OCReplacementFile file(path);
    // The steps stop at the first failure, and the target is replaced only by Commit, once the
    // whole text has been written.
    if (!file.IsOpen() || !file.Write(text) || !file.Commit()) {
        error = std::generic_category().message(file.Error());
        return false;
    }
    return true;
}

CPrintTemplateManager& GetPrintTemplateManager()
{
    static CPrintTemplateManager manager;
    return manager;
}
