/*
 * Brackets one save for the cloakroom: StartSave hands it the archive, marshall and mode, and
 * EndSave passes on the outcome, or does nothing when there is no cloakroom.
 */
#include "src/document/store/CompSaveContext.h"

void CompSaveContext::StartSave(OCCloakroom* room, OCCompressionArchive& target)
{
    cloakroom = room;
    archive = &target;
    marshall.SetArchive(&target);
    if (cloakroom) cloakroom->StartSave(&target, &marshall, mode);
}

void CompSaveContext::EndSave(bool success, bool remember, const std::filesystem::path* path)
{
    if (!cloakroom) return;
    if (success) {
        cloakroom->SaveSucceed(remember);
        if (path) cloakroom->FinishSave(*path);
    } else {
        cloakroom->SaveFailed();
    }
}
