#pragma once
// The size list and the width, height, left and top boxes that both layout pages show for a
// picture's cell: the list holds the entries given first, the crop tool's preset print sizes
// (item data: the preset's index) and "Custom" (-1).
#include <QString>

#include <utility>
#include <vector>

class CStudioLengthEdit;
class QComboBox;
class QFormLayout;

struct PlacementEdits {
    explicit PlacementEdits(const std::vector<std::pair<QString, int>>& firstEntries = {});
    // The five rows of the form.
    void AddRows(QFormLayout& form) const;

    QComboBox* size;
    CStudioLengthEdit* width;
    CStudioLengthEdit* height;
    CStudioLengthEdit* left;
    CStudioLengthEdit* top;
};
