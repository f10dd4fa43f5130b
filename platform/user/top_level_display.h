// What the host shows of each top-level window: its place, title and visibility, the stacking
// order, and the damage painted into its surface but not yet presented.
#pragma once

#include <map>

#include "platform/api/user32.h"
#include "platform/gdi/region.h"
#include "platform/host/host.h"

namespace layer::user {

struct Window;

class TopLevelDisplay {
  public:
    static TopLevelDisplay& Instance();

    // Tells the host the window's rectangle, visibility and title (on create, show, hide, move,
    // retitle); resizes its surface to the outer size. Activating: the change shows the window and
    // activates it. A window new to the host gets its surface here: false when the host could not
    // take it, and std::bad_alloc when there is no memory for the surface. A surface that cannot
    // grow stays as it was, with ERROR_NOT_ENOUGH_MEMORY as the last error; drawing beyond it is
    // clipped away until a later change finds the memory.
    bool Update(Window& window, bool activating = false);
    void Destroy(Window& window);
    // Gives the newly active window the desktop's keyboard focus.
    void Activate(HWND handle);
    // Tells the host the order of visible top-level windows when it changed.
    void UpdateZOrder();
    // Records pixels painted into a top-level surface (surface coordinates).
    void AddDamage(HWND topLevel, const RECT& rect);
    // Presents all recorded damage. Damage that cannot be presented for want of memory is dropped:
    // the pixels stay in the surface and reach the screen with the next present over them.
    void PresentDamage() noexcept;
    // Presents the recorded damage now or, inside a PresentGroup, when the outermost group ends.
    void PresentSoon();

    // One message handled by a window procedure, or one window operation that sends several
    // (showing, moving, activating): what is drawn meanwhile reaches the screen once, as one
    // frame, when the outermost group ends, and not again for every DC released on the way.
    class PresentGroup {
      public:
        PresentGroup() { ++Instance().groupDepth_; }
        ~PresentGroup() { Instance().LeaveGroup(); }
        PresentGroup(const PresentGroup&) = delete;
        PresentGroup& operator=(const PresentGroup&) = delete;
    };

  private:
    void LeaveGroup();

    std::map<HWND, gdi::Region> damage_;
    int groupDepth_ = 0;
    std::vector<HWND> lastOrder_;
    uint64_t lastOrderGeneration_ = 0;  // the host installation that was told lastOrder_
};

}  // namespace layer::user
