/*
 * Keeps one string and converts at its edges: a number is formatted on the way in and parsed anew
 * on each numeric read, so no numeric value is stored beside the text.
 */
#include "stagekit2/core/MultiType.h"

#include "stagekit2/core/Debug.h"
#include "stagekit2/core/RuntimeNumbers.h"
#include "stagekit2/core/TextFormat.h"

MultiType::MultiType() = default;
MultiType::MultiType(const std::u16string& text) : text_(text) {}
// A null pointer becomes an empty text.
MultiType::MultiType(const char16_t* text) : text_(text ? text : u"") {}
MultiType::MultiType(double value) : text_(FromDouble(value)) {}
MultiType::MultiType(const MultiType& other) = default;
MultiType::~MultiType() = default;

MultiType& MultiType::operator=(const MultiType& other) = default;

MultiType& MultiType::operator=(const std::u16string& text) {
  text_ = text;
  return *this;
}

MultiType& MultiType::operator=(double value) {
  text_ = FromDouble(value);
  return *this;
}

MultiType::operator std::u16string() const { return text_; }

MultiType::operator double() const {
  // Every reading takes an object id, as the numbers have always been read
  // through a narrowing helper object.
  Debug reader(u"MultiType using W2C", 1);
  return RuntimeNumbers::ToDouble(Debug::WS2S(text_));
}

// %g keeps six significant digits, so 1234567.0 is stored as "1.23457e+06" and reads back as
// 1234570.
std::u16string MultiType::FromDouble(double value) { return Text::Format(u"%g", value); }
