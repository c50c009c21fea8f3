/*
 * Keeps the new document's values in pixels and dots per inch and derives from them the values
 * shown in the chosen units. Open sets the starting state; after it the Select and Edited methods
 * change the values and the selection. Edits to the gallery come back through the observer
 * methods, which rebuild the lists and then call onChanged. "Custom" is in the size list only
 * while it is the selected entry, and customShown records this. Categories are tracked by gallery
 * index, so the observer methods must correct shownCategory when groups come or go.
 */
#include "src/dialogs/newimage/NewImageModel.h"

#include "src/galleries/core/GalleryManager.h"
#include "src/galleries/core/GalleryPrompts.h"
#include "src/galleries/presets/DocumentSizeGallery.h"
#include "src/util/Helpers.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kInches = 1;

CDocumentSizeItem* PresetAt(CGalleryManager& gallery, int group, int item)
{
    CGalleryGroup* category = gallery.GetGroup(group);
    return category ? dynamic_cast<CDocumentSizeItem*>(category->GetItem(item)) : nullptr;
}

} // namespace

CNewImageModel::CNewImageModel(CGalleryManager& gallery) : m_gallery(gallery) { m_gallery.AddObserver(this); }

// Ends the use that ShowCategory began and records the category, which Open falls back on when
// presetCategory names none. The gallery is held by reference and must outlive the model.
CNewImageModel::~CNewImageModel()
{
    if (shownCategory >= 0) m_gallery.EndUseGroup(shownCategory);
    m_gallery.SetLastShownGroup(shownCategory);
    m_gallery.RemoveObserver(this);
}

const std::vector<int>& CNewImageModel::SizeUnits()
{
    static const std::vector<int> units{kPixels, kInches, 0, 3};
    return units;
}

// Units per inch: 1 for inches and 2.54 for centimetres, so 400 pixels at 96 dots per inch show as
// 2.54 * 400 / 96 = 10.583 cm.
double CNewImageModel::SizeFactor() const { return GetUnitFactor(units); }
double CNewImageModel::ResolutionFactor() const { return GetUnitFactor(resolutionUnits == kInches ? kInches : 0); }

// In a length unit this divides by resolution, which must therefore be set and non-zero before the
// shown size is computed.
double CNewImageModel::ToShown(int pixels) const
{
    return units == kPixels ? pixels : SizeFactor() * pixels / resolution;
}

// Pixel input is truncated, while a length is rounded to the nearest pixel: 4.167 inches at 96
// dots per inch is 400.03, giving 400.
int CNewImageModel::ToPixels(double shown) const
{
    return units == kPixels ? int(shown) : RoundToInt(shown * resolution / SizeFactor());
}

void CNewImageModel::ComputeShownSize()
{
    shownWidth = ToShown(width);
    shownHeight = ToShown(height);
}

void CNewImageModel::ComputeShownResolution() { shownResolution = resolution / ResolutionFactor(); }

void CNewImageModel::Open()
{
    const std::vector<int>& list = SizeUnits();
    const std::string name = GetUnitName(units);
    sizeUnitIndex = -1;
    // Matches by name, taking the first list unit whose name begins with the name of the current
    // unit. Without a match the index stays -1 and SelectSizeUnit leaves units as it was.
    for (size_t i = 0; i < list.size(); ++i)
        if (GetUnitName(list[i]).rfind(name, 0) == 0) {
            sizeUnitIndex = int(i);
            break;
        }
    // Every value but 1 means per centimetre, so the field's default of 7 becomes 0 here.
    if (resolutionUnits != kInches) resolutionUnits = 0;
    resolutionUnitIndex = resolutionUnits == kInches ? 0 : 1;
    SelectSizeUnit(sizeUnitIndex);
    SelectResolutionUnit(resolutionUnitIndex);
    FillCategories();
    int category = -1;
    // The category named by the fields comes first, then the one last shown, then the first; an
    // empty gallery leaves -1.
    if (presetCategory >= 0 && presetCategory < int(categories.size())) category = presetCategory;
    else if (m_gallery.GetLastShownGroup() >= 0 && m_gallery.GetLastShownGroup() < int(categories.size())) category = m_gallery.GetLastShownGroup();
    else if (!categories.empty()) category = 0;
    ShowCategory(category);
    if (!sizes.empty() && presetItem >= 0 && presetItem < int(sizes.size())) {
        // SelectSize overwrites animation with the preset's value. A preset can thus turn
        // animation on, but cannot turn off what the caller asked for.
        const int wasAnimated = animation;
        SelectSize(presetItem);
        if (wasAnimated == 1) animation = 1;
    } else {
        ShowCustom();
    }
}

