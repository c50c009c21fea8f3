/*
 * Keeps a command's parameters together with the records that undo it. Undo runs the records from
 * last to first and Redo from first to last; each run swaps a record for its inverse, so one list
 * serves both directions in turn. Records may be paged out to a file, so both directions bring
 * them back before the run and page them out after it. The active document and the dialog parent
 * come from functions set from outside, and are null until then.
 */
#include "src/undo/core/Cmd.h"

#include "platform/schema/ParamSchema.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/util/units/UnitTable.h"

IMPLEMENT_SERIAL(CCmd, OCCmd, VERSIONABLE_SCHEMA | CCmd::kSchema)

namespace {

// As a static inside a function, the source is built on first use, whatever the order in which
// other statics are set up.
std::function<CTavrinDoc*()>& ActiveDocumentSource()
{
    static std::function<CTavrinDoc*()> source;
    return source;
}

std::function<CWnd*()>& DialogParentSource()
{
    static std::function<CWnd*()> source;
    return source;
}

} // namespace

CCmd::CCmd()
{
    Schema().Reset(*this);
}

const CParamSchema<CCmd>& CCmd::Schema()
{
    static const CParamSchema<CCmd> schema(kSchema, {
                                                        ParamField<&CCmd::m_stepEnabled>("StepEnabled", true),
                                                        ParamField<&CCmd::m_interactive>("Interactive", true),
                                                    });
    return schema;
}

void CCmd::SetActiveDocumentSource(std::function<CTavrinDoc*()> source) { ActiveDocumentSource() = std::move(source); }

CTavrinDoc* CCmd::GetDocument() const
{
    // A document set on the command itself goes before the active one.
    return m_document ? m_document : GetActiveDocument();
}

CTavrinDoc* CCmd::GetActiveDocument()
{
    const std::function<CTavrinDoc*()>& source = ActiveDocumentSource();
    return source ? source() : nullptr;
}

void CCmd::SetDialogParentSource(std::function<CWnd*()> source) { DialogParentSource() = std::move(source); }

CWnd* CCmd::GetDialogParent() const
{
    const std::function<CWnd*()>& source = DialogParentSource();
    return source ? source() : nullptr;
}

CCmd::~CCmd()
{
    // The qualified name fixes the call to this class's version, since derived parts are already
    // destroyed here.
    CCmd::ReleaseUndoData();
}

void CCmd::Serialize(CArchive& ar)
{
    Schema().Serialize(ar, *this);
}

Kernel::CPtr<CCmd> CCmd::Clone() const
{
    // Creates an object of the command's actual class. If that fails or gives another type, the
    // result is deleted, which is harmless for null, and the caller gets null.
    CObject* object = GetRuntimeClass()->CreateObject();
    CCmd* command = DynamicDowncast<CCmd>(object);
    if (!command) {
        delete object;
        return nullptr;
    }
    Kernel::CPtr<CCmd> clone(command);
    clone->CopyFrom(*this);
    return clone;
}

void CCmd::CopyFrom(const CCmd& other)
{
    // Copies the schema's fields only; undo records stay with the other command.
    Schema().Copy(*this, other);
}

void CCmd::AddUndoEvent(CUndoEvent* record)
{
    if (record) m_undoRecords.emplace_back(record);
}

CUndoEvent* CCmd::GetUndoEvent(int index) const
{
    return index >= 0 && index < GetUndoEventCount() ? m_undoRecords[size_t(index)].get() : nullptr;
}

void CCmd::Undo()
{
    // This comes first because it can throw, and then no record has run yet.
    BringBackRecords();
    RunRecords(true);
    PageOutUndoItems();
}

void CCmd::Redo()
{
    BringBackRecords();
    RunRecords(false);
    PageOutUndoItems();
}

void CCmd::BringBackRecords()
{
    // Running only the records still in memory would undo part of the command.
    if (!m_pagedOutFile.empty() && !ReloadUndoItems())
        throw CFileException(CFileException::fileNotFound, 0, m_pagedOutFile.string());
}

void CCmd::RunRecords(bool lastFirst)
{
    const size_t count = m_undoRecords.size();
    for (size_t n = 0; n < count; ++n) {
        // With three records, undo takes indices 2, 1, 0 and redo takes 0, 1, 2. Inverses stay in
        // their slots, which is what keeps the reverse order right.
        Kernel::CPtr<CUndoEvent>& entry = m_undoRecords[lastFirst ? count - 1 - n : n];
        if (entry) entry = entry->Undo();
    }
    // A record whose undo made no inverse (undo switched off) leaves nothing to redo.
    std::erase_if(m_undoRecords, [](const Kernel::CPtr<CUndoEvent>& entry) { return !entry; });
}

double CCmd::ConvertLength(double value, int fromUnit, int toUnit, bool vertical) const
{
    if (fromUnit == toUnit || fromUnit == kPixelUnit) return value;
    const bool percent = fromUnit == kPercentUnit || toUnit == kPercentUnit;
    if (percent) {
        const CTavrinDoc* document = GetDocument();
        if (!document) return value;
        const double extent = vertical ? document->GetHeight() : document->GetWidth();
        // A percent value is held as a fraction: with a width of 800, 0.5 gives 400, and 400 gives
        // 0.5 on the way back. A zero extent leaves the value unchanged instead of dividing by it.
        if (fromUnit == kPercentUnit) return value * extent;
        return extent != 0 ? value / extent : value;
    }
    const double fromFactor = GetUnitFactor(fromUnit);
    // Goes through the ratio of the factors: from factor 1 to factor 2.54, a value of 2 becomes
    // 5.08.
    return fromFactor != 0 ? value * GetUnitFactor(toUnit) / fromFactor : value;
}

O2DDblRect CCmd::ConvertRect(const O2DDblRect& rect, int fromUnit, int toUnit) const
{
    // Left and right are measured against the document's width, top and bottom against its height,
    // which matters for percent.
    return O2DDblRect(ConvertLength(rect.left, fromUnit, toUnit, false), ConvertLength(rect.top, fromUnit, toUnit, true),
                      ConvertLength(rect.right, fromUnit, toUnit, false),
                      ConvertLength(rect.bottom, fromUnit, toUnit, true));
}

O2DDblPoint CCmd::ConvertPoint(const O2DDblPoint& point, int fromUnit, int toUnit) const
{
    return O2DDblPoint(ConvertLength(point.x, fromUnit, toUnit, false), ConvertLength(point.y, fromUnit, toUnit, true));
}
