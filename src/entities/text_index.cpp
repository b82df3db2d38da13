#include "entities/text_index.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quillmark {

std::uint64_t TextIndex::Hash(std::string_view key) {
    // FNV-1a: the keys are short, and this mixes well enough at this load factor.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash ^ (hash >> 29);
}

std::uint64_t TextIndex::Packed(std::string_view key) {
    std::uint64_t packed = 0;
    if (key.empty()) {
        return packed;
    }
    std::memcpy(&packed, key.data(), key.size() < 8 ? key.size() : 8);
    return packed;
}

bool TextIndex::Matches(const Slot& slot, std::uint64_t hash, std::string_view key) const {
    if (slot.hash != hash || slot.length != key.size()) {
        return false;
    }
    if (key.size() <= 8) {
        return slot.key == Packed(key);
    }
    return std::memcmp(longKeys_.data() + slot.key, key.data(), key.size()) == 0;
}

std::size_t TextIndex::FilterBit(std::uint64_t hash) const {
    // The high bits: the slot position comes from the low ones.
    return static_cast<std::size_t>(hash >> 40) & (filter_.size() * 64 - 1);
}

void TextIndex::Allocate(std::size_t slotCount) {
    slots_.assign(slotCount, Slot{});
    filter_.assign(slotCount / 16, 0);  // 4 bits per slot, 8 or more per key
}

void TextIndex::Reserve(std::size_t keys) {
    if (count_ != 0) {
        return;
    }
    std::size_t slotCount = 64;
    while (slotCount < keys * 2) {  // at least half the slots stay empty
        slotCount *= 2;
    }
    if (slotCount > slots_.size()) {
        Allocate(slotCount);
    }
}

void TextIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    Allocate(old.empty() ? 64 : old.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.number != 0) {
            const std::size_t bit = FilterBit(slot.hash);
            filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
            std::size_t at = slot.hash & mask;
            while (slots_[at].number != 0) {
                at = (at + 1) & mask;
            }
            slots_[at] = slot;
        }
    }
}

void TextIndex::Add(std::string_view key, std::uint32_t number) {
    // A key past 4 GB is not indexed; no call is that long anyway.
    if (number == 0 || key.size() > std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    if ((count_ + 1) * 2 > slots_.size()) {  // keep at least half the slots empty
        Grow();
    }
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].number != 0) {
        if (Matches(slots_[at], hash, key)) {
            return;
        }
        at = (at + 1) & mask;
    }
    Slot& slot = slots_[at];
    slot.hash = hash;
    slot.number = number;
    slot.length = static_cast<std::uint32_t>(key.size());
    if (key.size() <= 8) {
        slot.key = Packed(key);
    } else {
        slot.key = longKeys_.size();
        longKeys_.append(key);
    }
    const std::size_t bit = FilterBit(hash);
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    ++count_;
    longest_ = std::max(longest_, key.size());
}

std::uint32_t TextIndex::Find(std::string_view key) const {
    // Checked before the key is hashed: hashing reads the whole text.
    if (slots_.empty() || key.size() > longest_) {
        return 0;
    }
    bytesHashed_ += key.size();
    const std::uint64_t hash = Hash(key);
    const std::size_t bit = FilterBit(hash);
    if ((filter_[bit / 64] >> (bit % 64) & 1) == 0) {
        return 0;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.number == 0) {
            return 0;
        }
        if (Matches(slot, hash, key)) {
            return slot.number;
        }
    }
}

}  // namespace quillmark
