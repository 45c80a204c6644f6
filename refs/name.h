// Item names of a numbered family, made when the description is compiled:
// a stem, the family number in decimal (whole, so 12 gives "12") and an
// optional suffix, as in "Units_var12" or "menu_sensor_3_info". A record
// written once over an index names its items through these, so the names
// stand as constants like any other text of a record:
//
//   template <int N>
//   inline constexpr refs::Name kUnitName{u"Units_var", N};
//   ... refs::Variable(kUnitName<N>.text) ...
#pragma once

#include <cstddef>
#include <string_view>

namespace palomet::refs {

struct Name {
  static constexpr std::size_t kCapacity = 48;
  char16_t text[kCapacity] = {};

  constexpr Name() = default;
  constexpr Name(std::u16string_view stem, int number, std::u16string_view suffix = {}) {
    std::size_t n = 0;
    auto put = [&](char16_t c) {
      // Past the capacity the name cannot stand as a constant: a compile
      // error where it is made at compile time.
      if (n + 1 >= kCapacity) throw "item name too long";
      text[n++] = c;
    };
    for (char16_t c : stem) put(c);
    if (number < 0) {
      put(u'-');
      number = -number;
    }
    char16_t digits[12] = {};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char16_t>(u'0' + number % 10);
      number /= 10;
    } while (number != 0);
    while (count != 0) put(digits[--count]);
    for (char16_t c : suffix) put(c);
  }

  constexpr std::u16string_view view() const { return text; }
};

}  // namespace palomet::refs
