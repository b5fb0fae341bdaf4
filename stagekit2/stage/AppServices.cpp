#include "stagekit2/stage/AppServices.h"

AppServices* AppServices::_running = nullptr;
std::u16string AppServices::_saveGameToLaunch;

AppServices* AppServices::Get() { return _running; }
