#pragma once
// An input record the stage queues between the window's event handlers and
// the next frame. It is created with new, belongs to the queue holding it and
// is deleted by whoever takes it off.
#include <SDL/SDL_keysym.h>

#include "stagekit2/core/Debug.h"

class Event : public Debug {
 public:
  // The types the stage queues: 1-5 on the mouse queue, 12-15 on a pad's queue.
  enum Type {
    kMouseDown = 1,
    kMouseUp = 2,
    kMouseMove = 3,
    kMouseDrag = 4,
    kMouseWheel = 5,
    kJoystickTriggerMove = 12,
    kJoystickButtonUp = 13,
    kJoystickButtonDown = 14,
    kJoystickMove = 15,
  };

  Event(int type, int x, int y, int button, int joyData);
  Event(int type, int x, int y, int button);
  Event(int type, SDLKey& key);
  explicit Event(int type);

  int GetType() const { return m_type; }
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetButtonNum() const { return m_button; }
  int GetJoyData() const { return m_joyData; }
  SDLKey& GetKey() { return m_key; }

 private:
  // -1 stands for a field the constructor was not given.
  int m_type;
  int m_x = -1;
  int m_y = -1;
  int m_button = -1;
  SDLKey m_key = SDLK_UNKNOWN;
  int m_joyData = -1;
};
