#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// A read-only map from text to a record number, built once. Open addressing over one flat
/// array, keys of up to 8 bytes held in the slot itself: a probe for a short prefix touches
/// one cache line, which matters when a lookup probes every beginning of a call.
class TextIndex {
  public:
    /// Adds a key unless it is already there: the first number given for a key stays. A
    /// number of 0 is not stored.
    void Add(std::string_view key, std::uint32_t number);
    /// The number of the key, or 0. A text longer than every key costs nothing to turn away,
    /// so probing every beginning of a long text stays linear in its length.
    std::uint32_t Find(std::string_view key) const;
    /// Makes room for this many keys at once, so that building a large index does not rehash
    /// it again and again. Only before the first Add.
    void Reserve(std::size_t keys);
    std::size_t size() const { return count_; }
    /// The bytes of text Find has hashed so far: lets a test see that probing every beginning
    /// of a long call stays linear, which no result shows.
    std::size_t BytesHashed() const { return bytesHashed_; }

  private:
    // 16 bytes and no stored hash: the slots are most of what a table load touches, and a
    // short key compares in the slot itself.
    struct Slot {
        std::uint64_t key = 0;     // the key's bytes when it is at most 8 long, else its offset
        std::uint32_t number = 0;  // 0: an empty slot
        std::uint32_t length = 0;
    };

    static std::uint64_t Hash(std::string_view key);
    static std::uint64_t Packed(std::string_view key);
    std::string_view KeyOf(const Slot& slot) const;
    bool Matches(const Slot& slot, std::string_view key) const;
    void Place(const Slot& slot, std::uint64_t hash);
    void Grow();
    void Allocate(std::size_t slotCount);
    static std::size_t SlotsFor(std::size_t keys);
    std::size_t FilterBit(std::uint64_t hash) const;

    // One bit per hash value, set for every key: most probes are for texts that are no key,
    // and this small array answers them without touching the slots.
    std::vector<std::uint64_t> filter_;
    std::vector<Slot> slots_;
    std::string longKeys_;
    std::size_t count_ = 0;
    std::size_t longest_ = 0;  // the length of the longest key
    mutable std::size_t bytesHashed_ = 0;
};

}  // namespace quillmark
