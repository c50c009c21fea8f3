#pragma once
// The Channels tab's commands: CreateAlphaChannelCmd adds an empty alpha channel named
// "Alpha N" and makes it the edit target; SetAlphaChannelPropertiesCmd renames the edited
// channel. Each is one undo step.
#include "src/commands/base/ParamCmd.h"

#include <functional>
#include <string>

class CreateAlphaChannelCmd : public CCmd {
    DECLARE_SERIAL(CreateAlphaChannelCmd)
public:
    // "New Channel".
    std::string GetDescription(int) const override;
    // NothingDone without a document. The channel takes the smallest free id from 1000 on.
    int Do() override;
};

class SetAlphaChannelPropertiesCmd : public CParamCmd<SetAlphaChannelPropertiesCmd> {
    DECLARE_SERIAL(SetAlphaChannelPropertiesCmd)
public:
    SetAlphaChannelPropertiesCmd();
    explicit SetAlphaChannelPropertiesCmd(std::string name) : SetAlphaChannelPropertiesCmd() { m_name = std::move(name); }

    // The name.
    static const CParamSchema<SetAlphaChannelPropertiesCmd>& Schema();
    // "Set Channel Properties".
    std::string GetDescription(int) const override;
    // NothingDone without a document or an edited alpha channel; Cancelled when the channel
    // properties dialog is cancelled. Undo gives the channel its old name back.
    int Do() override;
    void Undo() override;
    void Redo() override;

    // The channel properties dialog, given the channel's name to edit; false when cancelled.
    // Unset, the command keeps the name it was given.
    using PropertiesDialog = std::function<bool(std::string& name)>;
    static void SetPropertiesDialog(PropertiesDialog dialog);

private:
    void Rename(const std::string& name);

    std::string m_name;
    std::string m_oldName;
    int m_channelId = -1;
};
