#include "text_contrast.h"

#include <algorithm>
#include <cmath>

namespace {

// The least contrast of text that people with low vision still read.
constexpr double kReadableContrast = 4.5;

// The light a colour gives off, its sRGB components made linear.
double RelativeLuminance(const QColor& colour) {
    auto linear = [](double component) {
        return component <= 0.04045 ? component / 12.92
                                    : std::pow((component + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor TextColourOn(const QColor& background) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QColor ReadableOn(const QColor& background, const QColor& wanted) {
    return ContrastRatio(wanted, background) >= kReadableContrast ? wanted
                                                                  : TextColourOn(background);
}
