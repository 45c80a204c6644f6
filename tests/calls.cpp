#include "calls.h"

#include <nlohmann/json.hpp>

namespace calls {
namespace {
// Numbers as plain decimal text, e.g. -1 becomes "-1".
std::string N(int n) { return std::to_string(n); }
// Booleans in the form the recorder prints them.
std::string B(bool v) { return v ? "True" : "False"; }
}  // namespace

// JSON string encoding: the text in double quotes with quotes, backslashes and control characters
// escaped, so a"b becomes "a\"b". Non-ASCII bytes are kept as they are, and nlohmann's dump throws
// on invalid UTF-8 by default.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

// Joins the parts in order; empty parts add nothing.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) Append(out, p);
  return out;
}

// The indent is put in front of every appended line, which is how Nested marks calls made inside
// another build.
void Append(Lines& out, const Lines& more, const std::string& indent) {
  for (const auto& line : more) out.push_back(indent + line);
}

// A build started inside another. For example, Nested("ComputeArrayAttrs", "a", {"x"}) gives a ">>
// IDDDataModel.ComputeArrayAttrs(...)" opening line, then "  x", then "<< " followed by the
// status.
Lines Nested(const std::string& operation, const std::string& name, const Lines& calls, const std::string& status) {
  Lines out = {">> IDDDataModel." + operation + "(" + Quoted(name) + ")"};
  Append(out, calls, "  ");
  out.push_back("<< " + status);
  return out;
}

Lines ClassReset() {
  // Thirteen flags, stated as such: the reset must clear every one.
  Lines out;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) out.push_back("IVarClassFlags.Flag(I4& " + N(i) + ", False)");
  return out;
}

// Flag 0 is cleared before flag 1.
Lines HandlingReset() { return {"IVarAttrs.Handling(I4& 0, False)", "IVarAttrs.Handling(I4& 1, False)"}; }

// ClassFlags() is read once before the reset and again before each flag is set. ClassStep({12})
// therefore gives 1 + 13 + 2 = 16 lines.
Lines ClassStep(const std::vector<int>& classes) {
  Lines out = {"IVarAttrs.ClassFlags()"};
  Append(out, ClassReset());
  for (int c : classes) Append(out, {"IVarAttrs.ClassFlags()", "IVarClassFlags.Flag(I4& " + N(c) + ", True)"});
  return out;
}

// The handling flags are always cleared first. Then read sets flag 1 and write sets flag 0, with
// read first when both are true.
Lines HandlingStep(bool read, bool write) {
  Lines out = HandlingReset();
  if (read) out.push_back("IVarAttrs.Handling(I4& 1, True)");
  if (write) out.push_back("IVarAttrs.Handling(I4& 0, True)");
  return out;
}

Lines Label(const std::string& text) { return {"IVarAttrs.Label(" + Quoted(text) + ")"}; }
Lines Help(const std::string& text) { return {"IVarAttrs.Help(" + Quoted(text) + ")"}; }

// Each call is preceded by its own IVarAttrs.Type() read, so n calls give 2n lines.
Lines OnType(const Lines& calls) {
  Lines out;
  for (const auto& c : calls) Append(out, {"IVarAttrs.Type()", c});
  return out;
}

// Type code 0 gets no Size call. FloatHead relies on this when it passes a size of 0.
Lines TypeHead(int code, int size) {
  Lines out = {"IVarType.TypeCode(I4& " + N(code) + ")"};
  if (code != 0) out.push_back("IVarType.Size(I2& " + N(size) + ")");
  return OnType(out);
}

// The scaling, formats and flag given to every numeric type. Both formats are %G.
Lines NumericDefaults() {
  return OnType({"IVarType.ScalingFactor(VT_I2 1)", "IVarType.DisplayFormat(&\"%G\")", "IVarType.EditFormat(&\"%G\")",
                 "IVarType.NumericFlag(I2& 0)"});
}

// The only head that creates a VarType and attaches it. The other heads begin directly with
// TypeCode.
Lines FloatHead() {
  return Concat({{"new VarType", "IVarAttrs.putref_Type(<VarType>)"}, TypeHead(0, 0), NumericDefaults()});
}

// Type code 3 with the numeric defaults.
Lines UnsignedHead(int size) { return Concat({TypeHead(3, size), NumericDefaults()}); }

