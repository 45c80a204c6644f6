// Arrays and collections for reference-path tests, filled into the stand-in
// through the kernel's own element and member objects (as the array and
// collection builders fill them) and then held, so that the kernel does not
// ask the component for them again.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "support.h"

namespace fixture {

inline std::u16string U(const std::string& s) { return com::FromUtf8(s).value(); }

struct Element {
  SHORT index;
  std::u16string target;  // empty: an element without a reference
  LONG kind = kernel::kCollection;
};

struct Member {
  std::u16string name;
  std::u16string target;
  LONG kind = kernel::kVariable;
};

inline com::Ptr<IItemRef> NewRef(const std::u16string& name, LONG kind) {
  com::Ptr<IItemRef> ref;
  EXPECT_EQ(kernel::Create(kernel::CLSID_ItemRef, ref), S_OK);
  com::Bstr n(name);
  EXPECT_EQ(ref->Init(n.addressof(), &kind), S_OK);
  return ref;
}

// Gives a registered array a new element list holding these elements.
inline void FillArray(support::Kernel& k, const std::u16string& array, const std::vector<Element>& elements) {
  com::Ptr<IArrayAttrs> attrs;
  ASSERT_EQ(k.Attrs(array, kernel::kArray).query(attrs), S_OK);
  com::Ptr<IArrayElementList> list;
  ASSERT_EQ(kernel::Create(kernel::CLSID_ArrayElementList, list), S_OK);
  ASSERT_EQ(attrs->putref_Elements(list.get()), S_OK);
  for (const Element& e : elements) {
    com::Ptr<IArrayElement> element;
    ASSERT_EQ(kernel::Create(kernel::CLSID_ArrayElement, element), S_OK);
    ASSERT_EQ(element->put_Index(e.index), S_OK);
    if (!e.target.empty()) {
      ASSERT_EQ(element->putref_Reference(NewRef(e.target, e.kind).get()), S_OK);
    }
    LONG before = 0, after = 0;
    ASSERT_EQ(list->Add(element.addressof(), &before, &after), S_OK);
  }
  k.Hold(array, kernel::kArray);
}

// Gives a registered collection a new member list holding these members.
inline void FillCollection(support::Kernel& k, const std::u16string& collection, const std::vector<Member>& members) {
  com::Ptr<ICollectionAttrs> attrs;
  ASSERT_EQ(k.Attrs(collection, kernel::kCollection).query(attrs), S_OK);
  com::Ptr<ICollectionMemberList> list;
  ASSERT_EQ(kernel::Create(kernel::CLSID_CollectionMemberList, list), S_OK);
  ASSERT_EQ(attrs->putref_Members(list.get()), S_OK);
  for (const Member& m : members) {
    com::Ptr<ICollectionMember> member;
    ASSERT_EQ(kernel::Create(kernel::CLSID_CollectionMember, member), S_OK);
    com::Bstr name(m.name);
    ASSERT_EQ(member->put_Name(name.get()), S_OK);
    ASSERT_EQ(member->putref_Reference(NewRef(m.target, m.kind).get()), S_OK);
    ASSERT_EQ(list->Add(member.addressof()), S_OK);
  }
  k.Hold(collection, kernel::kCollection);
}

// The members of device variable n as the device's collections name them:
// the six of command 9, the sensor members and the damping value; the range
// units and the analog value in device variables 0 and 1 only. No collection
// has SENSOR_UNITS.
inline std::vector<Member> DeviceVariableMembers(int n) {
  const std::string k = std::to_string(n);
  std::vector<Member> members = {
      {u"DIGITAL_VALUE", U("Value_var" + k)},
      {u"DIGITAL_UNITS", U("Units_var" + k)},
      {u"DATA_QUALITY", U("PDQ_var" + k)},
      {u"LIMIT_STATUS", U("LS_var" + k)},
      {u"DEVICE_FAMILY_STATUS", U("Status_var" + k)},
      {u"CLASSIFICATION", U("Classification_var" + k)},
      {u"UPPER_SENSOR_LIMIT", U("USL_var" + k)},
      {u"LOWER_SENSOR_LIMIT", U("LSL_var" + k)},
      {u"MINIMUM_SPAN", U("MinimumSpan_var" + k)},
      {u"DAMPING_VALUE", U("DampingValue_var" + k)},
      {u"SENSOR_SERIAL_NUMBER", U("SerialNumber_var" + k)},
  };
  if (n <= 1) {
    members.push_back({u"ANALOG_VALUE", U("loop_current_var" + k)});
    members.push_back({u"RANGE_UNITS", U("Units_var" + k)});
  }
  return members;
}

// The sixteen device-variable collections, and transmitter_variables with
// element k referring to device_variable_k.
inline void DeviceVariables(support::Kernel& k) {
  std::vector<Element> elements;
  for (int n = 0; n < 16; ++n) {
    FillCollection(k, U("device_variable_" + std::to_string(n)), DeviceVariableMembers(n));
    elements.push_back({static_cast<SHORT>(n), U("device_variable_" + std::to_string(n))});
  }
  FillArray(k, u"transmitter_variables", elements);
}

// dynamic_variables with elements 0 to 3 referring to the device variables
// the four codes select (the array's own numbering).
inline void DynamicVariables(support::Kernel& k, std::vector<int> codes) {
  std::vector<Element> elements;
  for (size_t i = 0; i < codes.size(); ++i)
    elements.push_back({static_cast<SHORT>(i), U("device_variable_" + std::to_string(codes[i]))});
  FillArray(k, u"dynamic_variables", elements);
}

// Sets a variable's current value.
inline void SetValue(support::Kernel& k, const std::u16string& variable, const com::Variant& value) {
  ASSERT_TRUE(k.env().SetValue(variable, *value));
}

// The current values of the four codes that dynamic_variables follows, in
// the order primary, secondary, tertiary, fourth.
inline void Codes(support::Kernel& k, std::array<SHORT, 4> values) {
  const char16_t* codes[] = {u"primary_variable_code", u"secondary_variable_code", u"tertiary_variable_code",
                             u"fourth_variable_code"};
  for (size_t i = 0; i < values.size(); ++i) SetValue(k, codes[i], com::Variant::I2(values[i]));
}

// A variant of an integer type of another width (VT_UI1 17, VT_I8 20, ...).
inline com::Variant IntegerVariant(VARTYPE vt, long long value) {
  com::Variant v;
  v.get()->vt = vt;
  std::memcpy(&v.get()->lVal, &value, vt == 20 || vt == 21 ? 8 : vt == 16 || vt == 17 ? 1 : vt == 18 ? 2 : 4);
  return v;
}

}  // namespace fixture
