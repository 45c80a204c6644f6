// Variables: the attribute object, its type with its enumeration and bit
// values, the class flags, and the status and output classes of a bit.
#pragma once

#include <span>
#include <utility>

#include "standin/items.h"

namespace standin {

// The class flags of a variable. PutFlag receives touched_, which VarAttrsNode's JSON checks so
// that flags never put are left out, while flags put to false still show.
class ClassFlagsNode final : public com::Object<ClassFlagsNode, IVarClassFlags>, public Node {
 public:
  explicit ClassFlagsNode(const RecorderPtr& rec) : Node("VarClassFlags", rec) {}
  HRESULT STDMETHODCALLTYPE put_Flag(LONG* index, VARIANT_BOOL value) override {
    return PutFlag("IVarClassFlags.Flag", index, value, flags_, &touched_);
  }
  Json ToJson() const override { return FlagsJson(flags_); }
  bool flags_[kernel::kVarClassCount] = {};
  bool touched_ = false;
};

class EnumValueNode final : public com::Object<EnumValueNode, IEnumValue>, public Node {
 public:
  explicit EnumValueNode(const RecorderPtr& rec) : Node("EnumValue", rec) {}
  HRESULT STDMETHODCALLTYPE put_Value(LONG value) override { return Put("IEnumValue.Value", value, value_); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return Put("IEnumValue.Description", text, description_);
  }
  HRESULT STDMETHODCALLTYPE get_Description(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IEnumValue.Help", text, help_); }
  Json ToJson() const override { return Fields("Value", value_, "Description", description_, "Help", help_); }
  std::optional<LONG> value_;
  std::optional<std::u16string> description_, help_;
};

// The type of a variable. Scalar puts are handed to fields_, and the JSON starts from them.
// Enumeration and bit entries are kept as number and object pairs. The indexed array and the index
// values are objects put by reference.
class VarTypeNode final : public com::Object<VarTypeNode, IVarType>, public Node {
 public:
  explicit VarTypeNode(const RecorderPtr& rec) : Node("VarType", rec) {}
  HRESULT STDMETHODCALLTYPE put_TypeCode(LONG* code) override { return fields_.Put("IVarType.TypeCode", code); }
  HRESULT STDMETHODCALLTYPE put_Size(SHORT* size) override { return fields_.Put("IVarType.Size", size); }
  HRESULT STDMETHODCALLTYPE put_ScalingFactor(VARIANT* factor) override {
    return fields_.Put("IVarType.ScalingFactor", factor);
  }
  HRESULT STDMETHODCALLTYPE put_DisplayFormat(BSTR* format) override {
    return fields_.Put("IVarType.DisplayFormat", format);
  }
  HRESULT STDMETHODCALLTYPE put_EditFormat(BSTR* format) override { return fields_.Put("IVarType.EditFormat", format); }
  HRESULT STDMETHODCALLTYPE put_NumericFlag(SHORT* flag) override { return fields_.Put("IVarType.NumericFlag", flag); }
  // Minimum and maximum carry an index besides the value, and both are passed to fields_ as
  // received.
  HRESULT STDMETHODCALLTYPE put_MinValue(LONG* index, VARIANT* value) override {
    return fields_.Put("IVarType.MinValue", index, value);
  }
  HRESULT STDMETHODCALLTYPE put_MaxValue(LONG* index, VARIANT* value) override {
    return fields_.Put("IVarType.MaxValue", index, value);
  }
  HRESULT STDMETHODCALLTYPE put_LargestEnumValue(LONG* value) override {
    return fields_.Put("IVarType.LargestEnumValue", value);
  }
  HRESULT STDMETHODCALLTYPE put_LargestBitMask(LONG* mask) override {
    return fields_.Put("IVarType.LargestBitMask", mask);
  }
  HRESULT STDMETHODCALLTYPE get_EnumValue(LONG value, IDispatch** entry) override;
  HRESULT STDMETHODCALLTYPE AddEnumValue(LONG value, IEnumValue** entry) override {
    return AddEntry("IVarType.AddEnumValue", value, entry, values_);
  }
  HRESULT STDMETHODCALLTYPE AddBitEnumValue(LONG mask, IBitEnumValue** bit) override {
    return AddEntry("IVarType.AddBitEnumValue", mask, bit, bits_);
  }
  // Recorded with the array's name.
  HRESULT STDMETHODCALLTYPE putref_IndexedArray(IArrayAttrs* array) override;
  HRESULT STDMETHODCALLTYPE get_IndexedArray(IArrayAttrs** array) override {
    return Get("IVarType.get_IndexedArray", indexedArray_, array);
  }
  HRESULT STDMETHODCALLTYPE putref_IndexValues(IValueList* list) override {
    return Put("IVarType.IndexValues", list, indexValues_);
  }
  HRESULT STDMETHODCALLTYPE get_IndexValues(IValueList** list) override {
    return Get("IVarType.get_IndexValues", indexValues_, list);
  }