// Type code 4, followed by the largest enum value.
Lines EnumHead(int size, int largest) {
  return Concat({TypeHead(4, size), OnType({"IVarType.LargestEnumValue(I4& " + N(largest) + ")"})});
}

// Type code 5, followed by the largest bit mask.
Lines BitHead(int size, int largest) {
  return Concat({TypeHead(5, size), OnType({"IVarType.LargestBitMask(I4& " + N(largest) + ")"})});
}

Lines DisplayFormat(const std::string& format) { return OnType({"IVarType.DisplayFormat(&" + Quoted(format) + ")"}); }
Lines EditFormat(const std::string& format) { return OnType({"IVarType.EditFormat(&" + Quoted(format) + ")"}); }
Lines Unit(const std::string& text) { return {"IVarAttrs.ConstantUnit(" + Quoted(text) + ")"}; }

// An enum description copied from another table's enum value. The table is looked up as a variable
// (kind 0). A non-empty nestedBuild is inserted as the nested ComputeVarAttrs of that table, for
// the case where it was not yet built.
Lines Copy(const std::string& table, int number, const Lines& nestedBuild) {
  Lines out = {"new ItemRef", "IItemRef.Init(&" + Quoted(table) + ", I4& 0)",
               "IKernel.GetVarAttrs(" + RefArg(table, 0) + ")"};
  if (!nestedBuild.empty()) Append(out, Nested("ComputeVarAttrs", table, nestedBuild));
  Append(out, {"IVarAttrs.Item()", "IItem.VarAttrs()", "IVarAttrs.Type()", "IVarType.EnumValue(I4 " + N(number) + ")",
               "IEnumValue.get_Description()"});
  return out;
}

// The copy lines go between Value and Description. EnumValues passes none.
Lines EnumValue(int number, const std::string& description, const std::string& help, const Lines& copy) {
  Lines out = {"new EnumValue", "IEnumValue.Value(I4 " + N(number) + ")"};
  Append(out, copy);
  Append(out, {"IEnumValue.Description(" + Quoted(description) + ")", "IEnumValue.Help(" + Quoted(help) + ")",
               "IVarAttrs.Type()", "IVarType.AddEnumValue(I4 " + N(number) + ", <EnumValue>)"});
  return out;
}

namespace {
// Every bit value gets an empty Help and no Reference or ClassFlags. Only its status classes
// differ between the kinds of bit.
Lines BitStart(int mask, const std::string& description, const Lines& copy) {
  Lines out = {"new BitEnumValue", "IBitEnumValue.Mask(I4 " + N(mask) + ")"};
  Append(out, copy);
  Append(out, {"IBitEnumValue.Description(" + Quoted(description) + ")", "IBitEnumValue.Help(\"\")",
               "IBitEnumValue.Reference(Nothing)", "IBitEnumValue.ClassFlags(Nothing)"});
  return out;
}
Lines BitEnd(int mask) { return {"IVarAttrs.Type()", "IVarType.AddBitEnumValue(I4 " + N(mask) + ", <BitEnumValue>)"}; }
// A fresh status class set holding a fresh output class list. It is read back once before the list
// is attached.
Lines NewSetAndList() {
  return {"new StatusClassSet", "IBitEnumValue.StatusClasses(<StatusClassSet>)", "IBitEnumValue.get_StatusClasses()",
          "new OutputClassList", "IStatusClassSet.OutputClasses(<OutputClassList>)"};
}
}  // namespace

// A bit that has no status class set at all.
Lines NoSetBit(int mask, const std::string& description, const Lines& copy) {
  return Concat({BitStart(mask, description, copy), {"IBitEnumValue.StatusClasses(Nothing)"}, BitEnd(mask)});
}

// The set is read again before each class flag is set, one pair per class, in the given order.
Lines StatusBit(int mask, const std::string& description, const std::vector<int>& classes, const Lines& copy) {
  Lines out = Concat({BitStart(mask, description, copy), NewSetAndList()});
  for (int c : classes)
    Append(out, {"IBitEnumValue.get_StatusClasses()", "IStatusClassSet.Flag(I4& " + N(c) + ", True)"});
  Append(out, BitEnd(mask));
  return out;
}

