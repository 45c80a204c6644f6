#include "standin/node.h"

#include <atomic>

#include "standin/standin.h"

namespace standin {

namespace {
std::atomic<long> g_live{0};

// An object of no kernel interface, answered by a getter made to.
class ForeignNode final : public com::Object<ForeignNode, IDispatch>, public Node {
 public:
  // It keeps nothing and shows Node's empty JSON object.
  explicit ForeignNode(const RecorderPtr& rec) : Node("Foreign", rec) {}
};
}  // namespace

long LiveObjects() { return g_live.load(); }

Node::Node(const char* cls, const RecorderPtr& rec) : cls_(cls), rec_(rec) { ++g_live; }
Node::~Node() { --g_live; }

Node* NodeOf(IUnknown* o) { return o ? dynamic_cast<Node*>(o) : nullptr; }

Json Describe(IUnknown* o) {
  Node* n = NodeOf(o);
  return n ? n->ToJson() : Json(nullptr);
}

HRESULT Node::AnswerForeign(IDispatch** out) const {
  *out = ForeignNode::Make(rec_).detach();
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT Node::Put(const char* member, BSTR text, std::optional<std::u16string>& field) {
  STANDIN_CALL(member, Text(text));
  // A later put replaces the earlier text; being set is what makes AddField show the field.
  field = std::u16string(com::View(text));
  return S_OK;
}

HRESULT Node::Put(const char* member, LONG value, std::optional<LONG>& field) {
  STANDIN_CALL(member, I4(value));
  field = value;
  return S_OK;
}

HRESULT Node::Put(const char* member, SHORT value, std::optional<SHORT>& field) {
  STANDIN_CALL(member, I2(value));
  field = value;
  return S_OK;
}

// ---- FieldsAsPut

HRESULT FieldsAsPut::Put(const char* member, LONG value) {
  STANDIN_CALL(member, I4(value));
  return Keep(member, value);
}

HRESULT FieldsAsPut::Put(const char* member, const LONG* value) {
  STANDIN_CALL(member, I4Ref(value));
  // The call is recorded even for a null pointer; only then is E_POINTER returned with nothing
  // kept.
  if (!value) return E_POINTER;
  return Keep(member, *value);
}

HRESULT FieldsAsPut::Put(const char* member, const SHORT* value) {
  STANDIN_CALL(member, I2Ref(value));
  if (!value) return E_POINTER;
  return Keep(member, *value);
}

HRESULT FieldsAsPut::Put(const char* member, BSTR text) {
  STANDIN_CALL(member, Text(text));
  // The text is kept as UTF-8 so it can go into the JSON.
  return Keep(member, com::ToUtf8(com::View(text)));
}

HRESULT FieldsAsPut::Put(const char* member, const BSTR* text) {
  STANDIN_CALL(member, TextRef(text));
  if (!text) return E_POINTER;
  return Keep(member, com::ToUtf8(com::View(*text)));
}

HRESULT FieldsAsPut::Put(const char* member, const VARIANT* value) {
  STANDIN_CALL(member, Var(value));
  if (!value) return E_POINTER;
  return Keep(member, VarJson(*value));
}

HRESULT FieldsAsPut::Put(const char* member, const LONG* index, const VARIANT* value) {
  STANDIN_CALL(member, I4Ref(index) + ", " + Var(value));
  if (!index || !value) return E_POINTER;
  // The key is what follows the dot, and the index becomes a text key: index 3 put to "IX.Values"
  // gives {"Values": {"3": value}}, and a later put at 3 replaces it.
  j_[Key(member)][std::to_string(*index)] = VarJson(*value);
  return S_OK;
}

HRESULT FieldsAsPut::PutBool(const char* member, VARIANT_BOOL value) {
  STANDIN_CALL(member, Bool(value));
  // Any nonzero value counts as true, so VARIANT_TRUE (-1) is kept as true.
  return Keep(member, value != 0);
}

}  // namespace standin
