#include "platform/region.h"

#include <algorithm>
#include <cmath>

namespace rc::platform {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle holds no pixel, so it must not stretch the other one towards (0, 0).
    if (a.empty()) return b.empty() ? PixelRect{} : b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    return r.empty() ? PixelRect{} : r;
}

PixelMask::PixelMask(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), rows_(std::size_t(height_)) {}

bool PixelMask::contains(int x, int y) const {
    if (y < 0 || y >= height_) return false;
    const auto& spans = rows_[std::size_t(y)];
    // The first span ending after x is the only one that can hold it.
    const auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.x1; });
    return it != spans.end() && it->x0 <= x;
}

bool PixelMask::empty() const {
    return std::all_of(rows_.begin(), rows_.end(), [](const auto& spans) { return spans.empty(); });
}

std::size_t PixelMask::pixel_count() const {
    std::size_t n = 0;
    for (const auto& spans : rows_)
        for (const Span& s : spans) n += std::size_t(s.x1 - s.x0);
    return n;
}

void PixelMask::toggle(int y, int x0, int x1) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;

    // A row is the sorted list of the places where coverage flips; exclusive or with [x0, x1) flips
    // at x0 and at x1 once more. A flip point met twice cancels, which is also what merges two
    // touching spans, so rows stay in one canonical form and masks compare equal by their spans.
    auto& spans = rows_[std::size_t(y)];
    std::vector<int> flips;
    flips.reserve(2 * spans.size() + 2);
    for (const Span& s : spans) {
        flips.push_back(s.x0);
        flips.push_back(s.x1);
    }
    for (const int x : {x0, x1}) {
        const auto it = std::lower_bound(flips.begin(), flips.end(), x);
        if (it != flips.end() && *it == x)
            flips.erase(it);
        else
            flips.insert(it, x);
    }
    spans.clear();
    for (std::size_t i = 0; i + 1 < flips.size(); i += 2) spans.push_back({flips[i], flips[i + 1]});
}

std::string PixelMask::to_text() const {
    std::string text;
    for (int y = 0; y < height_; ++y) {
        const auto& spans = rows_[std::size_t(y)];
        if (spans.empty()) continue;
        if (!text.empty()) text += ';';
        text += std::to_string(y);
        char sep = ':';
        for (const Span& s : spans) {
            text += sep;
            text += std::to_string(s.x0);
            text += '-';
            text += std::to_string(s.x1);
            sep = ',';
        }
    }
    return text;
}

PixelMask device_mask(const WindowRegion& region, double density, int width, int height) {
    const PixelMask& mask = region.mask;
    if (density == 1.0 && width == mask.width() && height == mask.height()) return mask;
    if (region.dense_mask) return region.dense_mask(density, width, height);
    PixelMask out(width, height);
    for (int y = 0; y < height; ++y) {
        const int from = int(std::floor((y + 0.5) / density));
        if (from >= mask.height()) break;
        for (const PixelMask::Span& s : mask.row(from))
            out.toggle(y, int(std::lround(s.x0 * density)), int(std::lround(s.x1 * density)));
    }
    return out;
}

}  // namespace rc::platform
