/*
 * Mirrors a target with a single affine map passed to the inherited Transform. Do leaves paint to
 * select mode first, then measures the target's bounds and builds the map from them, so the mirror
 * line always fits the target being flipped.
 */
#include "src/commands/image/transform/FlipCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"

IMPLEMENT_SERIAL(CFlipCmd, CCmd, VERSIONABLE_SCHEMA | 10)

const CParamSchema<CFlipCmd>& CFlipCmd::Schema()
{
    static const CParamSchema<CFlipCmd> schema(10, {
        ParamField<&CFlipCmd::m_direction>("Direction", 0).Range(0, 1),
        ParamField<&CFlipCmd::m_target>("Target", 0).Range(0, 3),
    });
    return schema;
}

std::string CFlipCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(m_direction == 0 ? ImageCommandStrings::IDS_FLIP_HORIZONTALLY
                                                      : ImageCommandStrings::IDS_FLIP_VERTICALLY);
}

int CFlipCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    LeavePaintToSelectMode(*document);
    // Mirrors about x = (left + right) / 2 or y = (top + bottom) / 2, so pixels land on pixels.
    const CRect bounds = TransformTargetBounds(*document, m_target);
    // The offset is the sum of the two edges: with left 10 and right 30, x becomes 40 - x, so 10
    // and 30 change places and the bounds stay put.
    const O2DLtGeneral mirror = m_direction == 0 ? O2DLtGeneral(-1, 0, 0, 1, bounds.left + bounds.right, 0)
                                                 : O2DLtGeneral(1, 0, 0, -1, 0, bounds.top + bounds.bottom);
    return Transform(mirror, m_target) ? CmdResult::Done : CmdResult::NothingDone;
}
