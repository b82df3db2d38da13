#include "core/qso_group.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "core/large_memory.h"

namespace quillmark {
namespace {

// Blocks split when they reach twice this size; small enough that an insertion moves few
// lines, large enough that the block index stays short.
constexpr size_t kBlockSize = 256;
// Text chunks start at 4 KiB and grow with the group; a group past 256 KiB of text takes
// whole huge-page chunks.
constexpr size_t kSmallestChunk = size_t{4} << 10;
constexpr size_t kLargestSmallChunk = size_t{256} << 10;

size_t NextChunkCapacity(size_t textBytes, size_t needed) {
    const size_t grown =
        textBytes < kLargestSmallChunk ? std::max(textBytes, kSmallestChunk) : kHugePageBytes;
    return std::max(grown, needed);
}

}  // namespace

QsoGroup::Entry QsoGroup::Hold(std::string_view line, Keys keys) {
    const std::string_view kept = TrimTrailingBlanks(line);
    if (chunks_.empty() || chunks_.back().room() < kept.size()) {
        // Chunks grow with the group: a small group stays small, a large one has few chunks.
        chunks_.emplace_back(NextChunkCapacity(textBytes_, kept.size()));
    }
    TextChunk& chunk = chunks_.back();
    const Entry entry{static_cast<uint32_t>(chunks_.size() - 1),
                      static_cast<uint32_t>(chunk.size()), static_cast<uint32_t>(kept.size()),
                      static_cast<uint32_t>(line.size() - kept.size()), keys};
    chunk.Append(kept);
    textBytes_ += kept.size();
    return entry;
}

void QsoGroup::Release(const Entry& entry) {
    unusedBytes_ += entry.kept;
    if (unusedBytes_ <= textBytes_ / 2) {
        return;
    }
    // Copy the texts still used into new chunks: seldom enough to cost little per line.
    const std::vector<TextChunk> chunks = std::move(chunks_);
    chunks_.clear();
    textBytes_ = 0;
    unusedBytes_ = 0;
    for (auto& block : blocks_) {
        for (Entry& held : block) {
            const uint32_t blanks = held.blanks;
            held = Hold({chunks[held.chunk].data() + held.offset, held.kept}, held.keys);
            held.blanks = blanks;
        }
    }
}

QsoGroup::Keys QsoGroup::KeysOf(std::string_view line) {
    if (auto keys = OrderKeys::Of(line)) {
        return {keys->band, keys->mode};
    }
    return {};
}

bool QsoGroup::OrdersAfter(const KeyedText& existing, const KeyedText& added) {
    return OrdersBefore({added.keys.band, added.keys.mode}, added.kept,
                        {existing.keys.band, existing.keys.mode}, existing.kept);
}

QsoGroup::Position QsoGroup::Locate(size_t index) const {
    auto it = std::upper_bound(blockStarts_.begin(), blockStarts_.end(), index);
    size_t block = static_cast<size_t>(it - blockStarts_.begin()) - 1;
    return {block, index - blockStarts_[block]};
}

QsoGroup::KeyedText QsoGroup::KeyedAt(size_t index) const {
    if (index >= size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    Position at = Locate(index);
    return Keyed(blocks_[at.block][at.offset]);
}

QsoLine QsoGroup::operator[](size_t index) const {
    if (index >= size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    Position at = Locate(index);
    QsoLine line;
    CopyTo(blocks_[at.block][at.offset], line);
    return line;
}

std::vector<QsoLine> QsoGroup::Lines() const {
    std::vector<QsoLine> lines;
    lines.reserve(size_);
    ForEach([&](const QsoLine& line) { lines.push_back(line); });
    return lines;
}

void QsoGroup::RebuildStarts() {
    blockStarts_.resize(blocks_.size());
    size_t start = 0;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        blockStarts_[b] = start;
        start += blocks_[b].size();
    }
}

void QsoGroup::InsertEntry(size_t index, Entry entry) {
    if (index > size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    // Lines are mostly appended: a line after a full last block starts a new block rather
    // than splitting that one.
    if (blocks_.empty() || (index == size_ && blocks_.back().size() >= kBlockSize)) {
        blocks_.emplace_back().reserve(kBlockSize);
        blockStarts_.push_back(size_);
    }
    Position at =
        index == size_ ? Position{blocks_.size() - 1, blocks_.back().size()} : Locate(index);
    auto& block = blocks_[at.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(at.offset), std::move(entry));
    ++size_;
    if (block.size() >= 2 * kBlockSize) {
        std::vector<Entry> upper(std::make_move_iterator(block.begin() + kBlockSize),
                                 std::make_move_iterator(block.end()));
        block.resize(kBlockSize);
        block.shrink_to_fit();
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block) + 1,
                       std::move(upper));
        RebuildStarts();
    } else {
        for (size_t b = at.block + 1; b < blockStarts_.size(); ++b) {
            ++blockStarts_[b];
        }
    }
}

void QsoGroup::Append(QsoLine line) {
    const Keys keys = KeysOf(line);
    bool extendsOrder = orderedCount_ == size_ && keys.band >= 0 &&
                        (size_ == 0 || !OrdersAfter(KeyedAt(size_ - 1), {line, keys}));
    InsertEntry(size_, Hold(line, keys));
    if (extendsOrder) {
        ++orderedCount_;
    }
}

void QsoGroup::Insert(size_t index, QsoLine line) {
    if (index > size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    if (index == size_) {
        Append(std::move(line));
        return;
    }
    InsertEntry(index, Hold(line, KeysOf(line)));
    orderedCount_ = std::min(orderedCount_, index);
}

void QsoGroup::Remove(size_t index) {
    if (index >= size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    Position at = Locate(index);
    auto& block = blocks_[at.block];
    const Entry removed = block[at.offset];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(at.offset));
    --size_;
    if (index < orderedCount_) {
        --orderedCount_;
    }
    if (block.empty()) {
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block));
        RebuildStarts();
    } else {
        for (size_t b = at.block + 1; b < blockStarts_.size(); ++b) {
            --blockStarts_[b];
        }
    }
    Release(removed);
}

