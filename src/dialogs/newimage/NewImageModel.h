#pragma once
// The rules of the New Image dialog without its window: the new document's size, resolution,
// colour mode, bit depth, background and animation, shown in the chosen units, and the
// document-size presets of the gallery by category. The model observes the gallery while it
// lives, so that presets added, changed or deleted show at once; onChanged tells the window
// to show the lists again.
#include "src/galleries/core/GalleryObserver.h"

#include <functional>
#include <string>
#include <vector>

class CGalleryManager;

class CNewImageModel : public CGalleryObserver {
public:
    static constexpr int kPixels = 7;
    // Item data of the "Custom" entry of the size list.
    static constexpr int kCustom = -1;

    struct Entry {
        std::string name;
        int data;
    };

    explicit CNewImageModel(CGalleryManager& gallery);
    ~CNewImageModel() override;

    // Value fields: set before Open, read after Accept.
    int width = 0;
    int height = 0;
    int units = kPixels;
    int resolutionUnits = kPixels; // 1 per inch; anything else per centimetre
    double resolution = 96.0;      // dots per inch
    int background = 0;            // 0 white, 1 background colour, 2 transparent
    int colourMode = 0;            // 0 RGB, 3 greyscale
    int bitsPerChannel = 8;
    int animation = 0;
    int hideAnimation = 0;
    int presetCategory = -1;
    int presetItem = -1; // index into the size list, sorted by name

    // What the window shows.
    double shownWidth = 0, shownHeight = 0, shownResolution = 0;
    // Unit numbers of the size-unit list: pixels, inches, centimetres, points.
    static const std::vector<int>& SizeUnits();
    int sizeUnitIndex = -1;       // -1: none selected
    int resolutionUnitIndex = 0;  // 0 pixels/inch, 1 pixels/cm
    std::vector<std::string> categories;
    int shownCategory = -1;
    std::vector<Entry> sizes; // sorted by name
    int selectedSize = -1;
    bool customShown = false;
    std::function<void()> onChanged;

    // Selects the units, the category and the preset the fields name, and computes the shown values.
    void Open();
    void SelectSize(int index);
    void SelectCategory(int index);
    void SelectSizeUnit(int index);
    void SelectResolutionUnit(int index);
    // The edits as read: only the edited value's rule runs.
    void WidthEdited(double shown);
    void HeightEdited(double shown);
    void ResolutionEdited(double shown);
    void BackgroundChanged(int index);
    // Whole numbers in pixels, three decimals otherwise.
    int SizeDecimals() const { return units == kPixels ? 0 : 3; }

    // Menu entries: a category shown, a preset (not "Custom") selected.
    bool HasCategory() const { return shownCategory >= 0; }
    bool HasPreset() const;
    // "400 x 400" in pixels, "10.583 x 10.583" in other units.
    std::string ProposedPresetName() const;
    // Asks for a name in the "Document Size Preset" dialog, proposing ProposedPresetName, and
    // adds the current values as a preset of the shown category under it.
    void AddSize();
    void AddCategory();
    void DeleteCategory();
    void EditCategory();
    void DeleteSize();
    void EditSize();

    // OK: the shown category and the selected preset (-1 for "Custom") into the fields.
    void Accept();

    CWnd* GetObserverWnd() override { return nullptr; }
    void OnGroupAdded(CGalleryObserver* sender, int group) override;
    void OnGroupRenamed(CGalleryObserver* sender, int group) override;
    void OnGroupMoved(CGalleryObserver*, int, int) override {}
    void OnGroupDeleted(CGalleryObserver* sender, int group) override;
    void OnItemAdded(CGalleryObserver* sender, int group, int item) override;
    void OnItemChanged(CGalleryObserver* sender, int group, int item) override;
    void OnItemDeleted(CGalleryObserver* sender, int group, int item) override;

private:
    double SizeFactor() const;
    double ResolutionFactor() const;
    double ToShown(int pixels) const;
    int ToPixels(double shown) const;
    void ComputeShownSize();
    void ComputeShownResolution();
    void FillCategories();
    void ShowCategory(int index);
    void FillSizes();
    void SelectPresetData(int item);
    void ApplySelectedPreset();
    void ShowCustom();
    void SwitchToCustom();
    void Changed();

    CGalleryManager& m_gallery;
};
