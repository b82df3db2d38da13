#include "core/multiple_cards.h"

#include <string>

#include "core/ascii.h"

namespace quillmark {

std::vector<size_t> MultipleListCards(const QsoGroup& multiple) {
    std::vector<size_t> cards;
    cards.reserve(multiple.size());
    std::string previousCall;
    multiple.ForEach([&](std::string_view line) {
        const std::string_view call = CallOf(line);
        const bool sameCard = !cards.empty() && EqualIgnoringAsciiCase(call, previousCall);
        cards.push_back(cards.empty() ? 1 : cards.back() + (sameCard ? 0 : 1));
        previousCall = call;
    });
    return cards;
}

}  // namespace quillmark