void CNewImageModel::FillCategories()
{
    categories.clear();
    for (int i = 0; i < m_gallery.GetGroupCount(); ++i) categories.push_back(m_gallery.GetGroup(i)->GetName());
}

// Every BeginUseGroup here is matched by an EndUseGroup on the next change or in the destructor.
// The new use begins before the old one ends, so showing the same category again does not leave it
// unused in between.
void CNewImageModel::ShowCategory(int index)
{
    if (index >= 0) m_gallery.BeginUseGroup(index);
    if (shownCategory >= 0) m_gallery.EndUseGroup(shownCategory);
    shownCategory = index;
    FillSizes();
}

void CNewImageModel::FillSizes()
{
    sizes.clear();
    selectedSize = -1;
    customShown = false;
    CGalleryGroup* group = shownCategory >= 0 ? m_gallery.GetGroup(shownCategory) : nullptr;
    if (!group) return;
    // Each entry keeps its gallery index in data, because sorting separates it from the list
    // position: items "B", "A" become "A" with data 1 and "B" with data 0. Calls to the gallery
    // need data, not the position.
    for (int i = 0; i < group->GetItemCount(); ++i) sizes.push_back({group->GetItem(i)->GetName(), i});
    std::stable_sort(sizes.begin(), sizes.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

void CNewImageModel::SelectPresetData(int item)
{
    selectedSize = -1;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].data == item) selectedSize = int(i);
}

// Reads data before erasing "Custom", since the erasure moves the later entries up and would make
// index point at another preset.
void CNewImageModel::SelectSize(int index)
{
    const int data = index >= 0 && index < int(sizes.size()) ? sizes[size_t(index)].data : kCustom;
    std::erase_if(sizes, [](const Entry& e) { return e.data == kCustom; });
    customShown = false;
    selectedSize = -1;
    if (data != kCustom) SelectPresetData(data);
    ApplySelectedPreset();
}

// Copies the preset into the fields and then recomputes the shown values. The resolution must be
// copied before SelectSizeUnit runs, because lengths are computed from it. If there is no
// selection or no such item, the fields stay as they are.
void CNewImageModel::ApplySelectedPreset()
{
    if (selectedSize < 0 || shownCategory < 0) return;
    const CDocumentSizeItem* preset = PresetAt(m_gallery, shownCategory, sizes[size_t(selectedSize)].data);
    if (!preset) return;
    width = preset->m_width;
    height = preset->m_height;
    resolutionUnits = preset->m_resolutionUnits;
    resolution = preset->m_resolution;
    colourMode = preset->m_colourMode;
    bitsPerChannel = preset->m_bitsPerChannel;
    background = preset->m_background;
    animation = preset->m_animation;
    const std::vector<int>& list = SizeUnits();
    const std::string name = GetUnitName(preset->m_units);
    // Unlike in Open, the index is not reset first, so a preset whose unit is not in the list
    // keeps the unit already selected.
    for (size_t i = 0; i < list.size(); ++i)
        if (GetUnitName(list[i]).rfind(name, 0) == 0) {
            sizeUnitIndex = int(i);
            break;
        }
    // Both units come from the lists: the resolution list keeps its selection.
    SelectSizeUnit(sizeUnitIndex);
    SelectResolutionUnit(resolutionUnitIndex);
}

