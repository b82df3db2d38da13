#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "core/qso_groups.h"
#include "core/qso_key.h"

namespace quillmark {

/// The QSOs of both lists by their QsoKey (band, mode, date and call, letter case aside). Each
/// check costs one hash probe, and a key takes 30 bytes and a slot, so a million lines fit in
/// about 46 MB.
class QsoKeySet {
  public:
    /// Holds the key of every line of both groups.
    explicit QsoKeySet(const QsoGroups& groups);

    /// Adds the line's key; false, adding nothing, when the set holds it already.
    bool Insert(std::string_view line);

  private:
    static uint32_t HashOf(const QsoKey& key);
    // The slot that holds the key, or the empty slot where it would go.
    size_t Find(const QsoKey& key, uint32_t hash) const;
    void Grow();

    std::deque<QsoKey> keys_;  // a deque: growing never copies the keys held
    // Each slot: the key's hash in the upper half, 1 + its index into keys_ in the lower; 0 for
    // an empty slot. The hash spares most probes a look at the key and the growth a rehash.
    std::vector<uint64_t> slots_;
};

}  // namespace quillmark
