// The portable COM core against the contract of the platform it stands in for.
#include <gtest/gtest.h>

#include <limits>
#include <new>
#include <vector>
#include <stdexcept>

#include "caller_environments.h"
#include "com/boundary.h"
#include "com/float_scope.h"
#include "com/keyed_collection.h"
#include "com/module_lock.h"
#include "com/object.h"
#include "com/utf.h"

namespace {

TEST(Status, SuccessAndFailure) {
  struct Case {
    HRESULT hr;
    bool failed;
  } const cases[] = {{S_OK, false},        {S_FALSE, false},     {E_FAIL, true},
                     {E_POINTER, true},    {E_NOINTERFACE, true}, {E_OUTOFMEMORY, true},
                     {REGDB_E_CLASSNOTREG, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(FAILED(c.hr), c.failed) << std::hex << c.hr;
    EXPECT_EQ(SUCCEEDED(c.hr), !c.failed) << std::hex << c.hr;
  }
  EXPECT_EQ(static_cast<std::uint32_t>(E_POINTER), 0x80004003u);
}

TEST(Booleans, TrueHasAllBitsSet) {
  EXPECT_EQ(static_cast<std::uint16_t>(VARIANT_TRUE), 0xFFFFu);
  EXPECT_EQ(VARIANT_FALSE, 0);
}

TEST(Texts, CountedAndNullIsEmpty) {
  const long before = com::LiveTexts();
  BSTR s = SysAllocString(u"Ger\u0434testatus");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(SysStringLen(s), 12u);
  EXPECT_EQ(s[12], 0);
  BSTR embedded = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(com::LiveTexts(), before + 2);
  SysFreeString(s);
  SysFreeString(embedded);
  SysFreeString(nullptr);
  EXPECT_EQ(com::LiveTexts(), before);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(com::View(nullptr), u"");
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(Texts, Utf8RoundTripKeepsEveryLetter) {
  const std::u16string text = u"\u00b0C \u00b5s Ger\u0434t ?";
  EXPECT_EQ(com::ToUtf8(text), "\xC2\xB0" "C \xC2\xB5s Ger\xD0\xB4t ?");
  EXPECT_EQ(com::FromUtf8(com::ToUtf8(text)), text);
}

// UTF-8 is read only where it is well-formed: each sequence length at both
// ends of its range reads as its letter and back; every ill-formed sequence
// is refused where it begins, never guessed at.
TEST(Texts, Utf8IsReadOnlyWhereItIsWellFormed) {
  constexpr size_t kWell = std::string_view::npos;
  const struct {
    std::string_view bytes;
    size_t error;          // where the first ill-formed sequence begins
    std::u16string_view text;  // what well-formed bytes read as
  } kCases[] = {
      {"", kWell, u""},
      {"\x7F", kWell, u"\u007F"},
      {"\xC2\x80", kWell, u"\u0080"},
      {"\xDF\xBF", kWell, u"\u07FF"},
      {"\xE0\xA0\x80", kWell, u"\u0800"},
      {"\xED\x9F\xBF", kWell, u"\uD7FF"},
      {"\xEE\x80\x80", kWell, u"\uE000"},
      {"\xEF\xBF\xBF", kWell, u"\uFFFF"},
      {"\xF0\x90\x80\x80", kWell, u"\U00010000"},
      {"\xF4\x8F\xBF\xBF", kWell, u"\U0010FFFF"},
      // Overlong forms.
      {"\xC0\x80", 0}, {"\xC1\xBF", 0}, {"a\xE0\x9F\xBF", 1}, {"\xF0\x8F\xBF\xBF", 0},
      // Surrogates.
      {"\xED\xA0\x80", 0}, {"\xED\xB0\x80", 0}, {"ok\xED\xBF\xBF", 2},
      // Past U+10FFFF.
      {"\xF4\x90\x80\x80", 0}, {"\xF5\x80\x80\x80", 0},
      // Stray bytes: a continuation byte, bytes that begin nothing, Latin-1.
      {"\x80", 0}, {"ab\xBF", 2}, {"\xFF" "abc", 0}, {"\xFE", 0}, {"caf\xE9", 3},
      // Sequences cut short, at the end or by another byte.
      {"\xC2", 0}, {"\xE2\x82", 0}, {"x\xF0\x9F\x98", 1}, {"\xE2\x82" "A", 0}, {"\xF0\x9F\x98" "A", 0},
      {"\xE2\x82\xC3\xA9", 0}, {"\xF0\x9F\x98\xC3\xA9", 0},  // by the first byte of a letter
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(com::Utf8Error(c.bytes), c.error);
    const std::optional<std::u16string> read = com::FromUtf8(c.bytes);
    if (c.error != kWell) {
      EXPECT_FALSE(read.has_value());
      continue;
    }
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.text);
    EXPECT_EQ(com::ToUtf8(*read), c.bytes);
  }
}

// A 16-bit text with a lone surrogate has no UTF-8 form: each lone one is
// written as U+FFFD, so that what is written is always well-formed.
TEST(Texts, ALoneSurrogateIsWrittenAsTheReplacementCharacter) {
  const struct {
    std::u16string_view text;
    std::string_view bytes;
  } kCases[] = {
      {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},                 // a pair
      {u"a\xD800", "a\xEF\xBF\xBD"},                          // a high one at the end
      {u"\xDC00" u"b", "\xEF\xBF\xBD" "b"},                        // a low one alone
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // a pair the wrong way round
      {u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},  // a high one before a pair
  };
  for (const auto& c : kCases) {
    const std::string written = com::ToUtf8(c.text);
    EXPECT_EQ(written, c.bytes) << testing::PrintToString(std::u16string(c.text));
    EXPECT_EQ(com::Utf8Error(written), std::string_view::npos);
  }
}

TEST(Variants, CopyOwnsTextsAndObjectsClearReleases) {
  const long before = com::LiveTexts();
  VARIANT a, b;
  VariantInit(&a);
  VariantInit(&b);
  a.vt = VT_BSTR;
  a.bstrVal = SysAllocString(u"x");
  ASSERT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_NE(b.bstrVal, a.bstrVal);
  EXPECT_EQ(com::View(b.bstrVal), u"x");
  VariantClear(&a);
  VariantClear(&b);
  EXPECT_EQ(a.vt, VT_EMPTY);
  EXPECT_EQ(com::LiveTexts(), before);

  // A by-reference variant refers; clearing it frees nothing.
  LONG n = 7;
  VARIANT r;
  VariantInit(&r);
  r.vt = VT_BYREF | VT_I4;
  r.plVal = &n;
  VariantClear(&r);
  EXPECT_EQ(n, 7);

  com::Variant missing = com::Variant::Missing();
  EXPECT_EQ((*missing).vt, VT_ERROR);
  EXPECT_EQ((*missing).scode, DISP_E_PARAMNOTFOUND);
}

TEST(Vectors, FixedSizeIntegerArray) {
  SAFEARRAY* a = SafeArrayCreateVector(VT_I4, 0, 3);
  ASSERT_NE(a, nullptr);
  LONG lo = -1, hi = -1;
  SafeArrayGetLBound(a, 1, &lo);
  SafeArrayGetUBound(a, 1, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  for (LONG i = 0; i < 3; ++i) {
    LONG v = 10 * i;
    EXPECT_EQ(SafeArrayPutElement(a, &i, &v), S_OK);
  }
  LONG outside = 3, v = 0;
  EXPECT_EQ(SafeArrayPutElement(a, &outside, &v), DISP_E_BADINDEX);
  LONG i = 2;
  SafeArrayGetElement(a, &i, &v);
  EXPECT_EQ(v, 20);
  SafeArrayDestroy(a);
}

struct ICounter : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Next(LONG* value) = 0;
};
}  // namespace
COM_DECLARE_IID(ICounter, 0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55);
namespace {

int g_alive = 0;
class Counter final : public com::Object<Counter, ICounter> {
 public:
  Counter() { ++g_alive; }
  ~Counter() override { --g_alive; }
  HRESULT STDMETHODCALLTYPE Next(LONG* value) override {
    *value = ++n_;
    return S_OK;
  }

