// The kernel's interfaces as the component sees them: the kernel object, the
// component model and its lists, item references, the attribute objects of
// the ten item kinds with their parts, and the two interfaces the component
// implements (IDDDataModel, IKernelInformation). All are dual interfaces:
// they derive from IDispatch, and every caller binds through the function
// table. Members appear in function-table order.
#pragma once

#include "com/keyed_collection.h"
#include "com/ptr.h"

// Every member is a pure virtual HRESULT function with the COM calling convention, so the slots
// follow declaration order. Moving or inserting a member shifts every later slot and breaks
// callers built against the other order.
#define KMETHOD virtual HRESULT STDMETHODCALLTYPE

namespace kernel {

// These are the kind numbers that item references carry. Register, Compute and ParseKind switch or
// loop on these exact values.
enum ItemKind : LONG {
  kVariable = 0,
  kCommand = 1,
  kMenu = 2,
  kEditDisplay = 3,
  kMethod = 4,
  kRefreshRelation = 5,
  kUnitRelation = 6,
  kWriteAsOneRelation = 7,
  kArray = 8,
  kCollection = 9,
};
// Must stay one past the largest kind. ParseKind tries 0 through kItemKindCount - 1, so a kind
// added above 9 without raising this count cannot be parsed.
constexpr int kItemKindCount = 10;

// The codes are not contiguous, and only the named values have constants here.
enum VarTypeCode : LONG {
  kFloat = 0,
  kUnsigned = 3,
  kEnumerated = 4,
  kBitEnumerated = 5,
  kIndex = 6,
  kAscii = 7,
  kPackedAscii = 8,
  kDate = 11,
};

enum VarClass : LONG { kClassAnalogOutput = 4, kClassDynamic = 9, kClassDiagnostic = 10 };
// Only three of the thirteen classes have names here.
constexpr LONG kVarClassCount = 13;

enum HandlingFlag : LONG { kWrite = 0, kRead = 1 };

enum StatusClass : LONG { kStatusCommError = 9 };
// There are sixteen status classes in all, and only one has a name here.
constexpr LONG kStatusClassCount = 16;

// Output kinds and flags skip values; only those named here have constants.
enum OutputKind : LONG { kOutputDynamicVariable = 0, kOutputAnalogOutput = 2 };
enum OutputFlag : LONG { kOutputFixed = 0, kOutputOutOfLimits = 1 };

}  // namespace kernel

// Declared ahead because the interfaces below refer to one another before they are defined; for
// example, IVarAttrs answers an IVarType.
struct IItem;
struct IItemRef;
struct IVarType;
struct IVarClassFlags;
struct IStatusClassSet;
struct IOutputClassList;
struct IOutputClass;
struct IEnumValue;
struct IBitEnumValue;
struct IArrayAttrs;
struct ICollectionAttrs;
struct IValueList;

struct IItemRef : IDispatch {
  // Name and kind both go in by reference. NewItemRef at the end of this file fills them from a
  // string view and a kind number.
  KMETHOD Init(BSTR* Name, LONG* Kind) = 0;
  KMETHOD get_Name(BSTR* name) = 0;
  KMETHOD get_Kind(LONG* kind) = 0;

 protected:
  ~IItemRef() = default;
};

// Lists of item references. Every Init operation receives two of them, one for commands and one
// for relations.
struct IItemRefList : IDispatch {
  // (x, 0, 0) appends x; (x, 1, 0) puts x in front.
  KMETHOD Add(IItemRef* Item, LONG* Before, LONG* After) = 0;
  KMETHOD get_Count(LONG* count) = 0;
  KMETHOD get_Item(LONG index, IItemRef** item) = 0;  // 0-based

 protected:
  ~IItemRefList() = default;
};

// The component model's list of generic items, reached through IComponentModel::get_ItemList.
struct IItemList : IDispatch {
  KMETHOD Add(IItem* Item) = 0;
  KMETHOD get_Count(LONG* count) = 0;
  KMETHOD get_Item(LONG index, IItem** item) = 0;  // 0-based
  // The registered item that *Ref names (its generic item); no object when
  // none is registered under that name and kind.
  KMETHOD Find(IItemRef** Ref, IDispatch** item) = 0;

 protected:
  ~IItemList() = default;
};

