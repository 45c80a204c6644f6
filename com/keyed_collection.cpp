/*
 * Keeps variants in insertion order, each optionally under a nonempty text key that no other entry
 * shares. Items are addressed either by 1-based position or by key. Add runs inside Boundary so
 * that a throwing string or vector operation ends in a status, and it stores an owned copy of the
 * item's value even when the item is passed by reference. Item hands out a copy, and Remove
 * releases the value before closing the gap. Position turns a text or integer index into a slot,
 * so every lookup goes through one rule.
 */
#include "com/keyed_collection.h"

#include <string>
#include <vector>

#include "com/module_lock.h"
#include "com/object.h"

namespace com {
namespace {

// A null pointer, or an error variant carrying DISP_E_PARAMNOTFOUND, counts as an argument that
// was not given.
bool IsMissing(const VARIANT* v) { return !v || (v->vt == VT_ERROR && v->scode == DISP_E_PARAMNOTFOUND); }

// Reads a 16- or 32-bit integer index, through one level of reference.
bool ReadInteger(const VARIANT& v, long long* out) {
  // Any other type, such as a double or a text, is not accepted as an integer index. A reference
  // to a variant is followed recursively.
  const VARTYPE base = v.vt & ~VT_BYREF;
  const bool byRef = (v.vt & VT_BYREF) != 0;
  if (byRef && !v.byref) return false;
  switch (base) {
    case VT_I2:
      *out = byRef ? *v.piVal : v.iVal;
      return true;
    case VT_I4:
      *out = byRef ? *v.plVal : v.lVal;
      return true;
    case VT_VARIANT:
      return byRef && ReadInteger(*v.pvarVal, out);
    default:
      return false;
  }
}

// The variant at the end of a chain of variant references; null where one
// of them refers to no variant.
const VARIANT* Deref(const VARIANT* v) {
  while (v && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
  return v;
}

class KeyedCollection final : public Object<KeyedCollection, IKeyedCollection> {
 public:
  ~KeyedCollection() override {
    for (auto& e : entries_) VariantClear(&e.value);
  }

  HRESULT STDMETHODCALLTYPE Add(VARIANT* item, VARIANT* key, VARIANT* before, VARIANT* after) override {
    return Boundary([&] {
      if (!item) return E_POINTER;
      // Placing an item before or after another is not supported; supplying either position fails.
      if (!IsMissing(before) || !IsMissing(after)) return E_INVALIDARG;
      Entry e;
      VariantInit(&e.value);
      if (!IsMissing(key)) {
        // The key is checked before the value is copied, so a rejected key leaves nothing to
        // release.
        const VARIANT* k = Deref(key);
        if (k && k->vt == VT_BSTR)
          e.key = std::u16string(View(k->bstrVal));
        else if (k && k->vt == (VT_BYREF | VT_BSTR) && k->pbstrVal)
          e.key = std::u16string(View(*k->pbstrVal));
        else
          return DISP_E_TYPEMISMATCH;
        // Keys are compared unit by unit, so keys differing only in case are distinct.
        if (e.key.empty() || Find(e.key) >= 0) return E_INVALIDARG;
        e.keyed = true;
      }
      const VARIANT* value = Deref(item);
      if (!value) return E_POINTER;
      RETURN_IF_FAILED(StoreValue(*value, &e.value));
      // If push_back throws, the entry still owns its copied value. Clearing it before rethrowing
      // keeps a text or reference from leaking, and Boundary then turns the exception into
      // E_OUTOFMEMORY.
      try {
        entries_.push_back(std::move(e));
      } catch (...) {
        VariantClear(&e.value);  // the entry was not taken
        throw;
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(entries_.size());
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Item(VARIANT* index, VARIANT* value) override {
    if (!index || !value) return E_POINTER;
    // The output is emptied first, so the caller gets an empty variant whenever the lookup fails.
    VariantInit(value);
    const long pos = Position(Deref(index));
    if (pos < 0) return DISP_E_BADINDEX;
    return VariantCopy(value, &entries_[static_cast<size_t>(pos)].value);
  }

  HRESULT STDMETHODCALLTYPE get_Key(LONG position, BSTR* key) override {
    if (!key) return E_POINTER;
    *key = nullptr;
    // Positions are 1-based, as in Item and Remove.
    if (position < 1 || position > static_cast<LONG>(entries_.size())) return DISP_E_BADINDEX;
    const Entry& e = entries_[static_cast<size_t>(position - 1)];
    // An unkeyed entry succeeds with a null key.
    if (!e.keyed) return S_OK;
    return AllocText(e.key, key);
  }

  HRESULT STDMETHODCALLTYPE Remove(VARIANT* index) override {
    if (!index) return E_POINTER;
    const long pos = Position(Deref(index));
    if (pos < 0) return DISP_E_BADINDEX;
    // Entries hold their variants bitwise and have no destructor of their own, so the value must
    // be released before erase overwrites the slot.
    VariantClear(&entries_[static_cast<size_t>(pos)].value);
    entries_.erase(entries_.begin() + pos);  // moves entries down: no allocation
    return S_OK;
  }

 private:
  struct Entry {
    std::u16string key;
    bool keyed = false;
    VARIANT value;
  };

  // A by-reference item is kept by the value it refers to at this moment.
  static HRESULT StoreValue(const VARIANT& item, VARIANT* out) {
    if (!(item.vt & VT_BYREF)) return VariantCopy(out, &item);
    if (!item.byref) return E_POINTER;
    VARIANT v;
    VariantInit(&v);
    // v only borrows the referred value. VariantCopy then gives the stored entry its own text,
    // reference or array. Example: VT_BYREF|VT_I4 pointing at 7 is stored as VT_I4 holding 7.
    v.vt = item.vt & ~VT_BYREF;
    switch (v.vt) {
      case VT_UI1: v.bVal = *item.pbVal; break;
      case VT_I2: v.iVal = *item.piVal; break;
      case VT_I4: v.lVal = *item.plVal; break;
      case VT_R4: v.fltVal = *item.pfltVal; break;
      case VT_R8: v.dblVal = *item.pdblVal; break;
      case VT_BOOL: v.boolVal = *item.pboolVal; break;
      case VT_BSTR: v.bstrVal = *item.pbstrVal; break;
      case VT_DISPATCH: v.pdispVal = *item.ppdispVal; break;
      case VT_UNKNOWN: v.punkVal = *item.ppunkVal; break;
      default:
        if (v.vt & VT_ARRAY) {
          v.parray = *item.pparray;
          break;
        }
        return DISP_E_TYPEMISMATCH;
    }
    return VariantCopy(out, &v);  // v borrows; the copy owns
  }

  // This is a linear scan that returns the first keyed match, or -1 when there is none.
  long Find(std::u16string_view key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].keyed && entries_[i].key == key) return static_cast<long>(i);
    return -1;
  }

  // The 0-based position an index names, or -1 where it names none (as a
  // reference to no variant does).
  long Position(const VARIANT* index) const {
    if (!index) return -1;
    if (index->vt == VT_BSTR) return Find(View(index->bstrVal));
    if (index->vt == (VT_BYREF | VT_BSTR) && index->pbstrVal) return Find(View(*index->pbstrVal));
    long long n = 0;
    // With 3 entries, index 2 gives slot 1, while 0 or 4 give -1.
    if (!ReadInteger(*index, &n) || n < 1 || n > static_cast<long long>(entries_.size())) return -1;
    return static_cast<long>(n - 1);
  }

  // Entries stay in insertion order, and a Remove shifts the positions of every entry after the
  // removed one.
  std::vector<Entry> entries_;
  ModuleLock moduleLock_;  // its code is the module's, whoever holds it
};

}  // namespace

HRESULT CreateKeyedCollection(IKeyedCollection** collection) {
  if (!collection) return E_POINTER;
  *collection = nullptr;
  auto c = KeyedCollection::Make();
  // A null result from Make means the object could not be allocated; detach passes its reference
  // to the caller.
  if (!c) return E_OUTOFMEMORY;
  *collection = c.detach();
  return S_OK;
}

}  // namespace com