 private:
  LONG n_ = 0;
};

TEST(Objects, ReferenceCountingAndQueries) {
  {
    com::Ptr<Counter> c = Counter::Make();
    EXPECT_EQ(g_alive, 1);
    com::Ptr<IUnknown> unknown;
    ASSERT_EQ(c->QueryInterface(IID_IUnknown, unknown.put_void()), S_OK);
    com::Ptr<IDispatch> dispatch;
    ASSERT_EQ(c->QueryInterface(IID_IDispatch, dispatch.put_void()), S_OK);
    com::Ptr<ICounter> counter;
    ASSERT_EQ(unknown.query(counter), S_OK);
    EXPECT_EQ(static_cast<void*>(counter.get()), static_cast<void*>(static_cast<ICounter*>(c.get())));
    com::Ptr<IClassFactory> none;
    EXPECT_EQ(unknown.query(none), E_NOINTERFACE);
    EXPECT_FALSE(none);
    UINT count = 5;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), E_NOTIMPL);
    com::Ptr<ICounter> empty;
    com::Ptr<IUnknown> nothing;
    EXPECT_EQ(nothing.query(empty), E_POINTER);
  }
  EXPECT_EQ(g_alive, 0);
}

class CounterFactory final : public com::Object<CounterFactory, IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return Counter::Make()->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

