#pragma once
// CParamCmd: the parameter part of a command class, declared once as the class's schema
// (a static Schema() of the derived class). The stored form is the class's schema word, the
// base command's part, then the fields; a copy takes the option flags and the fields, never
// records or results of an earlier Do.
#include "platform/schema/ParamSchema.h"
#include "src/undo/core/Cmd.h"

template <class Derived>
class CParamCmd : public CCmd {
public:
    void Serialize(CArchive& ar) override
    {
        const CParamSchema<Derived>& schema = Derived::Schema();
        const int stored = schema.SerializeSchema(ar);
        CCmd::Serialize(ar);
        schema.SerializeFields(ar, static_cast<Derived&>(*this), stored);
    }
    void CopyFrom(const CCmd& other) override
    {
        CCmd::CopyFrom(other);
        if (const auto* source = dynamic_cast<const Derived*>(&other))
            Derived::Schema().Copy(static_cast<Derived&>(*this), *source);
    }
    std::string ParamsOutOfRange() const override
    {
        return Derived::Schema().OutOfRange(static_cast<const Derived&>(*this));
    }

protected:
    CParamCmd() = default;
    // The creation defaults; the derived constructor calls it once its members exist.
    void ResetParams() { Derived::Schema().Reset(static_cast<Derived&>(*this)); }
};
