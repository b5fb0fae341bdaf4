/*
 * Offers a table with one input-method back end, whose functions do nothing or answer 0; another
 * table can be put in its place, and null brings the built-in one back.
 */
#include "stagekit2/platform/InputMethodBackends.h"

namespace Platform {

namespace {

int NoInputMethod() { return 0; }
int NothingToStart() { return 0; }
void NothingToStop() {}

const InputMethodBackend kSdlBackend{"SDL", &NoInputMethod, &NothingToStart, &NothingToStop, nullptr};
// The null entry marks the table's end.
const InputMethodBackend* const kBackends[] = {&kSdlBackend, nullptr};
const InputMethodBackend* const* g_table = kBackends;

}  // namespace

const InputMethodBackend* const* InputMethodBackends() { return g_table; }

void UseInputMethodBackends(const InputMethodBackend* const* table) { g_table = table ? table : kBackends; }

}  // namespace Platform
