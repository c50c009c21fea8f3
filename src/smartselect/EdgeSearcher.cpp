/*
 * Finds the cheapest path from a seed pixel to a target and keeps the unfinished search, so that
 * the next target continues it. Setting a seed builds the edge map and starts a tree there;
 * FindPath then takes nodes from the heap, offers their neighbours a lower cost and settles them
 * until the target is settled. A slot in the node table is null for a pixel not reached yet, a
 * heap node for one reached, and the shared done node for one settled. A new seed or level
 * discards the tree.
 */
#include "src/smartselect/EdgeSearcher.h"

#include "platform/afx/Exceptions.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/raster/Edger.h"

#include <algorithm>

namespace {

// Row and column steps of the eight directions, and the steps back to where each came from.
constexpr int kDr[] = {-1, 0, 0, 1, 1, 1, -1, -1};
// Entries 0 to 3 are the straight steps and 4 to 7 the diagonal ones; FindPath relies on this
// order when it charges the diagonal rate.
constexpr int kDc[] = {0, -1, 1, 0, 1, -1, 1, -1};
// The seed settles with this value. It must fit in 4 bits and equal the default direction of a new
// node.
constexpr std::uint8_t kNoDirection = 8;

} // namespace

// --- The radix heap ---

CRHeap::~CRHeap() = default;

void CRHeap::SetRange(int maxArcCost, int elements)
{
    m_maxArcCost = maxArcCost;
    m_elements = elements;
    // For the searcher's largest cost of 100 the loop stops at b = 6, since 2 << 6 is above 101,
    // which gives 8 buckets.
    int b = 0;
    while ((2 << b) <= maxArcCost + 1) ++b; // b = floor(log2(C + 1))
    m_buckets = b + 2;
    Reset();
}

void CRHeap::Reset()
{
    m_heads.clear();
    m_heads.resize(std::size_t(m_buckets) + 1);
    // Bucket k takes the keys above bound k - 1 up to and including bound k. At first bucket 1
    // takes key 0, bucket 2 key 1, bucket 3 keys 2 to 3, with widths doubling from there; the last
    // bound lies above the dearest possible path.
    m_bounds.assign(std::size_t(m_buckets) + 1, 0);
    m_bounds[0] = -1;
    for (int k = 1; k < m_buckets; ++k) m_bounds[std::size_t(k)] = (std::int64_t(1) << (k - 1)) - 1;
    m_bounds[std::size_t(m_buckets)] = std::int64_t(m_elements) * m_maxArcCost + 1;
}

void CRHeap::Unlink(CRadixNode* node)
{
    if (node->m_prev) node->m_prev->m_next = node->m_next;
    if (node->m_next) node->m_next->m_prev = node->m_prev;
    node->m_prev = node->m_next = nullptr;
    node->m_bucket = -1;
}

void CRHeap::InsertFrom(int bucket, CRadixNode* node)
{
    // Looks downwards for the first bound below the key. A key above the last bound, or smaller
    // than the last one extracted, fits no bucket and throws.
    for (int k = std::min(bucket, m_buckets); k >= 0; --k) {
        if (m_bounds[std::size_t(k)] >= node->m_key) continue;
        if (k + 1 > m_buckets) break;
        std::unique_ptr<CRadixNode>& head = m_heads[std::size_t(k) + 1];
        if (!head) head = std::make_unique<CRadixNode>();
        node->m_prev = head.get();
        node->m_next = head->m_next;
        if (head->m_next) head->m_next->m_prev = node;
        head->m_next = node;
        node->m_bucket = k + 1;
        return;
    }
    throw CInvalidArgException();
}

void CRHeap::Insert(CRadixNode* node) { InsertFrom(m_buckets, node); }

void CRHeap::DecreaseKey(CRadixNode* node, int key)
{
    // Unlink clears the bucket number, so it is read first. A smaller key cannot belong above its
    // old bucket, so the search starts at that bucket's lower bound.
    const int bucket = node->m_bucket;
    node->m_key = key;
    Unlink(node);
    InsertFrom(bucket - 1, node);
}

bool CRHeap::IsEmpty() const
{
    for (int k = 1; k <= m_buckets; ++k)
        if (m_heads[std::size_t(k)] && m_heads[std::size_t(k)]->m_next) return false;
    return true;
}

