#include "entities/text_index.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quillmark {

std::uint64_t TextIndex::Hash(std::string_view key) {
    // FNV-1a over the bytes: the keys are short.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // The finish of MurmurHash3: spreads the bytes over the low bits that pick the slot, so
    // the runs of linear probing stay short at this load.
    hash = (hash ^ (hash >> 33)) * 0xff51afd7ed558ccdull;
    hash = (hash ^ (hash >> 33)) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
}

std::uint64_t TextIndex::Packed(std::string_view key) {
    std::uint64_t packed = 0;
    if (key.empty()) {
        return packed;
    }
    std::memcpy(&packed, key.data(), key.size() < 8 ? key.size() : 8);
    return packed;
}

std::string_view TextIndex::KeyOf(const Slot& slot) const {
    if (slot.length <= 8) {
        return {reinterpret_cast<const char*>(&slot.key), slot.length};
    }
    return std::string_view(longKeys_).substr(slot.key, slot.length);
}

bool TextIndex::Matches(const Slot& slot, std::string_view key) const {
    if (slot.length != key.size()) {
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
    filter_.assign(slotCount / 8, 0);  // 8 bits per slot, more than 10 per key
}

std::size_t TextIndex::SlotsFor(std::size_t keys) {
    std::size_t slotCount = 64;
    while (slotCount * 3 < keys * 4) {  // at least a quarter of the slots stay empty
        slotCount *= 2;
    }
    return slotCount;
}

void TextIndex::Reserve(std::size_t keys) {
    if (count_ != 0) {
        return;
    }
    const std::size_t slotCount = SlotsFor(keys);
    if (slotCount > slots_.size()) {
        Allocate(slotCount);
    }
}

// Puts a slot into the first empty place from its hash on; there is always one.
void TextIndex::Place(const Slot& slot, std::uint64_t hash) {
    const std::size_t bit = FilterBit(hash);
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].number != 0) {
        at = (at + 1) & mask;
    }
    slots_[at] = slot;
}

void TextIndex::Grow() {
    const std::vector<Slot> old = std::move(slots_);
    Allocate(old.empty() ? 64 : old.size() * 2);
    for (const Slot& slot : old) {
        if (slot.number != 0) {
            Place(slot, Hash(KeyOf(slot)));
        }
    }
}

void TextIndex::Add(std::string_view key, std::uint32_t number) {
    // A key past 4 GB is not indexed; no call is that long anyway.
    if (number == 0 || key.size() > std::numeric_limits<std::uint32_t>::max()) {
        return;
    }
    if (SlotsFor(count_ + 1) > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask; slots_[at].number != 0; at = (at + 1) & mask) {
        if (Matches(slots_[at], key)) {
            return;
        }
    }
    Slot slot;
    slot.number = number;
    slot.length = static_cast<std::uint32_t>(key.size());
    if (key.size() <= 8) {
        slot.key = Packed(key);
    } else {
        slot.key = longKeys_.size();
        longKeys_.append(key);
    }
    Place(slot, hash);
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
        if (Matches(slot, key)) {
            return slot.number;
        }
    }
}

}  // namespace quillmark
