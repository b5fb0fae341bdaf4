#include "stagekit2/platform/ThreadName.h"

#include <pthread.h>

namespace Platform {

void NameThisThread(const std::string& name) {
  constexpr size_t kLongest = 15;  // the system keeps 16 bytes with the terminator
  pthread_setname_np(pthread_self(), name.substr(0, kLongest).c_str());
}

}  // namespace Platform
