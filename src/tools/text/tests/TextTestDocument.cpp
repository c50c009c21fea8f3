/*
 * Builds a text layer ready to render: document, text root and quality first, then the text
 * through an insert command, then the placement.
 */
#include "src/tools/text/tests/TextTestDocument.h"

#include "platform/prosel/Commands.h"
#include "src/document/text/TypeLayerLayout.h"

namespace TextTest {

std::unique_ptr<CTypeLayer> CDocument::NewText(std::u32string text, int sizePx, int quality)
{
    auto layer = std::make_unique<CTypeLayer>();
    layer->SetDocument(this);
    // Sizes are in 1/32 pixel, so 40 pixels become 1280.
    layer->InitProsel(&root, sizePx * 32, RGB(0, 0, 0));
    layer->SetQuality(quality);
    Prosel::CCmdInsertText(layer->GetLayout()->GetSelection(), std::move(text)).Do();
    // Placed 10 pixels in from the canvas corner.
    O2DLtGeneral placement = layer->GetTransform();
    placement += O2DLtTranslate(10, 10);
    layer->SetTransform(placement);
    layer->DiscardBitmap();
    return layer;
}

} // namespace TextTest
