/*
 * Checks that a path object is the parent of the path it holds, whether given, copied or loaded.
 * An otherwise empty path with a name is enough: the name shows that the contents came across, the
 * pointers show whose path it is.
 */
#include "src/document/vector/PathObject.h"

#include "platform/afx/Archive.h"
#include "src/document/vector/Path.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<CPath> NamedPath(const char* name)
{
    auto path = std::make_unique<CPath>();
    path->SetName(name);
    return path;
}

} // namespace

TEST(CPathObject, OwnsItsPathAsParent)
{
    CPathObject object(NamedPath("Outline"));
    ASSERT_NE(object.GetPath(), nullptr);
    EXPECT_EQ(object.GetPath()->GetParent(), &object);

    CPathObject copy(object);
    ASSERT_NE(copy.GetPath(), nullptr);
    // A different pointer with the same name proves a duplicate; a shared path could have only one
    // of the two as its parent.
    EXPECT_NE(copy.GetPath(), object.GetPath());
    EXPECT_EQ(copy.GetPath()->GetName(), "Outline");
    EXPECT_EQ(copy.GetPath()->GetParent(), &copy);
}

TEST(CPathObject, StoredFormsKeepThePath)
{
    CPathObject object(NamedPath("Outline"));
    object.Offset({4, 5});

    IClassProperty list;
    ASSERT_TRUE(object.GetProperties(list));
    CPathObject fromProperties;
    ASSERT_TRUE(fromProperties.SetProperties(list));
    ASSERT_NE(fromProperties.GetPath(), nullptr);
    EXPECT_EQ(fromProperties.GetPath()->GetName(), "Outline");
    EXPECT_EQ(fromProperties.GetTransform(), object.GetTransform());

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&object);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    // Owned through the base pointer, so the object is freed even if the downcast fails.
    std::unique_ptr<CObject> loaded(ar.ReadObject(RUNTIME_CLASS(CPathObject)));
    auto* fromArchive = DynamicDowncast<CPathObject>(loaded.get());
    ASSERT_NE(fromArchive, nullptr);
    ASSERT_NE(fromArchive->GetPath(), nullptr);
    EXPECT_EQ(fromArchive->GetPath()->GetName(), "Outline");
    EXPECT_EQ(fromArchive->GetPath()->GetParent(), fromArchive);
}