CRadixNode* CRHeap::ExtractMin()
{
    int k = 1;
    while (k <= m_buckets && !(m_heads[std::size_t(k)] && m_heads[std::size_t(k)]->m_next)) ++k;
    if (k > m_buckets) return nullptr;
    CRadixNode* head = m_heads[std::size_t(k)].get();
    CRadixNode* best = head->m_next;
    // Bucket 1 holds a single key value, so its first node will do; wider buckets have to be
    // scanned.
    if (k > 1)
        for (CRadixNode* n = best->m_next; n; n = n->m_next)
            if (n->m_key < best->m_key) best = n;
    Unlink(best);
    const std::int64_t d = best->m_key, oldBound = m_bounds[std::size_t(k)];
    // The buckets below k are empty here, so their bounds may move up to the extracted key. With
    // 70 taken from bucket 8, bounds 1 to 5 become 70, 71, 73, 77 and 85, and a remaining key of
    // 82 moves to bucket 5.
    m_bounds[0] = d - 1;
    m_bounds[1] = d;
    for (int j = 2; j < k; ++j)
        m_bounds[std::size_t(j)] = std::min(m_bounds[std::size_t(j) - 1] + (std::int64_t(1) << (j - 2)), oldBound);
    // The rest of the bucket spreads over the narrower buckets below it (some may stay).
    CRadixNode* rest = head->m_next;
    head->m_next = nullptr;
    if (rest) rest->m_prev = nullptr;
    while (rest) {
        CRadixNode* next = rest->m_next;
        rest->m_prev = rest->m_next = nullptr;
        InsertFrom(k, rest);
        rest = next;
    }
    return best;
}

// --- The searcher ---

CEdgeSearcher::CEdgeSearcher(const Kernel::CBaseBitmap* image)
    : m_image(image), m_windowSize(image ? image->GetSize() : CSize())
{
}

CFibEdgeSearcher::CFibEdgeSearcher(const Kernel::CBaseBitmap* image)
    : CEdgeSearcher(image), m_heap(std::make_unique<CRHeap>()), m_done(std::make_unique<CEdgerRadixNode>())
{
    m_windowSize = {kDefaultWindow, kDefaultWindow};
    m_heap->SetRange(kMaxArcCost, image ? image->Width() * image->Height() : 0);
    m_done->m_settled = true;
}

CFibEdgeSearcher::~CFibEdgeSearcher()
{
    // Nodes still in the table join the free list first, so one loop deletes them all; the done
    // node is left out because m_done owns it.
    FreeNodes();
    for (CEdgerRadixNode* node : m_freeNodes) delete node;
}

int CFibEdgeSearcher::StepCost(int strength, int level, bool diagonal)
{
    // Strength 100 gives class 9, or 11 diagonally. Strength 40 gives class 13, which at level 12
    // becomes 66, or 82 diagonally; this dearest step must stay within kMaxArcCost for the heap's
    // bounds to hold.
    int e = (255 - strength) >> 4;
    if (e > level) e = kOffEdgeCost;
    return diagonal ? e + (e >> 2) : e;
}

void CFibEdgeSearcher::SetLevel(int level)
{
    m_level = std::clamp(level, 0, kMaxLevel);
    // The costs already in the tree were worked out with the old level, so none of them can be
    // kept.
    if (m_seedSet) StartSearch();
}

void CFibEdgeSearcher::IncreaseLevel()
{
    if (m_level < kMaxLevel) SetLevel(m_level + 1);
}

void CFibEdgeSearcher::DecreaseLevel()
{
    if (m_level > 0) SetLevel(m_level - 1);
}

void CFibEdgeSearcher::SetSeedPoint(CPoint seed)
{
    if (!m_image || m_image->Width() <= 0 || m_image->Height() <= 0) return;
    CRect window(CPoint(seed.x - m_windowSize.cx / 2, seed.y - m_windowSize.cy / 2), m_windowSize);
    window.NormalizeRect();
    window &= CRect(0, 0, m_image->Width(), m_image->Height());
    if (window.IsRectEmpty()) return;
    m_window = window;
    // Clipping can leave the seed outside the window, so it moves to the nearest pixel inside;
    // StartSearch turns it into an index without a check.
    m_seed = CPoint(std::clamp(seed.x, window.left, window.right - 1), std::clamp(seed.y, window.top, window.bottom - 1));
    m_edger = CEdger::CreateEdger(m_edgeModel, m_image, m_window);
    m_edger->Compute();
    m_seedSet = true;
    StartSearch();
}

CEdgerRadixNode* CFibEdgeSearcher::NewNode()
{
    if (m_freeNodes.empty()) return new CEdgerRadixNode;
    CEdgerRadixNode* node = m_freeNodes.back();
    m_freeNodes.pop_back();
    *node = CEdgerRadixNode();
    return node;
}

