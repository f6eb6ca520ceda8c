/*
 * Keeps an ordered list of row pointers in blocks of limited size, so that an insertion or removal
 * shifts the rows of one block and not of the whole list. The blocks, the index at which each one
 * starts and the total size describe the same list and have to change together. Insertion splits a
 * block that grows past the limit, removal merges one that has become small, and a move between
 * blocks is a removal followed by an insertion. Work that needs one contiguous array runs between
 * joinBlocks and splitJoined. Rows are compared by address and not read or deleted here.
 */
#include "core/UiCore/Table/hpf_row_list.h"

#include <algorithm>
#include <atomic>

namespace norva::pylon::uicore {

namespace {

// 256 pointers, 2 KiB: a move within a block is a few hundred bytes, and 20,000 rows make about
// 100 blocks, whose 400 bytes of starts are what an insertion or removal writes besides.
constexpr int kDefaultMaxBlock = 256;
// 0 means no override. A list takes its limit in the constructor, so a change here does not resize
// the blocks of lists that exist already.
std::atomic<int> g_maxBlockForTesting{0};

}  // namespace

int HpfRowList::defaultMaxBlock()
{
    const int forTesting = g_maxBlockForTesting.load(std::memory_order_relaxed);
    return forTesting > 0 ? forTesting : kDefaultMaxBlock;
}

// Zero or less brings the default back; 1 is raised to 2, the same lower bound as in the
// constructor.
void HpfRowList::setMaxBlockForTesting(int maxBlock)
{
    g_maxBlockForTesting.store(maxBlock > 0 ? std::max(maxBlock, 2) : 0, std::memory_order_relaxed);
}

HpfRowList::HpfRowList(int maxBlock) : m_nMaxBlock(static_cast<size_t>(std::max(maxBlock, 2))) {}

void HpfRowList::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_nSize = 0;
}

// Needs at least one block. An index at or past the end gives the last block.
size_t HpfRowList::blockOf(size_t index) const
{
    // The last block starting at or before index. Blocks hold about as many rows each: the block
    // the index falls in at an even fill, or one of its neighbours, most of the time.
    const size_t blocks = m_starts.size();
    // With 1000 rows in 5 blocks, index 500 gives 500 * 5 / 1000 = block 2. The steps below
    // correct a near miss; after three of them the binary search takes over, so uneven blocks do
    // not cause a long walk.
    size_t guess = std::min(blocks - 1, index * blocks / std::max<size_t>(m_nSize, 1));
    for (int step = 0; step < 3; ++step) {
        if (m_starts[guess] > index) {
            --guess;
        } else if (guess + 1 < blocks && m_starts[guess + 1] <= index) {
            ++guess;
        } else {
            return guess;
        }
    }
    // Finds the first block that starts after index; the one before it holds the index. There is
    // such a block because the first start is 0.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<unsigned>(index));
    return static_cast<size_t>(after - m_starts.begin()) - 1;
}

// The block itself keeps its start; only those behind it move by one.
void HpfRowList::shiftStarts(size_t block, bool up)
{
    for (size_t b = block + 1; b < m_starts.size(); ++b) {
        up ? ++m_starts[b] : --m_starts[b];
    }
}

// index may equal the size, which appends; a larger one is not allowed.
void HpfRowList::insert(size_t index, value_type row)
{
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_starts.push_back(0);
    }
    // At the end of a block rather than the front of the next: appending fills the last block.
    size_t block = index >= m_nSize ? m_blocks.size() - 1 : blockOf(index);
    // On a boundary the row can end the previous block or begin this one without changing the
    // order. The smaller block takes it, which puts off a split.
    if (block > 0 && index == m_starts[block] && m_blocks[block - 1].size() < m_blocks[block].size()) {
        --block;
    }
    Block& rows = m_blocks[block];
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index - m_starts[block]), row);
    ++m_nSize;
    shiftStarts(block, true);
    if (rows.size() <= m_nMaxBlock) {
        return;
    }
    // Split in halves; the new block takes the second half.
    const size_t half = rows.size() / 2;
    Block second;
    // Room for one row over the limit, because a block holds that many for a moment before it is
    // split.
    second.reserve(m_nMaxBlock + 1);
    second.assign(rows.begin() + static_cast<std::ptrdiff_t>(half), rows.end());
    rows.resize(half);
    // The later starts were already shifted for the new row and stay right, as a split adds no
    // rows. With a limit of 256, a block of 257 starting at 512 becomes 128 and 129 rows, the
    // second starting at 640.
    const unsigned secondStart = m_starts[block] + static_cast<unsigned>(half);
    // This insertion can move the blocks in memory and invalidate the reference rows, so
    // everything taken from it is read beforehand.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block + 1), std::move(second));
    m_starts.insert(m_starts.begin() + static_cast<std::ptrdiff_t>(block + 1), secondStart);
}

