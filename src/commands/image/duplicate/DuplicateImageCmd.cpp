/*
 * Settles the name and the flatten choice, then takes one of two routes to the new document.
 * Unflattened, it clones each layer and leaves the rest to CDuplicateLayerCmd::AddToNewDocument;
 * flattened, it renders one bitmap, passes it to OpenImageDocument and sets the title and modified
 * flag itself. Interactive runs go through the installed dialog first, while other runs use m_name
 * and m_flatten as they stand.
 */
#include "src/commands/image/duplicate/DuplicateImageCmd.h"

#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/commands/layers/stack/DuplicateLayerCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/document/params/DocParams.h"
#include "src/importexport/clipboard/ClipboardHooks.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/document/names/NameStrings.h"

#include <filesystem>

IMPLEMENT_SERIAL(CDuplicateImageCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
// Used on the flattened route only: the copy gets this resolution and the source's is not read.
constexpr double kDuplicateResolution = 96.0;
constexpr UINT kIdsCopySuffix = 852;
} // namespace

const CParamSchema<CDuplicateImageCmd>& CDuplicateImageCmd::Schema()
{
    static const CParamSchema<CDuplicateImageCmd> schema(10, {
        ParamField<&CDuplicateImageCmd::m_name>("Name", std::string()),
        ParamField<&CDuplicateImageCmd::m_flatten>("Flatten", false),
    });
    return schema;
}

std::function<bool(CTavrinDoc&, std::string&, bool&)>& CDuplicateImageCmd::OptionsDialog()
{
    static std::function<bool(CTavrinDoc&, std::string&, bool&)> dialog;
    return dialog;
}

std::string CDuplicateImageCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_DUPLICATE_IMAGE);
}

std::string CDuplicateImageCmd::ProposedName(const CTavrinDoc& document)
{
    // stem() drops only the last extension, so "scan.tar.gz" becomes "scan.tar" before the suffix
    // is joined on with no space. A document without a path goes by its title.
    const std::filesystem::path title =
        document.GetPathName().empty() ? std::filesystem::path(document.GetTitle()) : document.GetPathName().filename();
    return title.stem().string() + OCResString(kIdsCopySuffix, NameStrings::Module()).str();
}

int CDuplicateImageCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (IsInteractive()) {
        // The dialog edits locals, so a cancel leaves m_name and m_flatten as they were. With a
        // single layer flatten starts off even if m_flatten is set.
        std::string name = ProposedName(*document);
        bool flatten = m_flatten && document->GetLayerCount() > 1;
        const auto& dialog = OptionsDialog();
        if (!dialog || !dialog(*document, name, flatten)) return CmdResult::Cancelled;
        m_name = name;
        m_flatten = flatten;
    }
    if (!m_flatten) {
        std::vector<std::unique_ptr<CLayer>> copies;
        for (int i = 0; i < document->GetLayerCount(); ++i) copies.emplace_back(document->GetLayer(i)->Duplicate());
        return CDuplicateLayerCmd::AddToNewDocument(*document, m_name, std::move(copies));
    }
    const CLayer* bottom = document->GetBottomLayer();
    // Only a visible background at the bottom makes the copy opaque; a hidden one counts the same
    // as none.
    const bool transparent = !(document->IsBackgroundLayer(bottom) && bottom->IsVisible());
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(document).FlattenOnWhite(transparent, false);
    if (!flat) return CmdResult::NothingDone;
    const CDocParams params(1, document->GetWidth(), document->GetHeight(), kDuplicateResolution,
                            document->GetColourMode(), document->GetBitsPerChannel(), 1, 0);
    CTavrinDoc* copy = OpenImageDocument(params, *flat, transparent);
    if (!copy) return CmdResult::NothingDone;
    if (!m_name.empty()) copy->SetTitle(m_name);
    copy->SetModifiedFlag(true);
    return CmdResult::Done;
}