TEST(Creation, ByClassIdentifierThroughTheRegisteredFactory) {
  const CLSID clsid = {0xabcdef01, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  com::Ptr<ICounter> c;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<ICounter>(), c.put_void()),
            REGDB_E_CLASSNOTREG);
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(clsid, CounterFactory::Make().get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &cookie),
            S_OK);
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<ICounter>(), c.put_void()), S_OK);
  com::Ptr<ICounter> other;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<ICounter>(), other.put_void()),
            S_OK);
  EXPECT_NE(c.get(), other.get());
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<ICounter>(), other.put_void()),
            REGDB_E_CLASSNOTREG);
}

// A factory that tells its counters apart: each starts at its own base.
class BasedFactory final : public com::Object<BasedFactory, IClassFactory> {
 public:
  explicit BasedFactory(LONG base) : base_(base) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    auto c = Counter::Make();
    LONG skip = 0;
    for (LONG i = 0; i < base_; ++i) c->Next(&skip);
    return c->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  LONG base_;
};

// Two registrations of one class: the latest answers while it is registered;
// revoking it, in either order, leaves the other answering.
TEST(Creation, TheLatestRegistrationOfAClassAnswers) {
  const CLSID clsid = {0xabcdef02, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  auto first = [&] {
    com::Ptr<ICounter> c;
    LONG n = 0;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<ICounter>(), c.put_void())))
      return LONG{-1};
    c->Next(&n);
    return n;  // 1 from the factory of base 0, 11 from the one of base 10
  };
  DWORD earlier = 0, later = 0;
  ASSERT_EQ(CoRegisterClassObject(clsid, BasedFactory::Make(0).get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &earlier),
            S_OK);
  EXPECT_EQ(first(), 1);
  ASSERT_EQ(CoRegisterClassObject(clsid, BasedFactory::Make(10).get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &later),
            S_OK);
  EXPECT_NE(earlier, later);
  EXPECT_EQ(first(), 11);
  EXPECT_EQ(CoRevokeClassObject(later), S_OK);
  EXPECT_EQ(first(), 1);
  EXPECT_EQ(CoRevokeClassObject(later), E_INVALIDARG);  // revoked once only

  // Revoking the earlier one first leaves the later one answering.
  ASSERT_EQ(CoRegisterClassObject(clsid, BasedFactory::Make(10).get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                  &later),
            S_OK);
  EXPECT_EQ(CoRevokeClassObject(earlier), S_OK);
  EXPECT_EQ(first(), 11);
  EXPECT_EQ(CoRevokeClassObject(later), S_OK);
  EXPECT_EQ(first(), -1);
  EXPECT_EQ(g_alive, 0);
}