// The generic face of an attribute object. Each getter answers the object of
// its kind (asked for the kind's interface by the caller).
struct IItem : IDispatch {
  // Only variable, method, array and collection have a getter for their attribute object here.
  KMETHOD get_ItemRef(IItemRef** ref) = 0;
  KMETHOD get_VarAttrs(IDispatch** attrs) = 0;
  KMETHOD get_MethodAttrs(IDispatch** attrs) = 0;
  KMETHOD get_ArrayAttrs(IDispatch** attrs) = 0;
  KMETHOD get_CollectionAttrs(IDispatch** attrs) = 0;

 protected:
  ~IItem() = default;
};

struct IErrorReport : IDispatch {
  KMETHOD AddError(BSTR* Text) = 0;  // the whole text, by reference

 protected:
  ~IErrorReport() = default;
};

// The kernel's side of a run: the item list, the error report, and a builtins object for each
// method run.
struct IComponentModel : IDispatch {
  KMETHOD get_ItemList(IItemList** list) = 0;
  KMETHOD get_ErrorReport(IErrorReport** report) = 0;
  // The builtins object of one method run (kernel/builtins.h), for the
  // run's item and method name, both by reference.
  KMETHOD GetBuiltins(IItem** Obj, BSTR* Name, IDispatch** builtins) = 0;

 protected:
  ~IComponentModel() = default;
};

// Every lookup takes its reference or attribute object by address. Element and member lookups can
// succeed with no object, so their callers must check the pointer as well as the HRESULT.
struct IKernel : IDispatch {
  // The attribute object of the variable Ref names, its attributes computed.
  KMETHOD GetVarAttrs(IItemRef** Ref, IDispatch** attrs) = 0;
  // The attribute object of the array Ref names, its attributes computed.
  KMETHOD GetArrayAttrs(IItemRef** Ref, IDispatch** attrs) = 0;
  // The item that the element of *Array with that index refers to; no
  // object when the array has no such element.
  KMETHOD GetArrayElement(IArrayAttrs** Array, VARIANT* Index, IDispatch** item) = 0;
  // The item that the member of *Collection of that name (a text variant)
  // refers to; no object when the collection has no such member.
  KMETHOD GetCollectionMember(ICollectionAttrs** Collection, VARIANT* Name, IDispatch** item) = 0;
  // The attribute object of the method Ref names.
  KMETHOD GetMethodAttrs(IItemRef** Ref, IDispatch** attrs) = 0;

 protected:
  ~IKernel() = default;
};

// Every attribute object carries its item reference and its generic item.
#define KERNEL_ATTRIBUTE_COMMON()                   \
  KMETHOD putref_ItemRef(IItemRef* ref) = 0;        \
  KMETHOD get_Item(IDispatch** item) = 0

struct IVarClassFlags : IDispatch {
  // The flag index goes in by address, and each flag is set one at a time.
  KMETHOD put_Flag(LONG* Index, VARIANT_BOOL Value) = 0;

 protected:
  ~IVarClassFlags() = default;
};

struct IVarAttrs : IDispatch {
  // The two common members come first here and take the first slots after IDispatch. IMethodAttrs
  // places them after its label and help instead, so the slot of putref_ItemRef differs between
  // kinds.
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Label(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;
  KMETHOD put_ConstantUnit(BSTR Text) = 0;
  KMETHOD get_ClassFlags(IVarClassFlags** flags) = 0;
  KMETHOD put_Handling(LONG* Index, VARIANT_BOOL Value) = 0;
  KMETHOD get_Type(IVarType** type) = 0;
  // putref_Type replaces the type object, while get_Type answers the current one.
  KMETHOD putref_Type(IVarType* type) = 0;
  // The variable's current value, as the kernel holds it (VT_EMPTY until known).
  KMETHOD get_Value(VARIANT* value) = 0;
  // The methods the kernel runs after the variable is changed.
  KMETHOD putref_Actions(IItemRefList* list) = 0;

 protected:
  ~IVarAttrs() = default;
};

struct IVarType : IDispatch {
  // Unlike most setters in this file, the scalar setters here take their argument by address:
  // put_TypeCode(&code), not put_TypeCode(code).
  KMETHOD put_TypeCode(LONG* Code) = 0;
  KMETHOD put_Size(SHORT* Size) = 0;
  KMETHOD put_ScalingFactor(VARIANT* Factor) = 0;
  KMETHOD put_DisplayFormat(BSTR* Format) = 0;
  KMETHOD put_EditFormat(BSTR* Format) = 0;
  KMETHOD put_NumericFlag(SHORT* Flag) = 0;
  // Min and max values are indexed, and the index also goes in by address.
  KMETHOD put_MinValue(LONG* Index, VARIANT* Value) = 0;
  KMETHOD put_MaxValue(LONG* Index, VARIANT* Value) = 0;
  KMETHOD put_LargestEnumValue(LONG* Value) = 0;
  KMETHOD put_LargestBitMask(LONG* Mask) = 0;
  // get_EnumValue looks up an entry by its value. AddEnumValue and AddBitEnumValue take a value or
  // mask and the entry by address.
  KMETHOD get_EnumValue(LONG Value, IDispatch** entry) = 0;
  KMETHOD AddEnumValue(LONG Value, IEnumValue** Entry) = 0;
  KMETHOD AddBitEnumValue(LONG Mask, IBitEnumValue** Bit) = 0;
  // An index variable: the array it indexes, and the values it may take.
  KMETHOD putref_IndexedArray(IArrayAttrs* Array) = 0;
  KMETHOD get_IndexedArray(IArrayAttrs** Array) = 0;
  // The index values are set as a whole list through putref and read back through get_IndexValues.
  KMETHOD putref_IndexValues(IValueList* List) = 0;
  KMETHOD get_IndexValues(IValueList** List) = 0;

