// The brush tip's stored forms: the archive record (schema 15, older schemas read) and the
// thirty-key property form. Both walk one table of the settings in their shared order.
#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/kernel/EnumNames.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include <variant>

namespace {

// A name's index is the numeric value of its DynamicsController, so the order has to follow the
// enum. Property lists hold these names, so renaming one stops older lists from matching.
const char* const kBtControllerNames[] = {"None", "Direction", "Pressure", "Random", "Fade", "Source", ""};

// An empty marker for the texture row: the tip's texture pointer is private, so this table cannot
// name it, and the member functions below reach it themselves.
struct BtTextureField {};
// How a setting is stored: an int32, a flag (OCFF boolean in archives, or a single byte), a
// controller (int32 in archives, a name in property lists) or the texture object.
struct BtByteFlag {
    // Wrapping the pointer gives byte flags a type of their own; a second plain bool pointer in
    // the variant would make std::get_if by type ill-formed.
    bool VirUVBrushTip::* member;
};
using BtMember = std::variant<int VirUVBrushTip::*, bool VirUVBrushTip::*, BtByteFlag,
                              DynamicsController VirUVBrushTip::*, BtTextureField>;

// One row ties a setting's property name to its member and to its place in the archive. The
// member's type selects the stored form. Row order is the archive's byte order, so moving a row
// breaks existing records; a new row needs a raised schema number.
struct BtField {
    const char* name;
    BtMember member;
    int archiveSchema; // first archive schema that holds the field
};

using T = VirUVBrushTip;
// The order of both stored forms.
const BtField kBtFields[] = {
    {"Diameter", &T::m_Diameter, 11},
    {"MinDiameter", &T::m_MinDiameter, 11},
    {"SizeController", &T::m_SizeController, 11},
    {"SizeFade", &T::m_SizeFade, 13},
    {"Spacing", &T::m_Spacing, 11},
    {"Scatter", &T::m_Scatter, 11},
    {"ScatterController", &T::m_ScatterController, 11},
    {"DabCount", &T::m_DabCount, 11},
    {"DabCountJitter", &T::m_DabCountJitter, 11},
    {"DabCountController", &T::m_DabCountController, 11},
    {"Hardness", &T::m_Hardness, 11},
    {"Angle", &T::m_Angle, 11},
    {"AngleRange", &T::m_AngleRange, 11},
    {"AngleController", &T::m_AngleController, 11},
    {"Roundness", &T::m_Roundness, 11},
    {"RoundnessController", &T::m_RoundnessController, 11},
    {"ColourVariationEnabled", &T::m_ColourVariationEnabled, 11},
    {"HueDeviation", &T::m_HueDeviation, 11},
    {"SaturationDeviation", &T::m_SaturationDeviation, 11},
    {"LightnessDeviation", &T::m_LightnessDeviation, 11},
    {"ColourController", &T::m_ColourController, 11},
    {"TextureEnabled", &T::m_TextureEnabled, 11},
    {"TextureBitmap", BtTextureField{}, 11},
    {"Scale", &T::m_Scale, 11},
    {"Depth", &T::m_Depth, 11},
    {"Invert", &T::m_Invert, 11},
    {"OpacityController", &T::m_OpacityController, 11},
    {"OpacityFade", &T::m_OpacityFade, 12},
    {"WetEdges", BtByteFlag{&T::m_WetEdges}, 15},
    {"Airbrush", BtByteFlag{&T::m_Airbrush}, 15},
};

} // namespace

// One routine serves both directions: schema number, counted base, then the table's rows in order.
// Storing uses kSchema, so the branches for older schemas matter only when loading.
void VirUVBrushTip::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    Kernel::CRefCount::Serialize(ar);
    // Records before schema 11 carry the spacing alone. The other settings keep their present
    // values, and the closing clamp is not needed because it does not touch the spacing.
    if (schema < 11) {
        OCFF::Serialize(ar, m_Spacing);
        return;
    }
    for (const BtField& field : kBtFields) {
        // A skipped field keeps its present value. A schema 12 record, for example, lacks SizeFade
        // (13), WetEdges and Airbrush (15), so 27 of the 30 rows are read.
        if (schema < field.archiveSchema) continue;
        if (const auto* number = std::get_if<int T::*>(&field.member)) {
            // get_if returns a pointer to the stored member pointer, so the expression
            // dereferences that first and then applies it to this tip.
            OCFF::Serialize(ar, this->**number);
            // The diameter goes through the virtual setter so that a subclass can react, and is
            // clamped beforehand because the final clamp would come too late for that override. As
            // the first row, it arrives before the other settings are loaded, so an override
            // cannot rely on them here.
            if (*number == &T::m_Diameter && ar.IsLoading()) {
                m_Diameter = std::clamp(m_Diameter, 0, kMaxDiameter);
                SetDiameter(double(m_Diameter));
            }
        } else if (const auto* flag = std::get_if<bool T::*>(&field.member)) {
            OCFF::Serialize(ar, this->**flag);
        } else if (const auto* byteFlag = std::get_if<BtByteFlag>(&field.member)) {
            if (ar.IsStoring()) {
                ar << BYTE(this->*byteFlag->member ? 1 : 0);
            } else {
                BYTE stored = 0;
                ar >> stored;
                this->*byteFlag->member = stored != 0;
            }
        } else if (const auto* controller = std::get_if<DynamicsController T::*>(&field.member)) {
            OCFF::SerializeAsDWord(ar, this->**controller);
        } else if (ar.IsStoring()) {
            ar.WriteObject(m_TextureBitmap.get());
        } else {
            Kernel::CBaseBitmap* texture = nullptr;
            ar >> texture;
            m_TextureBitmap = texture;
            // Kept for the stream's later references to it: the tip drops a texture without pixels.
            Persist::CArchiveMaps::Instance().Keep(ar, texture);
        }
    }
    // Skipped when storing, since the clamp can change settings and drop the texture.
    if (ar.IsLoading()) ClampStoredValues();
}