void CNewImageModel::SelectCategory(int index)
{
    if (index < 0 || index >= int(categories.size())) return;
    // Read before ShowCategory, whose FillSizes clears customShown. With "Custom" selected the
    // user's values survive the change of category; otherwise the new category's first preset is
    // applied.
    const bool wasCustom = customShown;
    ShowCategory(index);
    if (!wasCustom && !sizes.empty()) SelectSize(0);
    else ShowCustom();
}

// Changes only how the size is shown; the pixel counts stay.
void CNewImageModel::SelectSizeUnit(int index)
{
    sizeUnitIndex = index;
    if (index >= 0 && index < int(SizeUnits().size())) units = SizeUnits()[size_t(index)];
    ComputeShownSize();
}

void CNewImageModel::SelectResolutionUnit(int index)
{
    resolutionUnitIndex = index == 0 ? 0 : 1;
    resolutionUnits = resolutionUnitIndex == 0 ? kInches : 0;
    ComputeShownResolution();
}

void CNewImageModel::WidthEdited(double shown)
{
    // An unchanged width returns early and keeps the preset selected. HeightEdited has no such
    // test, so calling it selects "Custom" even with the same value.
    if (shown == shownWidth) return;
    shownWidth = shown;
    width = ToPixels(shown);
    SwitchToCustom();
}

void CNewImageModel::HeightEdited(double shown)
{
    shownHeight = shown;
    height = ToPixels(shown);
    SwitchToCustom();
}

void CNewImageModel::ResolutionEdited(double shown)
{
    shownResolution = shown;
    resolution = shown * ResolutionFactor();
    // In a length unit the printed size stays and the pixels follow: 2.083 inches going from 192
    // to 96 dots per inch gives 200 pixels instead of 400. The new resolution must already be
    // stored, as ToPixels reads it.
    if (units != kPixels) {
        width = ToPixels(shownWidth);
        height = ToPixels(shownHeight);
    }
    SwitchToCustom();
}

void CNewImageModel::BackgroundChanged(int index)
{
    background = index;
    SwitchToCustom();
}

void CNewImageModel::ShowCustom()
{
    if (!customShown) {
        Entry custom{"Custom", kCustom};
        const auto at = std::lower_bound(sizes.begin(), sizes.end(), custom,
                                         [](const Entry& a, const Entry& b) { return a.name < b.name; });
        // The position is taken before the insertion, which may invalidate the iterator.
        // lower_bound relies on the list being sorted, and the insertion keeps it so.
        selectedSize = int(at - sizes.begin());
        sizes.insert(at, custom);
        customShown = true;
        return;
    }
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].data == kCustom) selectedSize = int(i);
}

void CNewImageModel::SwitchToCustom()
{
    if (customShown) return;
    ShowCustom();
}

bool CNewImageModel::HasPreset() const
{
    return shownCategory >= 0 && selectedSize >= 0 && sizes[size_t(selectedSize)].data != kCustom;
}

std::string CNewImageModel::ProposedPresetName() const
{
    char text[96];
    if (units == kPixels) std::snprintf(text, sizeof text, "%d x %d", width, height);
    else std::snprintf(text, sizeof text, "%.3f x %.3f", shownWidth, shownHeight);
    return text;
}

void CNewImageModel::AddSize()
{
    std::string name = ProposedPresetName();
    IGalleryPrompts* prompts = GetGalleryPrompts();
    // Without a category the test stops before the user is asked. AskName receives the proposal in
    // name and leaves the chosen name there.
    if (shownCategory < 0 || !prompts || !prompts->AskName(GalleryNameDialog::DocumentSize, name, this)) return;
    Kernel::CPtr<CDocumentSizeItem> item(new CDocumentSizeItem);
    item->SetName(name);
    // The size is stored in pixels whatever the unit; m_units only says how to show it.
    item->m_width = width;
    item->m_height = height;
    item->m_units = units;
    item->m_resolutionUnits = resolutionUnits;
    item->m_resolution = resolution;
    item->m_background = background;
    item->m_animation = animation;
    item->m_colourMode = colourMode;
    item->m_bitsPerChannel = bitsPerChannel;
    // The gallery's notification reaches OnItemAdded, which lists the new preset and selects it.
    m_gallery.AddItem(shownCategory, item.get());
}