// A bit with a single output class. Flag 0 carries `fixed` and flag 1 carries `outOfLimits`. There
// is never a copied description.
Lines OutputBit(int mask, const std::string& description, int kind, bool fixed, bool outOfLimits) {
  return Concat({BitStart(mask, description, {}), NewSetAndList(),
                 {"new OutputClass", "IOutputClass.Kind(I4 " + N(kind) + ")", "IOutputClass.Flag(I4& 0, " + B(fixed) + ")",
                  "IOutputClass.Flag(I4& 1, " + B(outOfLimits) + ")", "IBitEnumValue.get_StatusClasses()",
                  "IStatusClassSet.get_OutputClasses()", "IOutputClassList.Add(<OutputClass>)"},
                 BitEnd(mask)});
}

// The value is given as the trace prints it, e.g. "VT_R4 0". Both limits use index 0.
Lines MinLimit(const std::string& value) { return OnType({"IVarType.MinValue(I4& 0, " + value + ")"}); }
Lines MaxLimit(const std::string& value) { return OnType({"IVarType.MaxValue(I4& 0, " + value + ")"}); }

Lines EnumValues(const std::vector<ValueRow>& rows) {
  Lines out;
  for (const ValueRow& r : rows) Append(out, EnumValue(r.number, r.description, r.help));
  return out;
}

// The same code table, with its class step (flag 12) placed either before or after the enum type
// and its values.
Lines CodeTableBuild(bool classFirst, int size, int largest, const Lines& values) {
  const Lines type = Concat({EnumHead(size, largest), values});
  return classFirst ? Concat({ClassStep({12}), type}) : Concat({type, ClassStep({12})});
}

// Opens every array build's element list.
Lines NewElementList() { return {"new ArrayElementList", "IArrayAttrs.Elements(<ArrayElementList>)"}; }

// A newly created reference, used for elements whose target is known by name.
Lines ElementRef(const std::string& name, int kind) {
  return Concat({NewRef(name, kind), {"IArrayElement.Reference(" + RefArg(name, kind) + ")"}});
}

// The reference is taken as the kernel found it, so no new ItemRef is created.
Lines FoundRef(const std::string& name, int kind) {
  return {"IItem.ItemRef()", "IArrayElement.Reference(" + RefArg(name, kind) + ")"};
}

// Index is sent as I2. The reference lines sit between Index and Description, and Help is always
// empty.
Lines ArrayElement(int index, const Lines& reference, const std::string& description) {
  return Concat({{"new ArrayElement", "IArrayElement.Index(I2 " + N(index) + ")"},
                 reference,
                 {"IArrayElement.Description(" + Quoted(description) + ")", "IArrayElement.Help(\"\")",
                  "IArrayAttrs.get_Elements()", "IArrayElementList.Add(<ArrayElement>, I4& 0, I4& 0)"}});
}

// The array is looked up as kind 8 and the index variable as kind 0. A non-empty nestedArray is
// inserted as a nested build right after the array lookup. The value is the index Variant's
// printed form, e.g. "VT_I2 3" or "VT_EMPTY".
Lines SelectElement(const std::string& array, const std::string& indexVariable, const std::string& value,
                    const Lines& nestedArray) {
  Lines out = Concat({NewRef(array, 8), {"IKernel.GetArrayAttrs(" + RefArg(array, 8) + ")"}});
  if (!nestedArray.empty()) Append(out, Nested("ComputeArrayAttrs", array, nestedArray));
  Append(out, {"IArrayAttrs.Item()"});
  Append(out, NewRef(indexVariable, 0));
  Append(out, {"IKernel.GetVarAttrs(" + RefArg(indexVariable, 0) + ")", "IVarAttrs.Value()", "IItem.ArrayAttrs()",
               "IKernel.GetArrayElement(<ArrayAttrs " + Quoted(array) + ">, " + value + ")"});
  return out;
}

// Opens every collection's member list.
Lines NewMemberList() { return {"new CollectionMemberList", "ICollectionAttrs.Members(<CollectionMemberList>)"}; }

// The label comes before the member list.
Lines CollectionHead(const std::string& label) {
  return Concat({{"ICollectionAttrs.Label(" + Quoted(label) + ")"}, NewMemberList()});
}

