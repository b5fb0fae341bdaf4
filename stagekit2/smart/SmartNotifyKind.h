#pragma once
// The kind argument of Parent::Notify: what happened to a smart object.
enum SmartNotifyKind {
  // A mouse-up on the object (a click, or the drop that ends a drag).
  kSmartClicked = 1,
  // A dragged piece snapped onto its target.
  kSmartSnapped = 2,
  // Every draggable piece is now on its target.
  kSmartAllPlaced = 3,
  kSmartDragged = 4,
  kSmartStateChanged = 5,
  kSmartPointerEntered = 6,
};
