/*
 * Builds the crop context once and follows its ids into the module it carries, so that a row
 * without a text or a default key fails here.
 */
#include "platform/crop/Cropper.h"

#include "platform/common/ResString.h"
#include "platform/ui/core/AccelResource.h"

#include <gtest/gtest.h>

#include <set>

using namespace OndixCrop;

TEST(Cropper, ContextOfTheCropSessionWithItsOwnTextsAndKeys)
{
    std::unique_ptr<OndixACC::ContextDef> context = Cropper::InitAcceleratorContext(1);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(Cropper::GetAcceleratorContext(), 1);
    EXPECT_EQ(context->m_contextId, 1);
    EXPECT_EQ(context->m_module, Cropper::GetResourceModule());
    EXPECT_EQ(OCResString(UINT(context->m_nameId), context->m_module).str(), "Crop");
    // Fatal on a mismatch, because the loop below indexes the first group.
    ASSERT_EQ(context->m_subContexts.size(), 1u);

    // Every command has a text in the library's module and at least one default key there.
    std::multiset<int> keyed;
    // Zooming in and zooming out have two keys each, hence repeated commands.
    for (const ACCEL& key : LoadAcceleratorResource(UINT(context->m_accelResourceId), context->m_module))
        keyed.insert(key.cmd);
    // The same id without the module finds no keys, which shows they come from the library's own
    // module.
    EXPECT_TRUE(LoadAcceleratorResource(UINT(context->m_accelResourceId)).empty());
    for (const OndixACC::AcceleratorDef& row : context->m_subContexts[0].m_rows) {
        EXPECT_FALSE(OCResString(UINT(row.m_displayTextId), context->m_module).str().empty()) << row.m_name;
        EXPECT_TRUE(keyed.contains(row.m_commandId)) << row.m_name;
    }
    EXPECT_NE(context->FindAcceleratorByCommand(ID_CROP_ACCEPT), nullptr);
    EXPECT_NE(context->FindAcceleratorByCommand(ID_CROP_CANCEL), nullptr);
}