void QsoGroup::Replace(size_t index, QsoLine line) {
    if (index >= size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    const Entry added = Hold(line, KeysOf(line));
    Position at = Locate(index);
    const Entry replaced = std::exchange(blocks_[at.block][at.offset], added);
    orderedCount_ = std::min(orderedCount_, index);
    Release(replaced);
}

void QsoGroup::Swap(size_t first, size_t second) {
    if (first >= size_ || second >= size_) {
        throw std::out_of_range("QSO line index out of range");
    }
    Position a = Locate(first);
    Position b = Locate(second);
    std::swap(blocks_[a.block][a.offset], blocks_[b.block][b.offset]);
    orderedCount_ = std::min({orderedCount_, first, second});
}

void QsoGroup::Clear() {
    blocks_.clear();
    blockStarts_.clear();
    size_ = 0;
    orderedCount_ = 0;
    chunks_.clear();
    textBytes_ = 0;
    unusedBytes_ = 0;
}

size_t QsoGroup::OrderedUpperBound(const KeyedText& added) const {
    if (orderedCount_ == 0) {
        return 0;
    }
    // First the block, by the first line of each block that holds ordered lines, then the line.
    size_t low = 0;
    size_t high = Locate(orderedCount_ - 1).block + 1;
    while (low < high) {
        size_t middle = low + (high - low) / 2;
        if (OrdersAfter(Keyed(blocks_[middle].front()), added)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    if (low == 0) {
        return 0;
    }
    const size_t block = low - 1;
    const auto& entries = blocks_[block];
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(std::min(
                                           entries.size(), orderedCount_ - blockStarts_[block]));
    auto it = std::upper_bound(
        entries.begin(), end, added,
        [this](const KeyedText& a, const Entry& e) { return OrdersAfter(Keyed(e), a); });
    return blockStarts_[block] + static_cast<size_t>(it - entries.begin());
}

size_t QsoGroup::InsertOrdered(QsoLine line) {
    // A line without a band key is refused even by an empty group: standing first, it would
    // make every later insertion fail.
    const KeyedText added{line, {BandKeyOrThrow(line), ModeRank(line)}};

    size_t index = OrderedUpperBound(added);
    if (index == orderedCount_) {
        // Walk what was appended out of order, as the plain walk would.
        for (; index < size_; ++index) {
            const KeyedText existing = KeyedAt(index);
            if (existing.keys.band < 0) {
                BandKeyOrThrow((*this)[index]);
            }
            if (OrdersAfter(existing, added)) {
                break;
            }
        }
    }
    InsertEntry(index, Hold(line, added.keys));
    if (index <= orderedCount_) {
        ++orderedCount_;
    }
    return index;
}

QsoGroup::EntryList QsoGroup::TakeEntries() {
    EntryList entries;
    entries.reserve(size_);
    for (auto& block : blocks_) {
        std::move(block.begin(), block.end(), std::back_inserter(entries));
        // Each block goes as soon as it is emptied, so the entries are never held twice.
        std::vector<Entry>().swap(block);
    }
    blocks_.clear();
    blockStarts_.clear();
    size_ = 0;
    orderedCount_ = 0;
    return entries;
}

namespace {

// The keys of one added line for the sort: band and mode, and the call's first eight bytes
// packed in one number (zero fill keeps the byte order), so most comparisons never reach the
// line text.
struct SortKey {
    uint64_t callStart;
    uint32_t index;  // into the added entries
    uint16_t band;
    uint8_t mode;
};

uint64_t PackedStart(std::string_view call) {
    uint64_t start = 0;
    for (size_t i = 0; i < 8; ++i) {
        start = (start << 8) | (i < call.size() ? static_cast<unsigned char>(call[i]) : 0u);
    }
    return start;
}

}  // namespace

void QsoGroup::LayOutInBlocks(EntryList&& entries) {
    blocks_.clear();
    for (size_t first = 0; first < entries.size(); first += kBlockSize) {
        const auto from = entries.begin() + static_cast<std::ptrdiff_t>(first);
        blocks_.emplace_back(
            from, from + static_cast<std::ptrdiff_t>(std::min(kBlockSize, entries.size() - first)));
    }
    size_ = entries.size();
    EntryList().swap(entries);
    RebuildStarts();
}

void QsoGroup::SortInPlace() {
    // Every block but the last of kBlockSize entries, and the last no larger, so that an index
    // finds its entry without a search. A group filled by appends already is.
    if (blocks_.empty()) {
        return;
    }
    if (blocks_.back().size() > kBlockSize ||
        std::any_of(blocks_.begin(), blocks_.end() - 1,
                    [](const auto& block) { return block.size() != kBlockSize; })) {
        LayOutInBlocks(TakeEntries());
    }
    const auto at = [this](size_t index) -> Entry& {
        return blocks_[index / kBlockSize][index % kBlockSize];
    };
    std::vector<SortKey, LargeAllocator<SortKey>> keys;
    keys.reserve(size_);
    for (size_t i = 0; i < size_; ++i) {
        const Entry& entry = at(i);
        keys.push_back({PackedStart(CallKey(Kept(entry))), static_cast<uint32_t>(i),
                        static_cast<uint16_t>(entry.keys.band),
                        static_cast<uint8_t>(entry.keys.mode)});
    }
    // The single-QSO order, as OrdersBefore has it; equal lines keep their order by their
    // index, which spares a stable sort its buffer.
    std::sort(keys.begin(), keys.end(), [this, &at](const SortKey& a, const SortKey& b) {
        if (a.band != b.band) {
            return a.band > b.band;
        }
        if (a.mode != b.mode) {
            return a.mode < b.mode;
        }
        if (a.callStart != b.callStart) {
            return a.callStart < b.callStart;
        }
        const int calls = CallKey(Kept(at(a.index))).compare(CallKey(Kept(at(b.index))));
        return calls != 0 ? calls < 0 : a.index < b.index;
    });
    // Each place takes the entry its key names, cycle by cycle: the entries move within their
    // blocks, and no second copy of them is ever made.
    std::vector<bool> placed(size_);
    for (size_t start = 0; start < size_; ++start) {
        if (placed[start]) {
            continue;
        }
        const Entry first = at(start);
        size_t place = start;
        for (size_t from = keys[place].index; from != start; from = keys[place].index) {
            at(place) = at(from);
            placed[place] = true;
            place = from;
        }
        at(place) = first;
        placed[place] = true;
    }
    orderedCount_ = size_;
}

void QsoGroup::MergeOrdered(QsoGroup& added) {
    added.SortInPlace();
    // The added lines' texts join this group's chunks as they are.
    const auto firstChunk = static_cast<uint32_t>(chunks_.size());
    chunks_.insert(chunks_.end(), std::make_move_iterator(added.chunks_.begin()),
                   std::make_move_iterator(added.chunks_.end()));
    textBytes_ += added.textBytes_;
    unusedBytes_ += added.unusedBytes_;
    for (auto& block : added.blocks_) {
        for (Entry& entry : block) {
            entry.chunk += firstChunk;
        }
    }
    if (size_ == 0) {
        blocks_ = std::move(added.blocks_);
        size_ = added.size_;
    } else {
        // Inserting one by one puts a line after every line equal to it: the group's own
        // lines stay first where keys are equal.
        EntryList own = TakeEntries();
        std::vector<std::vector<Entry>> blocks;
        std::vector<Entry> block;
        const auto put = [&](const Entry& entry) {
            if (block.empty()) {
                block.reserve(kBlockSize);
            }
            block.push_back(entry);
            if (block.size() == kBlockSize) {
                blocks.push_back(std::move(block));
                block = {};
            }
        };
        size_t next = 0;
        for (auto& addedBlock : added.blocks_) {
            for (const Entry& entry : addedBlock) {
                while (next < own.size() && !OrdersAfter(Keyed(own[next]), Keyed(entry))) {
                    put(own[next++]);
                }
                put(entry);
            }
            std::vector<Entry>().swap(addedBlock);  // each block goes once it is merged
        }
        for (; next < own.size(); ++next) {
            put(own[next]);
        }
        if (!block.empty()) {
            blocks.push_back(std::move(block));
        }
        blocks_ = std::move(blocks);
        size_ = own.size() + added.size_;
    }
    added.Clear();
    orderedCount_ = size_;
    RebuildStarts();
}

std::optional<size_t> LocateEditedLine(const QsoGroup& group, size_t openedIndex,
                                       std::string_view openedLine) {
    if (openedIndex < group.size() && group[openedIndex] == openedLine) {
        return openedIndex;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        if (group[i] == openedLine) {
            return i;
        }
    }
    return std::nullopt;
}

size_t ReplaceSingleSorted(QsoGroup& single, size_t oldIndex, QsoLine line) {
    size_t newIndex = InsertSingleSorted(single, std::move(line));
    if (newIndex <= oldIndex) {
        ++oldIndex;
    }
    single.Remove(oldIndex);
    return newIndex > oldIndex ? newIndex - 1 : newIndex;
}

}  // namespace quillmark
