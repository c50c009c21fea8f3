/*
 * Builds a print template gallery group from a text, one layout document per template. The loop
 * fills the layout of the template that is open, and Finish moves it into the group when the next
 * template or the end of the text is reached. Order matters within a template: pictures are
 * checked against the page size in force when their line is read, so the page line belongs before
 * them.
 */
#include "ContentText.h"
#include "ShippedGalleries.h"

#include "src/print/LayoutPicture.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/templates/PrintTemplateItem.h"

namespace {

// The template being read: its layout is made at its first statement after the name.
struct TemplateText {
    std::string name;
    // Set at the template line itself, so a non-null layout also means that a template is open.
    std::unique_ptr<CPrintLayoutDoc> layout;
};

// Appends the open template, if there is one, and resets text for the next. Called at each
// template line, where the first call finds no layout and adds nothing.
void Finish(CGalleryGroup& group, TemplateText& text)
{
    if (text.layout) group.AppendItem(new CPrintTemplateItem(text.name, std::move(text.layout)));
    text = {};
}

} // namespace

std::unique_ptr<CGalleryGroup> PrintTemplateGroupFromText(const std::filesystem::path& file)
{
    auto group = std::make_unique<CGalleryGroup>();
    group->SetExtension("qzv");
    TemplateText current;
    for (const ContentLine& line : ReadContentLines(file)) {
        const std::string& keyword = line.words[0];
        if (keyword == "category" && line.words.size() == 2) {
            group->SetName(line.words[1]);
            continue;
        }
        if (keyword == "template" && line.words.size() == 2) {
            Finish(*group, current);
            current.name = line.words[1];
            current.layout = std::make_unique<CPrintLayoutDoc>();
            continue;
        }
        if (!current.layout) throw FaultAt(file, line, "a statement before its template");
        CPrintLayoutDoc& layout = *current.layout;
        if (keyword == "page" && line.words.size() == 3) {
            const CSize size(ContentNumber(file, line, 1), ContentNumber(file, line, 2));
            if (size.cx <= 0 || size.cy <= 0) throw FaultAt(file, line, "a page has a size");
            layout.SetPageSize(size);
        } else if (keyword == "picture" && line.words.size() == 5) {
            const CRect place(ContentNumber(file, line, 1), ContentNumber(file, line, 2), ContentNumber(file, line, 3),
                              ContentNumber(file, line, 4));
            const CRect page(CPoint(0, 0), layout.GetPageSize());
            // The intersection equals the picture only when no edge sticks out. On a 100 by 200
            // page, 50 50 150 100 is cut to 50 50 100 100 and is refused.
            if (place.IsRectEmpty() || (place & page) != place) throw FaultAt(file, line, "a picture lies on its page");
            layout.m_mode = CPrintLayoutDoc::PrintLayout;
            // The first picture creates the spread and later ones join it, so all pictures of a
            // template share spread 0.
            if (layout.GetSpreadCount() == 0) layout.AddSpread();
            layout.GetSpread(0)->Add(std::make_unique<CLayoutPicture>())->PlaceImage(place);
        } else if (keyword == "contact" && line.words.size() == 3) {
            layout.m_mode = CPrintLayoutDoc::ContactSheet;
            layout.m_rows = ContentNumber(file, line, 1);
            layout.m_columns = ContentNumber(file, line, 2);
            if (layout.m_rows < 1 || layout.m_columns < 1) throw FaultAt(file, line, "a contact sheet has cells");
            if (layout.GetSpreadCount() == 0) layout.AddSpread();
            layout.SetPageSize(layout.GetPageSize());
        } else {
            throw FaultAt(file, line, "not a statement of a print template category");
        }
    }
    // No template line follows the last template, so it would be lost without this call.
    Finish(*group, current);
    if (group->GetName().empty()) throw ContentFault(file.string() + ": the category has no name");
    return group;
}