 protected:
  ~IVarType() = default;
};

// The values an index variable may take, in the order added.
struct IValueList : IDispatch {
  KMETHOD Add(VARIANT* Value) = 0;  // keeps the variant's type

 protected:
  ~IValueList() = default;
};

struct IEnumValue : IDispatch {
  // The value and the texts go in by value here, unlike the setters of IVarType.
  KMETHOD put_Value(LONG Value) = 0;
  KMETHOD put_Description(BSTR Text) = 0;
  // The description is the only member that can be read back.
  KMETHOD get_Description(BSTR* Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;

 protected:
  ~IEnumValue() = default;
};

struct IBitEnumValue : IDispatch {
  KMETHOD put_Mask(LONG Mask) = 0;
  KMETHOD put_Description(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;
  // A bit entry can point at an item and carry its own class flags and status classes. The status
  // class set in turn holds the output class list.
  KMETHOD putref_Reference(IItemRef* Ref) = 0;
  KMETHOD putref_ClassFlags(IVarClassFlags* Flags) = 0;
  KMETHOD putref_StatusClasses(IStatusClassSet* Set) = 0;
  KMETHOD get_StatusClasses(IStatusClassSet** Set) = 0;

 protected:
  ~IBitEnumValue() = default;
};

struct IStatusClassSet : IDispatch {
  // Flags are set one at a time by index, with the index by address, as in IVarClassFlags.
  KMETHOD put_Flag(LONG* Index, VARIANT_BOOL Value) = 0;
  KMETHOD putref_OutputClasses(IOutputClassList* List) = 0;
  KMETHOD get_OutputClasses(IOutputClassList** List) = 0;

 protected:
  ~IStatusClassSet() = default;
};

struct IOutputClassList : IDispatch {
  // Takes the output class by address, and there is no getter for the entries.
  KMETHOD Add(IOutputClass** Item) = 0;

 protected:
  ~IOutputClassList() = default;
};

struct IOutputClass : IDispatch {
  // The kind is passed by value, but the flag index goes in by address.
  KMETHOD put_Kind(LONG Kind) = 0;
  KMETHOD put_Flag(LONG* Index, VARIANT_BOOL Value) = 0;

 protected:
  ~IOutputClass() = default;
};


// ---- menus, the edit display and relations

namespace kernel {
enum MenuItemQualifier : LONG { kQualifier0 = 0, kQualifier1 = 1 };
}  // namespace kernel

// Declared ahead for the same reason as the first group.
struct IMenuItem;
struct IMenuItemList;
struct IEditDisplayItem;
struct IEditDisplayItemList;
struct IVarRefList;
struct IWriteAsOneItem;
struct IWriteAsOneItemList;

struct IMenuAttrs : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Label(BSTR Text) = 0;
  // The item list is set as a whole and read back through get_Items; entries are added through
  // IMenuItemList::Add.
  KMETHOD putref_Items(IMenuItemList* list) = 0;
  KMETHOD get_Items(IMenuItemList** list) = 0;

