#pragma once
// The commands that tie layers together: CLinkSelectedLayersCmd links the selected layers into
// one link group (or unlinks them), CLinkLayerCmd links one named layer to the active layer's
// group, CLinkMaskCmd links or unlinks a layer's mask to the layer. Each is one undo step.
#include "src/commands/base/ParamCmd.h"

#include "platform/win/Guid.h"

#include <memory>
#include <string>

class CFrameSelection;
class CLayer;

class CLinkSelectedLayersCmd : public CParamCmd<CLinkSelectedLayersCmd> {
    DECLARE_SERIAL(CLinkSelectedLayersCmd)
public:
    CLinkSelectedLayersCmd();
    explicit CLinkSelectedLayersCmd(bool link) : CLinkSelectedLayersCmd() { m_link = link; }

    static const CParamSchema<CLinkSelectedLayersCmd>& Schema();
    // "Link Layer".
    std::string GetDescription(int) const override;
    // NothingDone without a document; NothingNeeded without selected layers. Linking joins
    // the one link group found among the selected layers, else makes a new one; a group
    // left with a single member is dissolved.
    int Do() override;

private:
    bool m_link = true;
};

class CLinkLayerCmd : public CParamCmd<CLinkLayerCmd> {
    DECLARE_SERIAL(CLinkLayerCmd)
public:
    CLinkLayerCmd();
    CLinkLayerCmd(std::string name, bool link) : CLinkLayerCmd()
    {
        m_name = std::move(name);
        m_link = link;
    }

    static const CParamSchema<CLinkLayerCmd>& Schema();
    void CopyFrom(const CCmd& other) override;
    std::string GetDescription(int) const override;
    // NothingDone without a document or the named layer.
    int Do() override;

private:
    std::string m_name;
    bool m_link = true;
    GUID m_layerId;
};

class CLinkMaskCmd : public CParamCmd<CLinkMaskCmd> {
    DECLARE_SERIAL(CLinkMaskCmd)
public:
    CLinkMaskCmd();
    // The layer (none: the active one) is used when no name is stored.
    CLinkMaskCmd(bool link, CLayer* layer) : CLinkMaskCmd()
    {
        m_link = link;
        m_layer = layer;
    }
    ~CLinkMaskCmd() override;

    // Link flag; from schema 11 on the layer name.
    static const CParamSchema<CLinkMaskCmd>& Schema();
    // "Link Mask" or "Unlink Mask".
    std::string GetDescription(int) const override;
    // NothingDone without a document, the layer or its mask.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    int Apply(bool link);

    bool m_link = true;
    std::string m_name;
    CLayer* m_layer = nullptr;
    GUID m_layerId;
    std::unique_ptr<CFrameSelection> m_frames;
};
