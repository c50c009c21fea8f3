/*
 * Makes filter panels from parameters or from a stored class name, using a list of registered
 * classes and a fixed table from filter type to display name. A registered class that accepts the
 * parameters comes first; the table supplies the base panel otherwise. FillDefaultParams works the
 * other way round: it goes from a panel's name to default parameters and then through CreatePanel
 * to a full panel. Classes must therefore be registered before panels are made, or the base panel
 * is used in their place.
 */
#include "src/corvane/engine/PanelFactory.h"

#include "platform/kernel/ColourOrder.h"
#include "platform/afx/RuntimeClasses.h"
#include "platform/raster/filters/FilterParams.h"
#include "platform/raster/filters/FilterTypes.h"
#include "src/corvane/engine/Profile.h"

#include <map>
#include <vector>

namespace OndixCorvane {

namespace {
// Filter type and the display name of its panel. Type 7's plain and parametric panels share
// the name; the parameters carry which one edits them.
const std::map<int, UINT>& Kinds()
{
    // Names need not be unique: types 61 and 106 both give 3066, so going from a name back to a
    // type can have more than one answer.
    static const std::map<int, UINT> kinds = {
        {2, 3010},  {3, 1008}, {4, 3006},  {5, 3169},   {6, 3014},
        {7, 3007},  {9, 3024}, {10, 3025}, {11, 3027}, {12, 3008},
        {13, 3119}, {14, 3112}, {15, 3016}, {16, 3004},  {17, 3009},
        {18, 3017}, {19, 3015}, {20, 3028}, {21, 3036}, {22, 3023},
        {23, 3011}, {27, 3034}, {28, 3041}, {29, 3026}, {31, 3035},
        {32, 3037}, {33, 3039}, {34, 3040}, {35, 3043}, {36, 3042},
        {37, 3044}, {38, 3045}, {39, 3046}, {40, 3047}, {43, 3050},
        {44, 3051}, {47, 3052}, {48, 3053}, {49, 3054}, {50, 3055},
        {51, 3056}, {52, 3057}, {53, 3058}, {54, 3059}, {55, 3060},
        {56, 3061}, {57, 3062}, {58, 3063}, {59, 3064}, {60, 3065},
        {61, 3066}, {62, 3067}, {63, 3068}, {64, 3069}, {65, 3070},
        {66, 3071}, {67, 3072}, {68, 3073}, {70, 3075}, {71, 3076},
        {72, 3077}, {73, 3079}, {74, 3080}, {75, 3081}, {76, 3082},
        {77, 3083}, {78, 3084}, {79, 3085}, {80, 3086}, {81, 3087},
        {82, 3088}, {83, 3033}, {84, 3105}, {89, 3149}, {90, 3150},
        {91, 3148}, {92, 3151}, {93, 3152}, {94, 3153}, {95, 3154},
        {96, 3155}, {97, 3156}, {98, 3157}, {99, 3158}, {100, 3159},
        {101, 3185}, {102, 1080}, {106, 3066},
    };
    return kinds;
}

std::vector<PanelClass>& Classes()
{
    // Being local to the function, the list is built on first use, so a class can be registered
    // even during static initialisation.
    static std::vector<PanelClass> classes;
    return classes;
}
} // namespace

// Tries each runtime class derived from CFilterParams first, then the registered panel classes;
// the first match wins. The id should not be 0, because PanelNameOfType also gives 0 for types
// missing from the table.
std::unique_ptr<CFilterParams> DefaultParamsOfPanel(UINT nameId)
{
    std::unique_ptr<CFilterParams> found;
    ForEachRuntimeClass([&](const CRuntimeClass& cls) {
        if (found || !cls.IsDerivedFrom(CFilterParams::GetThisClass())) return;
        std::unique_ptr<CObject> object(cls.CreateObject());
        auto* params = dynamic_cast<CFilterParams*>(object.get());
        if (params && PanelNameOfType(params->GetType()) == nameId) {
            // Ownership passes from the CObject pointer to the typed one; without the release both
            // would delete the object.
            object.release();
            found.reset(params);
        }
    });
    // A panel class that shares its filter type with another under a name of its own (shadows
    // and highlights beside lighting) gives the parameters a new panel of it makes.
    for (const PanelClass& panelClass : Classes()) {
        if (found) break;
        const std::unique_ptr<CvnPlugin> made = panelClass.make ? panelClass.make() : nullptr;
        if (made && made->GetKind() == nameId) found = made->GetFilterParams();
    }
    return found;
}

void FillDefaultParams(Profile& profile, int colourOrder)
{
    for (int i = 0; i < profile.GetPluginCount(); ++i) {
        const CvnPlugin& panel = *profile.GetPlugin(i);
        // Only a panel known by its kind alone is replaced; one with parameters or a class name of
        // its own stays as it is.
        const bool kindOnly = !panel.GetParams() && panel.GetClassName().empty() && panel.GetKind() != 0;
        std::unique_ptr<CFilterParams> defaults = kindOnly ? DefaultParamsOfPanel(panel.GetKind()) : nullptr;
        if (!defaults) continue;
        // The panel class of the parameters, when there is one, shows their faders, starting
        // from the values the entry gives them.
        std::unique_ptr<CvnPlugin> made = CreatePanel(*defaults, colourOrder);
        if (!made) continue;
        // The entry's values are read before its panel is deleted below, and a fader the new panel
        // does not have is passed over.
        for (const auto& [key, fader] : panel.GetFaders())
            if (made->GetFader(key)) made->SetValue(key, fader->GetValue());
        Profile one;
        one.AddPlugin(std::move(made));
        // Inserting before deleting keeps the count and the loop index valid: for i = 2 the new
        // panel takes position 2, the old one moves to 3 and is deleted there.
        profile.Insert(i, one);
        profile.DeletePlugin(i + 1);
    }
}

UINT PanelNameOfType(int filterType)
{
    const auto found = Kinds().find(filterType);
    return found == Kinds().end() ? 0 : found->second;
}

DWORD SupportMaskFromColourOrder(int colourOrder)
{
    // Channel order makes no difference here: RGB and BGR share one set, as do CMYK and KYMC.
    switch (colourOrder) {
    case Kernel::ColourOrder::RGB:
    case Kernel::ColourOrder::BGR: return 0xC071E;
    case Kernel::ColourOrder::CMYK:
    case Kernel::ColourOrder::KYMC: return 0x1800;
    case Kernel::ColourOrder::Grey:
    case Kernel::ColourOrder::GreyAlpha: return 0xE001;
    default: return 0;
    }
}

// Registration order matters beyond duplicate names, since CreatePanel takes the first class whose
// edits function accepts the parameters.
bool RegisterPanelClass(PanelClass panelClass)
{
    for (const PanelClass& filed : Classes())
        if (filed.className == panelClass.className) return false;
    Classes().push_back(std::move(panelClass));
    return true;
}

std::unique_ptr<CvnPlugin> CreatePanelByName(const std::string& className)
{
    for (const PanelClass& filed : Classes())
        if (filed.className == className) return filed.make();
    return nullptr;
}

std::unique_ptr<CvnPlugin> CreatePanel(const CFilterParams& params, int colourOrder)
{
    // A class that sets edits must set makeFrom too, as calling an empty std::function throws.
    // Registered classes are asked before the table, so they can also serve a type the table does
    // not list.
    for (const PanelClass& filed : Classes())
        if (filed.edits && filed.edits(params)) return filed.makeFrom(params, colourOrder);
    const UINT name = PanelNameOfType(params.GetType());
    if (!name) return nullptr;
    // The caller keeps its parameters; the panel owns this clone, and clearing the mask below
    // touches only the clone.
    std::unique_ptr<CFilterParams> held = params.Clone();
    held->SetMask(nullptr); // the panel holds the mask
    auto panel = std::make_unique<CvnPlugin>(name, std::move(held));
    panel->SetEnabled(!params.IsMuted());
    return panel;
}

} // namespace OndixCorvane