 protected:
  ~IMenuAttrs() = default;
};

struct IMenuItemList : IDispatch {
  // (x, 0, 0) appends x; (x, 1, 0) puts x in front.
  KMETHOD Add(IMenuItem** Item, LONG* Before, LONG* After) = 0;

 protected:
  ~IMenuItemList() = default;
};

struct IMenuItem : IDispatch {
  KMETHOD putref_Reference(IItemRef* Ref) = 0;  // Ref may be null: an empty reference
  KMETHOD put_Qualifier(LONG* Index, VARIANT_BOOL Value) = 0;  // Index: a MenuItemQualifier

 protected:
  ~IMenuItem() = default;
};

// Display items and edit items are two separate lists of the same item type.
struct IEditDisplayAttrs : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Label(BSTR Text) = 0;
  KMETHOD putref_DisplayItems(IEditDisplayItemList* list) = 0;
  KMETHOD get_DisplayItems(IEditDisplayItemList** list) = 0;
  KMETHOD putref_EditItems(IEditDisplayItemList* list) = 0;
  KMETHOD get_EditItems(IEditDisplayItemList** list) = 0;

 protected:
  ~IEditDisplayAttrs() = default;
};

struct IEditDisplayItemList : IDispatch {
  // (x, 0, 0) appends x; (x, 1, 0) puts x in front.
  KMETHOD Add(IEditDisplayItem** Item, LONG* Before, LONG* After) = 0;

 protected:
  ~IEditDisplayItemList() = default;
};

struct IEditDisplayItem : IDispatch {
  KMETHOD putref_Reference(IItemRef* Ref) = 0;  // Ref may be null: an empty reference

 protected:
  ~IEditDisplayItem() = default;
};

// The variables of a relation, in order.
struct IVarRefList : IDispatch {
  // Takes the reference itself and only appends, unlike the lists that take Before and After.
  KMETHOD Add(IItemRef* Item) = 0;  // appends

 protected:
  ~IVarRefList() = default;
};

// Holds two variable lists of the same type, one for refresh items and one for trigger items.
struct IRefreshSpecifier : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD putref_RefreshItems(IVarRefList* list) = 0;
  KMETHOD get_RefreshItems(IVarRefList** list) = 0;
  KMETHOD putref_TriggerItems(IVarRefList* list) = 0;
  KMETHOD get_TriggerItems(IVarRefList** list) = 0;

 protected:
  ~IRefreshSpecifier() = default;
};

struct IUnitSpecifier : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  // The unit variable goes in by address and has no getter, unlike the item list beside it.
  KMETHOD putref_UnitVar(IItemRef** Ref) = 0;  // by reference
  KMETHOD putref_Items(IVarRefList* list) = 0;
  KMETHOD get_Items(IVarRefList** list) = 0;

 protected:
  ~IUnitSpecifier() = default;
};

struct IWriteAsOneSpecifier : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD putref_Items(IWriteAsOneItemList* list) = 0;
  KMETHOD get_Items(IWriteAsOneItemList** list) = 0;

 protected:
  ~IWriteAsOneSpecifier() = default;
};

// Add takes Before and After like the menu and data item lists, but only the (x, 0, 0) form is
// described for it.
struct IWriteAsOneItemList : IDispatch {
  // (x, 0, 0) appends x.
  KMETHOD Add(IWriteAsOneItem** Item, LONG* Before, LONG* After) = 0;

 protected:
  ~IWriteAsOneItemList() = default;
};

struct IWriteAsOneItem : IDispatch {
  // Takes the reference itself, while IDataItem takes it by address.
  KMETHOD putref_Reference(IItemRef* Ref) = 0;

 protected:
  ~IWriteAsOneItem() = default;
};

