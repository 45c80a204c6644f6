// An ordered collection of variants whose entries can also be addressed by a
// text key, in the shape of the automation Collection: Add(Item, Key, Before,
// After) with the optional arguments passed as missing.
#pragma once

#include "com/ptr.h"

struct IKeyedCollection : IDispatch {
  // Appends a copy of Item (a by-reference variant is stored by its value)
  // under Key (a text, or missing). Before and After must be missing.
  virtual HRESULT STDMETHODCALLTYPE Add(VARIANT* Item, VARIANT* Key, VARIANT* Before, VARIANT* After) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* count) = 0;
  // Index: a 1-based position (a 16- or 32-bit integer) or a key text, by
  // value, by reference or through variant references; any other index is
  // DISP_E_BADINDEX.
  virtual HRESULT STDMETHODCALLTYPE Item(VARIANT* Index, VARIANT* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE Remove(VARIANT* Index) = 0;
  // The key of the entry at a 1-based position (null for an entry added
  // without one).
  virtual HRESULT STDMETHODCALLTYPE get_Key(LONG Position, BSTR* key) = 0;

 protected:
  ~IKeyedCollection() = default;
};
COM_DECLARE_IID(IKeyedCollection, 0x6c1b7a52, 0x3e0d, 0x4f8a, 0x9b, 0x21, 0x5d, 0x4e, 0x7a, 0x10, 0xc3, 0x01);

namespace com {
COM_CORE_API HRESULT CreateKeyedCollection(IKeyedCollection** collection);
}