  // The JSON shows the indexed array by its own item reference, not its state.
  Json ToJson() const override;
  // Stays true until anything is put: any scalar, any entry, or either object field. An object
  // field counts even when put as null, since only wasSet is checked.
  bool empty() const {
    return fields_.json().empty() && values_.empty() && bits_.empty() && !indexedArray_.wasSet &&
           !indexValues_.wasSet;
  }

  // Pairs keep insertion order, and a key appears at most once because AddEntry replaces in place.
  template <class I>
  using Entries = std::vector<std::pair<LONG, com::Ptr<I>>>;

  FieldsAsPut fields_{*this};
  Entries<IEnumValue> values_;
  Entries<IBitEnumValue> bits_;
  ObjectField<IArrayAttrs> indexedArray_;
  ObjectField<IValueList> indexValues_;

 private:
  // Member(I4 n, <entry>): an entry under a number already held replaces it in place.
  template <class I>
  HRESULT AddEntry(const char* member, LONG key, I** entry, Entries<I>& list) {
    // The call is recorded before the null check, so a null entry pointer is still traced before
    // E_POINTER is returned.
    STANDIN_CALL(member, I4(key) + ", " + ObjArg(entry));
    if (!entry) return E_POINTER;
    // *entry is read as input: the component passes the entry object it made, and the list keeps
    // it.
    com::Ptr<I> value(*entry);
    for (auto& e : list)
      if (e.first == key) {
        // Worked example: AddEnumValue(3, a), then AddEnumValue(5, b), then AddEnumValue(3, c)
        // leave [(3, c), (5, b)]. c takes a's slot, and 5 stays second.
        e.second = std::move(value);
        return S_OK;
      }
    list.emplace_back(key, std::move(value));
    return S_OK;
  }
};

// The attribute object of a variable: label, help and constant unit, class flags and two handling
// flags, its type, its actions list, and the current value that the test side sets.
class VarAttrsNode final : public com::Object<VarAttrsNode, IVarAttrs>, public AttrsCore {
 public:
  explicit VarAttrsNode(const RecorderPtr& rec);
  STANDIN_ATTRS_COMMON(IVarAttrs)
  HRESULT STDMETHODCALLTYPE put_Label(BSTR text) override { return Put("IVarAttrs.Label", text, label_); }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return Put("IVarAttrs.Help", text, help_); }
  HRESULT STDMETHODCALLTYPE put_ConstantUnit(BSTR text) override { return Put("IVarAttrs.ConstantUnit", text, unit_); }
  HRESULT STDMETHODCALLTYPE get_ClassFlags(IVarClassFlags** flags) override {
    // flags_ is made in the constructor, so this get never lacks an object to answer. The
    // component fills the flags in place rather than putting new ones.
    return Get("IVarAttrs.ClassFlags", flags_.get(), flags);
  }
  HRESULT STDMETHODCALLTYPE put_Handling(LONG* index, VARIANT_BOOL value) override {
    // Index 0 is write handling and index 1 is read handling, as the JSON names them.
    return PutFlag("IVarAttrs.Handling", index, value, handling_, &handlingTouched_);
  }
  HRESULT STDMETHODCALLTYPE get_Type(IVarType** type) override { return Get("IVarAttrs.Type", type_, type); }
  // Replacing the type sets wasSet, which makes the type show in the JSON even when the new type
  // is empty.
  HRESULT STDMETHODCALLTYPE putref_Type(IVarType* type) override { return Put("IVarAttrs.putref_Type", type, type_); }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE putref_Actions(IItemRefList* list) override {
    return Put("IVarAttrs.Actions", list, actions_);
  }

  Json ToJson() const override;

  std::optional<std::u16string> label_, help_, unit_;
  com::Ptr<ClassFlagsNode> flags_;
  bool handling_[2] = {};
  bool handlingTouched_ = false;
  ObjectField<IVarType> type_;  // a type of its own from creation
  ObjectField<IItemRefList> actions_;
  com::Variant value_;          // the current value, empty until set
};

// The classes of this file.
std::span<const ClassInfo> VariableClasses();

}  // namespace standin
