/*
 * Scales the whole image by two factors or, without resampling, changes only its resolution. Do
 * lets the dialog edit the fields when interactive, turns them into factors and checks the
 * resulting size, and only then opens the edit in which the change is made. Serialize also reads
 * the older stored layouts, told apart by their schema number.
 */
#include "src/commands/image/transform/ImageSizeCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/schema/OCFF.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

#include <cmath>
#include <cstdlib>

IMPLEMENT_SERIAL(CImageSizeCmd, CCmd, VERSIONABLE_SCHEMA | 12)

namespace {

// The schemas before the unit was stored, and before the resolution was a double.
constexpr int kSchemaWithoutUnit = 10;
constexpr int kSchemaWholeResolution = 11;

// a × b / c rounded half away from zero.
int MulDivRounded(int a, int b, int c)
{
    // The product is formed in 64 bits, because two large sides can overflow an int.
    const long long product = static_cast<long long>(a) * b;
    // Doubling both parts and adding |c| rounds a half upwards: 7 × 1 / 2 gives (14 + 2) / 4 = 4.
    // The sign is put back afterwards, and c must not be zero.
    const long long quotient = (std::llabs(product) * 2 + std::llabs(c)) / (2 * std::llabs(c));
    return int((product < 0) != (c < 0) ? -quotient : quotient);
}

} // namespace

CImageSizeCmd::CImageSizeCmd(CSize size, double resolution, int unit) : CImageSizeCmd()
{
    m_width = size.cx;
    m_height = size.cy;
    m_resolution = resolution;
    m_unit = unit;
}

const CParamSchema<CImageSizeCmd>& CImageSizeCmd::Schema()
{
    static const CParamSchema<CImageSizeCmd> schema(kSchema, {
        ParamField<&CImageSizeCmd::m_resample>("Resample", true),
        ParamField<&CImageSizeCmd::m_keepAspect>("KeepAspect", true),
        ParamField<&CImageSizeCmd::m_widthLeads>("WidthLeads", true),
        ParamField<&CImageSizeCmd::m_unit>("Unit", 7),
        ParamField<&CImageSizeCmd::m_width>("Width", -1).Range(-1, kLargestSide),
        ParamField<&CImageSizeCmd::m_height>("Height", -1).Range(-1, kLargestSide),
        ParamField<&CImageSizeCmd::m_resolution>("Resolution", -1.0),
        ParamField<&CImageSizeCmd::m_method>("Method", 0),
    });
    return schema;
}

void CImageSizeCmd::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CCmd::Serialize(ar);
    OCFF::Serialize(ar, m_resample);
    OCFF::Serialize(ar, m_keepAspect);
    OCFF::Serialize(ar, m_widthLeads);
    // The order of these calls is the stored layout. When storing, schema is kSchema, so the unit
    // is written; an older archive has none, and m_unit keeps the value it had.
    if (schema > kSchemaWithoutUnit) OCFF::SerializeAsDWord(ar, m_unit);
    OCFF::SerializeAsDWord(ar, m_width);
    OCFF::SerializeAsDWord(ar, m_height);
    if (ar.IsLoading() && schema <= kSchemaWholeResolution) {
        int whole = 0;
        OCFF::Serialize(ar, whole);
        m_resolution = whole;
    } else {
        OCFF::Serialize(ar, m_resolution);
    }
    OCFF::SerializeAsDWord(ar, m_method);
    // Stored numbers may lie outside the ranges the schema declares, so they are checked once all
    // fields have been read.
    if (ar.IsLoading()) Schema().KeepInRange(*this);
}

std::string CImageSizeCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_IMAGE_SIZE);
}

bool CImageSizeCmd::EditParams()
{
    const auto& dialog = GetTransformDialogHooks().imageSize;
    return dialog && dialog(*this);
}

int CImageSizeCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    // The dialog works on this command's own fields, so it must come before they are turned into
    // factors.
    if (IsInteractive() && !EditParams()) return CmdResult::Cancelled;
    const CSize size = document->GetSize();
    // These factors stand for the percent unit, where 50 means 0.5; for pixels they are replaced
    // below.
    double horizontal = m_width / 100.0, vertical = m_height / 100.0;
    if (m_resample && m_unit != kPercentUnit) {
        // With a document of 800 by 600 and a leading width of 400, the height becomes 400 × 600 /
        // 800 = 300.
        if (m_keepAspect && m_widthLeads) m_height = MulDivRounded(m_width, size.cy, size.cx);
        else if (m_keepAspect) m_width = MulDivRounded(m_height, size.cx, size.cy);
        horizontal = double(m_width) / size.cx;
        vertical = double(m_height) / size.cy;
    }
    // The size dialogs' limits hold for the picture the command makes, however it was given.
    const long width = std::lround(size.cx * horizontal), height = std::lround(size.cy * vertical);
    // The refusal comes before BeginEdit, so the document is left untouched. It also catches a
    // width or height still at its default of -1.
    if (m_resample && (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide))
        return CmdResult::NothingDone;
    document->BeginEdit();
    bool applied = true;
    if (m_resample) {
        LeavePaintToSelectMode(*document);
        applied = Transform(O2DLtScale(horizontal, vertical), TransformTarget::WholeImage);
    } else if (const auto record = CUndoFactory::CreateUndoEvent(document, UndoType::FormatChange)) {
        AddUndoEvent(record.get());
    }
    // A resolution that is not positive, such as the default -1, means the document keeps its own.
    if (applied && m_resolution > 0) {
        document->SetResolution(m_resolution);
        CHintFormatChange hint;
        hint.m_formatChanged = true;
        document->SetModifiedAndUpdateAll(Hint::FormatChanged, &hint);
    }
    document->EndEdit();
    return applied ? CmdResult::Done : CmdResult::NothingDone;
}