// The referenced variable is always given kind 0, and the member is added last, after its texts.
Lines CollectionMember(const std::string& name, const std::string& variable, const std::string& description,
                       const std::string& help) {
  return Concat({{"new CollectionMember", "ICollectionMember.Name(" + Quoted(name) + ")"},
                 NewRef(variable, 0),
                 {"ICollectionMember.Reference(" + RefArg(variable, 0) + ")",
                  "ICollectionMember.Description(" + Quoted(description) + ")",
                  "ICollectionMember.Help(" + Quoted(help) + ")", "ICollectionAttrs.get_Members()",
                  "ICollectionMemberList.Add(<CollectionMember>)"}});
}

// An index variable of type code 6, size 1. typeFirst swaps the order of the Type and ArrayAttrs
// reads before IndexedArray. The element list is counted once. Then for each element, Item is
// numbered by its position and Add carries the element's index, so IndexStep("a", {3, 7}) gives
// Item 0 with Add 3, then Item 1 with Add 7.
Lines IndexStep(const std::string& array, const std::vector<int>& indices, const Lines& nestedArray, bool typeFirst) {
  Lines out = Concat({TypeHead(6, 1), NewRef(array, 8), {"IKernel.GetArrayAttrs(" + RefArg(array, 8) + ")"}});
  if (!nestedArray.empty()) Append(out, Nested("ComputeArrayAttrs", array, nestedArray));
  out.push_back("IArrayAttrs.Item()");
  if (typeFirst)
    Append(out, {"IVarAttrs.Type()", "IItem.ArrayAttrs()"});
  else
    Append(out, {"IItem.ArrayAttrs()", "IVarAttrs.Type()"});
  out.push_back("IVarType.IndexedArray(<ArrayAttrs " + Quoted(array) + ">)");
  Append(out, {"IVarAttrs.Type()", "new ValueList", "IVarType.IndexValues(<ValueList>)"});
  Append(out, OnType({"IVarType.get_IndexedArray()"}));
  Append(out, {"IArrayAttrs.get_Elements()", "IArrayElementList.Count()"});
  for (size_t i = 0; i < indices.size(); ++i)
    Append(out, {"IArrayElementList.Item(I4 " + N(static_cast<int>(i)) + ")", "IVarAttrs.Type()",
                 "IVarType.get_IndexValues()", "IArrayElement.get_Index()",
                 "IValueList.Add(VT_I2 " + N(indices[i]) + ")"});
  return out;
}

// One action: the method, referenced as kind 4, in a new ItemRef list.
Lines ActionStep(const std::string& method) {
  return Concat({{"new ItemRefList"},
                 NewRef(method, 4),
                 {"IItemRefList.Add(" + RefArg(method, 4) + ", I4& 1, I4& 0)", "IVarAttrs.Actions(<ItemRefList>)"}});
}

// Every ItemRef is created and then initialised with its name and kind.
Lines NewRef(const std::string& name, int kind) {
  return {"new ItemRef", "IItemRef.Init(&" + Quoted(name) + ", I4& " + N(kind) + ")"};
}

// How the recorder prints a reference argument. For example, RefArg("x", 0) gives <ItemRef "x" 0>.
std::string RefArg(const std::string& name, int kind) { return "<ItemRef " + Quoted(name) + " " + N(kind) + ">"; }

Lines CommandHead(int number, int operation) {
  return {"ICmdAttrs.Number(I4 " + N(number) + ")", "ICmdAttrs.Operation(I4 " + N(operation) + ")"};
}

// Each transaction gets its request list as soon as it is created.
Lines TransactionStart(int number) {
  return {"new Transaction", "ITransaction.Number(I4 " + N(number) + ")", "new DataItemList",
          "ITransaction.Request(<DataItemList>)"};
}

Lines ReplyList() { return {"new DataItemList", "ITransaction.Reply(<DataItemList>)"}; }

Lines TransactionAppend() { return {"ICmdAttrs.Transactions()", "ITransactionList.Add(<Transaction>)"}; }

namespace {
// kPlain adds no qualifier, kInfoIndex adds both Info and Index, and any other qualifier adds Info
// alone. The list name completes the getter, e.g. "Request" gives ITransaction.get_Request().
Lines ItemEnd(const std::string& list, Qualifiers qualifiers, int mask) {
  Lines out = {"IDataItem.Mask(I4 " + N(mask) + ")"};
  if (qualifiers != kPlain) out.push_back("IDataItem.Info(True)");
  if (qualifiers == kInfoIndex) out.push_back("IDataItem.Index(True)");
  Append(out, {"ITransaction.get_" + list + "()", "IDataItemList.Add(<DataItem>, I4& 1, I4& 0)"});
  return out;
}
}  // namespace

