#pragma once
// An application object that reads, loads and opens nothing: tests give it
// the game options and stages they need, through the framework's test seam.
#include "stagekit2/app/Framework.h"

namespace sktest {

class StandInFramework : public Framework {
 public:
  StandInFramework() : Framework(StandIn{}) {}
};

}  // namespace sktest
