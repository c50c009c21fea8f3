/*
 * Checks the effect set as a container, apart from how effects look: one effect for each kind,
 * areas to redraw, deep copies, the scale, and the archive and property forms with sound and
 * damaged input. A small effect class takes its kind from the constructor, so a test can also make
 * a kind for which the set has no place. Store and Load carry sets through a memory archive, while
 * records written by hand reach layouts that a set would not write itself.
 */
#include "platform/afx/Archive.h"
#include "platform/afx/tests/ArchiveDamage.h"
#include "src/effects/TavrinLayerEffects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {
// An effect of any kind, stored with its kind.
class CTestEffect : public CLayerEffect {
    // Reading creates the object from its stored class before filling it in. That needs a
    // constructor callable without arguments, which the defaults below give, and the matching
    // IMPLEMENT_SERIAL after the class.
    DECLARE_SERIAL(CTestEffect)
public:
    explicit CTestEffect(int kind = DropShadow, bool enabled = true) : m_kind(kind) { SetEnabled(enabled); }
    int GetKind() const override { return m_kind; }
    std::unique_ptr<CLayerEffect> Clone() const override { return std::make_unique<CTestEffect>(*this); }
    void Serialize(CArchive& ar) override
    {
        // The base part goes first in both directions; the kind follows it and replaces the
        // constructor's default on loading.
        CLayerEffect::Serialize(ar);
        if (ar.IsStoring()) ar << LONG(m_kind);
        else {
            LONG kind = 0;
            ar >> kind;
            m_kind = kind;
        }
    }
    bool GetProperties(IClassProperty& list) const override
    {
        list.SetValue("Kind", CVariant(m_kind));
        return CLayerEffect::GetProperties(list);
    }
    bool SetProperties(IClassProperty& list) override
    {
        // The kind is read first, and a list without a usable one is refused before the base class
        // takes any values.
        return GetPropInt(list, "Kind", m_kind) && CLayerEffect::SetProperties(list);
    }

private:
    int m_kind;
};
IMPLEMENT_SERIAL(CTestEffect, CLayerEffect, 1)

CTestEffect Shadow(bool enabled = true)
{
    return CTestEffect(CLayerEffect::DropShadow, enabled);
}

CTestEffect Stroke(bool enabled = true)
{
    return CTestEffect(CLayerEffect::Stroke, enabled);
}

CTestEffect Stray()
{
    // One past the last valid kind, so the set has no slot for this effect.
    return CTestEffect(CLayerEffect::kKindCount);
}

std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    return file.Detach();
}

void Load(CLayerEffects& effects, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    effects.Serialize(ar);
}
} // namespace

TEST(CLayerEffects, OneEffectPerKindAndChangedAreasWhileOpen)
{
    CLayerEffects effects;
    EXPECT_FALSE(effects.IsAnyEnabled());
    EXPECT_EQ(effects.GetCacheMode(), 0);
    EXPECT_TRUE(effects.SetEffect(Shadow(false)).IsRectEmpty()) << "closed: nothing to redraw";
    EXPECT_FALSE(effects.IsAnyEnabled());
    effects.SetEffect(Shadow(true));
    EXPECT_TRUE(effects.IsAnyEnabled());
    EXPECT_TRUE(effects.GetEffect(CLayerEffect::DropShadow)->IsEnabled()) << "the kind's effect was replaced";
    // An effect of an unknown kind is dropped without an error, and the lookup below finds nothing
    // for it.
    EXPECT_TRUE(effects.SetEffect(Stray()).IsRectEmpty());
    EXPECT_EQ(effects.GetEffect(CLayerEffect::kKindCount), nullptr);

    effects.Open(CRect(0, 0, 10, 10), CPoint(5, 5));
    // The new set is empty, so the area can only come from the shadow that was enabled until now:
    // its removal has to be redrawn too.
    EXPECT_EQ(effects.SetEffects(CLayerEffects()), CRect(0, 0, 10, 10)) << "the effects drawn before change";
    EXPECT_FALSE(effects.IsAnyEnabled());
    effects.Close();
    // The set is empty again, so the changed rectangle is not widened by any effect's reach and is
    // only cut to the bounds: 20 becomes 10.
    EXPECT_EQ(effects.InvalidateInputRect(CRect(2, 2, 20, 20), CRect(0, 0, 10, 10)), CRect(2, 2, 10, 10));
    EXPECT_EQ(effects.GetCacheMode(), CLayerEffects::kCacheIndividual);
}

TEST(CLayerEffects, CopiesAreDeepAndCompareEqual)
{
    // The address is made up and serves for comparison only; no layer is behind it, so it must not
    // be followed.
    CTavrinLayerEffects owned(reinterpret_cast<CLayer*>(0x10));
    owned.SetEffect(Shadow());
    owned.SetEffect(Stroke(false));
    CTavrinLayerEffects copy(owned);
    EXPECT_TRUE(copy.GetOwner() == nullptr) << "copies have no owner";
    EXPECT_TRUE(copy == owned);
    // Equal contents at different addresses: the copy has effects of its own.
    EXPECT_NE(copy.GetEffect(CLayerEffect::DropShadow), owned.GetEffect(CLayerEffect::DropShadow));

    CTavrinLayerEffects other(reinterpret_cast<CLayer*>(0x20));
    other = owned;
    EXPECT_TRUE(other.GetOwner() == reinterpret_cast<CLayer*>(0x20)) << "assignment keeps the owner";
    EXPECT_TRUE(other == owned);
    // Only the enabled flag differs from the stroke in owned, and that must be enough to make the
    // sets unequal.
    other.SetEffect(Stroke(true));
    EXPECT_FALSE(other == owned);
    EXPECT_GT(owned.GetMemoryUsage(), CLayerEffects().GetMemoryUsage());
}

