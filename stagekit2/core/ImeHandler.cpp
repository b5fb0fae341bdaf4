#include "stagekit2/core/ImeHandler.h"

ImeHandler::ImeHandler() : Debug(u"ImeHandler", 0) {}
ImeHandler::~ImeHandler() = default;

void ImeHandler::ImeCheck() {}
int ImeHandler::OnKeyDown(SDLKey, SDLMod, char16_t) { return 1; }
int ImeHandler::OnKeyUp(SDLKey, SDLMod, char16_t) { return 1; }
