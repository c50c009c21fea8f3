/*
 * Builds the resource module with the text "New" on the first call and returns the same one
 * afterwards.
 */
#include "src/dialogs/storedselection/StoredSelectionStrings.h"

const OCResourceModule* StoredSelectionStrings::Module()
{
    static const OCResourceModule module(OCResourceModule::Ids::Program, {
        {IDS_NEW, "New"},
    });
    return &module;
}