// A method's attribute object: its label and help, then the common members.
struct IMethodAttrs : IDispatch {
  // Label and help take the first two slots after IDispatch, ahead of the common members.
  KMETHOD put_Label(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;
  KERNEL_ATTRIBUTE_COMMON();

 protected:
  ~IMethodAttrs() = default;
};

// ---- commands

namespace kernel {
enum CmdOperation : LONG { kOpRead = 0, kOpWrite = 1, kOpCommand = 2 };
enum DataItemType : LONG { kDataConstant = 0, kDataReference = 1 };
// Warnings take 1 and 2 and errors take 3 through 6, so any type above kMiscWarning is one of the
// error types.
enum ResponseCodeType : LONG {
  kSuccess = 0,
  kDataEntryWarning = 1,
  kMiscWarning = 2,
  kDataEntryError = 3,
  kModeError = 4,
  kProcessError = 5,
  kMiscError = 6,
};
}  // namespace kernel

struct ITransaction;
struct ITransactionList;
struct IDataItem;
struct IDataItemList;
struct IResponseCode;
struct IResponseCodeList;

struct ICmdAttrs : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Number(LONG Number) = 0;
  KMETHOD put_Operation(LONG Operation) = 0;
  // The command's own transaction list, present from its creation.
  KMETHOD get_Transactions(ITransactionList** list) = 0;
  // Unlike the transactions, the response codes are set as a whole list through putref.
  KMETHOD putref_ResponseCodes(IResponseCodeList* list) = 0;
  KMETHOD get_ResponseCodes(IResponseCodeList** list) = 0;

 protected:
  ~ICmdAttrs() = default;
};

struct ITransactionList : IDispatch {
  KMETHOD Add(ITransaction** Item) = 0;  // appends

 protected:
  ~ITransactionList() = default;
};

struct ITransaction : IDispatch {
  KMETHOD put_Number(LONG Number) = 0;
  // Request and reply are separate data item lists, and each is set and read as a whole.
  KMETHOD putref_Request(IDataItemList* list) = 0;
  KMETHOD get_Request(IDataItemList** list) = 0;
  KMETHOD putref_Reply(IDataItemList* list) = 0;
  KMETHOD get_Reply(IDataItemList** list) = 0;

 protected:
  ~ITransaction() = default;
};

struct IDataItemList : IDispatch {
  // (x, 0, 0) appends x; (x, 1, 0) puts x in front.
  KMETHOD Add(IDataItem** Item, LONG* Before, LONG* After) = 0;

 protected:
  ~IDataItemList() = default;
};

struct IDataItem : IDispatch {
  // Type and reference go in by address, mask and flags by value, and the constant as a whole
  // VARIANT by value.
  KMETHOD put_Type(LONG* Type) = 0;
  KMETHOD putref_Reference(IItemRef** Ref) = 0;  // *Ref may be null: an empty reference
  KMETHOD put_Mask(LONG Mask) = 0;
  KMETHOD put_Info(VARIANT_BOOL Value) = 0;
  KMETHOD put_Index(VARIANT_BOOL Value) = 0;
  KMETHOD put_Constant(VARIANT Value) = 0;

 protected:
  ~IDataItem() = default;
};

struct IResponseCodeList : IDispatch {
  KMETHOD Add(IResponseCode** Item) = 0;  // appends

 protected:
  ~IResponseCodeList() = default;
};

struct IResponseCode : IDispatch {
  // Every setter here takes its argument by value.
  KMETHOD put_Code(LONG Code) = 0;
  KMETHOD put_Type(LONG Type) = 0;
  KMETHOD put_Description(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;

 protected:
  ~IResponseCode() = default;
};

// ---- value arrays and collections

struct IArrayElement;
struct IArrayElementList;
struct ICollectionMember;
struct ICollectionMemberList;

// Array attributes carry help but no label, unlike menus and collections.
struct IArrayAttrs : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Help(BSTR Text) = 0;
  KMETHOD putref_Elements(IArrayElementList* list) = 0;
  KMETHOD get_Elements(IArrayElementList** list) = 0;

 protected:
  ~IArrayAttrs() = default;
};

struct IArrayElementList : IDispatch {
  // (x, 0, 0) appends x; (x, 1, 0) puts x in front.
  KMETHOD Add(IArrayElement** Item, LONG* Before, LONG* After) = 0;
  // Count and get_Item let a caller walk the elements in list order, with indexes from 0 to count
  // - 1.
  KMETHOD get_Count(LONG* count) = 0;
  KMETHOD get_Item(LONG index, IDispatch** item) = 0;  // 0-based, in list order

 protected:
  ~IArrayElementList() = default;
};

struct IArrayElement : IDispatch {
  // The index is a SHORT that is set and read back here, while IKernel::GetArrayElement takes its
  // index as a VARIANT.
  KMETHOD put_Index(SHORT Index) = 0;
  KMETHOD putref_Reference(IItemRef* Ref) = 0;
  KMETHOD put_Description(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;
  KMETHOD get_Index(SHORT* Index) = 0;

 protected:
  ~IArrayElement() = default;
};

struct ICollectionAttrs : IDispatch {
  KERNEL_ATTRIBUTE_COMMON();
  KMETHOD put_Label(BSTR Text) = 0;
  // Members are set as a whole list, and IKernel::GetCollectionMember finds one of them by name.
  KMETHOD putref_Members(ICollectionMemberList* list) = 0;
  KMETHOD get_Members(ICollectionMemberList** list) = 0;