TEST(CLayerEffects, ArchiveAndPropertyFormsRoundTrip)
{
    CLayerEffects effects;
    effects.SetEffect(Shadow(true));
    effects.SetEffect(Stroke(false));
    effects.SetScale(2.5);

    CLayerEffects fromArchive;
    // The target begins with another stroke, so this also shows that loading replaces the contents
    // and does not merge with them.
    fromArchive.SetEffect(Stroke(true));
    Load(fromArchive, Store([&](CArchive& ar) { effects.Serialize(ar); }));
    EXPECT_TRUE(fromArchive == effects);
    EXPECT_EQ(fromArchive.GetScale(), 2.5);

    IClassProperty list;
    ASSERT_TRUE(effects.GetProperties(list));
    CLayerEffects fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    EXPECT_TRUE(fromList == effects);

    // Records written before sets kept a scale read at 1.
    CTestEffect shadow = Shadow();
    CLayerEffects older;
    older.SetScale(3.0);
    // Schema 10 is the schema word, the count and the effects, with no scale after them. The
    // target's scale of 3 must go back to 1 and not survive the load.
    Load(older, Store([&](CArchive& ar) { ar << LONG(10) << LONG(1); ar.WriteObject(&shadow); }));
    EXPECT_EQ(older.GetScale(), 1.0);

    // A property list with an unusable scale is refused and leaves the set as it was.
    for (double bad : {0.0, -1.0, 1e9, std::numeric_limits<double>::quiet_NaN()}) {
        IClassProperty damaged;
        ASSERT_TRUE(effects.GetProperties(damaged));
        damaged.SetValue("Scale", CVariant(bad));
        // Each bad scale meets a new copy, so a change made by one of them could not hide behind
        // another.
        CLayerEffects kept(fromList);
        EXPECT_FALSE(kept.SetProperties(damaged)) << bad;
        EXPECT_TRUE(kept == fromList) << bad;
    }
}

TEST(CLayerEffects, TheScaleIsSetNotMultipliedAndComparesApartFromTheEffects)
{
    CLayerEffects a, b;
    a.SetEffect(Shadow());
    b.SetEffect(Shadow());
    a.SetScale(2.0);
    // Setting 2 twice gives 2; a scale that multiplied would give 4.
    a.SetScale(2.0);
    EXPECT_EQ(a.GetScale(), 2.0);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.IsEqualWithoutScale(b));
    // Values outside the range are ignored, not moved to the nearest limit: after 1000 the scale
    // is still 2.
    for (double ignored : {0.0, 0.001, 1000.0, std::numeric_limits<double>::infinity()}) {
        a.SetScale(ignored);
        EXPECT_EQ(a.GetScale(), 2.0) << ignored;
    }
    b = a;
    EXPECT_TRUE(b == a) << "copies keep the scale";
}

TEST(CLayerEffects, DamagedArchivesAreRefused)
{
    CTestEffect stray = Stray();
    CTestEffect shadow = Shadow();
    // A record is the schema word, the count of effects and the effects themselves; in schema 11
    // the scale follows as a double. Each case breaks one rule of this layout or stops before the
    // data it announces.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } const cases[] = {
        {"newer schema", Store([](CArchive& ar) { ar << LONG(12) << LONG(0); })},
        {"a scale of 0", Store([](CArchive& ar) { ar << LONG(11) << LONG(0) << 0.0; })},
        {"a scale that is no number",
         Store([](CArchive& ar) { ar << LONG(11) << LONG(0) << std::numeric_limits<double>::quiet_NaN(); })},
        {"no scale", Store([](CArchive& ar) { ar << LONG(11) << LONG(0); })},
        {"more effects than kinds", Store([](CArchive& ar) { ar << LONG(10) << LONG(12); })},
        {"count beyond the data", Store([&](CArchive& ar) { ar << LONG(10) << LONG(3); ar.WriteObject(&shadow); })},
        {"an effect of no kind", Store([&](CArchive& ar) { ar << LONG(10) << LONG(1); ar.WriteObject(&stray); })},
        {"one effect twice", Store([&](CArchive& ar) {
             // Writing the same effect again makes the count agree with the data, so only the rule
             // of one effect for each kind is broken.
             ar << LONG(10) << LONG(2);
             ar.WriteObject(&shadow);
             ar.WriteObject(&shadow);
         })},
    };
    for (const Case& c : cases) {
        CLayerEffects effects;
        // A new set for each record, and the archive's own exception is required: another type
        // would fail the test.
        EXPECT_THROW(Load(effects, c.bytes), CArchiveException) << c.name;
    }
}

TEST(CLayerEffects, DamagedRecordsAreRefusedOrReadAsUsableSets)
{
    CLayerEffects effects;
    effects.SetEffect(Shadow());
    effects.SetEffect(Stroke(false));
    const auto record = Store([&](CArchive& ar) { effects.Serialize(ar); });
    // Damage does not always make a record unreadable, for a changed colour is still a colour.
    // Reading may therefore either throw or give a set that can be queried, copied and compared
    // like any other.
    const auto read = [](CArchive& ar) {
        CLayerEffects loaded;
        loaded.Serialize(ar);
        // The answer does not matter; the call makes the loaded set go through its effects.
        loaded.IsAnyEnabled();
        CLayerEffects copy(loaded);
        EXPECT_TRUE(copy == loaded);
    };
    ArchiveDamage::ExpectRefusedOrRead(record, read);
}
