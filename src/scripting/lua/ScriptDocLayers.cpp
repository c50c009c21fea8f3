/*
 * Layer lookups turn a layer pointer of the open document into a proxy that keeps the shared
 * handle and the layer's id. A null pointer gives an empty proxy, on which later script calls fail
 * without a report. Only the lookup by index reports a missing layer itself.
 */
#include "src/scripting/lua/ScriptDocProxy.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/scripting/lua/ScriptLayerProxy.h"
#include "platform/regression/ScriptNumbers.h"

using OndixRegression::ReportKind;

CScriptLayerProxy CScriptDocProxy::GetLayer(double index) const
{
    const CTavrinDoc* document = Document();
    if (!document) return {};
    const int position = ScriptInt(index);
    // Script indexes start at 1 and the document's at 0: with three layers, 1 to 3 become 0 to 2,
    // while 0 and 4 are reported.
    if (position < 1 || position > document->GetLayerCount()) {
        Report(ReportKind::Error, "Invalid layer index");
        return {};
    }
    const CLayer* layer = document->GetLayer(position - 1);
    if (!layer) Report(ReportKind::Error, "Invalid layer");
    return CScriptLayerProxy(m_handle, layer);
}

CScriptLayerProxy CScriptDocProxy::GetLayerFromName(const std::string& name) const
{
    const CTavrinDoc* document = Document();
    return document ? CScriptLayerProxy(m_handle, document->FindLayerByName(name)) : CScriptLayerProxy();
}

CScriptLayerProxy CScriptDocProxy::GetTopLayer() const
{
    const CTavrinDoc* document = Document();
    return document ? CScriptLayerProxy(m_handle, document->GetTopLayer()) : CScriptLayerProxy();
}

CScriptLayerProxy CScriptDocProxy::GetFirstLayer() const
{
    const CTavrinDoc* document = Document();
    return document ? CScriptLayerProxy(m_handle, document->GetBottomLayer()) : CScriptLayerProxy();
}
