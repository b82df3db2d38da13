#include "adif/sorted_batch.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/errors.h"

namespace quillmark {
namespace {

// Whether every line gives a band key and no line orders before the one above it.
bool WhollyInOrder(const QsoGroup& group) {
    bool inOrder = true;
    std::optional<OrderKeys> previousKeys;
    const QsoLine* previous = nullptr;
    group.ForEach([&](const QsoLine& line) {
        if (!inOrder) {
            return;
        }
        auto keys = OrderKeys::Of(line);
        if (!keys || (previous != nullptr && OrdersBefore(*keys, line, *previousKeys, *previous))) {
            inOrder = false;
            return;
        }
        previousKeys = keys;
        previous = &line;
    });
    return inOrder;
}

// The three keys worked out once per line; the sort compares them many times.
// The call's first eight bytes ride along packed in one number, so most comparisons never
// reach the line text itself.
struct KeyedLine {
    int band;
    int mode;
    uint64_t callStart;
    std::string_view call;
    size_t index;  // into the waiting lines

    static KeyedLine Of(const QsoLine& line, size_t index) {
        OrderKeys keys = *OrderKeys::Of(line);
        std::string_view call = CallKey(line);
        // Zero fill keeps the byte order: a call that ends first is the smaller one.
        uint64_t start = 0;
        for (size_t i = 0; i < 8; ++i) {
            start = (start << 8) | (i < call.size() ? static_cast<unsigned char>(call[i]) : 0u);
        }
        return {keys.band, keys.mode, start, call, index};
    }
};

// The single-QSO order, as OrdersBefore has it.
bool Before(const KeyedLine& a, const KeyedLine& b) {
    if (a.band != b.band) {
        return a.band > b.band;
    }
    if (a.mode != b.mode) {
        return a.mode < b.mode;
    }
    if (a.callStart != b.callStart) {
        return a.callStart < b.callStart;
    }
    return a.call < b.call;
}

}  // namespace

SortedInsertBatch::SortedInsertBatch(QsoGroup& group)
    : group_(group), merge_(WhollyInOrder(group)) {}

void SortedInsertBatch::Add(QsoLine line) {
    if (!merge_) {
        InsertSingleSorted(group_, std::move(line));
        return;
    }
    BandKeyOrThrow(line);
    pending_.push_back(std::move(line));
}

void SortedInsertBatch::Flush() {
    if (pending_.empty()) {
        return;
    }
    // Inserting one by one puts a line after every line equal to it, so the new lines go in
    // stably sorted, and after the group's own lines where keys are equal.
    std::vector<KeyedLine> added;
    added.reserve(pending_.size());
    for (size_t i = 0; i < pending_.size(); ++i) {
        added.push_back(KeyedLine::Of(pending_[i], i));
    }
    std::stable_sort(added.begin(), added.end(), Before);

    std::vector<QsoLine> merged;
    merged.reserve(group_.size() + added.size());
    size_t next = 0;
    group_.ForEach([&](const QsoLine& existing) {
        KeyedLine current = KeyedLine::Of(existing, 0);
        while (next < added.size() && Before(added[next], current)) {
            merged.push_back(std::move(pending_[added[next].index]));
            ++next;
        }
        merged.push_back(existing);
    });
    for (; next < added.size(); ++next) {
        merged.push_back(std::move(pending_[added[next].index]));
    }
    pending_.clear();
    group_.AssignOrdered(std::move(merged));
}

}  // namespace quillmark
