// The brush tools' ".tbr" files: a compression archive whose node "BrushMt" holds the tip
// in its child "BrushTip", or, in the older form, a framework archive holding one tip.
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/PropertyList.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/tools/brush/BrushMt.h"

#include <array>
#include <fstream>

namespace {

constexpr const char* kBfNode = "BrushMt";
constexpr const char* kBfTip = "BrushTip";
constexpr std::array<char, 4> kBfZipMagic{'P', 'K', 3, 4};

// A file that cannot be opened or holds fewer than four bytes fails the read and answers false, so
// ReadBrushFile passes it to the older reader.
bool BfIsCompressionArchive(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::array<char, 4> head{};
    return file.read(head.data(), head.size()) && head == kBfZipMagic;
}

} // namespace

// A missing child, a failed read or an object of another class sets a null tip, so the previous
// tip never survives this call.
void CBrushMt::LoadBrushSettings(IClassProperty& node)
{
    IClassProperty* child = node.GetChild(kBfTip);
    IPropHandler* handler = nullptr;
    void* cookie = nullptr;
    if (!child || !child->ReadObject(handler, nullptr, cookie)) {
        SetBrushTip(nullptr);
        return;
    }
    auto* tip = dynamic_cast<VirUVBrushTip*>(handler);
    if (!tip) {
        // The object read is still ours to dispose of here, and the failed cast left tip null, so
        // it goes back through handler with its cookie.
        IClassProperty::DiscardObject(cookie, handler);
        SetBrushTip(nullptr);
        return;
    }
    // Keeps a reference across SetBrushTip, so the new object has an owner during the call and is
    // let go on return.
    const Kernel::CPtr<VirUVBrushTip> held(tip);
    SetBrushTip(tip);
}

void CBrushMt::SaveBrushSettings(IClassProperty& node)
{
    const VirUVBrushTip* tip = GetBrushTip();
    // With no tip the child is normally left out, which LoadBrushSettings reads back as a null
    // tip; a node that writes defaults gets an empty child.
    if (!tip && !node.WritesDefaults()) return;
    IClassProperty* child = node.AddChild(kBfTip);
    if (tip) child->WriteObject(*tip);
}

bool CBrushMt::ReadProperties(OCClassPropertySession& session)
{
    IClassProperty* node = session.OpenFork(kBfNode, false);
    // An archive without the node still counts as read, with a null tip, whereas WriteProperties
    // fails when it gets no node.
    if (!node) {
        SetBrushTip(nullptr);
        return true;
    }
    LoadBrushSettings(*node);
    return true;
}

bool CBrushMt::WriteProperties(OCClassPropertySession& session)
{
    IClassProperty* node = session.OpenFork(kBfNode);
    if (!node) return false;
    SaveBrushSettings(*node);
    return true;
}

void CBrushMt::ReadBrushFile(const std::filesystem::path& path)
{
    if (BfIsCompressionArchive(path)) LoadFromFile(path);
    else ReadOlderBrushFile(path);
}

void CBrushMt::ReadOlderBrushFile(const std::filesystem::path& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return;
    try {
        CArchive ar(&file, CArchive::load);
        Persist::CArchiveMapsScope maps(ar);
        CObject* object = ar.ReadOwnedObject(RUNTIME_CLASS(VirUVBrushTip));
        auto* tip = dynamic_cast<VirUVBrushTip*>(object);
        if (!tip) {
            // Reached for null too, where delete does nothing; unlike LoadBrushSettings, this path
            // keeps the current tip.
            delete object;
            return;
        }
        const Kernel::CPtr<VirUVBrushTip> held(tip);
        SetBrushTip(tip);
    } catch (const std::exception&) {
        // A damaged file leaves the tip as it was.
    }
}
