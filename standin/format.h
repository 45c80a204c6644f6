// How the trace writes the arguments of a call, and the JSON form of values.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "com/com.h"

namespace standin {

using Json = nlohmann::ordered_json;

std::string U8(const std::u16string& s);

std::string Text(BSTR s);              // "text", as a JSON string
std::string TextRef(const BSTR* s);    // &"text"
std::string I2(SHORT v);               // I2 n
std::string I2Ref(const SHORT* v);     // I2& n
std::string I4(LONG v);                // I4 n
std::string I4Ref(const LONG* v);      // I4& n
std::string Bool(VARIANT_BOOL v);      // True, False
std::string Var(const VARIANT* v);     // VT_.. value
std::string Obj(IUnknown* o);          // <class>, <object> or Nothing

// The value of an integer variant of any width; nothing for anything else.
std::optional<long long> IntegerOf(const VARIANT& v);

// A number in the JSON; one that is not finite, which JSON has no number
// for, as the text "NaN", "Infinity" or "-Infinity".
Json NumberJson(double d);

// A Single in the JSON: the shortest decimal that reads back as the same
// Single (4.02, not 4.019999980926514), as NumberJson writes one that is not
// finite.
Json SingleJson(float f);

// A variant's value in the JSON: a number (a Single as SingleJson writes
// it, any other as NumberJson does), flag or text; null for anything else.
Json VarJson(const VARIANT& v);

}  // namespace standin
