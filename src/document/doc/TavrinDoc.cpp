/*
 * Builds a document's fixed parts, keeps its canvas, guides and pixel selection in step, and
 * brackets edits. The canvas size is the shared state: guides and selection region both take their
 * extent from it. Replacing the selection discards what was derived from or remembered beside the
 * old one, so an outline or reselect region has to be stored after the new selection, not before.
 */
#include "src/document/doc/TavrinDoc.h"
#include "src/document/doc/TextEngineEventRouter.h"

#include "platform/common/ResString.h"
#include "platform/kernel/BitmapHelpers.h"
#include "platform/kernel/ColourOrder.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/DocumentCommandStack.h"
#include "src/document/doc/DocumentStrings.h"
#include "src/document/doc/PendingTextCreation.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/util/region/Region.h"
#include "src/document/vector/PathObject.h"

// Serial: blocks of the older format name the document class before its body.
IMPLEMENT_SERIAL(CTavrinDoc, CDocument, VERSIONABLE_SCHEMA | CTavrinDoc::kBodySchema)

CTavrinDoc::CTavrinDoc()
    : m_documentId(GUID::Create()),
      m_updateSourcePrompt(OCResString(DocumentStrings::kUpdateSourcePrompt, DocumentStrings::Module()).str()),
      m_frameSelection(std::make_unique<CFrameSelection>(this)),
      m_textRouter(std::make_unique<CTextEngineEventRouter>()),
      m_textRoot(std::make_unique<Prosel::CRoot>())
{
    // The root gets a raw pointer; the router is declared before the root in the class, so it is
    // destroyed after it.
    m_textRoot->SetEventRouter(m_textRouter.get());
    SetLive(true);
    // SetSize uses both guide sets without a null check, so they must exist from construction on;
    // their first extent is the default 400 by 400 canvas.
    SetGuides(false, std::make_unique<CGuides>(false));
    SetGuides(true, std::make_unique<CGuides>(true));
}

void CTavrinDoc::SetSize(CSize size)
{
    m_size = size;
    m_horzGuides->SetRect(GetCanvasRect());
    m_vertGuides->SetRect(GetCanvasRect());
}

void CTavrinDoc::SetGuides(bool vertical, std::unique_ptr<CGuides> guides)
{
    // A new set is built so that the requested orientation wins over that of the set passed in,
    // from which only positions are taken.
    auto kept = std::make_unique<CGuides>(vertical);
    if (guides) kept->AssignPositions(*guides);
    kept->SetRect(GetCanvasRect());
    (vertical ? m_vertGuides : m_horzGuides) = std::move(kept);
}

CTavrinDoc::~CTavrinDoc()
{
    // Runs while the members still exist, since they are destroyed only after this body.
    DropTextCreation(*this);
    SetLive(false);
}

int CTavrinDoc::GetPixelType() const
{
    int colourOrder = 0, bitsPerPixel = 0;
    switch (m_colourMode) {
    case ColourMode::RGB:
        colourOrder = Kernel::ColourOrder::BGR;
        // At 8 bits per channel RGB gives 3 * 8 = 24 bits per pixel, and CMYK 4 * 8 = 32.
        bitsPerPixel = 3 * m_bitsPerChannel;
        break;
    case ColourMode::CMYK:
        colourOrder = Kernel::ColourOrder::CMYK;
        bitsPerPixel = 4 * m_bitsPerChannel;
        break;
    case ColourMode::Greyscale:
        colourOrder = Kernel::ColourOrder::Grey;
        bitsPerPixel = m_bitsPerChannel;
        break;
    default:
        return kUnknownPixelType;
    }
    const Kernel::ImageType::Type type = Kernel::GetImageType(colourOrder, bitsPerPixel);
    return type == Kernel::ImageType::Unknown ? kUnknownPixelType : int(type);
}

void CTavrinDoc::SetSelectionRegion(std::unique_ptr<CRegion> region)
{
    m_selectionRegion = std::move(region);
    if (m_selectionRegion) m_selectionRegion->SetExtent(GetCanvasRect());
    m_selectionOutline.reset();
    m_reselectRegion.reset();
}

void CTavrinDoc::SetReselectRegion(std::unique_ptr<CRegion> region)
{
    m_reselectRegion = std::move(region);
}

std::unique_ptr<CRegion> CTavrinDoc::TakeReselectRegion()
{
    return std::move(m_reselectRegion);
}

void CTavrinDoc::SetSelectionOutline(std::unique_ptr<O2DOutline> outline)
{
    m_selectionOutline = std::move(outline);
}

void CTavrinDoc::TransformSelectionRegion(const O2DLtBase& transform)
{
    if (m_selectionRegion && !m_selectionRegion->IsEmpty()) m_selectionRegion->Transform(transform, true);
}

void CTavrinDoc::EndEdit()
{
    // Each call must pair with one BeginEdit, as nothing stops the depth at zero; titles refresh
    // at every level, not just the outermost.
    --m_editDepth;
    UpdateFrameCounts();
}

void CTavrinDoc::SetModifiedAndUpdateAll(int hint, CObject* hintObject)
{
    SetModifiedFlag(true);
    // The null sender means no view is skipped.
    UpdateAllViews(nullptr, hint, hintObject);
}

void CTavrinDoc::SetCommandStack(std::unique_ptr<IDocumentCommandStack> stack)
{
    m_commandStack = std::move(stack);
}

void CTavrinDoc::Redo()
{
    if (m_commandStack) m_commandStack->Redo();
}