TEST(KeyedCollection, OrderedByInsertionAddressableByKey) {
  com::Ptr<IKeyedCollection> c;
  ASSERT_EQ(com::CreateKeyedCollection(c.put()), S_OK);
  LONG count = -1;
  c->get_Count(&count);
  EXPECT_EQ(count, 0);

  LONG slen = 12;
  VARIANT item;
  VariantInit(&item);
  item.vt = VT_BYREF | VT_I4;
  item.plVal = &slen;
  VARIANT key;
  VariantInit(&key);
  key.vt = VT_BSTR;
  key.bstrVal = SysAllocString(u"slen1");
  com::Variant missing = com::Variant::Missing();
  ASSERT_EQ(c->Add(&item, &key, missing.get(), missing.get()), S_OK);
  slen = 99;  // the collection kept the value of the moment of the Add
  com::Variant second = com::Variant::I2(3);
  ASSERT_EQ(c->Add(second.get(), missing.get(), missing.get(), missing.get()), S_OK);
  // A key already held, or a position given, is refused.
  EXPECT_EQ(c->Add(second.get(), &key, missing.get(), missing.get()), E_INVALIDARG);
  com::Variant one = com::Variant::I4(1);
  EXPECT_EQ(c->Add(second.get(), missing.get(), one.get(), missing.get()), E_INVALIDARG);

  c->get_Count(&count);
  EXPECT_EQ(count, 2);
  VARIANT out;
  ASSERT_EQ(c->Item(&key, &out), S_OK);
  EXPECT_EQ(out.vt, VT_I4);
  EXPECT_EQ(out.lVal, 12);
  VariantClear(&out);
  com::Variant two = com::Variant::I4(2);
  ASSERT_EQ(c->Item(two.get(), &out), S_OK);
  EXPECT_EQ(out.vt, VT_I2);
  com::Variant three = com::Variant::I4(3);
  EXPECT_EQ(c->Item(three.get(), &out), DISP_E_BADINDEX);
  VariantClear(&key);
}

// A text variant that owns its text.
com::Variant TextVariant(std::u16string_view text) {
  com::Variant v;
  v.get()->vt = VT_BSTR;
  v.get()->bstrVal = com::Bstr(text).detach();
  return v;
}

// "a" (keyed), 20 (no key), "c" (keyed): three entries to address.
com::Ptr<IKeyedCollection> ThreeEntries() {
  com::Ptr<IKeyedCollection> c;
  EXPECT_EQ(com::CreateKeyedCollection(c.put()), S_OK);
  com::Variant missing = com::Variant::Missing();
  com::Variant one = com::Variant::I4(10), two = com::Variant::I4(20), three = com::Variant::I4(30);
  com::Variant a = TextVariant(u"a"), cKey = TextVariant(u"c");
  EXPECT_EQ(c->Add(one.get(), a.get(), missing.get(), missing.get()), S_OK);
  EXPECT_EQ(c->Add(two.get(), missing.get(), missing.get(), missing.get()), S_OK);
  EXPECT_EQ(c->Add(three.get(), cKey.get(), missing.get(), missing.get()), S_OK);
  return c;
}

// An index as a variant: a position or a key text, each by value or by
// reference, or a variant reference to one of those; and the forms the
// collection refuses whatever they hold.
struct Index {
  const char* what;
  VARTYPE vt;
  LONG position;                 // of a number
  const char16_t* key;           // of a text; null: the null text
  LONG expected;                 // the value found, or 0: DISP_E_BADINDEX
  VARTYPE to = VT_EMPTY;         // what a VT_BYREF | VT_VARIANT index refers to
  bool refersToNothing = false;  // a by-reference index whose pointer is null
};