void CFibEdgeSearcher::FreeNodes()
{
    for (CEdgerRadixNode*& slot : m_nodes) {
        if (slot && slot != m_done.get()) m_freeNodes.push_back(slot);
        slot = nullptr;
    }
}

void CFibEdgeSearcher::StartSearch()
{
    const int area = m_window.Width() * m_window.Height();
    m_heap->SetRange(kMaxArcCost, area);
    // The pointers go to the free list before assign overwrites them. SetRange has just emptied
    // the heap, so no list still links these nodes.
    FreeNodes();
    m_nodes.assign(std::size_t(area), nullptr);
    const int seedIndex = (m_seed.y - m_window.top) * m_window.Width() + (m_seed.x - m_window.left);
    CEdgerRadixNode* node = NewNode();
    node->m_key = 0;
    node->m_index = seedIndex;
    m_nodes[std::size_t(seedIndex)] = node;
    m_heap->Insert(node);
    // Two pixels share a byte, the odd index in the high half; 0x88 puts kNoDirection in both.
    m_directions.assign(std::size_t(area) / 2 + 1, 0x88);
}

int CFibEdgeSearcher::Direction(int index) const
{
    const std::uint8_t pair = m_directions[std::size_t(index) / 2];
    return index % 2 ? pair >> 4 : pair & 0x0F;
}

void CFibEdgeSearcher::Settle(CEdgerRadixNode* node)
{
    const auto index = std::size_t(node->m_index);
    m_nodes[index] = m_done.get();
    std::uint8_t& pair = m_directions[index / 2];
    pair = index % 2 ? std::uint8_t((pair & 0x0F) | (node->m_direction << 4))
                     : std::uint8_t((pair & 0xF0) | node->m_direction);
    m_freeNodes.push_back(node);
}

int CFibEdgeSearcher::FindPath(CPoint target, std::vector<CPoint>& path)
{
    path.clear();
    if (!m_seedSet || !m_window.PtInRect(target)) return -1;
    const int w = m_window.Width(), h = m_window.Height();
    const int m = (target.y - m_window.top) * w + (target.x - m_window.left);
    const Kernel::CBaseBitmap* map = m_edger->GetBitmap();
    while (m_nodes[std::size_t(m)] != m_done.get() && !m_heap->IsEmpty()) {
        auto* s = static_cast<CEdgerRadixNode*>(m_heap->ExtractMin());
        s->m_settled = true;
        const int u = s->m_index, r = u / w, c = u % w;
        for (int dir = 7; dir >= 0; --dir) {
            const int nr = r + kDr[dir], nc = c + kDc[dir];
            if (nr < 0 || nc < 0 || nr >= h || nc >= w) continue;
            const int v = nr * w + nc;
            CEdgerRadixNode*& slot = m_nodes[std::size_t(v)];
            if (slot == m_done.get()) continue;
            const int cost = s->m_key + StepCost(*map->GetBits(CPoint(nc, nr)), m_level, dir >= 4);
            if (!slot) {
                slot = NewNode();
                slot->m_key = cost;
                slot->m_direction = dir;
                slot->m_index = v;
                m_heap->Insert(slot);
            } else if (cost < slot->m_key) {
                slot->m_direction = dir;
                m_heap->DecreaseKey(slot, cost);
            }
        }
        // Settling comes after the neighbours because it puts the node on the free list, where
        // NewNode could hand it out again while its key is still being read.
        Settle(s);
        if (u == m) break;
    }
    // Walk back through the directions to the seed, nearest the target first.
    static constexpr int kBackDr[] = {1, 0, 0, -1, -1, -1, 1, 1};
    static constexpr int kBackDc[] = {0, 1, -1, 0, -1, 1, -1, 1};
    const int seedIndex = (m_seed.y - m_window.top) * w + (m_seed.x - m_window.left);
    // A target on the seed gives an empty path and 0. A path longer than kMaxWalkBack keeps the
    // points nearest the target.
    for (int at = m, steps = 0; at != seedIndex && steps < kMaxWalkBack; ++steps) {
        path.emplace_back(m_window.left + at % w, m_window.top + at / w);
        const int dir = Direction(at);
        if (dir == kNoDirection) break;
        at += kBackDr[dir] * w + kBackDc[dir];
    }
    std::reverse(path.begin(), path.end());
    return int(path.size());
}
