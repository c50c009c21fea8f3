/*
 * Loads a translation into the process-wide string table and passes on the loader's answer.
 */
#include "src/app/shell/Translation.h"

#include "platform/common/OCTranslationFile.h"
#include "platform/common/ResString.h"

bool LoadTranslationFile(const std::filesystem::path& file) { return OCLoadTranslationFile(file, OCStringTable::Instance()); }