const Index kIndices[] = {
    // Found, in every form read.
    {"position 1", VT_I4, 1, nullptr, 10},
    {"the last position", VT_I4, 3, nullptr, 30},
    {"a 16-bit position", VT_I2, 2, nullptr, 20},
    {"a position by reference", VT_BYREF | VT_I4, 3, nullptr, 30},
    {"a 16-bit position by reference", VT_BYREF | VT_I2, 2, nullptr, 20},
    {"a key", VT_BSTR, 0, u"c", 30},
    {"a key by reference", VT_BYREF | VT_BSTR, 0, u"a", 10},
    {"a variant reference to a position", VT_BYREF | VT_VARIANT, 1, nullptr, 10, VT_I4},
    {"a variant reference to a 16-bit position by reference", VT_BYREF | VT_VARIANT, 3, nullptr, 30,
     VT_BYREF | VT_I2},
    {"a variant reference to a key", VT_BYREF | VT_VARIANT, 0, u"c", 30, VT_BSTR},
    {"a variant reference to a key by reference", VT_BYREF | VT_VARIANT, 0, u"a", 10, VT_BYREF | VT_BSTR},
    // Outside the entries, or a key not held.
    {"position 0", VT_I4, 0, nullptr, 0},
    {"position -1", VT_I4, -1, nullptr, 0},
    {"a 16-bit position 0", VT_I2, 0, nullptr, 0},
    {"the smallest position", VT_I4, std::numeric_limits<LONG>::min(), nullptr, 0},
    {"one past the last", VT_I4, 4, nullptr, 0},
    {"one past the last by reference", VT_BYREF | VT_I4, 4, nullptr, 0},
    {"a 16-bit position -1 by reference", VT_BYREF | VT_I2, -1, nullptr, 0},
    {"a variant reference to one past the last", VT_BYREF | VT_VARIANT, 4, nullptr, 0, VT_I4},
    {"a key not held", VT_BSTR, 0, u"b", 0},
    {"a key in another case", VT_BSTR, 0, u"C", 0},
    {"the empty key", VT_BSTR, 0, u"", 0},
    {"the null text", VT_BSTR, 0, nullptr, 0},
    {"a key not held by reference", VT_BYREF | VT_BSTR, 0, u"b", 0},
    {"the null text by reference", VT_BYREF | VT_BSTR, 0, nullptr, 0},
    // A reference to nothing.
    {"a 16-bit position by a null reference", VT_BYREF | VT_I2, 1, nullptr, 0, VT_EMPTY, true},
    {"a position by a null reference", VT_BYREF | VT_I4, 1, nullptr, 0, VT_EMPTY, true},
    {"a key by a null reference", VT_BYREF | VT_BSTR, 0, u"a", 0, VT_EMPTY, true},
    {"a variant reference to no variant", VT_BYREF | VT_VARIANT, 1, nullptr, 0, VT_I4, true},
    // Another type, though it holds a position that is held.
    {"a double", VT_R8, 1, nullptr, 0},
    {"a byte", VT_UI1, 1, nullptr, 0},
    {"a double by reference", VT_BYREF | VT_R8, 1, nullptr, 0},
    {"a variant reference to a double", VT_BYREF | VT_VARIANT, 1, nullptr, 0, VT_R8},
    {"an empty variant", VT_EMPTY, 1, nullptr, 0},
    {"a missing argument", VT_ERROR, 1, nullptr, 0},
};

// What a by-reference index refers to; it outlives the index.
struct Referent {
  SHORT i2 = 0;
  LONG i4 = 0;
  double r8 = 0;
  com::Bstr text;
  com::Variant variant;
};

com::Bstr KeyText(const char16_t* key) { return key ? com::Bstr(std::u16string_view(key)) : com::Bstr(); }

// The index of a row in the form vt (the row's own, or what its variant
// reference refers to).
com::Variant IndexVariant(const Index& i, VARTYPE vt, Referent* to) {
  com::Variant v;
  VARIANT& r = *v.get();
  r.vt = vt;
  if (vt & VT_BYREF) {
    if (i.refersToNothing) return v;  // the pointer stays null
    switch (vt & ~VT_BYREF) {
      case VT_I2:
        to->i2 = static_cast<SHORT>(i.position);
        r.piVal = &to->i2;
        break;
      case VT_I4:
        to->i4 = i.position;
        r.plVal = &to->i4;
        break;
      case VT_R8:
        to->r8 = i.position;
        r.pdblVal = &to->r8;
        break;
      case VT_BSTR:
        to->text = KeyText(i.key);
        r.pbstrVal = to->text.addressof();
        break;
      case VT_VARIANT:
        to->variant = IndexVariant(i, i.to, to);
        r.pvarVal = to->variant.get();
        break;
    }
    return v;
  }
  switch (vt) {
    case VT_I2: r.iVal = static_cast<SHORT>(i.position); break;
    case VT_I4: r.lVal = i.position; break;
    case VT_UI1: r.bVal = static_cast<BYTE>(i.position); break;
    case VT_R8: r.dblVal = i.position; break;
    case VT_BSTR: r.bstrVal = KeyText(i.key).detach(); break;
    case VT_ERROR: r.scode = DISP_E_PARAMNOTFOUND; break;
  }
  return v;
}