 protected:
  ~ICollectionAttrs() = default;
};

struct ICollectionMemberList : IDispatch {
  KMETHOD Add(ICollectionMember** Item) = 0;  // appends

 protected:
  ~ICollectionMemberList() = default;
};

struct ICollectionMember : IDispatch {
  KMETHOD put_Name(BSTR Text) = 0;
  // Name, reference and texts all go in by value.
  KMETHOD putref_Reference(IItemRef* Ref) = 0;
  KMETHOD put_Description(BSTR Text) = 0;
  KMETHOD put_Help(BSTR Text) = 0;

 protected:
  ~ICollectionMember() = default;
};

// Implemented by the component's DDDataModel.
struct IDDDataModel : IDispatch {
  // The first member reads compiler attributes, and the eight Init operations follow, not in kind
  // order: InitCollections sits third. Host code calls them by name, so the order matters only to
  // the function table, which must match the component's.
  KMETHOD GetCompilerAttrs(IKeyedCollection** result) = 0;
  // Every Init takes the component model and the command and relation lists, the same three
  // whatever the kind.
  KMETHOD InitVariables(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  KMETHOD InitCommands(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  KMETHOD InitCollections(IComponentModel* ComponentModel, IItemRefList* CommandList,
                          IItemRefList* RelationList) = 0;
  KMETHOD InitMenus(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  KMETHOD InitEditDisplays(IComponentModel* ComponentModel, IItemRefList* CommandList,
                           IItemRefList* RelationList) = 0;
  KMETHOD InitMethods(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  KMETHOD InitRelations(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  KMETHOD InitArrays(IComponentModel* ComponentModel, IItemRefList* CommandList, IItemRefList* RelationList) = 0;
  // Every Compute takes Name and Obj by address, so the operation may replace Obj. The result
  // receives an object of the same interface.
  KMETHOD ComputeArrayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IArrayAttrs** Obj,
                            IArrayAttrs** result) = 0;
  KMETHOD ComputeCmdAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, ICmdAttrs** Obj,
                          ICmdAttrs** result) = 0;
  KMETHOD ComputeCollectionAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                 ICollectionAttrs** Obj, ICollectionAttrs** result) = 0;
  KMETHOD ComputeEditDisplayAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                  IEditDisplayAttrs** Obj, IEditDisplayAttrs** result) = 0;
  KMETHOD ComputeMenuAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IMenuAttrs** Obj,
                           IMenuAttrs** result) = 0;
  KMETHOD ComputeMethodAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IMethodAttrs** Obj,
                             IMethodAttrs** result) = 0;
  KMETHOD ComputeRefreshSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                  IRefreshSpecifier** Obj, IRefreshSpecifier** result) = 0;
  KMETHOD ComputeUnitSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IUnitSpecifier** Obj,
                               IUnitSpecifier** result) = 0;
  KMETHOD ComputeVarAttrs(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IVarAttrs** Obj,
                          IVarAttrs** result) = 0;
  KMETHOD ComputeWriteAsOneSpecifier(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name,
                                     IWriteAsOneSpecifier** Obj, IWriteAsOneSpecifier** result) = 0;
  // Takes the generic item rather than a method attribute object, and InAbort by address; Execute
  // in session.cpp builds both.
  KMETHOD ExecuteMethodBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,
                            VARIANT_BOOL* InAbort) = 0;
  // The validity operations answer a VARIANT_BOOL instead of an object. ComputeVarType works on
  // the variable's attribute object and answers another one.
  KMETHOD ComputeMethodValidity(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IMethodAttrs** Obj,
                                VARIANT_BOOL* result) = 0;
  KMETHOD ComputeVarType(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IVarAttrs** Obj,
                         IVarAttrs** result) = 0;
  KMETHOD ComputeVarValidity(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IVarAttrs** Obj,
                             VARIANT_BOOL* result) = 0;

 protected:
  ~IDDDataModel() = default;
};

