#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace norva::pylon::uicore {

class IBaseHpfTableData;

// An ordered list of row pointers (the rows are owned elsewhere) kept in blocks of at most a few
// hundred: taking a row out or putting one in moves the pointers of one block and the start
// indexes of the blocks, not the whole list. An update that moves a row in a sorted list of
// 20,000 thus writes a few cache lines instead of a hundred kilobytes, which the next writer, on
// another processor, would have to fetch again.
//
// Reading by index finds the block from the starts (where the index falls at an even fill, then a
// step or two, else a binary search); the searches and the iterators keep the block of their last
// access, so a walk or a narrowing search stays in it. Not thread-safe: the model's lock guards it.
class HpfRowList
{
public:
    using value_type = IBaseHpfTableData*;

    explicit HpfRowList(int maxBlock = defaultMaxBlock());

    size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    void clear();
    // Nothing to reserve; kept for callers written against a vector.
    void reserve(size_t) {}

    value_type operator[](size_t index) const
    {
        const size_t block = blockOf(index);
        return m_blocks[block][index - m_starts[block]];
    }
    value_type& operator[](size_t index)
    {
        const size_t block = blockOf(index);
        return m_blocks[block][index - m_starts[block]];
    }
    // The same, starting from the block of the caller's last access (hint, updated).
    value_type at(size_t index, size_t& hint) const { return ref(index, hint); }
    value_type& at(size_t index, size_t& hint) { return ref(index, hint); }

    // row at index (0 to size); the rows from index on move one place back.
    void insert(size_t index, value_type row);
    void push_back(value_type row) { insert(m_nSize, row); }
    void erase(size_t index);
    // Moves the row at from so that it ends at index to (list move semantics).
    void move(size_t from, size_t to);
    // The index of the row by identity, -1 when absent: a walk.
    int indexOf(const IBaseHpfTableData* row) const;
    // The same within window places on either side of around (below size), nearest first; -1
    // when it is not there. Reads the list only, no row.
    int findNear(const IBaseHpfTableData* row, size_t around, size_t window) const;

    // f(first, last) over the rows as one array, which f may reorder in place (a sort over the
    // whole list, with raw pointers instead of the block-finding iterators); the list is in
    // blocks again after it. The rows stay in the list's own storage: the blocks are joined into
    // one and split again.
    template <class F>
    void inOnePiece(F&& f)
    {
        joinBlocks();
        struct Split
        {
            HpfRowList* list;
            ~Split() { list->splitJoined(); }
        } split{this};
        if (!m_blocks.empty()) {
            f(m_blocks.front().data(), m_blocks.front().data() + m_blocks.front().size());
        }
    }

    template <class F>
    void forEach(F&& f) const
    {
        for (const Block& block : m_blocks) {
            for (value_type row : block) {
                f(row);
            }
        }
    }

    template <bool Const>
    class Iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = HpfRowList::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using List = std::conditional_t<Const, const HpfRowList, HpfRowList>;

        Iterator() = default;
        Iterator(List* list, difference_type index) : m_pList(list), m_nIndex(index) {}

        reference operator*() const { return m_pList->ref(static_cast<size_t>(m_nIndex), m_nHint); }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++()
        {
            ++m_nIndex;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++m_nIndex;
            return old;
        }
        Iterator& operator--()
        {
            --m_nIndex;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator old = *this;
            --m_nIndex;
            return old;
        }
        Iterator& operator+=(difference_type n)
        {
            m_nIndex += n;
            return *this;
        }
        Iterator& operator-=(difference_type n)
        {
            m_nIndex -= n;
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return a.m_nIndex - b.m_nIndex;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_nIndex == b.m_nIndex; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.m_nIndex != b.m_nIndex; }
        friend bool operator<(const Iterator& a, const Iterator& b) { return a.m_nIndex < b.m_nIndex; }
        friend bool operator>(const Iterator& a, const Iterator& b) { return a.m_nIndex > b.m_nIndex; }
        friend bool operator<=(const Iterator& a, const Iterator& b) { return a.m_nIndex <= b.m_nIndex; }
        friend bool operator>=(const Iterator& a, const Iterator& b) { return a.m_nIndex >= b.m_nIndex; }
        difference_type index() const { return m_nIndex; }

    private:
        List* m_pList = nullptr;
        difference_type m_nIndex = 0;
        mutable size_t m_nHint = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, static_cast<std::ptrdiff_t>(m_nSize)); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<std::ptrdiff_t>(m_nSize)); }

    // The largest block of the lists made from now on (at least 2); for tests that want many
    // blocks of few rows. 0 gives the default back.
    static void setMaxBlockForTesting(int maxBlock);
    // What a list checks of itself: the blocks' starts and sizes add up. For tests.
    bool isConsistent() const;

private:
    using Block = std::vector<value_type>;

    static int defaultMaxBlock();
    // The block holding index (below size).
    size_t blockOf(size_t index) const;
    bool holds(size_t block, size_t index) const
    {
        return index >= m_starts[block] && index < m_starts[block] + m_blocks[block].size();
    }
    size_t blockNear(size_t index, size_t& hint) const
    {
        if (hint < m_blocks.size()) {
            if (holds(hint, index)) {
                return hint;
            }
            if (hint + 1 < m_blocks.size() && holds(hint + 1, index)) {
                return ++hint;
            }
        }
        hint = blockOf(index);
        return hint;
    }
    const value_type& ref(size_t index, size_t& hint) const
    {
        const size_t block = blockNear(index, hint);
        return m_blocks[block][index - m_starts[block]];
    }
    value_type& ref(size_t index, size_t& hint)
    {
        const size_t block = blockNear(index, hint);
        return m_blocks[block][index - m_starts[block]];
    }
    // The starts of the blocks after block move by one place.
    void shiftStarts(size_t block, bool up);
    // All rows into the first block, and back into blocks three quarters full.
    void joinBlocks();
    void splitJoined();
    // A block that fell below a quarter joins a neighbour when both fit in half a block.
    void mergeSmall(size_t block);

    std::vector<Block> m_blocks;
    // The index of each block's first row: kept apart from the blocks, so that a change writes
    // few cache lines.
    std::vector<unsigned> m_starts;
    size_t m_nSize = 0;
    size_t m_nMaxBlock;
};

}  // namespace norva::pylon::uicore
