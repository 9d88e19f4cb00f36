/*
 * Builds the banded union by sweeping the distinct tops and bottoms of the non-empty rectangles.
 * Each pair of neighbouring edges is a band: the rectangles spanning it are cut to it, sorted by
 * left and merged where they overlap or touch. A band whose spans equal the previous band's, and
 * which starts where that band ends, stretches that band instead of adding rectangles.
 */
#include "platform/rect_union.h"

#include <algorithm>

namespace rc::platform {

std::vector<PixelRect> banded_union(const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> live;
    std::vector<int> edges;
    for (const PixelRect& r : rects) {
        if (r.empty()) continue;
        live.push_back(r);
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<PixelRect> out;
    std::size_t band_start = 0;  // where the previous band's rectangles begin in `out`
    std::vector<PixelRect> spans;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i], bottom = edges[i + 1];
        spans.clear();
        for (const PixelRect& r : live)
            if (r.top <= top && r.bottom >= bottom) spans.push_back({r.left, top, r.right, bottom});
        std::sort(spans.begin(), spans.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
        std::vector<PixelRect> band;
        for (const PixelRect& s : spans) {
            // Touching spans merge as well: [0, 5) and [5, 8) become [0, 8).
            if (!band.empty() && s.left <= band.back().right) band.back().right = std::max(band.back().right, s.right);
            else band.push_back(s);
        }
        if (band.empty()) continue;
        // The same spans right below the previous band: that band grows instead.
        const std::size_t previous = out.size() - band_start;
        // The bottom check keeps bands with a gap between them apart. While out is empty, previous
        // is 0 and band is not, so out.back() is never reached.
        bool same = previous == band.size() && out.back().bottom == top;
        for (std::size_t k = 0; same && k < band.size(); ++k)
            same = out[band_start + k].left == band[k].left && out[band_start + k].right == band[k].right;
        if (same) {
            for (std::size_t k = band_start; k < out.size(); ++k) out[k].bottom = bottom;
        } else {
            band_start = out.size();
            out.insert(out.end(), band.begin(), band.end());
        }
    }
    return out;
}

}  // namespace rc::platform
