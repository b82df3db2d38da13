#pragma once

#include <cstddef>

#include "core/qso_group.h"

namespace quillmark {

/// Puts many lines into the single-QSO group with the result of calling InsertSingleSorted
/// for each in turn, at the cost of one sort and one merge instead of one ordered insertion
/// per line. Lines wait in the batch until Flush(); a group not known to be wholly in order
/// (a line moved back and appended at its end) takes each line through InsertSingleSorted at
/// once, since the walk then places lines in ways a merge does not.
class SortedInsertBatch {
  public:
    explicit SortedInsertBatch(QsoGroup& group);

    /// Adds a line. Throws ConversionError, adding nothing, when the line gives no band key.
    void Add(QsoLine line);
    /// The number of lines the group holds once the batch is flushed.
    size_t GroupSize() const { return group_.size() + pending_.size(); }
    /// Puts the waiting lines into the group.
    void Flush();

  private:
    QsoGroup& group_;
    bool merge_ = false;
    QsoGroup pending_;  // held as compactly as the group holds them
};

}  // namespace quillmark
