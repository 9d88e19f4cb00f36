#include "shape/screen_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace rc::shape {

using platform::PixelRect;

namespace {

std::int64_t area(const PixelRect& r) { return r.empty() ? 0 : std::int64_t(r.width()) * r.height(); }

// How far `r` is from the screen, squared; 0 when they meet.
std::int64_t distance_squared(const PixelRect& r, const PixelRect& screen) {
    const std::int64_t dx = std::max({std::int64_t(screen.left) - r.right + 1, std::int64_t(r.left) - screen.right + 1,
                                      std::int64_t(0)});
    const std::int64_t dy = std::max({std::int64_t(screen.top) - r.bottom + 1, std::int64_t(r.top) - screen.bottom + 1,
                                      std::int64_t(0)});
    return dx * dx + dy * dy;
}

// The screen that holds most of `r`, or the nearest when none holds any of it.
const PixelRect* home_screen(const PixelRect& r, const std::vector<PixelRect>& screens) {
    const PixelRect* best = nullptr;
    std::int64_t best_area = 0;
    for (const PixelRect& s : screens) {
        const std::int64_t a = area(platform::intersect(r, s));
        if (a > best_area) best = &s, best_area = a;
    }
    if (best) return best;
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    for (const PixelRect& s : screens) {
        if (s.empty()) continue;
        const std::int64_t d = distance_squared(r, s);
        if (d < best_distance) best = &s, best_distance = d;
    }
    return best;
}

// The start that keeps a span of `size` inside [lo, hi), as near `at` as can be; the low edge wins
// when it does not fit.
int clamp_span(int at, int size, int lo, int hi) { return std::max(lo, std::min(at, hi - size)); }

PixelRect moved_to(const PixelRect& r, int x, int y) { return {x, y, x + r.width(), y + r.height()}; }

// The parts of `r` outside `cut`, as up to four rectangles.
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect common = platform::intersect(r, cut);
    if (common.empty()) {
        out.push_back(r);
        return;
    }
    if (r.top < common.top) out.push_back({r.left, r.top, r.right, common.top});
    if (common.bottom < r.bottom) out.push_back({r.left, common.bottom, r.right, r.bottom});
    if (r.left < common.left) out.push_back({r.left, common.top, common.left, common.bottom});
    if (common.right < r.right) out.push_back({common.right, common.top, r.right, common.bottom});
}

}  // namespace

bool on_screens(const PixelRect& rect, const std::vector<PixelRect>& screens) {
    std::vector<PixelRect> left_over{rect}, next;
    for (const PixelRect& s : screens) {
        next.clear();
        for (const PixelRect& r : left_over) subtract(r, s, next);
        left_over.swap(next);
        if (left_over.empty()) return true;
    }
    return rect.empty();
}

PixelRect keep_on_screens(const PixelRect& window, const std::vector<PixelRect>& screens) {
    if (on_screens(window, screens)) return window;
    const PixelRect* screen = home_screen(window, screens);
    if (!screen) return window;
    return moved_to(window, clamp_span(window.left, window.width(), screen->left, screen->right),
                    clamp_span(window.top, window.height(), screen->top, screen->bottom));
}

PixelRect bar_beside_face(const PixelRect& face, const PixelRect& wanted, const std::vector<PixelRect>& screens) {
    const PixelRect* screen = home_screen(face, screens);
    if (!screen) return wanted;
    // Level with where it is wanted as far as the face's screen allows; then right of the face while
    // it is wholly on the screens there, else left of it, so that the buttons stay beside the face.
    // Where neither side has room (a face nearly as wide as the screen) the bar keeps to the screen
    // over the face's edge.
    const int y = clamp_span(wanted.top, wanted.height(), screen->top, screen->bottom);
    const PixelRect right = moved_to(wanted, wanted.left, y);
    if (on_screens(right, screens)) return right;
    const PixelRect left = moved_to(wanted, face.left - wanted.width(), y);
    if (on_screens(left, screens)) return left;
    return moved_to(wanted, clamp_span(wanted.left, wanted.width(), screen->left, screen->right), y);
}

}  // namespace rc::shape
