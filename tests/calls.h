// The vocabulary of expected kernel calls: the trace lines a builder's steps
// make, assembled from small pieces, so that a test writes the calls its
// builder must make the way the description reads.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace calls {

using Lines = std::vector<std::string>;

// A text as the trace quotes it.
std::string Quoted(const std::string& text);
// The parts one after another.
Lines Concat(std::initializer_list<Lines> parts);
void Append(Lines& out, const Lines& more, const std::string& indent = "");
// A nested build the kernel makes in the middle of a call: marked and indented.
Lines Nested(const std::string& operation, const std::string& name, const Lines& calls,
             const std::string& status = "0x00000000");

// ---- variables

// The thirteen class flags cleared, in ascending order.
Lines ClassReset();
// Both handling flags cleared, Write then Read.
Lines HandlingReset();
// The class step: the flags fetched and cleared, then each class set on the
// flags fetched afresh.
Lines ClassStep(const std::vector<int>& classes);
// The handling step: cleared, then Read and/or Write set.
Lines HandlingStep(bool read, bool write);
Lines Label(const std::string& text);
Lines Help(const std::string& text);
// Each call made on the type object fetched afresh for it.
Lines OnType(const Lines& calls);
// Type code and size (no size for floats).
Lines TypeHead(int code, int size);
// The numeric defaults of floats and unsigned variables.
Lines NumericDefaults();
// A float: a new type object installed, its code, then the numeric defaults.
Lines FloatHead();
Lines UnsignedHead(int size);
Lines EnumHead(int size, int largest);
Lines BitHead(int size, int largest);
// A type's own format after the defaults, on the type fetched afresh.
Lines DisplayFormat(const std::string& format);
Lines EditFormat(const std::string& format);
// The constant unit.
Lines Unit(const std::string& text);
// One copied description, the code table already held by the kernel (a
// nested build, if any, goes in between the kernel's answer and the walk).
Lines Copy(const std::string& table, int number, const Lines& nestedBuild = {});
// One enumeration value; its description copied where copy is given.
Lines EnumValue(int number, const std::string& description, const std::string& help = "", const Lines& copy = {});
// Bits: one without a status-class set, one with status classes, one with an
// output class.
Lines NoSetBit(int mask, const std::string& description, const Lines& copy = {});
Lines StatusBit(int mask, const std::string& description, const std::vector<int>& classes,
                const Lines& copy = {});
Lines OutputBit(int mask, const std::string& description, int kind, bool fixed, bool outOfLimits);
// A limit put on the type fetched afresh, under index 0, the value as the
// trace shows a variant ("VT_I2 15").
Lines MinLimit(const std::string& value);
Lines MaxLimit(const std::string& value);
// Enumeration values written in the record, one after another.
struct ValueRow {
  int number;
  std::string description;
  std::string help;
};
Lines EnumValues(const std::vector<ValueRow>& rows);
// The whole build of a code table: class 12 alone and an enumeration, the
// class step first or last as the table gives it.
Lines CodeTableBuild(bool classFirst, int size, int largest, const Lines& values);

// ---- value arrays and collections

// The element list installed in an array, new.
Lines NewElementList();
// An item named directly, its new reference put on the element.
Lines ElementRef(const std::string& name, int kind);
// The reference of the item a path found, put on the element as it is.
Lines FoundRef(const std::string& name, int kind);
// One element: its index, its reference (none: no call), its description and
// the empty help, appended to the list fetched back from the array.
Lines ArrayElement(int index, const Lines& reference, const std::string& description);
// The element of an array that an index variable's current value selects
// (value as the trace shows a variant: "VT_I2 3"); a nested build of the
// array, if any, goes in after the kernel's answer.
Lines SelectElement(const std::string& array, const std::string& indexVariable, const std::string& value,
                    const Lines& nestedArray = {});
// The member list installed in a collection, new.
Lines NewMemberList();
// A collection's label, then its new member list.
Lines CollectionHead(const std::string& label);
// One collection member naming a variable, appended.
Lines CollectionMember(const std::string& name, const std::string& variable, const std::string& description,
                       const std::string& help);

// ---- index variables

// The index step: type code and size, the array asked of the kernel (its
// nested build, if any, after the kernel's answer) and installed, a new value
// list, then per element of the array the list fetched again and the
// element's index added.
// (typeFirst: the variable's type fetched before the array's own face.)
Lines IndexStep(const std::string& array, const std::vector<int>& indices, const Lines& nestedArray = {},
                bool typeFirst = false);
// The action step: a new list holding the method, put in front, installed.
Lines ActionStep(const std::string& method);

// ---- item references

