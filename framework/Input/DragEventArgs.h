#pragma once

namespace KorVane::Input {

// A listener of OnDragStart sets CanDrag to claim the drag.
struct DragEventArgs {
    bool CanDrag = false;
};

}  // namespace KorVane::Input
