#pragma once
// The state of one save into a compression archive, made on the stack by whoever starts the
// save: a binary marshall over the archive, the cloakroom that accompanies it, the archive and
// the save mode.
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCCloakroom.h"

#include <filesystem>

class OCCompressionArchive;

struct CompSaveContext {
    OCBinaryMarshall marshall;
    Kernel::CPtr<OCCloakroom> cloakroom;
    OCCompressionArchive* archive = nullptr;
    int mode = OCCloakroom::kModeSave;

    // Keeps the cloakroom and the archive, points the marshall at the archive and starts the
    // cloakroom's save.
    void StartSave(OCCloakroom* room, OCCompressionArchive& target);
    // Tells the cloakroom how the save ended; with a path, that file is now its own.
    void EndSave(bool success, bool remember, const std::filesystem::path* path);
};
