/*
 * Gives scripts a view of one layer, held as the document's handle and the layer's id and resolved
 * again on each call, so a deleted layer is noticed and not dereferenced. FindLayer resolves
 * silently, CheckLayer adds the reports, and CheckGroup also demands a layer set. Queries return a
 * neutral value when the check fails. Navigation to children, siblings and parents returns new
 * proxies on the same handle, so closing the document invalidates them all together.
 */
#include "src/scripting/lua/ScriptLayerProxy.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/CompositeLayer.h"
#include "src/scripting/lua/RegressionImage.h"
#include "platform/regression/ScriptNumbers.h"

using OndixRegression::OutputItem;
using OndixRegression::ReportKind;

// A null layer drops the handle too, so "no handle" is the single mark of an empty proxy. Lookups
// can therefore pass their result straight in without testing it.
CScriptLayerProxy::CScriptLayerProxy(Kernel::CPtr<CScriptDocHandle> handle, const CLayer* layer)
    : m_handle(layer ? std::move(handle) : nullptr), m_layerId(layer ? layer->GetId() : GUID{})
{
}

CLayer* CScriptLayerProxy::FindLayer() const
{
    CTavrinDoc* document = m_handle ? m_handle->GetDocument() : nullptr;
    return document ? document->FindLayerById(m_layerId) : nullptr;
}

// An empty proxy fails silently, since it has no handle to report through. Otherwise a lost
// document and a lost layer get separate messages, and the document is tested first because the
// layer search depends on it.
CLayer* CScriptLayerProxy::CheckLayer() const
{
    if (!m_handle) return nullptr;
    // GetDocument is used here so that the script sees this one message, without the handle's own
    // report about the document before it.
    if (!m_handle->GetDocument() || !m_handle->IsBound()) {
        ReportError("Document associated with layer not valid");
        return nullptr;
    }
    CLayer* layer = FindLayer();
    if (!layer) ReportError("Layer not valid");
    return layer;
}

// Needs a handle; callers get here only after CheckLayer has ruled out an empty proxy.
void CScriptLayerProxy::ReportError(const std::string& text) const { m_handle->Report(ReportKind::Error, text); }

CCompositeLayer* CScriptLayerProxy::CheckGroup() const
{
    CLayer* layer = CheckLayer();
    if (!layer) return nullptr;
    CCompositeLayer* group = layer->AsGroup();
    // Reported only for a layer that exists but is no set; a missing layer has already been
    // reported by CheckLayer.
    if (!group) ReportError("Layer is not a layer set");
    return group;
}

// Also false when the document is still open but the layer has been deleted from it.
bool CScriptLayerProxy::IsValid() const { return FindLayer() != nullptr; }

std::string CScriptLayerProxy::GetName() const
{
    const CLayer* layer = CheckLayer();
    return layer ? layer->GetName() : std::string();
}

CPoint CScriptLayerProxy::GetPosition() const
{
    const CLayer* layer = CheckLayer();
    return layer ? layer->GetBounds().TopLeft() : CPoint();
}

bool CScriptLayerProxy::IsVisible(bool includeParents) const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->IsVisible(includeParents);
}

bool CScriptLayerProxy::IsTransparencyLocked() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->IsTransparencyLocked();
}

bool CScriptLayerProxy::IsImageLocked() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->ArePixelsLocked();
}

bool CScriptLayerProxy::IsPositionLocked() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->IsPositionLocked();
}

bool CScriptLayerProxy::IsLocked() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->IsLockedAll();
}

BlendMode::Type CScriptLayerProxy::GetBlendMode() const
{
    const CLayer* layer = CheckLayer();
    // The value -1 marks a failed check, so that it can't be taken for the first blend mode.
    return layer ? BlendMode::Type(layer->GetBlendMode()) : BlendMode::Type(-1);
}

int CScriptLayerProxy::GetOpacity() const
{
    const CLayer* layer = CheckLayer();
    return layer ? layer->GetOpacity() : 0;
}

CRect CScriptLayerProxy::GetBBox() const
{
    const CLayer* layer = CheckLayer();
    return layer ? layer->GetBounds() : CRect();
}