TEST(KeyedCollection, ItemFindsEachPositionAndKeyAndRefusesTheRestWithAnEmptyValue) {
  auto c = ThreeEntries();
  for (const Index& i : kIndices) {
    Referent target;
    com::Variant index = IndexVariant(i, i.vt, &target);
    com::Variant out = com::Variant::I4(99);  // what the caller's variant held before
    const HRESULT hr = c->Item(index.get(), out.get());
    if (i.expected) {
      EXPECT_EQ(hr, S_OK) << i.what;
      EXPECT_EQ((*out).vt, VT_I4) << i.what;
      EXPECT_EQ((*out).lVal, i.expected) << i.what;
    } else {
      EXPECT_EQ(hr, DISP_E_BADINDEX) << i.what;
      EXPECT_EQ((*out).vt, VT_EMPTY) << i.what;
    }
  }
  com::Variant one = com::Variant::I4(1), out;
  EXPECT_EQ(c->Item(nullptr, out.get()), E_POINTER);
  EXPECT_EQ(c->Item(one.get(), nullptr), E_POINTER);
}

TEST(KeyedCollection, RemoveTakesOutOnlyTheEntryFoundAndMovesTheRestDown) {
  for (const Index& i : kIndices) {
    auto c = ThreeEntries();
    Referent target;
    com::Variant index = IndexVariant(i, i.vt, &target);
    EXPECT_EQ(c->Remove(index.get()), i.expected ? S_OK : DISP_E_BADINDEX) << i.what;
    std::vector<LONG> left;
    LONG count = 0;
    c->get_Count(&count);
    for (LONG p = 1; p <= count; ++p) {
      com::Variant at = com::Variant::I4(p), out;
      EXPECT_EQ(c->Item(at.get(), out.get()), S_OK);
      left.push_back((*out).lVal);
    }
    std::vector<LONG> expected{10, 20, 30};
    std::erase(expected, i.expected);
    EXPECT_EQ(left, expected) << i.what;
  }
  auto c = ThreeEntries();
  EXPECT_EQ(c->Remove(nullptr), E_POINTER);
}

TEST(KeyedCollection, KeysByPositionAreTheKeyTheNullTextForNoneAndRefusedOutsideTheEntries) {
  auto c = ThreeEntries();
  struct Case {
    LONG position;
    HRESULT hr;
    const char16_t* key;  // null: the null text
  } const cases[] = {{1, S_OK, u"a"},
                     {2, S_OK, nullptr},
                     {3, S_OK, u"c"},
                     {0, DISP_E_BADINDEX, nullptr},
                     {-1, DISP_E_BADINDEX, nullptr},
                     {4, DISP_E_BADINDEX, nullptr}};
  for (const Case& k : cases) {
    // What the caller's text held before is neither read nor freed.
    const com::Bstr held(u"held before");
    BSTR raw = held.get();
    EXPECT_EQ(c->get_Key(k.position, &raw), k.hr) << k.position;
    const com::Bstr key = com::Bstr::Attach(raw == held.get() ? nullptr : raw);
    EXPECT_NE(raw, held.get()) << k.position;
    EXPECT_EQ(raw == nullptr, k.key == nullptr) << k.position << ": the null text or a text";
    if (k.key) {
      EXPECT_EQ(key.view(), k.key) << k.position;
    }
  }
  EXPECT_EQ(c->get_Key(1, nullptr), E_POINTER);
}

// A variant reference whose pointer is null.
com::Variant NoVariantReference() {
  com::Variant v;
  v.get()->vt = VT_BYREF | VT_VARIANT;
  return v;
}