// Implemented by the component's KernelInformation.
struct IKernelInformation : IDispatch {
  // The icon getters answer picture objects and the other getters answer texts. Menu entries are
  // looked up by menu id or by index.
  KMETHOD get_ManufacturerIcon(IPictureDisp** icon) = 0;
  KMETHOD get_ManufacturerName(BSTR* name) = 0;
  KMETHOD get_DeviceIcon(IPictureDisp** icon) = 0;
  KMETHOD get_DeviceName(BSTR* name) = 0;
  KMETHOD get_DeviceDescription(BSTR* text) = 0;
  KMETHOD get_ExternalHelpFile(BSTR* path) = 0;
  KMETHOD get_StdMenuEntry(LONG MenuId, BSTR* name) = 0;
  KMETHOD get_ExtMenuEntry(LONG Index, BSTR* name) = 0;
  // Fills the application id, the name and the description of one extended menu entry, all by
  // address.
  KMETHOD GetExtMenuDescription(LONG Index, LONG* ApplicationID, BSTR* Name, BSTR* Description) = 0;
  KMETHOD get_ServerPath(BSTR* path) = 0;
  KMETHOD get_ServerName(BSTR* name) = 0;
  KMETHOD get_GetLocalVersion(BSTR* version) = 0;

 protected:
  ~IKernelInformation() = default;
};

// Interface identifiers (the kernel library's own).
COM_DECLARE_IID(IItemRef, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x01);
COM_DECLARE_IID(IItemRefList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x02);
COM_DECLARE_IID(IItemList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x03);
COM_DECLARE_IID(IItem, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x04);
COM_DECLARE_IID(IErrorReport, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x05);
COM_DECLARE_IID(IComponentModel, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x06);
COM_DECLARE_IID(IKernel, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x07);
COM_DECLARE_IID(IVarClassFlags, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x08);
COM_DECLARE_IID(IVarAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x09);
COM_DECLARE_IID(IVarType, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0a);
COM_DECLARE_IID(IEnumValue, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0b);
COM_DECLARE_IID(IBitEnumValue, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0c);
COM_DECLARE_IID(IStatusClassSet, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0d);
COM_DECLARE_IID(IOutputClassList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0e);
COM_DECLARE_IID(IOutputClass, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x0f);
COM_DECLARE_IID(ICmdAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x10);
COM_DECLARE_IID(IMenuAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x11);
COM_DECLARE_IID(IEditDisplayAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x12);
COM_DECLARE_IID(IMethodAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x13);
COM_DECLARE_IID(IRefreshSpecifier, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x14);
COM_DECLARE_IID(IUnitSpecifier, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x15);
COM_DECLARE_IID(IWriteAsOneSpecifier, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x16);
COM_DECLARE_IID(IArrayAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x17);
COM_DECLARE_IID(ICollectionAttrs, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x18);
COM_DECLARE_IID(IDDDataModel, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x19);
COM_DECLARE_IID(IKernelInformation, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1a);
COM_DECLARE_IID(ITransactionList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1b);
COM_DECLARE_IID(ITransaction, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1c);
COM_DECLARE_IID(IDataItemList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1d);
COM_DECLARE_IID(IDataItem, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1e);
COM_DECLARE_IID(IResponseCodeList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x1f);
COM_DECLARE_IID(IResponseCode, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x20);
COM_DECLARE_IID(IArrayElementList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x21);
COM_DECLARE_IID(IArrayElement, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x22);
COM_DECLARE_IID(ICollectionMemberList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x23);
COM_DECLARE_IID(ICollectionMember, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x24);
COM_DECLARE_IID(IValueList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x25);
COM_DECLARE_IID(IMenuItemList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x26);
COM_DECLARE_IID(IMenuItem, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x27);
COM_DECLARE_IID(IEditDisplayItemList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x28);
COM_DECLARE_IID(IEditDisplayItem, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x29);
COM_DECLARE_IID(IVarRefList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x2a);
COM_DECLARE_IID(IWriteAsOneItemList, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x2b);
COM_DECLARE_IID(IWriteAsOneItem, 0x4b1d0a01, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x00, 0x2c);

