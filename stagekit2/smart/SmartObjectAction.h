#pragma once
// What an object does when its sub-type says it acts ("objectActionType").
// Locks refuse the named objects' clicks, dragging and input; unlocks allow
// them again.
enum SmartObjectAction {
  kSmartLockGroup = 1,
  kSmartLockMate = 2,
  kSmartNoAction = 3,
  // Back to the configured scale over 500 ms when not at full size.
  kSmartScaleBack = 4,
  kSmartUnlockGroup = 5,
  kSmartUnlockMate = 6,
};

// When an object performs its action ("objectSubType"); any other value: never.
enum SmartObjectSubType {
  kSmartActOnClick = 1,
  kSmartActOnSnap = 3,
  kSmartActWhenAllPlaced = 4,
};
