#pragma once
// The value of a configuration entry and of every lookup: a text that can be
// read as a number. It carries no type; the reader decides.
#include <string>
#include <string_view>

class MultiType {
 public:
  MultiType();
  MultiType(const std::u16string& text);
  MultiType(const char16_t* text);
  MultiType(double value);
  MultiType(const MultiType& other);
  ~MultiType();

  MultiType& operator=(const MultiType& other);
  MultiType& operator=(const std::u16string& text);
  MultiType& operator=(double value);

  operator std::u16string() const;
  // The text read as a decimal number from its start; 0 when it holds none.
  operator double() const;

  const std::u16string& Text() const { return text_; }
  // Sets the text, reusing the room the old one had.
  void Assign(std::u16string_view text) { text_.assign(text); }

 private:
  static std::u16string FromDouble(double value);

  std::u16string text_;
};
