#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/large_memory.h"
#include "core/qso_line.h"
#include "core/text_chunk.h"

namespace quillmark {

/// An ordered list of QSO lines. Lines are kept byte for byte in blocks with their sort keys,
/// so a group of many thousands of lines takes insertions, removals and lookups by index
/// without moving the whole list. A line is held without its trailing blanks (an imported
/// line has 38 of them), packed with the others in large text chunks, and given back whole, so a
/// million lines take about 90 MB. The group remembers how many of its leading lines are known to
/// stand in the single-QSO order; the ordered insertion searches that part by bisection and walks
/// only what was appended out of order behind it.
class QsoGroup {
  public:
    size_t size() const { return size_; }
    /// Whether every line is known to give a band key and to stand in the single-QSO order:
    /// true for a group built by ordered insertions and appends that kept the order.
    bool KnownInOrder() const { return orderedCount_ == size_; }
    bool empty() const { return size_ == 0; }
    QsoLine operator[](size_t index) const;
    /// A copy of all lines, first to last.
    std::vector<QsoLine> Lines() const;

    void Append(QsoLine line);
    void Insert(size_t index, QsoLine line);
    void Remove(size_t index);
    void Replace(size_t index, QsoLine line);
    void Swap(size_t first, size_t second);
    void Clear();

    /// Puts the line where the single-QSO order walk from the first line would put it: before
    /// the first line that orders after it, after every line equal to it. Returns its index.
    /// Throws ConversionError, inserting nothing, when the new line or a line the walk meets
    /// gives no band key.
    size_t InsertOrdered(QsoLine line);

    /// Takes every line of `added`, in any order, and puts it where InsertOrdered one by one
    /// would have: stably sorted, after this group's own lines where keys are equal. This group
    /// must be known to be in order and every added line must give a band key. One sort and
    /// one merge, however many lines come; `added` is left empty.
    void MergeOrdered(QsoGroup& added);

    /// Calls f(line) for every line, first to last. The line passed lasts only for the call.
    template <typename F>
    void ForEach(F&& f) const {
        QsoLine line;
        for (const auto& block : blocks_) {
            for (const Entry& entry : block) {
                CopyTo(entry, line);
                f(static_cast<const QsoLine&>(line));
            }
        }
    }

  private:
    // Band and mode keys of a line; band -1 when the line gives no band key.
    struct Keys {
        int band = -1;
        int mode = 0;
    };
    // A line without its trailing blanks, held in one of the group's text chunks, and its keys.
    struct Entry {
        uint32_t chunk = 0;
        uint32_t offset = 0;
        uint32_t kept = 0;
        uint32_t blanks = 0;
        Keys keys;
    };
    // A line as the order compares it: its kept text and its keys.
    struct KeyedText {
        std::string_view kept;
        Keys keys;
    };
    // Every entry of the group at once, while it is sorted or merged.
    using EntryList = std::vector<Entry, LargeAllocator<Entry>>;
    struct Position {
        size_t block;
        size_t offset;
    };

    /// The line without its trailing blanks: every key of the order reads the same here.
    std::string_view Kept(const Entry& entry) const {
        return {chunks_[entry.chunk].data() + entry.offset, entry.kept};
    }
    KeyedText Keyed(const Entry& entry) const { return {Kept(entry), entry.keys}; }
    void CopyTo(const Entry& entry, QsoLine& line) const {
        line.assign(Kept(entry));
        line.append(entry.blanks, ' ');
    }
    /// Stores the text of a line for a new entry.
    Entry Hold(std::string_view line, Keys keys);
    /// The text of an entry no longer in the group is unused from now on.
    void Release(const Entry& entry);

    static Keys KeysOf(std::string_view line);
    static bool OrdersAfter(const KeyedText& existing, const KeyedText& added);
    KeyedText KeyedAt(size_t index) const;
    /// The first index of the ordered part whose line orders after the new one.
    size_t OrderedUpperBound(const KeyedText& added) const;
    Position Locate(size_t index) const;
    void InsertEntry(size_t index, Entry entry);
    void RebuildStarts();
    /// Every entry, first to last, leaving the group empty but for its text chunks.
    EntryList TakeEntries();
    /// Makes the entries the group's lines, in blocks of kBlockSize; `entries` is left empty.
    void LayOutInBlocks(EntryList&& entries);
    /// Puts the lines in the single-QSO order, equal lines in their present order. Every line
    /// must give a band key.
    void SortInPlace();

    std::vector<std::vector<Entry>> blocks_;
    // The lines' texts, packed one after another so a line costs no allocation of its own.
    // A chunk is never reallocated; removed and replaced lines leave their text behind until
    // half the text is unused.
    std::vector<TextChunk> chunks_;
    size_t textBytes_ = 0;             // in all chunks
    size_t unusedBytes_ = 0;           // of removed and replaced lines
    std::vector<size_t> blockStarts_;  // index of each block's first line
    size_t size_ = 0;
    size_t orderedCount_ = 0;  // leading lines that stand in order, all with band keys
};

/// The one ordered insertion into the single-QSO group (see QsoGroup::InsertOrdered).
inline size_t InsertSingleSorted(QsoGroup& single, QsoLine line) {
    return single.InsertOrdered(std::move(line));
}

/// Where the line opened for editing stands now: at its old index when that still holds the
/// same text, otherwise the first line with that text; nothing when the group no longer has
/// it (deleted or moved away meanwhile).
std::optional<size_t> LocateEditedLine(const QsoGroup& group, size_t openedIndex,
                                       std::string_view openedLine);

/// Replaces the line at oldIndex of the single group by the new line at its sorted place and
/// returns the new line's index. The new line goes in first, so a ConversionError (a line
/// without a band key) leaves the group exactly as it was.
size_t ReplaceSingleSorted(QsoGroup& single, size_t oldIndex, QsoLine line);

}  // namespace quillmark
