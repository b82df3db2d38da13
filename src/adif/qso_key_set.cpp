#include "adif/qso_key_set.h"

namespace quillmark {

QsoKeySet::QsoKeySet(const QsoGroups& groups) {
    slots_.resize(size_t{1} << 16);
    const auto add = [this](const QsoLine& line) { Insert(line); };
    groups.single.ForEach(add);
    groups.multiple.ForEach(add);
}

uint32_t QsoKeySet::HashOf(const QsoKey& key) {
    return static_cast<uint32_t>(QsoKey::Hash{}(key));
}

size_t QsoKeySet::Find(const QsoKey& key, uint32_t hash) const {
    // Linear probing in a table at most half full: the probe meets an empty slot soon.
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint64_t entry = slots_[slot];
        if (entry == 0 ||
            ((entry >> 32) == hash && keys_[static_cast<uint32_t>(entry) - 1] == key)) {
            return slot;
        }
    }
}

void QsoKeySet::Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    slots_.swap(old);
    const size_t mask = slots_.size() - 1;
    for (uint64_t entry : old) {
        if (entry != 0) {
            size_t slot = (entry >> 32) & mask;
            while (slots_[slot] != 0) {
                slot = (slot + 1) & mask;
            }
            slots_[slot] = entry;
        }
    }
}

bool QsoKeySet::Insert(std::string_view line) {
    const QsoKey key = QsoKey::Of(line);
    const uint32_t hash = HashOf(key);
    const size_t slot = Find(key, hash);
    if (slots_[slot] != 0) {
        return false;
    }
    keys_.push_back(key);
    slots_[slot] = (uint64_t{hash} << 32) | keys_.size();
    if (keys_.size() * 2 > slots_.size()) {
        Grow();
    }
    return true;
}

}  // namespace quillmark
