/*
 * Stands in for the program's side of a script, so that what the parser asks for can be compared
 * as plain text. Each override appends one line to the same log and changes nothing else, which
 * leaves the lines in the order of the calls. Steps with a single number go through Number, and
 * those with several values are formatted in the source file.
 */
#pragma once
// A DoItSteps that writes down each step it is asked for, one line each, for the parser's tests
// and its fuzz target.
#include "src/scripting/doit/DoItSteps.h"

#include <string>
#include <vector>

class DoItRecorder : public DoItSteps {
public:
    // Lines pile up over successive runs, because the class never empties the log; a caller that
    // reuses a recorder clears it itself.
    std::vector<std::string> log;

    void Send(UINT command) override;
    void Unknown() override { log.push_back("unknown"); }
    void ReportMismatch() override { log.push_back("mismatch"); }
    void CreateLayer(const std::string& name) override { log.push_back("new layer '" + name + "'"); }
    void DuplicateLayer(const std::string& name) override { log.push_back("duplicate '" + name + "'"); }
    void AddAdjustmentLayer(const DoItAdjustment& adjustment) override;
    void AddMask(bool revealAll) override { log.push_back(revealAll ? "mask reveal" : "mask hide"); }
    void SetLayerOpacity(int opacity) override { Number("layer opacity", opacity); }
    void SetLayerBlendMode(int mode) override { Number("layer blend", mode); }
    void ConvertToFilterLayer() override { log.push_back("filter layer"); }
    void ShowLayerEffects(bool outline) override { log.push_back(outline ? "effects outline" : "effects"); }
    void SetForeground(COLORREF colour) override;
    void ApplyFilter(const DoItFilter& filter) override;
    void SetBrushSize(int diameter) override { Number("brush size", diameter); }
    void SetToolBlendMode(int mode) override { Number("tool blend", mode); }
    void SetToolOpacity(int opacity) override { Number("tool opacity", opacity); }
    void UseAllLayers() override { log.push_back("all layers"); }
    void AddBrushCategory() override { log.push_back("brush category"); }
    void SetPickupSample(int size) override { Number("pickup", size); }
    void SetDodgeRange(int range) override { Number("dodge", range); }
    void SetFreehandFeather(int feather) override { Number("feather", feather); }

private:
    // The long long parameter holds both the int settings and the unsigned command ids without
    // changing their value, so a large id is not written as a negative number.
    void Number(const char* what, long long value) { log.push_back(std::string(what) + " " + std::to_string(value)); }
};
