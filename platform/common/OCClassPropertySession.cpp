/*
 * Holds the forks of one save or load as children of a single root, and moves them to and from
 * XML. A set of fork names mirrors the root's children: OpenFork and AddForkFromXml add to both,
 * and ReplaceRoot rebuilds the set from whatever tree it installs. Clearing the forks and loading
 * a file both go through ReplaceRoot, so pointers to earlier forks must not be used afterwards.
 */
#include "platform/common/OCClassPropertySession.h"

#include "platform/common/OCCloakroom.h"
#include "platform/common/OCReplacementFile.h"
#include "platform/kernel/PropertyXml.h"

#include <cstring>
#include <fstream>

namespace {

constexpr const char* kRootName = "forks";
// An XML file of forks is read whole; one larger than this is not one the program wrote.
constexpr std::uintmax_t kMaxXmlFileBytes = 1ull << 30;

} // namespace

Kernel::CPtr<OCClassPropertySession> OCClassPropertySession::Create()
{
    return Kernel::CPtr<OCClassPropertySession>(new OCClassPropertySession());
}

OCClassPropertySession::OCClassPropertySession()
{
    ReplaceRoot(std::make_unique<IClassProperty>(kRootName));
}

OCClassPropertySession::~OCClassPropertySession() = default;

void OCClassPropertySession::ReplaceRoot(std::unique_ptr<IClassProperty> root)
{
    // The two switches belong to the session rather than to one tree, so they are carried over.
    // There is no old root when the constructor calls this.
    if (m_root) {
        root->SetWritesDefaults(m_root->WritesDefaults());
        root->SetResetsMissing(m_root->ResetsMissing());
    }
    root->SetSession(this);
    m_root = std::move(root);
    m_forkNames.clear();
    // A tree read from a file arrives with its forks already in it, so their names are collected
    // here.
    for (const IClassProperty* fork : m_root->GetChildren()) m_forkNames.insert(fork->GetName());
}

IClassProperty* OCClassPropertySession::OpenFork(std::string_view name, bool create)
{
    if (IClassProperty* fork = m_root->GetChild(name)) return fork;
    if (!create || name.empty()) return nullptr;
    m_forkNames.emplace(name);
    return m_root->AddChild(name);
}

bool OCClassPropertySession::AddForkFromXml(std::span<char> xml, std::string* error)
{
    std::unique_ptr<IClassProperty> tree = PropertyTreeFromXmlInPlace(xml, error);
    if (!tree) return false;
    // The insert tests for a duplicate and records the name in one step. A refused tree is freed
    // on return, and the fork stored first stays.
    if (tree->GetName().empty() || !m_forkNames.insert(tree->GetName()).second) {
        if (error) *error = "fork \"" + tree->GetName() + "\" unnamed or stored twice";
        return false;
    }
    m_root->AdoptChild(std::move(tree));
    return true;
}

void OCClassPropertySession::RemoveAllForks()
{
    ReplaceRoot(std::make_unique<IClassProperty>(kRootName));
}

bool OCClassPropertySession::SaveAsXMLFile(const std::filesystem::path& path) const
{
    return OCReplaceFileAtomically(path, PropertyTreeToXml(*m_root));
}

bool OCClassPropertySession::LoadXMLFile(const std::filesystem::path& path, std::string* error)
{
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The size is checked before the buffer is allocated; a failed size query is tested first
    // because the size means nothing then.
    if (ec || size > kMaxXmlFileBytes) {
        if (error) *error = ec ? ec.message() : "file too large";
        return false;
    }
    std::string text(size, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(text.data(), std::streamsize(size))) {
        if (error) *error = std::strerror(EIO);
        return false;
    }
    // Parsing overwrites only the local text. The present forks are replaced once the new tree is
    // complete, so a failed load leaves them as they were.
    std::unique_ptr<IClassProperty> root = PropertyTreeFromXmlInPlace(text, error);
    if (!root) return false;
    ReplaceRoot(std::move(root));
    return true;
}

void OCClassPropertySession::SetCloakroom(OCCloakroom* cloakroom)
{
    m_cloakroom = cloakroom;
}

std::string OCClassPropertySession::GetWarningText() const
{
    std::string text;
    for (const std::string& warning : m_warnings) text += warning + "\n";
    return text;
}
