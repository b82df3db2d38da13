/*
 * Colours the rows of the two QSO lists so that neighbouring runs of equal keys stand apart.
 * Rebuilding walks a group and numbers its runs; painting a row looks up its key's number and
 * picks one of two colours by whether that is even or odd. The colour commands change those two
 * settings and repaint.
 */
#include <QComboBox>
#include <QListView>

#include "desktop.h"
#include "tform1.h"

using quillmark::GroupKind;

namespace {

// Red sits in the lowest byte, then green, then blue: 0xFF8040 gives red 64, green 128 and blue
// 255.
QColor FromColourRef(quillmark::ColourRef colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

quillmark::ColourRef ToColourRef(const QColor& colour) {
    return static_cast<quillmark::ColourRef>(colour.red()) |
           (static_cast<quillmark::ColourRef>(colour.green()) << 8) |
           (static_cast<quillmark::ColourRef>(colour.blue()) << 16);
}

std::string FoldCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char comes first, because a plain char may be signed and an
        // accented letter would otherwise become a negative value.
        c = static_cast<char>(QChar::toLower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Rebuilds one key list from a group's runs of equal keys (exact comparison) and the map of
// each key's first position (letter case ignored), which is what a row looks up.
void RebuildKeys(const quillmark::QsoGroup& group, GroupKind kind, std::vector<std::string>& keys,
                 std::unordered_map<std::string, int>& first) {
    keys.clear();
    first.clear();
    group.ForEach([&](const quillmark::QsoLine& line) {
        std::string key = TForm1::ColourKeyOf(kind, line);
        if (keys.empty() || key != keys.back()) {
            // try_emplace keeps the earliest position, and runs before the push so that the size
            // is the new key's index. Keys A, A, a, B give the list A, a, B and the map a to 0, b
            // to 2, so both spellings of A share one colour.
            first.try_emplace(FoldCase(key), static_cast<int>(keys.size()));
            keys.push_back(std::move(key));
        }
    });
}

}  // namespace

std::string TForm1::ColourKeyOf(GroupKind kind, const quillmark::QsoLine& line) {
    return kind == GroupKind::Single ? std::string(quillmark::Columns(line, 1, 10))
                                     : std::string(quillmark::Columns(line, 21, 35));
}

void TForm1::RebuildColourKeys() {
    const size_t singleCount = job_.groups.single.size();
    if (singleCount != singleKeyCount_ && singleCount > 0) {
        singleKeyCount_ = singleCount;
        RebuildKeys(job_.groups.single, GroupKind::Single, band_mode_, bandModeFirst_);
        ListBox2->viewport()->update();
    }
    const size_t multipleCount = job_.groups.multiple.size();
    if (multipleCount != multipleKeyCount_ && multipleCount > 0) {
        multipleKeyCount_ = multipleCount;
        RebuildKeys(job_.groups.multiple, GroupKind::Multiple, calls_, callsFirst_);
        ListBox3->viewport()->update();
    }
}

QColor TForm1::RowColour(GroupKind kind, int row) const {
    const quillmark::QsoGroup& group = job_.groups.Of(kind);
    // Stays -1 for a row outside the group as well as for an unknown key, so a paint with an
    // outdated row number still gets a colour.
    int position = -1;
    if (row >= 0 && static_cast<size_t>(row) < group.size()) {
        const auto& first = kind == GroupKind::Single ? bandModeFirst_ : callsFirst_;
        auto found = first.find(FoldCase(ColourKeyOf(kind, group[static_cast<size_t>(row)])));
        if (found != first.end()) {
            position = found->second;
        }
    }
    // A key that is not in the list (-1) counts as odd.
    const bool even = position >= 0 && position % 2 == 0;
    return FromColourRef(even ? job_.settings.colour1 : job_.settings.colour2);
}

void TForm1::DrawColumnLines() {
    // The lines are drawn over every paint of the three lists; asking for a paint is enough.
    ListBox2->viewport()->update();
    ListBox3->viewport()->update();
    ListBox4->viewport()->update();
}

void TForm1::AskLineColour(quillmark::ColourRef& colour) {
    // An empty answer leaves the setting as it was; otherwise it is changed in place through the
    // reference.
    if (auto chosen = desktop_.AskColour(this, FromColourRef(colour))) {
        colour = ToColourRef(*chosen);
    }
    ListBox2->viewport()->update();
    ListBox3->viewport()->update();
}

void TForm1::Linecolor11Click() {
    AskLineColour(job_.settings.colour1);
}

void TForm1::Linecolor21Click() {
    AskLineColour(job_.settings.colour2);
}
