#include "platform/ui/dock/DockLayoutCheck.h"

#include <QDataStream>
#include <QIODevice>

namespace OUI::Dock {

namespace {

constexpr int kVersionMarker = 0xff;
constexpr quint8 kDockSectionMarker = 0xfd;
constexpr quint8 kFloatingGroupMarker = 0xf9;
constexpr quint8 kToolBarSectionMarker = 0xfe;
constexpr quint8 kExtendedToolBarSectionMarker = 0xfc;
constexpr quint8 kSequenceMarker = 0xfc;
constexpr quint8 kTabMarker = 0xfa;
constexpr quint8 kPaneMarker = 0xfb;
constexpr int kDockAreas = 4;
// Splits nest a few levels in practice; the bound keeps a hostile block off the stack.
constexpr int kDeepestNesting = 32;

class CReader {
public:
    explicit CReader(const QByteArray& state) : m_stream(state), m_size(state.size()) {}

    bool Ok() const { return m_stream.status() == QDataStream::Ok; }
    qint64 Position() const { return m_stream.device()->pos(); }
    qint64 Left() const { return m_size - Position(); }
    quint8 Byte()
    {
        quint8 value = 0;
        m_stream >> value;
        return value;
    }
    qint32 Int()
    {
        qint32 value = 0;
        m_stream >> value;
        return value;
    }
    bool SkipInts(int count)
    {
        for (int i = 0; i < count; ++i) Int();
        return Ok();
    }
    // A name: its byte count (all ones for none), then as many bytes of UTF-16.
    bool SkipName()
    {
        const quint32 bytes = quint32(Int());
        if (bytes == 0xffffffffu) return Ok();
        if (!Ok() || bytes % 2 != 0 || bytes > Left()) return false;
        m_stream.skipRawData(int(bytes));
        return Ok();
    }

private:
    QDataStream m_stream;
    qint64 m_size;
};

// One area's group: a split or a tab group of panes and nested groups.
bool CheckGroup(CReader& in, int depth)
{
    if (depth > kDeepestNesting) return false;
    const quint8 marker = in.Byte();
    if (marker != kSequenceMarker && marker != kTabMarker) return false;
    if (marker == kTabMarker) in.Int(); // the current tab
    const quint8 orientation = in.Byte();
    if (orientation != Qt::Horizontal && orientation != Qt::Vertical) return false;
    const qint32 count = in.Int();
    // Every item takes at least its marker and four numbers.
    if (!in.Ok() || count < 0 || count > in.Left() / 17) return false;
    for (qint32 i = 0; i < count; ++i) {
        const quint8 item = in.Byte();
        if (item == kPaneMarker) {
            if (!in.SkipName()) return false;
            in.Byte(); // visible, floating
            if (!in.SkipInts(4)) return false;
        } else if (item == kSequenceMarker) {
            if (!in.SkipInts(4) || !CheckGroup(in, depth + 1)) return false;
        } else {
            return false;
        }
    }
    return in.Ok();
}

bool IsCorner(qint32 area)
{
    return area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea || area == Qt::TopDockWidgetArea
        || area == Qt::BottomDockWidgetArea;
}

// The window's marker and the version it was saved with.
bool CheckHeader(CReader& in, int version) { return in.Int() == kVersionMarker && in.Int() == version && in.Ok(); }

// The dock section after its marker: the areas, the central widget's size and the corners.
bool CheckDockSection(CReader& in)
{
    const qint32 areas = in.Int();
    if (!in.Ok() || areas < 0 || areas > kDockAreas) return false;
    bool seen[kDockAreas] = {};
    for (qint32 i = 0; i < areas; ++i) {
        const qint32 area = in.Int();
        if (!in.Ok() || area < 0 || area >= kDockAreas || seen[area]) return false;
        seen[area] = true;
        if (!in.SkipInts(2) || !CheckGroup(in, 0)) return false; // the area's size, its group
    }
    if (!in.SkipInts(2)) return false; // the central widget's size
    for (int corner = 0; corner < 4; ++corner)
        if (!IsCorner(in.Int())) return false;
    return in.Ok();
}

// The toolbar section after its marker: rows of toolbars by area, each toolbar by name with
// its shown state, place, size and packed floating geometry (one number more when extended).
bool CheckToolBarSection(CReader& in, bool extended)
{
    const int itemNumbers = extended ? 4 : 3;
    const qint32 rows = in.Int();
    // Every row takes at least its area and count; every toolbar its name's count, the shown
    // state and its numbers.
    if (!in.Ok() || rows < 0 || rows > in.Left() / 8) return false;
    for (qint32 row = 0; row < rows; ++row) {
        const qint32 area = in.Int(), count = in.Int();
        if (!in.Ok() || area < 0 || area >= kDockAreas || count < 0 || count > in.Left() / (5 + 4 * itemNumbers))
            return false;
        for (qint32 i = 0; i < count; ++i) {
            if (!in.SkipName()) return false;
            in.Byte();
            if (!in.SkipInts(itemNumbers)) return false;
        }
    }
    return in.Ok();
}

} // namespace

std::optional<QByteArray> CheckedDockLayout(const QByteArray& state)
{
    CReader in(state);
    if (!CheckHeader(in, 0) || in.Byte() != kDockSectionMarker || !CheckDockSection(in)) return std::nullopt;
    return state.left(in.Position());
}

bool IsSoundWindowLayout(const QByteArray& state, int version)
{
    CReader in(state);
    if (!CheckHeader(in, version)) return false;
    while (in.Left() > 0) {
        bool sound = false;
        switch (in.Byte()) {
        case kDockSectionMarker: sound = CheckDockSection(in); break;
        case kFloatingGroupMarker: sound = in.SkipInts(4) && CheckGroup(in, 0); break; // its geometry, its group
        case kToolBarSectionMarker: sound = CheckToolBarSection(in, false); break;
        case kExtendedToolBarSectionMarker: sound = CheckToolBarSection(in, true); break;
        default: break;
        }
        if (!sound) return false;
    }
    return true;
}

} // namespace OUI::Dock
