/*
 * Writes a record to memory through the OCFF helpers and reads it back with the same member
 * function, checking the byte count and the values.
 */
#include "platform/schema/OCFF.h"

#include "platform/afx/File.h"

#include <gtest/gtest.h>

TEST(OCFF, OneSerializeServesBothDirections)
{
    enum class Mode { A, B, C };
    struct Record {
        int schema = 3;
        double ratio = 0.25;
        std::string name = "x";
        bool flag = true;
        Mode mode = Mode::C;
        int visible = 1;
        void Serialize(CArchive& ar)
        {
            OCFF::SerializeSchema(ar, schema);
            OCFF::Serialize(ar, ratio);
            OCFF::Serialize(ar, name);
            OCFF::Serialize(ar, flag);
            OCFF::SerializeAsDWord(ar, mode);
            OCFF::SerializeAsBool(ar, visible);
        }
    } out, in{0, 0, "", false, Mode::A, 0};
    // Stored as a truth value, 5 comes back as 1.
    out.visible = 5;

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        out.Serialize(ar);
    }
    // Schema word 4, ratio 8, name 6, flag 1, mode 4 and visible 4 make 27 bytes.
    EXPECT_EQ(file.GetLength(), 4u + 8 + 6 + 1 + 4 + 4);
    CMemFile back(file.Detach());
    CArchive ar(&back, CArchive::load);
    in.Serialize(ar);
    EXPECT_EQ(in.schema, 3);
    EXPECT_EQ(in.ratio, 0.25);
    EXPECT_EQ(in.name, "x");
    EXPECT_TRUE(in.flag);
    EXPECT_EQ(in.mode, Mode::C);
    EXPECT_EQ(in.visible, 1);
}
