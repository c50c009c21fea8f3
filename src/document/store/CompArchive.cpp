/*
 * Moves an object's properties between the virtual read and write hooks and the forks of a
 * compression archive. A save runs from SaveToFile through WriteFile to SaveToArchive, all sharing
 * one CompSaveContext, and the archive collects the error code on the way. A load runs from
 * LoadFromFile to LoadFromArchive, which loads the forks before it asks the object to read them.
 * Each file save and each load starts with a new cloakroom, kept in m_cloakroom afterwards.
 */
#include "src/document/store/CompArchive.h"

#include "platform/afx/Exceptions.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCReplacementFile.h"
#include "platform/common/OCVersionString.h"
#include "platform/common/ResString.h"
#include "platform/common/XMLForks.h"
#include "src/document/store/CompSaveContext.h"

#include <unistd.h>

namespace {

constexpr const char* kSaveContext = "CompArchive::SaveToArchive";
constexpr const char* kFileContext = "CompArchive::SaveToFile";

// A framework text with the product placeholders expanded and "%s" replaced by the argument.
std::string MessageWithText(UINT id, const std::string& argument)
{
    return OCFormatString(OCVersionString(id).c_str(), argument.c_str()).str();
}

} // namespace

HRESULT CompArchive::SaveToArchive(OCCompressionArchive& archive, CompSaveContext* context)
{
    CompSaveContext own;
    // A caller that passes a context has already started its save and must end it; only a context
    // made here is started and ended here.
    if (!context) {
        own.StartSave(m_cloakroom.get(), archive);
        context = &own;
    }
    auto session = OCClassPropertySession::Create();
    session->SetMarshall(&context->marshall);
    session->SetCloakroom(context->cloakroom.get());
    session->SetMode(OCClassPropertySession::kModeSave);
    try {
        // A false answer and an exception both become an archive error, so the forks below are not
        // written after either.
        if (!WriteProperties(*session)) archive.SetError(E_FAIL, kSaveContext);
    } catch (const std::exception& e) {
        archive.SetError(HResultFromException(e), kSaveContext);
    }
    // Writing no fork at all counts as a failure. The second HasError test keeps a more exact
    // error set by the fork writer from being overwritten with E_FAIL.
    if (!archive.HasError() && XMLSaveAllUsedForksToArchive(*session, archive) < 1 && !archive.HasError())
        archive.SetError(E_FAIL, kSaveContext);
    // The session goes first, while the marshall and cloakroom it was given are still in use by
    // the save, and only then is the cloakroom told the outcome.
    session = nullptr;
    if (context == &own) own.EndSave(!archive.HasError(), true, nullptr);
    return archive.GetError();
}

HRESULT CompArchive::WriteFile(const std::filesystem::path& path, CompSaveContext& context, bool verify)
{
    OCCompressionArchive archive;
    if (archive.CreateArchive(path, true, true)) {
        // Starts the cloakroom's save but does not end it: the caller must call EndSave once the
        // file's fate is known, as SaveToFile does after the commit.
        context.StartSave(context.cloakroom.get(), archive);
        SaveToArchive(archive, &context);
        archive.CloseArchive(archive.HasError());
        // The archive is a local, so the context, which outlives it, must not keep its address.
        context.archive = nullptr;
    }
    // Read after the close, so an error set while closing fails the save as well.
    HRESULT result = archive.GetError();
    if (SUCCEEDED(result) && verify) {
        OCCompressionArchive check;
        if (!check.OpenArchive(path)) result = check.GetError();
    }
    // Covers a failed create and a failed verification too, so a caller must not pass a path whose
    // old content it wants to keep.
    if (FAILED(result)) unlink(path.c_str());
    return result;
}

bool CompArchive::SaveToFile(const std::filesystem::path& path)
{
    CompSaveContext context;
    m_cloakroom = new OCCloakroom;
    // Set before anything can fail: if the temporary file cannot be opened, StartSave never runs,
    // yet EndSave still has a cloakroom to tell.
    context.cloakroom = m_cloakroom;

    // The temporary file lies beside the target, so the final rename never crosses file systems
    // and replaces the target in one step; nothing happens to the target before that.
    OCReplacementFile replacement(path);
    HRESULT result = replacement.IsOpen() ? WriteFile(replacement.GetTempPath(), context, false)
                                          : HResultFromErrno(replacement.Error());
    if (SUCCEEDED(result)) {
        // The grip is let go just for the commit and taken again whether or not the commit worked.
        context.cloakroom->Grip(false);
        if (!replacement.Commit()) result = HResultFromErrno(replacement.Error());
        context.cloakroom->Grip(true);
    }
    bool success = SUCCEEDED(result);
    if (!success) {
        // This archive is never opened; it only carries the code to ReportError.
        OCCompressionArchive report;
        report.SetError(result, kFileContext);
        report.ReportError(MessageWithText(IDS_FAILED_TO_SAVE, path.string()));
    }
    context.EndSave(success, true, &path);
    return success;
}

bool CompArchive::LoadFromArchive(OCCompressionArchive& archive)
{
    m_cloakroom = new OCCloakroom;
    m_cloakroom->StartLoad(&archive, OCCloakroom::kModeLoad, nullptr);
    OCBinaryMarshall marshall(&archive);
    auto session = OCClassPropertySession::Create();
    session->SetFilePath(archive.GetFilePath());
    session->SetCloakroom(m_cloakroom.get());
    session->SetMarshall(&marshall);
    // Only a negative answer is a failure here. The cloakroom's load has been started by now, so
    // it is ended before leaving.
    if (XMLLoadAllForksFromArchive(*session, archive) < 0) {
        m_cloakroom->EndLoad();
        return false;
    }
    session->SetMode(OCClassPropertySession::kModeLoad);
    bool read = ReadProperties(*session);
    // EndLoad comes before the warnings are gathered, so missing resources join the others in a
    // single message; the return value stays that of ReadProperties.
    if (!m_cloakroom->EndLoad()) session->AddWarning(OCResString(IDS_RESOURCES_MISSING));
    if (session->HasWarnings()) {
        std::string warnings = session->GetWarningText();
        session->ClearWarnings();
        OCShowMessage(OCMessageKind::Error, MessageWithText(IDS_LOAD_WARNINGS, warnings));
    }
    return read;
}

bool CompArchive::LoadFromFile(const std::filesystem::path& path)
{
    if (path.empty()) return false;
    try {
        OCCompressionArchive archive;
        if (!archive.OpenArchive(path)) {
            archive.ReportError({});
            return false;
        }
        bool loaded = LoadFromArchive(archive);
        // When the properties merely did not fit, the archive has no error and no message is added
        // here.
        if (!loaded && archive.HasError()) archive.ReportError({});
        return loaded;
    } catch (const std::exception& e) {
        // The exception says why the file could not be read.
        OCShowMessage(OCMessageKind::Error, e.what());
        return false;
    } catch (...) {
        return false;
    }
}