// Pixels, mask or height map: the bounds of what the plane holds; other channels are empty.
CRect CScriptLayerProxy::GetEffectiveBBox(double channel, bool includeEffects) const
{
    const CLayer* layer = CheckLayer();
    const int plane = ScriptInt(channel);
    // The range test comes before GetBitmap, so a channel number outside the layer planes never
    // reaches the layer. A plane that the layer doesn't have gives an empty rectangle without a
    // report.
    if (!layer || plane < LayerPlane::HeightMap || plane > LayerPlane::Pixels || !layer->GetBitmap(plane)) return CRect();
    return layer->GetContentBounds(plane, includeEffects);
}

bool CScriptLayerProxy::IsLayerSet() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->AsGroup();
}

int CScriptLayerProxy::GetLayerCount() const
{
    const CCompositeLayer* group = CheckGroup();
    return group ? group->GetCount() : 0;
}

CScriptLayerProxy CScriptLayerProxy::GetLayer(double index) const
{
    const CCompositeLayer* group = CheckGroup();
    if (!group) return {};
    const int position = ScriptInt(index);
    // Counts from 1 within this set only: in a set of two, 2 gives the child at 1, and 3 is
    // reported.
    if (position < 1 || position > group->GetCount()) {
        ReportError("Invalid layer index");
        return {};
    }
    const CLayer* child = group->GetLayer(position - 1);
    if (!child) ReportError("Invalid layer");
    return CScriptLayerProxy(m_handle, child);
}

CScriptLayerProxy CScriptLayerProxy::GetLayerFromName(const std::string& name)
{
    const CCompositeLayer* group = CheckGroup();
    return group ? CScriptLayerProxy(m_handle, group->FindLayerByName(name)) : CScriptLayerProxy();
}

// Finds the neighbour of a child within this set by its position: for a child at 2, step 1 asks
// for the layer at 3 and step -1 for the one at 1.
CScriptLayerProxy CScriptLayerProxy::Sibling(const CScriptLayerProxy& child, int step) const
{
    if (!CheckLayer() || !child.GetHandle()) return {};
    const CLayer* found = child.CheckLayer();
    // The child is checked through its own handle before this layer is required to be a set, so a
    // stale child is reported first.
    const CCompositeLayer* group = found ? CheckGroup() : nullptr;
    if (!group) return {};
    const int index = group->IndexOf(found);
    // A negative index means that the layer is not in this set, and the result is an empty proxy
    // without a report.
    return index < 0 ? CScriptLayerProxy() : CScriptLayerProxy(m_handle, group->GetLayer(index + step));
}

CScriptLayerProxy CScriptLayerProxy::GetNextSiblingLayer(const CScriptLayerProxy& child) { return Sibling(child, 1); }

CScriptLayerProxy CScriptLayerProxy::GetPrevSiblingLayer(const CScriptLayerProxy& child) { return Sibling(child, -1); }

bool CScriptLayerProxy::HasParent() const
{
    const CLayer* layer = CheckLayer();
    return layer && layer->GetParentGroup();
}

CScriptLayerProxy CScriptLayerProxy::GetParent() const
{
    const CLayer* layer = CheckLayer();
    // A layer without a parent group gives an empty proxy, matching HasParent returning false; it
    // is not reported as an error.
    return layer ? CScriptLayerProxy(m_handle, layer->GetParentGroup()) : CScriptLayerProxy();
}

CScriptLayerProxy CScriptLayerProxy::GetTopLevelParent() const
{
    const CLayer* layer = CheckLayer();
    return layer ? CScriptLayerProxy(m_handle, layer->GetOutermostGroup()) : CScriptLayerProxy();
}

OutputItem CScriptLayerProxy::SaveRegressionImage(const std::string& name) const
{
    CLayer* layer = CheckLayer();
    // The document can be dereferenced because CheckLayer has just found the layer in it. The ::
    // reaches the free function behind the member's own name.
    return layer ? ::SaveRegressionImage(*m_handle, *m_handle->GetDocument(), layer, name) : OutputItem{};
}

OutputItem CScriptLayerProxy::SaveAndCompareRegressionImage(OutputItem reference, const std::string& name) const
{
    CLayer* layer = CheckLayer();
    return layer ? ::SaveAndCompareRegressionImage(*m_handle, *m_handle->GetDocument(), layer, reference, name) : OutputItem{};
}
