#pragma once
// Short texts enciphered with the PC1 stream cipher (128-bit key) under the
// library's key, written as dot-separated signed byte values ("-12.40.7.").
#include <string>

#include "stagekit2/core/Debug.h"

class PC1 : public Debug {
 public:
  PC1();

  static std::u16string Encrypt(const std::u16string& text);
  static std::u16string Decrypt(const std::u16string& text);
};
