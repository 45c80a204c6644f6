/*
 * Turns call arguments into the text the trace writes and variant values into JSON. BSTRs become
 * JSON strings; the by-reference forms add an ampersand, or write null for a null pointer. A
 * variant's text starts with its VT_ name. IntegerOf reads integer variants of the widths the
 * component does not use from the bytes where the variant's value starts. NumberJson and
 * SingleJson write numbers that are not finite as text, since JSON has no number for them.
 */
#include "standin/format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "com/utf.h"
#include "standin/node.h"

namespace standin {

std::string U8(const std::u16string& s) { return com::ToUtf8(s); }

std::string Text(BSTR s) {
  Json j = com::ToUtf8(com::View(s));
  // Dumping through Json quotes the text and escapes quotes and control characters.
  return j.dump();
}
std::string TextRef(const BSTR* s) { return s ? "&" + Text(*s) : "null"; }
std::string I2(SHORT v) { return "I2 " + std::to_string(v); }
std::string I2Ref(const SHORT* v) { return v ? "I2& " + std::to_string(*v) : "null"; }
std::string I4(LONG v) { return "I4 " + std::to_string(v); }
std::string I4Ref(const LONG* v) { return v ? "I4& " + std::to_string(*v) : "null"; }
// Values other than the two flags are written raw: a VARIANT_BOOL of 1 becomes "Bool 1".
std::string Bool(VARIANT_BOOL v) { return v == VARIANT_TRUE ? "True" : v == VARIANT_FALSE ? "False" : "Bool " + std::to_string(v); }

std::string Obj(IUnknown* o) {
  if (!o) return "Nothing";
  // Nodes show their class name; other objects do not.
  if (Node* n = NodeOf(o)) return "<" + std::string(n->cls()) + ">";
  return "<object>";
}

namespace {

// Variant types of the integers of other widths (not used by the component).
constexpr VARTYPE kVtI1 = 16, kVtUI1 = 17, kVtUI2 = 18, kVtUI4 = 19, kVtI8 = 20, kVtUI8 = 21, kVtInt = 22,
                  kVtUInt = 23;

const char* IntegerVtName(VARTYPE vt) {
  switch (vt) {
    case kVtI1: return "VT_I1";
    case kVtUI1: return "VT_UI1";
    case kVtUI2: return "VT_UI2";
    case kVtUI4: return "VT_UI4";
    case kVtI8: return "VT_I8";
    case kVtUI8: return "VT_UI8";
    case kVtInt: return "VT_INT";
    case kVtUInt: return "VT_UINT";
    default: return nullptr;
  }
}

}  // namespace

std::optional<long long> IntegerOf(const VARIANT& v) {
  // The value of every variant type starts where lVal does, so each width is copied from this
  // address with memcpy at its own size.
  const auto* raw = reinterpret_cast<const unsigned char*>(&v.lVal);
  auto read = [raw](auto sample) {
    decltype(sample) x;
    std::memcpy(&x, raw, sizeof x);
    return x;
  };
  switch (v.vt) {
    case kVtI1: return read(static_cast<signed char>(0));
    case kVtUI1: return read(static_cast<unsigned char>(0));
    case VT_I2: return v.iVal;
    case kVtUI2: return read(static_cast<std::uint16_t>(0));
    case VT_I4:
    case kVtInt: return v.lVal;
    case kVtUI4:
    case kVtUInt: return read(static_cast<std::uint32_t>(0));
    case kVtI8: return read(static_cast<std::int64_t>(0));
    case kVtUI8: {
      const std::uint64_t x = read(static_cast<std::uint64_t>(0));
      // A VT_UI8 above the largest long long has no value here: 2^63 answers nothing.
      if (x > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
      return static_cast<long long>(x);
    }
    default: return std::nullopt;
  }
}

std::string Var(const VARIANT* v) {
  if (!v) return "null";
  char buf[64];
  if (const char* name = IntegerVtName(v->vt)) {
    // VT_UI8 is read here directly, so a value too large for IntegerOf is still written in full.
    if (v->vt == kVtUI8) {
      std::uint64_t x;
      std::memcpy(&x, &v->lVal, sizeof x);
      return std::string(name) + " " + std::to_string(x);
    }
    // Every other type that IntegerVtName names is one IntegerOf reads, so the dereference always
    // finds a value.
    return std::string(name) + " " + std::to_string(*IntegerOf(*v));
  }
  switch (v->vt) {
    case VT_EMPTY: return "VT_EMPTY";
    case VT_I2: return "VT_I2 " + std::to_string(v->iVal);
    case VT_I4: return "VT_I4 " + std::to_string(v->lVal);
    case VT_R4:
      // Nine significant digits tell any two Singles apart, and seventeen any two Doubles.
      std::snprintf(buf, sizeof buf, "VT_R4 %.9g", static_cast<double>(v->fltVal));
      return buf;
    case VT_R8:
      std::snprintf(buf, sizeof buf, "VT_R8 %.17g", v->dblVal);
      return buf;
    case VT_BOOL: return "VT_BOOL " + Bool(v->boolVal);
    case VT_BSTR: return "VT_BSTR " + Text(v->bstrVal);
    case VT_DISPATCH: return "VT_DISPATCH " + Obj(v->pdispVal);
    // DISP_E_PARAMNOTFOUND is how an omitted optional argument arrives.
    case VT_ERROR: return v->scode == DISP_E_PARAMNOTFOUND ? "VT_ERROR missing" : "VT_ERROR";
    default: return "VT " + std::to_string(v->vt);
  }
}

// Told apart by the number's bits, which no comparison is made on: a
// signalling NaN that the kernel holds is written without signalling,
// whatever exceptions the caller unmasked.
Json NumberJson(double d) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000u, kFraction = 0x000FFFFFFFFFFFFFu;
  const auto bits = std::bit_cast<std::uint64_t>(d);
  // The exponent bits are not all ones, so the number is finite and written as itself.
  if ((bits & kExponent) != kExponent) return d;
  if (bits & kFraction) return "NaN";
  // Infinity: the sign bit decides between the two texts.
  return bits >> 63 ? "-Infinity" : "Infinity";
}

Json SingleJson(float f) {
  if (!std::isfinite(f)) return NumberJson(f);
  char buf[32];
  // to_chars without a precision gives the shortest text that reads back as the same float. For
  // example, 4.02f becomes "4.02", which strtod reads as the Double 4.02.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  // If the buffer is too small, the float is widened unchanged instead.
  if (ec != std::errc()) return static_cast<double>(f);
  return std::strtod(std::string(buf, end).c_str(), nullptr);
}

Json VarJson(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_R4: return SingleJson(v.fltVal);
    case VT_R8: return NumberJson(v.dblVal);
    // Any nonzero flag is written as true.
    case VT_BOOL: return v.boolVal != 0;
    case VT_BSTR: return com::ToUtf8(com::View(v.bstrVal));
    default:
      // Integers of the other widths come through IntegerOf; a VT_UI8 too large for it becomes
      // null.
      if (auto i = IntegerOf(v)) return *i;
      return nullptr;
  }
}

}  // namespace standin
