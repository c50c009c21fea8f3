/*
 * Builds a macro gallery group from a text by making real command objects and filling them through
 * their schemas. MacroGroupFromText walks the lines and keeps the macro that following steps
 * belong to; StepFromLine turns one step line into a configured command. The command registry must
 * be filled before this runs, since the commands are created from it by class name. The first
 * fault throws, and the half-built group goes with its unique_ptr.
 */
#include "ContentText.h"
#include "ShippedGalleries.h"

#include "platform/kernel/PropertyList.h"
#include "platform/schema/ParamSchema.h"
#include "src/commands/image/colour/AutoLevelsCmd.h"
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/galleries/macros/MacroItem.h"
#include "src/undo/core/CommandRegistry.h"

#include <functional>
#include <map>

namespace {

// The parameters of a command class as named values, through its schema.
struct StepParams {
    std::function<void(const CCmd&, IClassProperty&)> get;
    std::function<bool(CCmd&, const IClassProperty&)> set;
};

// Binds the schema of one concrete class behind functions that take a plain CCmd, so a single map
// can serve them all. The casts are to references: a command of another class throws std::bad_cast
// instead of being misread.
template <class Command>
StepParams ParamsOf()
{
    return {[](const CCmd& command, IClassProperty& list) {
                Command::Schema().GetProperties(list, dynamic_cast<const Command&>(command));
            },
            [](CCmd& command, const IClassProperty& list) {
                return Command::Schema().SetProperties(list, dynamic_cast<Command&>(command));
            }};
}

// The command classes a shipped macro's steps may name.
const std::map<std::string, StepParams>& StepClasses()
{
    static const std::map<std::string, StepParams> classes = {
        {"CAutoLevelsCmd", ParamsOf<CAutoLevelsCmd>()},
        {"CFlipCmd", ParamsOf<CFlipCmd>()},
        {"CRotateCmd", ParamsOf<CRotateCmd>()},
    };
    return classes;
}

// The step's command with the values the line names, each read as its parameter's type.
Kernel::CPtr<CCmd> StepFromLine(const std::filesystem::path& file, const ContentLine& line)
{
    if (line.words.size() < 2) throw FaultAt(file, line, "a step names its command class");
    const auto known = StepClasses().find(line.words[1]);
    std::unique_ptr<CCmd> made = ProgramCommands().Create(line.words[1]);
    // Both sources have to know the class: the registry makes the object, the map supplies its
    // parameter access. The map iterator is dereferenced only after this check.
    if (known == StepClasses().end() || !made)
        throw FaultAt(file, line, "\"" + line.words[1] + "\" is no command class of a shipped macro");
    const StepParams& params = known->second;
    Kernel::CPtr<CCmd> command(made.release());
    command->SetInteractive(false);

    IClassProperty defaults;
    defaults.SetWritesDefaults(true);
    // The fresh command's own values serve as the table of parameter names and types; each word of
    // the line is looked up here before its text is converted.
    params.get(*command, defaults);
    IClassProperty given;
    for (size_t w = 2; w < line.words.size(); ++w) {
        const std::string& word = line.words[w];
        // The first '=' divides the word, so a value may contain further ones. Without any, name
        // is the whole word and the check below refuses it before equals + 1 is used.
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const CVariant* field = defaults.FindValue(name);
        if (equals == std::string::npos || !field)
            throw FaultAt(file, line, "\"" + word + "\" names no parameter of " + line.words[1]);
        std::optional<CVariant> value = CVariant::FromText(field->GetType(), word.substr(equals + 1));
        if (!value) throw FaultAt(file, line, "\"" + word + "\" is not a value of its parameter's type");
        given.SetValue(name, *value);
    }
    if (!params.set(*command, given)) throw FaultAt(file, line, "the values are refused");
    // Reading holds numbers to their ranges: a value that did not stay as written was outside.
    IClassProperty taken;
    taken.SetWritesDefaults(true);
    params.get(*command, taken);
    // Only parameters named on the line are compared. The dereference relies on the schema listing
    // the same names now as it did for defaults, where each given name was found.
    for (const auto& [name, value] : given.Values())
        if (!(*taken.FindValue(name) == value)) throw FaultAt(file, line, name + " is outside its range");
    return command;
}

} // namespace

std::unique_ptr<CGalleryGroup> MacroGroupFromText(const std::filesystem::path& file)
{
    auto group = std::make_unique<CGalleryGroup>();
    group->SetExtension("hjz");
    // Points at the latest macro, which the group holds once appended; null until the first macro
    // line, which is how a step too early is noticed.
    CMacroItem* macro = nullptr;
    for (const ContentLine& line : ReadContentLines(file)) {
        // ReadContentLines drops lines without words, so there is always a first word.
        const std::string& keyword = line.words[0];
        if (keyword == "category" && line.words.size() == 2) {
            group->SetName(line.words[1]);
        } else if (keyword == "macro" && line.words.size() == 2) {
            macro = new CMacroItem;
            macro->SetName(line.words[1]);
            group->AppendItem(macro);
        } else if (keyword == "step") {
            if (!macro) throw FaultAt(file, line, "a step before its macro");
            macro->AppendCommand(StepFromLine(file, line).get());
        } else {
            throw FaultAt(file, line, "not a statement of a macro category");
        }
    }
    // Tested after the loop because the category line may stand anywhere in the text.
    if (group->GetName().empty()) throw ContentFault(file.string() + ": the category has no name");
    return group;
}