void CNewImageModel::AddCategory() { m_gallery.NewGroup(this); }

void CNewImageModel::DeleteCategory()
{
    if (shownCategory >= 0) m_gallery.DeleteGroup(shownCategory, this);
}

void CNewImageModel::EditCategory()
{
    if (shownCategory >= 0) m_gallery.RenameGroup(shownCategory, this);
}

void CNewImageModel::DeleteSize()
{
    if (HasPreset()) m_gallery.DeleteItem(shownCategory, sizes[size_t(selectedSize)].data, this);
}

void CNewImageModel::EditSize()
{
    if (HasPreset()) m_gallery.EditItem(shownCategory, sizes[size_t(selectedSize)].data, this);
}

void CNewImageModel::Accept()
{
    presetCategory = shownCategory;
    // The position counts presets only, since "Custom" is not in the list while a preset is
    // selected. Open can therefore use it on a freshly filled list.
    presetItem = HasPreset() ? selectedSize : -1;
}

void CNewImageModel::Changed()
{
    if (onChanged) onChanged();
}

void CNewImageModel::OnGroupAdded(CGalleryObserver*, int group)
{
    // A group inserted at or before the shown one pushes it up by one. This must come first so
    // that ShowCategory ends the use of the right group: with 1 shown and a new group at 0, it
    // ends the use of 2.
    if (shownCategory >= 0 && group <= shownCategory) ++shownCategory;
    FillCategories();
    ShowCategory(group);
    ShowCustom();
    Changed();
}

void CNewImageModel::OnGroupRenamed(CGalleryObserver*, int)
{
    FillCategories();
    Changed();
}

void CNewImageModel::OnGroupDeleted(CGalleryObserver*, int group)
{
    const bool wasCustom = customShown;
    // The group still counts in the gallery here, so the neighbour is chosen by its present index:
    // deleting 0 of three shows 1, which the next line turns into 0. Deleting 2 shows 1, which
    // stays.
    if (group == shownCategory) ShowCategory(group > 0 ? group - 1 : (m_gallery.GetGroupCount() > 1 ? 1 : -1));
    if (shownCategory > group) --shownCategory; // the categories after it move up once it leaves
    // Erased by hand, because FillCategories would list the departing group again.
    if (group >= 0 && group < int(categories.size())) categories.erase(categories.begin() + group);
    if (!wasCustom && !sizes.empty()) {
        SelectSize(0);
    } else {
        sizes.clear();
        customShown = false;
        ShowCustom();
    }
    Changed();
}

void CNewImageModel::OnItemAdded(CGalleryObserver*, int group, int item)
{
    if (group != shownCategory) return;
    FillSizes();
    // Only selects the entry; a preset made by AddSize already has the values in the fields.
    SelectPresetData(item);
    Changed();
}

void CNewImageModel::OnItemChanged(CGalleryObserver*, int group, int item)
{
    if (group != shownCategory) return;
    FillSizes();
    SelectPresetData(item);
    Changed();
}

void CNewImageModel::OnItemDeleted(CGalleryObserver*, int group, int)
{
    if (group != shownCategory) return;
    // The selection must be read before FillSizes resets it. The entry that takes the deleted
    // one's position is then selected, or the last one: position 2 with two presets left gives 1.
    const bool hadPreset = HasPreset();
    const int position = selectedSize;
    FillSizes();
    if (sizes.empty()) ShowCustom();
    else if (hadPreset) SelectSize(std::min(position, int(sizes.size()) - 1));
    else ShowCustom();
    Changed();
}