// index must be below the size.
void HpfRowList::erase(size_t index)
{
    const size_t block = blockOf(index);
    Block& rows = m_blocks[block];
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(index - m_starts[block]));
    --m_nSize;
    shiftStarts(block, false);
    // An empty block would share its start with the next one, so it is dropped at once; the walks
    // in findNear rely on every block having a row.
    if (rows.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(block));
        m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(block));
        return;
    }
    mergeSmall(block);
}

// With a limit of 256 a block below 64 rows joins a neighbour if both together have at most 128.
// The result is at most half full, so insertions that follow do not split it again right away.
void HpfRowList::mergeSmall(size_t block)
{
    if (m_blocks[block].size() >= m_nMaxBlock / 4) {
        return;
    }
    const auto fits = [this, block](size_t other) {
        return m_blocks[block].size() + m_blocks[other].size() <= m_nMaxBlock / 2;
    };
    size_t into = block;
    if (block > 0 && fits(block - 1)) {
        into = block - 1;
    } else if (block + 1 < m_blocks.size() && fits(block + 1)) {
        into = block + 1;
    }
    if (into == block) {
        return;
    }
    // The earlier of the two takes the rows of the later.
    const size_t first = std::min(into, block);
    Block& kept = m_blocks[first];
    Block& gone = m_blocks[first + 1];
    kept.insert(kept.end(), gone.begin(), gone.end());
    m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(first + 1));
    // Only the later start goes: the kept block begins where it did, and the blocks behind both
    // have not moved.
    m_starts.erase(m_starts.begin() + static_cast<std::ptrdiff_t>(first + 1));
}

// to is the row's index after the move. An index out of range leaves the list unchanged.
void HpfRowList::move(size_t from, size_t to)
{
    if (from == to || from >= m_nSize || to >= m_nSize) {
        return;
    }
    const size_t block = blockOf(from);
    if (holds(block, to)) {
        // Within one block: only the rows between the two places move.
        const auto at = [this, block](size_t index) {
            return m_blocks[block].begin() + static_cast<std::ptrdiff_t>(index - m_starts[block]);
        };
        // Moving 1 to 3 turns A B C D into A C D B; moving 3 to 1 gives A D B C. The starts stay
        // valid because the block keeps its size.
        if (from < to) {
            std::rotate(at(from), at(from + 1), at(to + 1));
        } else {
            std::rotate(at(to), at(from), at(from + 1));
        }
        return;
    }
    // The pointer is copied before erase removes it. After that, to counts in the list without the
    // row, which is the final index; for the last place it equals the new size and insert appends.
    const value_type row = (*this)[from];
    erase(from);
    insert(to, row);
}

// Goes through the whole list by address and does not depend on the order, so it also finds a row
// whose sort value has changed.
int HpfRowList::indexOf(const IBaseHpfTableData* row) const
{
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const auto found = std::find(m_blocks[b].begin(), m_blocks[b].end(), row);
        if (found != m_blocks[b].end()) {
            return static_cast<int>(m_starts[b] + static_cast<unsigned>(found - m_blocks[b].begin()));
        }
    }
    return -1;
}

// Leaves one block that may be far over the limit, so splitJoined has to follow before the list is
// used normally again.
void HpfRowList::joinBlocks()
{
    if (m_blocks.size() <= 1) {
        return;
    }
    Block& first = m_blocks.front();
    first.reserve(m_nSize);
    for (size_t b = 1; b < m_blocks.size(); ++b) {
        first.insert(first.end(), m_blocks[b].begin(), m_blocks[b].end());
    }
    m_blocks.resize(1);
    m_starts.resize(1);
}

