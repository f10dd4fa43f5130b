// DeviceContext: the effective clip and the saved-state stack.
#include "platform/gdi/device_context.h"

namespace layer::gdi {

DeviceContext::DeviceContext(Kind kind, HWND window) : kind_(kind), window_(window) {}

int DeviceContext::CompatibleScale() const {
    if (kind_ == Kind::Window) {
        return target_ != nullptr ? target_->Scale() : 1;
    }
    return compatibleScale_;
}

void DeviceContext::SetTarget(Surface* target) {
    // Each setter only marks the cached clip stale; EffectiveClip rebuilds it on its next call, so
    // several changes in a row cost one rebuild.
    target_ = target;
    clipValid_ = false;
}

void DeviceContext::SetOrigin(POINT origin) {
    origin_ = origin;
    clipValid_ = false;
}

void DeviceContext::SetVisibleRegion(Region visible) {
    visible_ = std::move(visible);
    clipValid_ = false;
}

const Region& DeviceContext::EffectiveClip() const {
    // The cached clip also goes stale when the window manager resizes the target surface.
    const int width = target_ != nullptr ? target_->LogicalWidth() : 0;
    const int height = target_ != nullptr ? target_->LogicalHeight() : 0;
    // The cache is reused only while it is valid and the target still has the logical size it was
    // built for, so a resized surface rebuilds it.
    if (clipValid_ && width == clipTargetWidth_ && height == clipTargetHeight_) {
        return clip_;
    }
    clipTargetWidth_ = width;
    clipTargetHeight_ = height;
    // The clip is marked valid before the null-target case, so a DC with no target keeps returning
    // the cleared region without rebuilding.
    clipValid_ = true;
    if (target_ == nullptr) {
        clip_.Clear();
        return clip_;
    }
    const RECT bounds{0, 0, width, height};
    if (kind_ == Kind::Window) {
        clip_ = visible_;
        clip_.Intersect(bounds);
    } else {
        clip_.SetRect(bounds);
    }
    if (state_.hasClipRegion) {
        // The application's clip is kept relative to the DC origin, so a moved copy is
        // intersected: with origin (10, 20), a clip of (0, 0)-(5, 5) limits drawing to (10,
        // 20)-(15, 25).
        Region application = state_.clipRegion;
        application.Offset(origin_.x, origin_.y);
        clip_.Intersect(application);
    }
    return clip_;
}

int DeviceContext::Save() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
    const int depth = static_cast<int>(saved_.size());
    if (level < 0) {
        // A negative level counts back from the most recent save: with depth 3, -1 becomes 3 and
        // -3 becomes 1, while -4 becomes 0 and is refused.
        level = depth + 1 + level;
    }
    if (level < 1 || level > depth) {
        return false;
    }
    state_ = saved_[static_cast<size_t>(level - 1)];
    // Restoring level n brings back the n-th saved state and drops it and every later one, leaving
    // depth n - 1.
    saved_.resize(static_cast<size_t>(level - 1));
    // The restored state may hold a different clip region.
    clipValid_ = false;
    return true;
}

}  // namespace layer::gdi