// Class identifiers of the kernel classes the component creates.
namespace kernel {
// Builds a class identifier from a fixed prefix and a last byte n. Every class below takes a
// different n, and a new class needs an n that is still unused.
#define KERNEL_CLSID(n) \
  GUID { 0x4b1d0c01, 0x7c3e, 0x4e21, { 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0c, 0x00, n } }
inline constexpr GUID CLSID_ItemRef = KERNEL_CLSID(0x01);
inline constexpr GUID CLSID_VarAttrs = KERNEL_CLSID(0x02);
inline constexpr GUID CLSID_CmdAttrs = KERNEL_CLSID(0x03);
inline constexpr GUID CLSID_MenuAttrs = KERNEL_CLSID(0x04);
inline constexpr GUID CLSID_EditDisplayAttrs = KERNEL_CLSID(0x05);
inline constexpr GUID CLSID_MethodAttrs = KERNEL_CLSID(0x06);
inline constexpr GUID CLSID_RefreshSpecifier = KERNEL_CLSID(0x07);
inline constexpr GUID CLSID_UnitSpecifier = KERNEL_CLSID(0x08);
inline constexpr GUID CLSID_WriteAsOneSpecifier = KERNEL_CLSID(0x09);
inline constexpr GUID CLSID_ArrayAttrs = KERNEL_CLSID(0x0a);
inline constexpr GUID CLSID_CollectionAttrs = KERNEL_CLSID(0x0b);
inline constexpr GUID CLSID_VarType = KERNEL_CLSID(0x0c);
inline constexpr GUID CLSID_EnumValue = KERNEL_CLSID(0x0d);
inline constexpr GUID CLSID_BitEnumValue = KERNEL_CLSID(0x0e);
inline constexpr GUID CLSID_StatusClassSet = KERNEL_CLSID(0x0f);
inline constexpr GUID CLSID_OutputClassList = KERNEL_CLSID(0x10);
inline constexpr GUID CLSID_OutputClass = KERNEL_CLSID(0x11);
inline constexpr GUID CLSID_ItemRefList = KERNEL_CLSID(0x12);
inline constexpr GUID CLSID_Transaction = KERNEL_CLSID(0x13);
inline constexpr GUID CLSID_DataItemList = KERNEL_CLSID(0x14);
inline constexpr GUID CLSID_DataItem = KERNEL_CLSID(0x15);
inline constexpr GUID CLSID_ResponseCodeList = KERNEL_CLSID(0x16);
inline constexpr GUID CLSID_ResponseCode = KERNEL_CLSID(0x17);
inline constexpr GUID CLSID_ArrayElementList = KERNEL_CLSID(0x18);
inline constexpr GUID CLSID_ArrayElement = KERNEL_CLSID(0x19);
inline constexpr GUID CLSID_CollectionMemberList = KERNEL_CLSID(0x1a);
inline constexpr GUID CLSID_CollectionMember = KERNEL_CLSID(0x1b);
inline constexpr GUID CLSID_ValueList = KERNEL_CLSID(0x1c);
inline constexpr GUID CLSID_MenuItemList = KERNEL_CLSID(0x1d);
inline constexpr GUID CLSID_MenuItem = KERNEL_CLSID(0x1e);
inline constexpr GUID CLSID_EditDisplayItemList = KERNEL_CLSID(0x1f);
inline constexpr GUID CLSID_EditDisplayItem = KERNEL_CLSID(0x20);
inline constexpr GUID CLSID_VarRefList = KERNEL_CLSID(0x21);
inline constexpr GUID CLSID_WriteAsOneItemList = KERNEL_CLSID(0x22);
inline constexpr GUID CLSID_WriteAsOneItem = KERNEL_CLSID(0x23);
#undef KERNEL_CLSID

// Creates a new kernel object of a class and asks it for interface T. A
// creation that answers success with no object is E_POINTER.
template <class T>
HRESULT Create(const GUID& clsid, com::Ptr<T>& out) {
  // CoCreateInstance needs COM to be initialized on the calling thread. The in-process context
  // means the class must be served by a module loaded into this process.
  RETURN_IF_FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<T>(), out.put_void()));
  RETURN_IF_NULL(out);
  return S_OK;
}

// A new item reference to the item of that name and kind.
inline HRESULT NewItemRef(std::u16string_view name, LONG kind, com::Ptr<IItemRef>& ref) {
  RETURN_IF_FAILED(Create(CLSID_ItemRef, ref));
  com::Bstr text(name);
  // An allocation failure of the name is reported before Init is called.
  if (!text.ok()) return E_OUTOFMEMORY;
  // Init gets the address of the local copy of kind, so the caller's value is not touched.
  return ref->Init(text.addressof(), &kind);
}
}  // namespace kernel
