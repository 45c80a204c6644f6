// Replays variable records as the kernel calls of the variable builder
// template. Every call's status is checked at once; a failure ends the build
// with that status, and what was set before it stays set.
#include <string>

#include "com/ptr.h"
#include "refs/list.h"
#include "refs/target.h"
#include "shell/dispatch.h"
#include "shell/flags.h"
#include "variables/record.h"

namespace palomet::vars {
namespace {

using com::Bstr;
using com::MakeText;
using com::Take;
using com::Ptr;

// Binds the value-list class to the type's IndexValues setter and getter. IndexOf uses it once
// with refs::Install and once per element with refs::Fetch, so both reach the same property
// through one definition.
constexpr refs::ListProperty<IVarType, IValueList> kIndexValues = {
    &kernel::CLSID_ValueList, &IVarType::putref_IndexValues, &IVarType::get_IndexValues};

// Runs one operation on the variable's type object, fetched afresh for it.
template <class Op>
HRESULT WithType(IVarAttrs** Obj, Op op) {
  Ptr<IVarType> type;
  // The type is fetched on every call rather than held. An operation therefore reaches whatever
  // type object the variable holds at that moment, including the fresh one that Type puts in for a
  // float.
  RETURN_IF_FAILED((*Obj)->get_Type(type.put()));
  RETURN_IF_NULL(type);
  return op(type.get());
}

// Replays one record's steps against one variable, through the caller's slot obj_, which every
// step dereferences afresh. Later steps can undo earlier ones. Class and Handling steps clear
// flags before setting theirs, and an Action step installs a new list. A float Type step replaces
// the whole type object, so index settings made on the previous type no longer belong to the
// variable.
class Builder {
 public:
  Builder(IKernel* Kernel, IComponentModel* ComponentModel, IVarAttrs** Obj)
      : kernel_(Kernel), model_(ComponentModel), obj_(Obj) {}

  HRESULT Run(const Step& step) {
    switch (step.kind) {
      case StepKind::kLabel: return PutText(&IVarAttrs::put_Label, step.text, step.more);
      case StepKind::kHelp: return PutText(&IVarAttrs::put_Help, step.text, step.more);
      case StepKind::kUnit: return PutText(&IVarAttrs::put_ConstantUnit, step.text, step.more);
      case StepKind::kClass: return Classes(step.classes);
      case StepKind::kHandling: return Handle(step.handling);
      case StepKind::kType: return Type(step.type);
      case StepKind::kIndex: return IndexOf(step.text, step.typeFirst);
      case StepKind::kAction: return Actions(step.text);
    }
    // Reached only by a kind outside the eight handled above; BuildVariable then stops with this
    // status.
    return E_UNEXPECTED;
  }

 private:
  // A text of one or two stored pieces, joined.
  HRESULT PutText(HRESULT (STDMETHODCALLTYPE IVarAttrs::*put)(BSTR), const char16_t* text, const char16_t* more) {
    Bstr t;
    // Two pieces are joined with nothing between them: text u"Flow" and more u" rate" give "Flow
    // rate". A null text counts as empty here. A failed allocation of the joined Bstr returns
    // E_OUTOFMEMORY before the setter is called.
    if (more) {
      std::u16string joined(text ? text : u"");
      joined += more;
      t = Bstr(joined);
      if (!t.ok()) return E_OUTOFMEMORY;
    } else {
      RETURN_IF_FAILED(MakeText(text, &t));
    }
    return ((*obj_)->*put)(t.get());
  }

  HRESULT Classes(const std::array<signed char, 3>& classes) {
    {
      Ptr<IVarClassFlags> flags;
      RETURN_IF_FAILED((*obj_)->get_ClassFlags(flags.put()));
      RETURN_IF_NULL(flags);
      // Clearing comes first, so the record's classes replace any that were already set rather
      // than adding to them.
      RETURN_IF_FAILED(ClearClassFlags(flags.addressof()));
    }
    // At most three classes are set, and the first negative entry ends the list. For {12, -1, -1},
    // only flag 12 ends up set; an all-negative list leaves every flag cleared.
    for (signed char c : classes) {
      if (c < 0) break;
      Ptr<IVarClassFlags> flags;
      RETURN_IF_FAILED((*obj_)->get_ClassFlags(flags.put()));
      RETURN_IF_NULL(flags);
      LONG index = c;
      RETURN_IF_FAILED(flags->put_Flag(&index, VARIANT_TRUE));
    }
    return S_OK;
  }

