#pragma once
// What a nested stage asks of the member that shows it inside another stage:
// pointer coordinates carried into the nested stage, whether the nested stage
// takes an event at all, and word that one of its frames has been painted.
class Event;

class StageHost {
 public:
  virtual ~StageHost() = default;

  virtual void TransmogrifyCoordinates(int& x, int& y) = 0;
  // False: the event is deleted unseen.
  virtual bool MouseEventFilter(Event* event) = 0;
  virtual bool JoystickEventFilter(Event* event) = 0;
  // The end of each Render of the nested stage, unless a full-screen movie shows.
  virtual void SceneRendered() = 0;
};
