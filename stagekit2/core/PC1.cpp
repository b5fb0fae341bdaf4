#include "stagekit2/core/PC1.h"

#include <array>
#include <cstdint>
#include <vector>

#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/StringUtils.h"
#include "stagekit2/core/Text.h"

namespace {

// Every character's low byte is one byte of the 128-bit key.
constexpr char16_t kKeyText[] = u"3wap90517KT)!%^^";

// The published cipher: a 16-bit generator run eight times over the key per
// byte, with the plain byte fed back into the key. Each call of Encrypt or
// Decrypt has its own state, wiped when the call ends, so two threads never
// mix their texts.
class Pc1Cipher {
 public:
  Pc1Cipher() {
    for (size_t k = 0; k < key_.size(); ++k) key_[k] = static_cast<uint8_t>(kKeyText[k] & 0xFF);
  }
  ~Pc1Cipher() { Clear(); }

  uint8_t EncryptByte(uint8_t plain) {
    const uint8_t mask = NextMask();
    FeedBack(plain);
    return plain ^ mask;
  }

  uint8_t DecryptByte(uint8_t cipher) {
    const uint8_t plain = cipher ^ NextMask();
    FeedBack(plain);
    return plain;
  }

 private:
  // 16-bit registers: products keep their low 16 bits.
  static uint16_t Multiply(uint16_t a, uint16_t b) {
    return static_cast<uint16_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  }

  uint16_t Code(int index) {
    uint16_t dx = static_cast<uint16_t>(x1a2_ + index);
    uint16_t ax = x1a0_[index];
    uint16_t cx = 0x015a;
    const uint16_t bx = 0x4e35;
    uint16_t tmp = ax;
    ax = si_;
    si_ = tmp;
    tmp = ax;
    ax = dx;
    dx = tmp;
    if (ax != 0) ax = Multiply(ax, bx);
    tmp = ax;
    ax = cx;
    cx = tmp;
    if (ax != 0) {
      ax = Multiply(ax, si_);
      cx = static_cast<uint16_t>(ax + cx);
    }
    tmp = ax;
    ax = si_;
    si_ = tmp;
    ax = Multiply(ax, bx);
    dx = static_cast<uint16_t>(cx + dx);
    ax = static_cast<uint16_t>(ax + 1);
    x1a2_ = dx;
    x1a0_[index] = ax;
    return static_cast<uint16_t>(ax ^ dx);
  }

  uint16_t Assemble() {
    x1a0_[0] = static_cast<uint16_t>(key_[0] * 256 + key_[1]);
    uint16_t inter = Code(0);
    for (int k = 1; k < 8; ++k) {
      x1a0_[k] = static_cast<uint16_t>(x1a0_[k - 1] ^ (key_[2 * k] * 256 + key_[2 * k + 1]));
      inter ^= Code(k);
    }
    return inter;
  }

  uint8_t NextMask() {
    const uint16_t inter = Assemble();
    return static_cast<uint8_t>((inter >> 8) ^ (inter & 0xFF));
  }

  void FeedBack(uint8_t plain) {
    for (auto& k : key_) k ^= plain;
  }

  void Clear() {
    key_.fill(0);
    x1a0_.fill(0);
    si_ = 0;
    x1a2_ = 0;
  }

  std::array<uint8_t, 16> key_{};
  std::array<uint16_t, 8> x1a0_{};
  uint16_t si_ = 0;
  uint16_t x1a2_ = 0;
};

}  // namespace

PC1::PC1() = default;

std::u16string PC1::Encrypt(const std::u16string& text) {
  Pc1Cipher cipher;
  std::string out;
  for (unsigned char byte : Text::Narrow(text)) {
    out += std::to_string(static_cast<int>(static_cast<int8_t>(cipher.EncryptByte(byte))));
    out += '.';
  }
  return Text::Widen(out);
}

std::u16string PC1::Decrypt(const std::u16string& text) {
  std::vector<std::u16string> parts;
  StringUtils::SplitString(text, u".", parts, false);
  if (parts.empty()) return std::u16string();
  Pc1Cipher cipher;
  std::string plain;
  // The part after the final "." is not a byte.
  for (size_t k = 0; k + 1 < parts.size(); ++k) {
    const uint8_t byte = static_cast<uint8_t>(RuntimeNumbers::ToInt(parts[k]) & 0xFF);
    plain += static_cast<char>(cipher.DecryptByte(byte));
  }
  return Text::WidenSigned(plain);
}