  HRESULT Handle(Handling handling) {
    // Both handling flags are cleared first. A handling that includes neither read nor write
    // therefore leaves the variable with no handling flag.
    RETURN_IF_FAILED(ClearHandlingFlags(obj_));
    if (Includes(handling, Handling::kRead)) {
      LONG read = kernel::kRead;
      RETURN_IF_FAILED((*obj_)->put_Handling(&read, VARIANT_TRUE));
    }
    if (Includes(handling, Handling::kWrite)) {
      LONG write = kernel::kWrite;
      RETURN_IF_FAILED((*obj_)->put_Handling(&write, VARIANT_TRUE));
    }
    return S_OK;
  }

  HRESULT Type(const TypeStep& type) {
    // Only a float gets a newly created type object; every other code changes the type object
    // already present.
    if (type.code == kernel::kFloat) {
      Ptr<IVarType> fresh;
      RETURN_IF_FAILED(kernel::Create(kernel::CLSID_VarType, fresh));
      RETURN_IF_FAILED((*obj_)->putref_Type(fresh.get()));
    }
    LONG code = type.code;
    RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_TypeCode(&code); }));
    if (type.code != kernel::kFloat) {
      SHORT size = type.size;
      RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_Size(&size); }));
    }
    // Defaults go in before the record's own numeric attributes so that those override them. A
    // float with scaling factor 2.5 first gets 1 from NumericDefaults, then 2.5, and keeps 2.5.
    // Without such attributes it keeps 1, "%G" and numeric flag 0.
    if (type.code == kernel::kFloat || type.code == kernel::kUnsigned) {
      RETURN_IF_FAILED(NumericDefaults());
      for (const NumericAttr& a : type.numeric) RETURN_IF_FAILED(Numeric(a));
    }
    if (type.code == kernel::kEnumerated) {
      LONG largest = type.largest;
      RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_LargestEnumValue(&largest); }));
      // The largest value is put before the rows. Rows are then added in record order, each
      // copying its description from copyFrom when the record gives none.
      for (const EnumEntry& e : type.values) RETURN_IF_FAILED(AddValue(e, type.copyFrom));
    }
    if (type.code == kernel::kBitEnumerated) {
      LONG largest = type.largest;
      RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_LargestBitMask(&largest); }));
      for (const BitEntry& b : type.bits) RETURN_IF_FAILED(AddBit(b, type.copyFrom));
    }
    return S_OK;
  }

  HRESULT FetchType(Ptr<IVarType>& type) {
    RETURN_IF_FAILED((*obj_)->get_Type(type.put()));
    RETURN_IF_NULL(type);
    return S_OK;
  }

  // The array an index variable indexes, and the index of each of its
  // elements, in the element list's order, as the allowed values.
  HRESULT IndexOf(const char16_t* arrayName, bool typeFirst) {
    // The type becomes an index of size 1 before the array is looked up. The array is found by
    // name through the kernel, then followed to its item and to that item's own array attributes,
    // which are what go into IndexedArray.
    LONG code = kernel::kIndex;
    RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_TypeCode(&code); }));
    SHORT size = 1;
    RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_Size(&size); }));
    {
      Ptr<IItem> item;
      {
        Ptr<IItemRef> ref;
        RETURN_IF_FAILED(kernel::NewItemRef(arrayName, kernel::kArray, ref));
        RETURN_IF_NULL(kernel_);
        Ptr<IDispatch> answer;
        RETURN_IF_FAILED(kernel_->GetArrayAttrs(ref.addressof(), answer.put()));
        Ptr<IArrayAttrs> attrs;
        RETURN_IF_FAILED(Take(answer, attrs));
        RETURN_IF_FAILED(attrs->get_Item(answer.put()));
        RETURN_IF_FAILED(Take(answer, item));
      }
      // The array's own face, put into the type fetched afresh (before or after it).
      Ptr<IVarType> type;
      // typeFirst only chooses whether the type is fetched before or after the item's array
      // attributes. In both orders the same array is put on it.
      if (typeFirst) RETURN_IF_FAILED(FetchType(type));
      Ptr<IArrayAttrs> array;
      {
        Ptr<IDispatch> answer;
        RETURN_IF_FAILED(item->get_ArrayAttrs(answer.put()));
        RETURN_IF_FAILED(Take(answer, array));
      }
      if (!typeFirst) RETURN_IF_FAILED(FetchType(type));
      RETURN_IF_FAILED(type->putref_IndexedArray(array.get()));
    }
    RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return refs::Install(t, kIndexValues); }));
    Ptr<IArrayElementList> elements;
    {
      Ptr<IArrayAttrs> indexed;
      // The indexed array is read back from the type, so the elements walked are those of the
      // array the type actually holds.
      RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->get_IndexedArray(indexed.put()); }));
      RETURN_IF_NULL(indexed);
      RETURN_IF_FAILED(indexed->get_Elements(elements.put()));
      RETURN_IF_NULL(elements);
    }
    // Each element adds its index as a two-byte integer, in element-list order: elements with
    // indices 3 and 7 give allowed values 3, then 7. The value list is fetched from the type again
    // for every element.
    return refs::ForEach<IArrayElement>(elements.get(), [&](IArrayElement* element) {
      Ptr<IValueList> values;
      RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return refs::Fetch(t, kIndexValues, values); }));
      SHORT index = 0;
      RETURN_IF_FAILED(element->get_Index(&index));
      com::Variant value = com::Variant::I2(index);
      return refs::AddEntry(values.get(), value.get(), 0);
    });
  }

  // A new action list holding the one method, put in front, then installed.
  HRESULT Actions(const char16_t* method) {
    Ptr<IItemRefList> list;
    // Each Action step builds its own new list holding only this method, so a second action step
    // does not add to the first one's list.
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_ItemRefList, list));
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(refs::MakeRef(kernel_.get(), model_.get(), refs::Item(method, kernel::kMethod), &ref));
    RETURN_IF_FAILED(refs::AddEntry(list.get(), ref.get(), 1));
    return (*obj_)->putref_Actions(list.get());
  }

  HRESULT NumericDefaults() {
    com::Variant one = com::Variant::I2(1);
    RETURN_IF_FAILED(WithType(obj_, [&](IVarType* t) { return t->put_ScalingFactor(one.get()); }));
    RETURN_IF_FAILED(Numeric({NumericAttr::kDisplayFormat, VT_BSTR, 0, u"%G"}));
    RETURN_IF_FAILED(Numeric({NumericAttr::kEditFormat, VT_BSTR, 0, u"%G"}));
    SHORT flag = 0;
    return WithType(obj_, [&](IVarType* t) { return t->put_NumericFlag(&flag); });
  }

  HRESULT Numeric(const NumericAttr& a) {
    switch (a.kind) {
      case NumericAttr::kScalingFactor: {
        com::Variant factor = com::Variant::R8(a.number);
        return WithType(obj_, [&](IVarType* t) { return t->put_ScalingFactor(factor.get()); });
      }
      case NumericAttr::kDisplayFormat:
      case NumericAttr::kEditFormat: {
        Bstr format;
        RETURN_IF_FAILED(MakeText(a.text, &format));
        return WithType(obj_, [&](IVarType* t) {
          return a.kind == NumericAttr::kDisplayFormat ? t->put_DisplayFormat(format.addressof())
                                                       : t->put_EditFormat(format.addressof());
        });
      }
      case NumericAttr::kMinValue:
      case NumericAttr::kMaxValue: {
        // vt VT_I2 gives a two-byte integer, and any other vt a four-byte one. The number is cut
        // toward zero, so 3.7 gives 3 and -3.7 gives -3. Both limits are always put at index 0.
        com::Variant value = a.vt == VT_I2 ? com::Variant::I2(static_cast<SHORT>(a.number))
                                           : com::Variant::I4(static_cast<LONG>(a.number));
        LONG index = 0;
        return WithType(obj_, [&](IVarType* t) {
          return a.kind == NumericAttr::kMinValue ? t->put_MinValue(&index, value.get())
                                                  : t->put_MaxValue(&index, value.get());
        });
      }
    }
    return E_UNEXPECTED;
  }

  // The description of a value or bit: written in the record, or copied.
  HRESULT Description(const char16_t* written, const char16_t* copyFrom, LONG number, Bstr* out) {
    // A written description wins and copyFrom is ignored. Otherwise the named table is asked for
    // the row with the same number: a value's number, or a bit's mask.
    if (written) return MakeText(written, out);
    if (!copyFrom) return E_UNEXPECTED;  // a record that copies must name its code table
    return CopyEnumDescription(kernel_.get(), copyFrom, number, out->put());
  }

  HRESULT AddValue(const EnumEntry& e, const char16_t* copyFrom) {
    Ptr<IEnumValue> value;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_EnumValue, value));
    RETURN_IF_FAILED(value->put_Value(e.value));
    {
      Bstr description;
      RETURN_IF_FAILED(Description(e.description, copyFrom, e.value, &description));
      RETURN_IF_FAILED(value->put_Description(description.get()));
    }
    Bstr help;
    // The help is always the record's own; only descriptions are ever copied.
    RETURN_IF_FAILED(MakeText(e.help, &help));
    RETURN_IF_FAILED(value->put_Help(help.get()));
    return WithType(obj_, [&](IVarType* t) { return t->AddEnumValue(e.value, value.addressof()); });
  }

  // The bit's status-class set, read back from the bit.
  static HRESULT StatusSet(IBitEnumValue* bit, Ptr<IStatusClassSet>& set) {
    RETURN_IF_FAILED(bit->get_StatusClasses(set.put()));
    RETURN_IF_NULL(set);
    return S_OK;
  }

  HRESULT AddBit(const BitEntry& b, const char16_t* copyFrom) {
    Ptr<IBitEnumValue> bit;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_BitEnumValue, bit));
    RETURN_IF_FAILED(bit->put_Mask(b.mask));
    {
      Bstr description;
      RETURN_IF_FAILED(Description(b.description, copyFrom, b.mask, &description));
      RETURN_IF_FAILED(bit->put_Description(description.get()));
    }
    Bstr help;
    // Whatever the record holds, a bit's help is empty and its reference and class flags are null.
    RETURN_IF_FAILED(MakeText(u"", &help));
    RETURN_IF_FAILED(bit->put_Help(help.get()));
    RETURN_IF_FAILED(bit->putref_Reference(nullptr));
    RETURN_IF_FAILED(bit->putref_ClassFlags(nullptr));
    // kNoSet leaves the bit without a status-class set. Every other form gets a new set holding a
    // new, empty output-class list. kStatus then sets flags up to the first negative class. The
    // remaining form adds one output class with its kind and its fixed and out-of-limits flags.
    if (b.form == BitEntry::kNoSet) {
      RETURN_IF_FAILED(bit->putref_StatusClasses(nullptr));
    } else {
      {
        Ptr<IStatusClassSet> fresh;
        RETURN_IF_FAILED(kernel::Create(kernel::CLSID_StatusClassSet, fresh));
        RETURN_IF_FAILED(bit->putref_StatusClasses(fresh.get()));
      }
      {
        Ptr<IStatusClassSet> set;
        // The set is read back from the bit at each use, so every change reaches the set the bit
        // holds.
        RETURN_IF_FAILED(StatusSet(bit.get(), set));
        Ptr<IOutputClassList> list;
        RETURN_IF_FAILED(kernel::Create(kernel::CLSID_OutputClassList, list));
        RETURN_IF_FAILED(set->putref_OutputClasses(list.get()));
      }
      if (b.form == BitEntry::kStatus) {
        for (signed char c : b.statusClasses) {
          if (c < 0) break;
          Ptr<IStatusClassSet> set;
          RETURN_IF_FAILED(StatusSet(bit.get(), set));
          LONG index = c;
          RETURN_IF_FAILED(set->put_Flag(&index, VARIANT_TRUE));
        }
      } else {
        Ptr<IOutputClass> output;
        RETURN_IF_FAILED(kernel::Create(kernel::CLSID_OutputClass, output));
        RETURN_IF_FAILED(output->put_Kind(b.outputKind));
        LONG fixed = kernel::kOutputFixed, outOfLimits = kernel::kOutputOutOfLimits;
        RETURN_IF_FAILED(output->put_Flag(&fixed, b.fixed ? VARIANT_TRUE : VARIANT_FALSE));
        RETURN_IF_FAILED(output->put_Flag(&outOfLimits, b.outOfLimits ? VARIANT_TRUE : VARIANT_FALSE));
        Ptr<IStatusClassSet> set;
        RETURN_IF_FAILED(StatusSet(bit.get(), set));
        Ptr<IOutputClassList> list;
        RETURN_IF_FAILED(set->get_OutputClasses(list.put()));
        RETURN_IF_NULL(list);
        RETURN_IF_FAILED(list->Add(output.addressof()));
      }
    }
    return WithType(obj_, [&](IVarType* t) { return t->AddBitEnumValue(b.mask, bit.addressof()); });
  }

  Ptr<IKernel> kernel_;
  // kernel_ serves array lookups, action references and copied descriptions; model_ serves only
  // action references.
  Ptr<IComponentModel> model_;
  IVarAttrs** obj_;
};

}  // namespace

