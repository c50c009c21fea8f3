/*
 * Opens and creates documents for scripts and wraps each result in a document proxy. Both calls
 * need a core and a host, take a start time before the work and pass it to the new handle. When
 * something fails, the script gets a proxy around a handle without a document, so it receives a
 * value in either case. Exceptions raised while opening a file are turned into reports here.
 */
#include "src/scripting/lua/ScriptAppProxy.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/params/DocParams.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/scripting/automation/AutomationHost.h"
#include "src/undo/core/Cmd.h"
#include "platform/schema/ParamSchema.h"

#include <exception>
#include <new>

using OndixRegression::ReportKind;

namespace {

// The size a script gives a new document, in the New Image dialog's range.
const CParamSchema<CSize>& NewDocumentSize()
{
    // Doubles, so that no size a script can give wraps into the range.
    static const CParamSchema<CSize> schema(0, {
        ParamField<CSize, double>("Width", [](const CSize& size) { return double(size.cx); },
                                  [](CSize& size, const double& width) { size.cx = LONG(width); }, 1)
            .Range(1, CCmd::kLargestSide),
        ParamField<CSize, double>("Height", [](const CSize& size) { return double(size.cy); },
                                  [](CSize& size, const double& height) { size.cy = LONG(height); }, 1)
            .Range(1, CCmd::kLargestSide),
    });
    // Built on the first call and shared by reference afterwards.
    return schema;
}

} // namespace

CScriptAppProxy::CScriptAppProxy(OndixRegression::ScriptCore& core, IAutomationHost* host)
    : OutputContext(&core, true), m_host(host)
{
}

void CScriptAppProxy::Report(ReportKind kind, const std::string& text) const
{
    // Without a core the text is dropped, so reporting is possible in that state too.
    if (GetCore()) GetCore()->Report(kind, text);
}

CScriptDocProxy CScriptAppProxy::OpenDocument(const std::string& path)
{
    if (!m_host || !GetCore()) return CScriptDocProxy(new CScriptDocHandle(*this));
    const long long start = GetCore()->Now();
    try {
        // An empty path never reaches the host but gets the same load report as a file that didn't
        // open.
        CTavrinDoc* document = path.empty() ? nullptr : m_host->OpenDocument(path, true);
        if (document) return CScriptDocProxy(new CScriptDocHandle(*this, *document, start));
        Report(ReportKind::Load, "Failed to open document: " + path);
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would otherwise take bad_alloc as
        // well, being its base class.
        Report(ReportKind::Exception, "Memory allocation failed while opening document: " + path);
    } catch (const std::exception& error) {
        // A null what() becomes an empty string, since std::string can't be built from null; the
        // brackets are then left out.
        const std::string what = error.what() ? error.what() : "";
        Report(ReportKind::Exception, "Exception raised while opening document: " + path + (what.empty() ? "" : " (" + what + ")"));
    } catch (...) {
        Report(ReportKind::Exception, "General exception raised while opening document: " + path);
    }
    return CScriptDocProxy(new CScriptDocHandle(*this));
}

CScriptDocProxy CScriptAppProxy::CreateDocument(CSize size)
{
    CTavrinDocTemplate* docTemplate = m_host ? m_host->GetDocTemplate() : nullptr;
    if (!docTemplate || !GetCore()) return CScriptDocProxy(new CScriptDocHandle(*this));
    // A width of 0 is refused here, before the template's parameters are touched.
    if (const std::string refusal = NewDocumentSize().OutOfRange(size); !refusal.empty()) {
        Report(ReportKind::Error, refusal);
        return CScriptDocProxy(new CScriptDocHandle(*this));
    }
    const long long start = GetCore()->Now();
    // Has to come before CreateNewDocument, which is given no size of its own.
    docTemplate->SetNewDocParams(CDocParams(1, size.cx, size.cy, 96.0, 0, 8, 2, 0));
    if (CTavrinDoc* document = m_host->CreateNewDocument(true)) return CScriptDocProxy(new CScriptDocHandle(*this, *document, start));
    Report(ReportKind::Outcome, "Failed to create document");
    return CScriptDocProxy(new CScriptDocHandle(*this));
}