// A variable item with mask 0.
Lines VariableItem(const std::string& list, const std::string& variable, Qualifiers qualifiers) {
  return MaskedItem(list, variable, 0, qualifiers);
}

// Type 0 with a constant value. Unlike variable items, it has no reference, no Mask and no
// qualifiers.
Lines ConstantItem(const std::string& list, int value) {
  return {"new DataItem", "IDataItem.Type(I4& 0)", "IDataItem.Constant(VT_I2 " + N(value) + ")",
          "ITransaction.get_" + list + "()", "IDataItemList.Add(<DataItem>, I4& 1, I4& 0)"};
}

// A path-resolved item with mask 0.
Lines PathItem(const std::string& list, const Lines& resolution, const std::string& variable, Qualifiers qualifiers) {
  return MaskedPathItem(list, resolution, variable, 0, qualifiers);
}

Lines ArrayLookup(const std::string& array) {
  return Concat({NewRef(array, 8), {"IKernel.GetArrayAttrs(" + RefArg(array, 8) + ")", "IArrayAttrs.Item()"}});
}

// Reads the current value of an index variable, given as kind 0.
Lines IndexRead(const std::string& variable) {
  return Concat({NewRef(variable, 0), {"IKernel.GetVarAttrs(" + RefArg(variable, 0) + ")", "IVarAttrs.Value()"}});
}

Lines ElementLookup(const std::string& array, const std::string& index) {
  return {"IItem.ArrayAttrs()", "IKernel.GetArrayElement(<ArrayAttrs " + Quoted(array) + ">, " + index + ")"};
}

Lines MemberLookup(const std::string& collection, const std::string& member) {
  return {"IItem.CollectionAttrs()",
          "IKernel.GetCollectionMember(<CollectionAttrs " + Quoted(collection) + ">, VT_BSTR " + Quoted(member) + ")"};
}

// The item's reference is fetched once and its Kind is read `reads` times.
Lines KindTest(int reads) {
  Lines out = {"IItem.ItemRef()"};
  for (int i = 0; i < reads; ++i) out.push_back("IItemRef.Kind()");
  return out;
}

Lines LiteralElement(const std::string& array, int index) {
  return Concat({ArrayLookup(array), ElementLookup(array, "VT_I2 " + N(index))});
}

// An empty indexVariable leaves out the index read, for a literal index.
Lines ResolvedPath(const std::string& array, const std::string& indexVariable, const std::string& index,
                   const std::string& collection, const std::string& member) {
  return Concat({ArrayLookup(array), indexVariable.empty() ? Lines{} : IndexRead(indexVariable),
                 ElementLookup(array, index), MemberLookup(collection, member), KindTest()});
}

// The calls that make the component report one text.
Lines Report(const std::string& text) {
  return {"IComponentModel.ErrorReport()", "IErrorReport.AddError(&" + Quoted(text) + ")"};
}

// For each row: code, type and description, with an empty help, added in row order.
Lines ResponseCodes(const std::vector<ResponseRow>& rows) {
  Lines out = {"new ResponseCodeList", "ICmdAttrs.ResponseCodes(<ResponseCodeList>)"};
  for (const ResponseRow& r : rows)
    Append(out, {"new ResponseCode", "IResponseCode.Code(I4 " + N(r.code) + ")",
                 "IResponseCode.Type(I4 " + N(r.type) + ")", "IResponseCode.Description(" + Quoted(r.description) + ")",
                 "IResponseCode.Help(\"\")", "ICmdAttrs.get_ResponseCodes()", "IResponseCodeList.Add(<ResponseCode>)"});
  return out;
}

Lines MethodLabel(const std::string& text) { return {"IMethodAttrs.Label(" + Quoted(text) + ")"}; }
Lines MethodHelp(const std::string& text) { return {"IMethodAttrs.Help(" + Quoted(text) + ")"}; }

// One local char array per size, created in the order given, before the builtins are requested.
Lines RunStart(const std::string& method, const std::vector<int>& charArraySizes) {
  Lines out;
  for (int size : charArraySizes) Append(out, {"new LocalCharArray", "ILocalCharArray.Size(I4 " + N(size) + ")"});
  out.push_back("IComponentModel.GetBuiltins(<Item>, &" + Quoted(method) + ")");
  return out;
}