TEST(KeyedCollection, AKeyMustBeANewNonEmptyText) {
  auto c = ThreeEntries();
  com::Variant missing = com::Variant::Missing(), item = com::Variant::I4(40);
  struct Case {
    const char* what;
    com::Variant key;
    HRESULT hr;
  } cases[] = {{"a key held", TextVariant(u"a"), E_INVALIDARG},
               {"the empty key", TextVariant(u""), E_INVALIDARG},
               {"a number as key", com::Variant::I4(5), DISP_E_TYPEMISMATCH},
               {"a reference to no variant as key", NoVariantReference(), DISP_E_TYPEMISMATCH},
               {"a new key", TextVariant(u"A"), S_OK}};
  LONG count = 3;
  for (auto& k : cases) {
    EXPECT_EQ(c->Add(item.get(), k.key.get(), missing.get(), missing.get()), k.hr) << k.what;
    if (k.hr == S_OK) ++count;
    LONG now = 0;
    c->get_Count(&now);
    EXPECT_EQ(now, count) << k.what;
  }
  EXPECT_EQ(c->Add(nullptr, missing.get(), missing.get(), missing.get()), E_POINTER);
  com::Variant noItem = NoVariantReference();
  EXPECT_EQ(c->Add(noItem.get(), missing.get(), missing.get(), missing.get()), E_POINTER);
  c->get_Count(&count);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(c->get_Count(nullptr), E_POINTER);
}

}  // namespace

