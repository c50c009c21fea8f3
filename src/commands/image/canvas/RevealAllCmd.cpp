/*
 * Fits the canvas to the extent of all layers by running a canvas size command nested in this one.
 */
#include "src/commands/image/canvas/RevealAllCmd.h"

#include "platform/schema/OCFF.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"

IMPLEMENT_SERIAL(RevealAllCmd, CCmd, VERSIONABLE_SCHEMA | 10)

void RevealAllCmd::Serialize(CArchive& ar)
{
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
}

std::string RevealAllCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_REVEAL_ALL);
}

int RevealAllCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    document->BeginEdit();
    const CRect extent = document->GetLayersExtent();
    // An extent from (-20, 10) to (300, 200) gives a 320 x 190 canvas and the offset (20, -10),
    // which brings its corner to the origin.
    Kernel::CPtr<CCmd> canvas(new CCanvasSizeCmd(extent.Size(), CPoint(-extent.left, -extent.top)));
    // An interactive canvas size would open its dialog.
    canvas->SetInteractive(false);
    RunNested(*document, canvas);
    document->EndEdit();
    return CmdResult::Done;
}