// Numbers and flags are written unconditionally, flags as 0 or 1, while controllers and the
// texture may be left out to keep the list short.
bool VirUVBrushTip::GetProperties(IClassProperty& list) const
{
    const bool all = list.WritesDefaults();
    for (const BtField& field : kBtFields) {
        if (const auto* number = std::get_if<int T::*>(&field.member)) {
            list.SetValue(field.name, CVariant(this->**number));
        } else if (const auto* flag = std::get_if<bool T::*>(&field.member)) {
            list.SetValue(field.name, CVariant(int(this->**flag)));
        } else if (const auto* byteFlag = std::get_if<BtByteFlag>(&field.member)) {
            list.SetValue(field.name, CVariant(int(this->*byteFlag->member)));
        } else if (const auto* controller = std::get_if<DynamicsController T::*>(&field.member)) {
            const DynamicsController value = this->**controller;
            const std::string name = Kernel::GetEnumName(int(value), kBtControllerNames);
            // A controller of None is omitted unless the list wants defaults; on reading, a
            // missing name turns back into None if the list resets missing values.
            if ((value != DynamicsController::None || all) && (!name.empty() || all))
                list.SetValue(field.name, CVariant(name));
        } else if (m_TextureBitmap || all) {
            // With defaults requested, a tip without a texture still gets the child node, left
            // empty.
            IClassProperty* node = list.AddChild(field.name);
            if (m_TextureBitmap) node->WriteObject(*m_TextureBitmap);
        }
    }
    return true;
}

bool VirUVBrushTip::SetProperties(IClassProperty& list)
{
    const bool defaults = list.ResetsMissing();
    for (const BtField& field : kBtFields) {
        if (const auto* number = std::get_if<int T::*>(&field.member)) {
            // The fallback passed for a number is 0, not the member's initial value; for the scale
            // the closing clamp then turns a 0 into 1.
            ReadPropOrDefault(list, field.name, this->**number, 0, GetPropInt);
            // Clamped before the virtual setter for the same reason as in Serialize.
            if (*number == &T::m_Diameter) {
                m_Diameter = std::clamp(m_Diameter, 0, kMaxDiameter);
                SetDiameter(double(m_Diameter));
            }
        } else if (const auto* flag = std::get_if<bool T::*>(&field.member)) {
            ReadPropOrDefault(list, field.name, this->**flag, false, GetPropBool);
        } else if (const auto* byteFlag = std::get_if<BtByteFlag>(&field.member)) {
            ReadPropOrDefault(list, field.name, this->*byteFlag->member, false, GetPropBool);
        } else if (const auto* controller = std::get_if<DynamicsController T::*>(&field.member)) {
            std::string name;
            int value = 0;
            // An unknown name is treated like a missing one: the controller becomes None if the
            // list resets missing values and otherwise stays as it was.
            if (GetPropString(list, field.name, name) && Kernel::GetEnumFromName(name, value, kBtControllerNames))
                this->**controller = DynamicsController(value);
            else if (defaults)
                this->**controller = DynamicsController::None;
        } else if (IClassProperty* node = list.GetChild(field.name)) {
            IPropHandler* handler = nullptr;
            void* cookie = nullptr;
            // The object read may be of another class. A bitmap is taken over by the tip's counted
            // pointer, and anything else is handed back through DiscardObject with the cookie that
            // came with it. Without a child node the present texture stays.
            if (node->ReadObject(handler, nullptr, cookie)) {
                if (auto* texture = dynamic_cast<Kernel::CBaseBitmap*>(handler)) m_TextureBitmap = texture;
                else IClassProperty::DiscardObject(cookie, handler);
            }
        }
    }
    ClampStoredValues();
    return true;
}