namespace {

// Fails the nth allocation made on the component's side while it runs body.
template <class Body>
HRESULT WithAllocationFault(long nth, Body&& body) {
  com::FailAllocation(nth);
  const HRESULT hr = body();
  com::FailAllocation(0);
  return hr;
}

// The objects the core makes for the component hold the module that holds
// their code (or, for a picture, its image) for as long as they live.
TEST(ModuleLock, TheCoresObjectsHoldTheModuleWhileTheyLive) {
  static const unsigned char kImage[] = {1, 2, 3};
  const long before = com::ModuleLocks();
  com::Ptr<IKeyedCollection> collection;
  ASSERT_EQ(com::CreateKeyedCollection(collection.put()), S_OK);
  EXPECT_EQ(com::ModuleLocks(), before + 1);
  com::Ptr<IPictureDisp> picture;
  ASSERT_EQ(com::CreateIconPicture(kImage, sizeof kImage, picture.put()), S_OK);
  EXPECT_EQ(com::ModuleLocks(), before + 2);
  collection = nullptr;
  picture = nullptr;
  EXPECT_EQ(com::ModuleLocks(), before);
}

// Inside a floating-point scope both units compute as by default, in any
// environment of the caller: every exception masked, no flag raised,
// rounding to nearest, no flush-to-zero nor denormals-are-zero. The
// caller's control comes back as it was.
TEST(FloatScope, ComputesInTheDefaultModesWhateverTheCallersAre) {
  constexpr unsigned kX87Masks = 0x3Fu, kSseMasks = 0x1F80u;
  for (const callerenv::Environment& env : callerenv::kEnvironments) {
    SCOPED_TRACE(env.name);
    callerenv::Control set{}, inside{}, after{};
    {
      callerenv::Caller caller(env);
      _mm_setcsr((_mm_getcsr() & ~callerenv::kSseTrapMasks) | callerenv::kSseInvalid);
      set = callerenv::ReadControl();
      {
        com::FloatScope scope;
        inside = callerenv::ReadControl();
      }
      after = callerenv::ReadControl();
      _mm_setcsr(set.sse & ~callerenv::kSseFlags);
    }
    EXPECT_EQ(inside.x87 & (callerenv::kX87Rounding | kX87Masks), kX87Masks);
    EXPECT_EQ(inside.sse, kSseMasks) << std::hex << inside.sse;
    EXPECT_EQ(after, set);
  }
}

// A caller that unmasks invalid operation, division by zero and overflow in
// both units, and holds flags of its own: inside a scope both units mask
// every exception and hold no flag, so an x87 load of a signalling NaN and a
// division by zero are counted, not trapped; afterwards the caller finds its
// control and its flags as it set them. The scope sets the x87 unit itself,
// so no C library can leave it unmasked.
TEST(FloatScope, MasksACallersUnmaskedExceptionsInBothUnitsAndGivesThemBack) {
  const callerenv::Control unmasked = callerenv::WithoutFlags(callerenv::Unmasked(callerenv::ReadControl()));
  const callerenv::InScope seen = callerenv::SeenFromCaller(unmasked, callerenv::kMaskedFlags);
  EXPECT_EQ(seen.inside.x87 & (callerenv::kX87Rounding | callerenv::kX87Masks), callerenv::kX87Masks)
      << std::hex << seen.inside.x87;
  EXPECT_EQ(seen.inside.sse, 0x1F80u) << std::hex << seen.inside.sse;
  EXPECT_EQ(seen.insideFlags, callerenv::Flags{});
  EXPECT_EQ(seen.raised, com::FloatScope::kInvalid | com::FloatScope::kDivideByZero);
  EXPECT_EQ(seen.after, unmasked);
  EXPECT_EQ(seen.afterFlags, callerenv::kMaskedFlags);
}

TEST(Boundary, AnExceptionBecomesAFailingStatus) {
  EXPECT_EQ(com::Boundary([]() -> HRESULT { throw std::bad_alloc(); }), E_OUTOFMEMORY);
  EXPECT_EQ(com::Boundary([]() -> HRESULT { throw std::runtime_error("x"); }), E_UNEXPECTED);
  EXPECT_EQ(com::Boundary([]() -> HRESULT { throw 42; }), E_UNEXPECTED);
  EXPECT_EQ(com::Boundary([] { return S_FALSE; }), S_FALSE);
}

TEST(Boundary, MarksTheComponentsSideAndRestoresTheCallers) {
  ASSERT_EQ(com::CurrentSide(), com::Side::kKernel);
  com::Boundary([] {
    EXPECT_EQ(com::CurrentSide(), com::Side::kComponent);
    {
      com::SideScope kernel(com::Side::kKernel);
      EXPECT_EQ(com::CurrentSide(), com::Side::kKernel);
    }
    EXPECT_EQ(com::CurrentSide(), com::Side::kComponent);
    return S_OK;
  });
  EXPECT_EQ(com::CurrentSide(), com::Side::kKernel);
  // A throwing body restores the side too.
  com::Boundary([]() -> HRESULT { throw std::bad_alloc(); });
  EXPECT_EQ(com::CurrentSide(), com::Side::kKernel);
}

TEST(AllocationFaults, OnlyTheComponentsSideCounts) {
  com::FailAllocation(1);
  {
    com::Bstr kernelText(u"kernel");  // the kernel's side: not counted, never fails
    EXPECT_TRUE(kernelText.ok());
  }
  EXPECT_EQ(com::CountedAllocations(), 0);
  com::Boundary([] {
    com::Bstr first(u"first");
    EXPECT_FALSE(first.ok());
    com::Bstr second(u"second");
    EXPECT_TRUE(second.ok());
    return S_OK;
  });
  EXPECT_EQ(com::CountedAllocations(), 2);
  com::FailAllocation(0);
}

// Every allocation of an Add fails in turn: the call fails with
// E_OUTOFMEMORY, the collection stays empty and no text stays alive.
TEST(AllocationFaults, KeyedCollectionAddFailsCleanly) {
  const long texts = com::LiveTexts();
  auto add = [](IKeyedCollection* c) {
    return com::Boundary([&] {
      com::Variant item, key;
      item.get()->vt = VT_BSTR;
      item.get()->bstrVal = SysAllocString(u"value");
      key.get()->vt = VT_BSTR;
      key.get()->bstrVal = SysAllocString(u"some key long enough to leave the small-string buffer");
      if (!item.get()->bstrVal || !key.get()->bstrVal) return E_OUTOFMEMORY;
      com::Variant missing = com::Variant::Missing(), missing2 = com::Variant::Missing();
      return c->Add(item.get(), key.get(), missing.get(), missing2.get());
    });
  };
  long allocations = 0;
  {
    com::Ptr<IKeyedCollection> c;
    ASSERT_EQ(com::CreateKeyedCollection(c.put()), S_OK);
    com::FailAllocation(0);
    ASSERT_EQ(add(c.get()), S_OK);
    allocations = com::CountedAllocations();
  }
  ASSERT_GT(allocations, 3);  // two texts, the key, the stored copy, the entry
  for (long n = 1; n <= allocations; ++n) {
    com::Ptr<IKeyedCollection> c;
    ASSERT_EQ(com::CreateKeyedCollection(c.put()), S_OK);
    EXPECT_EQ(WithAllocationFault(n, [&] { return add(c.get()); }), E_OUTOFMEMORY) << "allocation " << n;
    LONG count = -1;
    ASSERT_EQ(c->get_Count(&count), S_OK);
    EXPECT_EQ(count, 0) << "allocation " << n;
    c = nullptr;
    EXPECT_EQ(com::LiveTexts(), texts) << "allocation " << n;
  }
}

}  // namespace
