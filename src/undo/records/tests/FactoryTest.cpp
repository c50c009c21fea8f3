/*
 * Checks which undo type ids the factory can turn into a record and which class each id gives. The
 * table pairs the ids with class names, and the first test walks the whole id range against it in
 * both directions: a listed id must give its class, an unlisted one nothing. The second test
 * repeats the walk with undo switched off and expects no record at all.
 */
#include "src/undo/records/UndoFactory.h"

#include "src/settings/tests/ScopedPreference.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The records built so far, by type id.
const std::map<int, std::string> kBuilt = {
    {UndoType::AddLayer, "CUndoAddLayer"},
    {UndoType::RemLayer, "CUndoRemLayer"},
    {UndoType::OrderLayer, "CUndoOrderLayer"},
    {UndoType::EditLayer, "CUndoEditLayer"},
    {UndoType::EditLayerProperties, "CUndoEditLayerProperties"},
    {UndoType::Diff, "CUndoDiff"},
    {UndoType::LinkLayers, "CUndoLinkLayers"},
    {UndoType::ChannelEdit, "UndoChannelEdit"},
    {UndoType::AlphaChannelEdit, "UndoAlphaChannelEdit"},
    {UndoType::AddLayerMask, "CUndoAddLayerMask"},
    {UndoType::RemoveLayerMask, "CUndoRemoveLayerMask"},
    {UndoType::AddLayerHeightMap, "CUndoAddLayerHeightMap"},
    {UndoType::RemoveLayerHeightMap, "CUndoRemoveLayerHeightMap"},
    {UndoType::SelectionPos, "CUndoSelectionPos"},
    {UndoType::SelectionEdit, "CUndoSelectionEdit"},
    {UndoType::PaintOnSelection, "CUndoPaintOnSelection"},
    {UndoType::AddAlphaChannel, "CUndoAddAlphaChannel"},
    {UndoType::RemoveAlphaChannel, "CUndoRemoveAlphaChannel"},
    {UndoType::AddPath, "CUndoAddPath"},
    {UndoType::RemovePath, "CUndoRemovePath"},
    {UndoType::PathEdit, "CUndoPathEdit"},
    {UndoType::TextEdit, "CUndoTextEdit"},
    {UndoType::Move, "CUndoMove"},
    {UndoType::VectorFill, "CUndoVectorFill"},
    {UndoType::ChangeChannel, "CUndoChangeChannel"},
    {UndoType::FrameAdd, "CUndoFrameAdd"},
    {UndoType::FrameRemove, "CUndoFrameRemove"},
    {UndoType::FrameChange, "CUndoFrameChange"},
    {UndoType::GuideEdit, "CUndoGuideEdit"},
    {UndoType::EditImageMap, "CUndoEditImageMap"},
    {UndoType::AddImageMap, "CUndoAddImageMap"},
    {UndoType::RemoveImageMap, "CUndoRemoveImageMap"},
    {UndoType::ImageMapOrder, "CUndoImageMapOrder"},
    {UndoType::ImageSlice, "CUndoImageSlice"},
    {UndoType::FormatChange, "CUndoFormatChange"},
    {UndoType::SetImageColourMode, "CUndoSetImageColourMode"},
    {UndoType::Effect, "CUndoEffect"},
    {UndoType::SetAdjustmentLayerParams, "CUndoSetAdjustmentLayerParams"},
    {UndoType::SetFilterLayerParams, "CUndoSetFilterLayerParams"},
    {UndoType::AddFilter, "CUndoAddFilter"},
    {UndoType::DeleteFilter, "CUndoDeleteFilter"},
    {UndoType::AddFilterMask, "CUndoAddFilterMask"},
    {UndoType::DeleteFilterMask, "CUndoDeleteFilterMask"},
    {UndoType::MoveFilterLayerFilter, "CUndoMoveFilterLayerFilter"},
    {UndoType::AddQuenvelFilters, "UndoAddQuenvelFilters"},
    {UndoType::DeleteQuenvelFilters, "UndoDeleteQuenvelFilters"},
    {UndoType::SetFilterLayerQuenvelParams, "UndoSetFilterLayerQuenvelParams"},
};

// The document is never filled; the records just need one to point to.
struct UndoFactoryTest : ::testing::Test {
    CTavrinDoc doc;
};

} // namespace

TEST_F(UndoFactoryTest, BuiltTypesGiveTheirClassesAndTheRestGiveNone)
{
    // Starts one below zero and ends one past the last type, so ids just outside the range are
    // tried too.
    for (int id = -1; id <= UndoType::Last + 1; ++id) {
        const Kernel::CPtr<CUndoEvent> record = CUndoFactory::CreateUndoEvent(&doc, id);
        const auto built = kBuilt.find(id);
        // A type missing from the table must give no record, so a newly built record class needs
        // its entry there or this check fails.
        if (built == kBuilt.end()) {
            EXPECT_FALSE(record) << id;
            continue;
        }
        // Stops the test on null, since the lines below use the record.
        ASSERT_TRUE(record) << id;
        // The expected side is a std::string, so the characters are compared and not the pointers.
        EXPECT_EQ(record->GetRuntimeClass()->m_lpszClassName, built->second);
        EXPECT_EQ(record->GetDocument(), &doc);
        // Tag 0 marks a record made for a document; the empty one made by name below has -1.
        EXPECT_EQ(record->GetTag(), 0);
        // Every record class can be made empty by name for reading back, with tag -1.
        std::unique_ptr<CObject> empty(CRuntimeClass::CreateObject(built->second));
        // Fails when a class cannot be created from its name alone, which would leave its stored
        // records unreadable.
        ASSERT_TRUE(empty) << built->second;
        EXPECT_EQ(static_cast<CUndoEvent*>(empty.get())->GetTag(), -1);
    }
    // Named outright, so adding one of these ids to the table by mistake would not go unnoticed.
    for (int none : {40, 41, -1, 51}) EXPECT_FALSE(CUndoFactory::CreateUndoEvent(&doc, none));
}

TEST_F(UndoFactoryTest, WithUndoSwitchedOffEveryTypeGivesNone)
{
    // A named local, so the setting holds for the whole loop.
    ScopedPreference undo(&CPreferences::GetUndoEnabled, &CPreferences::SetUndoEnabled, false);
    // The same range as above: the ids that normally give a record must now give null, which is
    // why callers test the record before using it.
    for (int id = -1; id <= UndoType::Last + 1; ++id) EXPECT_FALSE(CUndoFactory::CreateUndoEvent(&doc, id)) << id;
}