// A new item reference to the item of that name and kind.
Lines NewRef(const std::string& name, int kind);
// A reference in an argument, as the trace shows it.
std::string RefArg(const std::string& name, int kind);

// ---- commands

// The qualifiers a data item is given after its mask.
enum Qualifiers { kPlain, kInfo, kInfoIndex };

Lines CommandHead(int number, int operation);
// A transaction begun: its number, then a new request list installed.
Lines TransactionStart(int number);
// A new reply list installed.
Lines ReplyList();
// The finished transaction appended to the command's own list.
Lines TransactionAppend();
// A data item naming a variable, put in front of its list ("Request" or
// "Reply") fetched afresh.
Lines VariableItem(const std::string& list, const std::string& variable, Qualifiers qualifiers = kPlain);
// A VT_I2 constant data item: no reference, mask or qualifier.
Lines ConstantItem(const std::string& list, int value);
// A path data item: its resolution between its type and its reference; the
// variable it resolved to, or "" for none.
Lines PathItem(const std::string& list, const Lines& resolution, const std::string& variable,
               Qualifiers qualifiers = kPlain);

// The steps of a path's resolution. The array looked up: a new reference to
// it, its attributes and their item.
Lines ArrayLookup(const std::string& array);
// An index variable's current value read.
Lines IndexRead(const std::string& variable);
// The element asked for, the index as the trace shows it ("VT_I2 1").
Lines ElementLookup(const std::string& array, const std::string& index);
// A member asked of the element's collection.
Lines MemberLookup(const std::string& collection, const std::string& member);
// The found item's reference and its kind read, once per kind the caller
// accepts (four in a menu entry).
Lines KindTest(int reads = 1);
// The array looked up and its element of a literal index.
Lines LiteralElement(const std::string& array, int index);
// A whole path resolved to a variable: the array, the index variable's value
// (none for a literal: indexVariable ""), the element, the member, its kind.
Lines ResolvedPath(const std::string& array, const std::string& indexVariable, const std::string& index,
                   const std::string& collection, const std::string& member);
// One text added to the error report.
Lines Report(const std::string& text);

struct ResponseRow {
  int code;
  int type;
  std::string description;
};
// A new response-code list installed, then each code made and appended.
Lines ResponseCodes(const std::vector<ResponseRow>& rows);
// A data item naming a variable, or found by a path, with a mask.
Lines MaskedItem(const std::string& list, const std::string& variable, int mask, Qualifiers qualifiers = kPlain);
Lines MaskedPathItem(const std::string& list, const Lines& resolution, const std::string& variable, int mask,
                     Qualifiers qualifiers = kPlain);

// ---- menus, the edit display and relations

// The label, then a new entry list installed.
Lines MenuHead(const std::string& label);
// One menu entry: a new MenuItem, the calls that make its reference, the
// reference put (refArg: RefArg(...), or "Nothing"), the qualifiers set
// (qualifiers: "", "0", "1" or "01"), the append to the list fetched back.
Lines MenuEntry(const Lines& reference, const std::string& refArg, const std::string& qualifiers);
// An entry naming an item.
Lines MenuItem(const std::string& name, int kind, const std::string& qualifiers = "");
// A path entry array[index].member resolved through the element's collection
// to a variable: the array, the element of the literal index, the member, its
// kind read four times (the menu form), the variable's reference put.
Lines MenuPathEntry(const std::string& array, int index, const std::string& collection, const std::string& member,
                    const std::string& variable, const std::string& qualifiers);
// A path entry whose element is missing: no member step, its one report, an
// empty reference put.
Lines MissingElementEntry(const std::string& array, int index, const std::string& text,
                          const std::string& qualifiers);
// A new variable-reference list installed as a property of a relation
// ("IUnitSpecifier.Items", "IRefreshSpecifier.RefreshItems", ...).
Lines NewVarRefs(const std::string& property);
// A reference added to a relation's list fetched back from the relation
// (getter: "IUnitSpecifier.get_Items", ...).
Lines AddVarRef(const std::string& getter, const std::string& refArg);

// ---- methods

// The label and help of a method's attribute object.
Lines MethodLabel(const std::string& text);
Lines MethodHelp(const std::string& text);
// The start of a method run: its char arrays made and sized, then its
// builtins object.
Lines RunStart(const std::string& method, const std::vector<int>& charArraySizes);
// A run-time path array[1].member that reaches a variable through a
// collection.
Lines RunPath(const std::string& array, const std::string& collection, const std::string& member);
// One abort method found and run on the abort path: the item list, the
// method's item, its attributes and its name, then its run.
Lines AbortMethodRun(const std::string& method, const Lines& run = {});

}  // namespace calls
