// The rule that keeps a detection.
#include "capture/ContentCache.h"

namespace velotrine {

ContentRect ContentCache::steady(const ContentRect& found, int width, int height) {
    if (cached_ && cached_->width == width && cached_->height == height && found.method != "edges" &&
        found.orientation == cached_->content.orientation) {
        const Rect& kept = cached_->content.rect;
        Rect grown{kept.x - 3, kept.y - 3, kept.width + 6, kept.height + 6};
        if (grown.contains(found.rect) || found.method == "blank") return cached_->content;
    }
    if (found.method != "blank") {
        cached_ = Kept{width, height, found};
        lastOrientation_ = found.orientation;
    }
    return found;
}

} // namespace velotrine
