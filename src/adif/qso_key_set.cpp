#include "adif/qso_key_set.h"

#include <functional>

#include "core/ascii.h"

namespace quillmark {

QsoKeySet::QsoKeySet(const QsoGroups& groups) {
    slots_.resize(1024);
    const auto add = [this](const QsoLine& line) { Insert(line); };
    groups.single.ForEach(add);
    groups.multiple.ForEach(add);
}

QsoKeySet::Key QsoKeySet::KeyOf(std::string_view line) {
    Key key{};
    for (size_t i = 0; i < kKeyLength && i < line.size(); ++i) {
        key[i] = AsciiUpper(line[i]);
    }
    return key;
}

size_t QsoKeySet::HashOf(const Key& key) {
    return std::hash<std::string_view>{}(std::string_view(key.data(), key.size()));
}

size_t QsoKeySet::Find(const Key& key, size_t hash) const {
    // Linear probing in a table at most half full: the probe meets an empty slot soon.
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0 || keys_[slots_[slot] - 1] == key) {
            return slot;
        }
    }
}

void QsoKeySet::Grow() {
    std::vector<uint32_t> old(slots_.size() * 2, 0);
    slots_.swap(old);
    for (uint32_t entry : old) {
        if (entry != 0) {
            slots_[Find(keys_[entry - 1], HashOf(keys_[entry - 1]))] = entry;
        }
    }
}

bool QsoKeySet::Insert(std::string_view line) {
    Key key = KeyOf(line);
    size_t hash = HashOf(key);
    size_t slot = Find(key, hash);
    if (slots_[slot] != 0) {
        return false;
    }
    keys_.push_back(key);
    slots_[slot] = static_cast<uint32_t>(keys_.size());
    if (keys_.size() * 2 > slots_.size()) {
        Grow();
    }
    return true;
}

}  // namespace quillmark
