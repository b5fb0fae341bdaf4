#pragma once
// What an object of a cut scene is (the "Type" key of its section), and so
// which member shows it.

enum CutSceneObjectType {
  // Ends the object list.
  CUTSCENE_END = -1,
  // A text member; its text changes with every scene.
  CUTSCENE_TEXT = 0,
  // A button; any click on one ends the cut scene.
  CUTSCENE_BUTTON = 1,
  // A picture: a fixed sheet, or a picture file per scene.
  CUTSCENE_PICTURE = 2,
  // A nested stage over a picture, made once; objects tied to it play inside it.
  CUTSCENE_ANIMATION = 3,
  // The cut scene itself, which then animates like its objects.
  CUTSCENE_SELF = 4,
  // The scene's spoken voice-over; shows nothing.
  CUTSCENE_VOICEOVER = 5,
  // A Flash movie, made per scene.
  CUTSCENE_FLASH = 6,
};
