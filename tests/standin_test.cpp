// The stand-in kernel's own contract: each environment records the calls
// made on its own objects, and only those.
#include "path_fixture.h"
#include "standin/index_values.h"
#include "support.h"

namespace {

TEST(StandIn, TwoEnvironmentsAliveEachRecordOnlyTheirOwnCalls) {
  standin::Environment a;
  auto b = std::make_unique<standin::Environment>();
  com::Ptr<IVarAttrs> va, vb;
  ASSERT_EQ(a.NewAttrs(kernel::kVariable).query(va), S_OK);
  ASSERT_EQ(b->NewAttrs(kernel::kVariable).query(vb), S_OK);

  // A fault injected into one environment fails none of the other's calls.
  b->rec().Inject({1, "IVarAttrs.Label", E_ABORT});
  com::Bstr label(u"Label");
  EXPECT_EQ(va->put_Label(label.get()), S_OK);
  EXPECT_EQ(vb->put_Label(label.get()), E_ABORT);

  // The parts an object made for itself record where it does.
  com::Ptr<IVarType> type;
  ASSERT_EQ(va->get_Type(type.put()), S_OK);
  LONG code = kernel::kUnsigned;
  EXPECT_EQ(type->put_TypeCode(&code), S_OK);

  // The kernel classes answer from the environment registered last, and from
  // the earlier one again once that is gone.
  auto create = [] {
    com::Ptr<IItemRef> ref;
    EXPECT_EQ(CoCreateInstance(kernel::CLSID_ItemRef, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<IItemRef>(),
                               ref.put_void()),
              S_OK);
    return ref;
  };
  com::Ptr<IItemRef> fromB = create();
  EXPECT_EQ(b->rec().trace(), (std::vector<std::string>{"new VarAttrs", "IVarAttrs.Label(\"Label\")", "new ItemRef"}));
  b.reset();
  com::Ptr<IItemRef> fromA = create();
  LONG kind = 0;
  EXPECT_EQ(fromB->get_Kind(&kind), S_OK);  // an object outliving its environment still answers
  EXPECT_EQ(a.rec().trace(),
            (std::vector<std::string>{"new VarAttrs", "IVarAttrs.Label(\"Label\")", "IVarAttrs.Type()",
                                      "IVarType.TypeCode(I4& " + std::to_string(code) + ")", "new ItemRef"}));
}

// The kernel builds what it does not hold built, once; after MarkAllStale it
// builds every kind it holds again: collections and arrays as variables.
TEST(StandIn, AllStaleBuildsCollectionsAndArraysAgain) {
  support::Kernel k;
  k.RegisterAll();
  fixture::FillArray(k, u"dynamic_variables", {{0, u"device_variable_0"}});
  com::Ptr<IArrayAttrs> array;
  ASSERT_EQ(k.Attrs(u"dynamic_variables", kernel::kArray).query(array), S_OK);
  const std::vector<std::string> collectionBuilt = {">> IDDDataModel.ComputeCollectionAttrs(\"device_variable_0\")"};
  const std::vector<std::string> arrayBuilt = {">> IDDDataModel.ComputeArrayAttrs(\"dynamic_variables\")"};
  const std::vector<std::string> none;
  // The nested builds of one request.
  auto builds = [&](auto request) {
    k.ClearTrace();
    com::Ptr<IDispatch> out;
    EXPECT_EQ(request(out.put()), S_OK);
    EXPECT_TRUE(out);
    return support::Only(k.Trace(), {">> "});
  };
  auto element = [&](IDispatch** item) {
    com::Variant index = com::Variant::I2(0);
    return k.env().kernel()->GetArrayElement(array.addressof(), index.get(), item);
  };
  com::Ptr<IItemRef> ref = fixture::NewRef(u"dynamic_variables", kernel::kArray);
  auto attrs = [&](IDispatch** out) { return k.env().kernel()->GetArrayAttrs(ref.addressof(), out); };

  EXPECT_EQ(builds(element), collectionBuilt);
  EXPECT_EQ(builds(element), none);
  k.env().MarkAllStale();
  EXPECT_EQ(builds(element), collectionBuilt);

  EXPECT_EQ(builds(attrs), arrayBuilt);  // stale since MarkAllStale
  EXPECT_EQ(builds(attrs), none);
  k.env().MarkAllStale();
  EXPECT_EQ(builds(attrs), arrayBuilt);
}

TEST(StandIn, AnIndexTypeHoldsItsArrayAndTheValuesAsAdded) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  fixture::FillArray(k, u"transmitter_variables", {{3, u"device_variable_3"}, {1, u"device_variable_1"}});
  com::Ptr<IArrayAttrs> array;
  ASSERT_EQ(k.Attrs(u"transmitter_variables", kernel::kArray).query(array), S_OK);

  // The element list is enumerable, each element answered with its index.
  com::Ptr<IArrayElementList> elements;
  ASSERT_EQ(array->get_Elements(elements.put()), S_OK);
  LONG count = 0;
  ASSERT_EQ(elements->get_Count(&count), S_OK);
  ASSERT_EQ(count, 2);
  std::vector<SHORT> indices;
  for (LONG i = 0; i < count; ++i) {
    com::Ptr<IDispatch> item;
    ASSERT_EQ(elements->get_Item(i, item.put()), S_OK);
    com::Ptr<IArrayElement> element;
    ASSERT_EQ(item.query(element), S_OK);
    SHORT index = -1;
    ASSERT_EQ(element->get_Index(&index), S_OK);
    indices.push_back(index);
  }
  EXPECT_EQ(indices, (std::vector<SHORT>{3, 1}));
  com::Ptr<IDispatch> none;
  EXPECT_EQ(elements->get_Item(2, none.put()), DISP_E_BADINDEX);

  // A value list keeps each variant as it was added.
  com::Ptr<IVarType> type;
  ASSERT_EQ(k.Var(u"device_variable_code_1")->get_Type(type.put()), S_OK);
  ASSERT_EQ(type->putref_IndexedArray(array.get()), S_OK);
  com::Ptr<IValueList> values;
  ASSERT_EQ(kernel::Create(kernel::CLSID_ValueList, values), S_OK);
  ASSERT_EQ(type->putref_IndexValues(values.get()), S_OK);
  com::Ptr<IValueList> live;
  ASSERT_EQ(type->get_IndexValues(live.put()), S_OK);
  EXPECT_EQ(live.get(), values.get());
  com::Variant two = com::Variant::I2(2), zero = com::Variant::I4(0);
  ASSERT_EQ(live->Add(two.get()), S_OK);
  ASSERT_EQ(live->Add(zero.get()), S_OK);
  auto* node = dynamic_cast<standin::ValueListNode*>(standin::NodeOf(values.get()));
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->values_.size(), 2u);
  EXPECT_EQ((*node->values_[0]).vt, VT_I2);
  EXPECT_EQ((*node->values_[1]).vt, VT_I4);
  // The type shows the array by its own reference, not its state.
  const standin::Json shown = k.Describe(u"device_variable_code_1")["Type"];
  EXPECT_EQ(shown, standin::Json({{"IndexedArray", {{"Name", "transmitter_variables"}, {"Kind", "Array"}}},
                                  {"IndexValues", {2, 0}}}));
}

}  // namespace
