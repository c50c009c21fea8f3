#pragma once
// A document stand-in with a text root, for text layer tests (kept beside the tools, which
// may use the drawing engine's fills).
#include "platform/afx/Archive.h"
#include "platform/afx/Object.h"
#include "platform/prosel/Prosel.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/text/TypeLayer.h"

#include <memory>

namespace TextTest {

class CDocument : public CObject, public ILayerDocument {
public:
    Prosel::CRoot root;
    CSize canvas{400, 200};
    int bitsPerChannel = 8;
    double resolution = 72;

    CLayer* GetNextLayer(const CLayer*) const override { return nullptr; }
    CLayer* GetPrevLayer(const CLayer*) const override { return nullptr; }
    CLayer* GetLayer(int) const override { return nullptr; }
    CLayer* FindLayerById(const GUID&) const override { return nullptr; }
    CSize GetCanvasSize() const override { return canvas; }
    int GetColourMode() const override { return 0; }
    int GetBitsPerChannel() const override { return bitsPerChannel; }
    int GetEditTarget() const override { return -1; }
    CRegion* GetSelectionRegion() const override { return nullptr; }
    double GetResolution() const override { return resolution; }
    Prosel::CRoot* GetTextRoot() const override { return const_cast<Prosel::CRoot*>(&root); }

    // A text layer of this document holding the text at a size in pixels.
    std::unique_ptr<CTypeLayer> NewText(std::u32string text, int sizePx = 40, int quality = 1);
};

// Writes the object through an archive of the document and reads it back.
template <class T>
std::unique_ptr<T> RoundTrip(const CObject& object, CDocument& document)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = static_cast<CObject*>(&document);
        ar.WriteObject(&object);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    ar.m_pDocument = static_cast<CObject*>(&document);
    std::unique_ptr<T> copy(static_cast<T*>(ar.ReadOwnedObject(T::GetThisClass())));
    if (copy) copy->SetDocument(&document);
    return copy;
}

} // namespace TextTest
