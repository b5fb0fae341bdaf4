#pragma once
// What an object section of a smart-screen layout makes ("objectType").
// Any other value makes no object.
enum SmartObjectType {
  kSmartText = 0,
  kSmartButton = 1,
  kSmartImage = 2,
  // A nested smart screen, made by the parent's InstantiateScreen.
  kSmartNestedScreen = 3,
  // A game piece, made by the parent's CreateSmartImage.
  kSmartGamePiece = 50,
  // An object of the game's own kind, made by the parent's CreateUserDefinedAny.
  kSmartUserDefined = 100,
};