// The path a method run resolves: always element 1 of the array, then the member. The kind of the
// result is checked, and its name is read.
Lines RunPath(const std::string& array, const std::string& collection, const std::string& member) {
  Lines out = NewRef(array, 8);
  Append(out, {"IKernel.GetArrayAttrs(" + RefArg(array, 8) + ")",
               "IKernel.GetArrayElement(<ArrayAttrs " + Quoted(array) + ">, VT_I2 1)", "IItem.ItemRef()",
               "IItemRef.Kind()", "IItem.CollectionAttrs()",
               "IKernel.GetCollectionMember(<CollectionAttrs " + Quoted(collection) + ">, VT_BSTR " + Quoted(member) +
                   ")",
               "IItem.ItemRef()", "IItemRef.Kind()", "IItem.ItemRef()", "IItemRef.Name()"});
  return out;
}

// The method is found through the item list (kind 4) before the given run lines.
Lines AbortMethodRun(const std::string& method, const Lines& run) {
  Lines out = {"IComponentModel.ItemList()", "IItemList.Find(" + RefArg(method, 4) + ")", "IItem.MethodAttrs()",
               "IItemRef.Name()"};
  Append(out, run);
  return out;
}

Lines MaskedItem(const std::string& list, const std::string& variable, int mask, Qualifiers qualifiers) {
  return Concat({{"new DataItem", "IDataItem.Type(I4& 1)"},
                 NewRef(variable, 0),
                 {"IDataItem.Reference(" + RefArg(variable, 0) + ")"},
                 ItemEnd(list, qualifiers, mask)});
}

// An empty variable gives a Reference of Nothing, for a path that resolved to no variable.
Lines MaskedPathItem(const std::string& list, const Lines& resolution, const std::string& variable, int mask,
                     Qualifiers qualifiers) {
  return Concat({{"new DataItem", "IDataItem.Type(I4& 1)"},
                 resolution,
                 {"IDataItem.Reference(" + (variable.empty() ? std::string("Nothing") : RefArg(variable, 0)) + ")"},
                 ItemEnd(list, qualifiers, mask)});
}

// The label comes before the item list.
Lines MenuHead(const std::string& label) {
  return {"IMenuAttrs.Label(" + Quoted(label) + ")", "new MenuItemList", "IMenuAttrs.Items(<MenuItemList>)"};
}

// Each character of qualifiers is one qualifier number, set in order, so "13" sets 1 and then 3.
// Only single-digit qualifiers can be expressed this way.
Lines MenuEntry(const Lines& reference, const std::string& refArg, const std::string& qualifiers) {
  Lines out = Concat({{"new MenuItem"}, reference, {"IMenuItem.Reference(" + refArg + ")"}});
  for (char q : qualifiers) out.push_back(std::string("IMenuItem.Qualifier(I4& ") + q + ", True)");
  Append(out, {"IMenuAttrs.get_Items()", "IMenuItemList.Add(<MenuItem>, I4& 0, I4& 0)"});
  return out;
}

// A menu entry that references an item directly by name and kind.
Lines MenuItem(const std::string& name, int kind, const std::string& qualifiers) {
  return MenuEntry(NewRef(name, kind), RefArg(name, kind), qualifiers);
}

// The entry's reference comes from the literal element, then the member, with its kind read four
// times. The result is the variable, as kind 0.
Lines MenuPathEntry(const std::string& array, int index, const std::string& collection, const std::string& member,
                    const std::string& variable, const std::string& qualifiers) {
  return MenuEntry(Concat({LiteralElement(array, index), MemberLookup(collection, member), KindTest(4)}),
                   RefArg(variable, 0), qualifiers);
}

// An element that cannot be found: a report, and a menu entry whose reference is Nothing.
Lines MissingElementEntry(const std::string& array, int index, const std::string& text,
                          const std::string& qualifiers) {
  return MenuEntry(Concat({LiteralElement(array, index), Report(text)}), "Nothing", qualifiers);
}

// The property is the full setter name, e.g. "IVarAttrs.Something", which receives the new list.
Lines NewVarRefs(const std::string& property) { return {"new VarRefList", property + "(<VarRefList>)"}; }

// The list is fetched through its getter before each Add.
Lines AddVarRef(const std::string& getter, const std::string& refArg) {
  return {getter + "()", "IVarRefList.Add(" + refArg + ")"};
}

}  // namespace calls
