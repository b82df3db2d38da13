#include "adif/sorted_batch.h"

namespace quillmark {

SortedInsertBatch::SortedInsertBatch(QsoGroup& group)
    : group_(group), merge_(group.KnownInOrder()) {}

void SortedInsertBatch::Add(QsoLine line) {
    if (!merge_) {
        InsertSingleSorted(group_, std::move(line));
        return;
    }
    BandKeyOrThrow(line);
    pending_.Append(std::move(line));
}

void SortedInsertBatch::Flush() {
    if (!pending_.empty()) {
        group_.MergeOrdered(pending_);
    }
}

}  // namespace quillmark
