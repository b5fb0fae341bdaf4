#include "stagekit2/stage/AppServices.h"

AppServices* AppServices::_running = nullptr;
std::u16string AppServices::_saveGameToLaunch;

AppServices* AppServices::Get() { return _running; }

bool AppServices::RunningHighDetail() { return _running ? _running->GetHighDetail() : true; }

bool AppServices::RunningHasInputFocus() { return _running ? _running->HasInputFocus() : true; }