void HpfRowList::splitJoined()
{
    if (m_blocks.size() != 1 || m_nSize <= m_nMaxBlock) {
        return;
    }
    // Filling to three quarters leaves room for insertions: with a limit of 256, blocks get 192
    // rows and take 64 more before one splits. 1000 rows give starts 0, 192, 384, 576, 768 and
    // 960, the last block with 40 rows.
    const size_t fill = std::max<size_t>(m_nMaxBlock * 3 / 4, 1);
    Block joined = std::move(m_blocks.front());
    m_blocks.clear();
    m_starts.clear();
    for (size_t start = 0; start < joined.size(); start += fill) {
        Block rows;
        rows.reserve(m_nMaxBlock + 1);
        const auto from = joined.begin() + static_cast<std::ptrdiff_t>(start);
        rows.assign(from, from + static_cast<std::ptrdiff_t>(std::min(fill, joined.size() - start)));
        m_blocks.push_back(std::move(rows));
        m_starts.push_back(static_cast<unsigned>(start));
    }
}

// Looks at the rows from around - window to around + window, nearest runs first, so -1 means only
// that the row is not in that range. Useful when the row's old index is roughly known.
int HpfRowList::findNear(const IBaseHpfTableData* row, size_t around, size_t window) const
{
    if (around >= m_nSize) {
        return -1;
    }
    // Two cursors walk away from around, a short run of pointers at a time on each side: the right
    // one from around on, the left one from around - 1 down.
    constexpr size_t kRun = 16;
    size_t rightBlock = blockOf(around);
    size_t rightAt = around - m_starts[rightBlock];
    size_t leftBlock = rightBlock;
    size_t leftEnd = rightAt;       // the left cursor's next row is leftEnd - 1 in leftBlock
    size_t rightLeft = window + 1;  // around itself, then window more
    size_t leftLeft = window;
    while (rightLeft > 0 || leftLeft > 0) {
        if (rightLeft > 0) {
            // At the end of a block the cursor goes on at the start of the next; after the last
            // block this side is finished and the left one continues alone.
            if (rightAt == m_blocks[rightBlock].size()) {
                if (rightBlock + 1 == m_blocks.size()) {
                    rightLeft = 0;
                } else {
                    ++rightBlock;
                    rightAt = 0;
                }
            }
            if (rightLeft > 0) {
                const Block& rows = m_blocks[rightBlock];
                // A run stops at 16 rows, the block's end or the rest of the window. With window
                // 20 and no block end in the way, the right side checks 16 and then 5 rows, the
                // left 16 and then 4.
                const size_t end = std::min(rows.size(), rightAt + std::min(kRun, rightLeft));
                for (size_t k = rightAt; k < end; ++k) {
                    if (rows[k] == row) {
                        return static_cast<int>(m_starts[rightBlock] + k);
                    }
                }
                rightLeft -= end - rightAt;
                rightAt = end;
            }
        }
        if (leftLeft > 0) {
            if (leftEnd == 0) {
                if (leftBlock == 0) {
                    leftLeft = 0;
                } else {
                    --leftBlock;
                    leftEnd = m_blocks[leftBlock].size();
                }
            }
            if (leftLeft > 0) {
                const Block& rows = m_blocks[leftBlock];
                // Limited by leftEnd as well, since the unsigned subtraction would wrap around
                // below 0.
                const size_t begin = leftEnd - std::min(leftEnd, std::min(kRun, leftLeft));
                for (size_t k = leftEnd; k > begin; --k) {
                    if (rows[k - 1] == row) {
                        return static_cast<int>(m_starts[leftBlock] + k - 1);
                    }
                }
                leftLeft -= leftEnd - begin;
                leftEnd = begin;
            }
        }
    }
    return -1;
}

// Each start must equal the number of rows before it, no block may be empty or over the limit, and
// the rows must add up to the stored size. Between joinBlocks and splitJoined a long list fails
// this check.
bool HpfRowList::isConsistent() const
{
    if (m_blocks.size() != m_starts.size()) {
        return false;
    }
    size_t start = 0;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        if (m_starts[b] != start || m_blocks[b].empty() || m_blocks[b].size() > m_nMaxBlock) {
            return false;
        }
        start += m_blocks[b].size();
    }
    return start == m_nSize;
}

}  // namespace norva::pylon::uicore