HRESULT BuildVariable(std::span<const Step> record, IKernel* Kernel, IComponentModel* ComponentModel,
                      IVarAttrs** Obj, IVarAttrs** result) {
  // result is checked and cleared before Obj is checked, so any later failure leaves *result null.
  // Steps run in record order, and the first failing one returns at once, leaving earlier steps'
  // settings in place. An empty record goes straight to ReturnObj.
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Builder builder(Kernel, ComponentModel, Obj);
  for (const Step& step : record) RETURN_IF_FAILED(builder.Run(step));
  return ReturnObj(Obj, result);
}

HRESULT CopyEnumDescription(IKernel* Kernel, std::u16string_view codeTable, LONG number, BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  RETURN_IF_NULL(Kernel);
  Ptr<IItemRef> ref;
  // The lookup walks from the table's name to a variable reference, then to the kernel's
  // attributes for it, their item, the item's own attributes and their type. The type is asked for
  // the row with this number, and only that row's description is returned.
  RETURN_IF_FAILED(kernel::NewItemRef(codeTable, kernel::kVariable, ref));

  Ptr<IVarAttrs> table;
  {
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(Kernel->GetVarAttrs(ref.addressof(), answer.put()));
    RETURN_IF_FAILED(Take(answer, table));
  }
  Ptr<IItem> item;
  {
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(table->get_Item(answer.put()));
    RETURN_IF_FAILED(Take(answer, item));
  }
  Ptr<IVarAttrs> attrs;
  {
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(item->get_VarAttrs(answer.put()));
    RETURN_IF_FAILED(Take(answer, attrs));
  }
  Ptr<IEnumValue> entry;
  {
    Ptr<IVarType> type;
    RETURN_IF_FAILED(attrs->get_Type(type.put()));
    RETURN_IF_NULL(type);
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(type->get_EnumValue(number, answer.put()));
    RETURN_IF_FAILED(Take(answer, entry));
  }
  return entry->get_Description(text);
}

}  // namespace palomet::vars
