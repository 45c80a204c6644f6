/*
 * Defines the kernel's command classes as nodes: the command attribute object, its transactions,
 * the request and reply data-item lists, the data items, and the response codes with their list.
 * Each member passes its trace name and value to the Put and Get helpers of Node or AttrsCore, or
 * to a FieldsAsPut, and ToJson writes back what was kept. The command attribute object makes its
 * own transaction list when it is built, and the component fills it through get_Transactions. The
 * request, reply and response-code lists are objects the component makes itself and hands in with
 * putref. CommandClasses gives the environment the table it makes one class factory for per entry.
 */
#include "standin/commands.h"

#include "standin/items.h"

namespace standin {

namespace {

class DataItemNode final : public com::Object<DataItemNode, IDataItem>, public Node {
 public:
  // Every field goes through fields_, so the members need no storage of their own beyond the
  // reference pointer.
  explicit DataItemNode(const RecorderPtr& rec) : Node("DataItem", rec) {}
  // Unlike the other setters, this one takes a pointer, and it is the pointer that fields_.Put
  // receives.
  HRESULT STDMETHODCALLTYPE put_Type(LONG* type) override { return fields_.Put("IDataItem.Type", type); }
  // An empty reference is accepted.
  HRESULT STDMETHODCALLTYPE putref_Reference(IItemRef** ref) override {
    // The reference is handed to fields_.Put together with reference_, so the data item keeps the
    // reference object itself as well as what fields_ writes.
    return fields_.Put("IDataItem.Reference", ref, reference_);
  }
  HRESULT STDMETHODCALLTYPE put_Mask(LONG mask) override { return fields_.Put("IDataItem.Mask", mask); }
  HRESULT STDMETHODCALLTYPE put_Info(VARIANT_BOOL value) override { return fields_.PutBool("IDataItem.Info", value); }
  HRESULT STDMETHODCALLTYPE put_Index(VARIANT_BOOL value) override { return fields_.PutBool("IDataItem.Index", value); }
  HRESULT STDMETHODCALLTYPE put_Constant(VARIANT value) override { return fields_.Put("IDataItem.Constant", &value); }
  Json ToJson() const override { return fields_.json(); }

  // Bound to this node at construction, so its Put calls act for this data item.
  FieldsAsPut fields_{*this};
  com::Ptr<IItemRef> reference_;
};

using DataItemListNode = OrderedList<IDataItemList, IDataItem, "DataItemList">;

// A transaction keeps its number and the two data-item lists the component attached. Each list can
// be read back through its getter, which answers the list kept by the matching putref.
class TransactionNode final : public com::Object<TransactionNode, ITransaction>, public Node {
 public:
  explicit TransactionNode(const RecorderPtr& rec) : Node("Transaction", rec) {}
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return Put("ITransaction.Number", number, number_); }
  HRESULT STDMETHODCALLTYPE putref_Request(IDataItemList* list) override {
    return Put("ITransaction.Request", list, request_);
  }
  HRESULT STDMETHODCALLTYPE get_Request(IDataItemList** list) override {
    return Get("ITransaction.get_Request", request_, list);
  }
  HRESULT STDMETHODCALLTYPE putref_Reply(IDataItemList* list) override {
    return Put("ITransaction.Reply", list, reply_);
  }
  HRESULT STDMETHODCALLTYPE get_Reply(IDataItemList** list) override {
    return Get("ITransaction.get_Reply", reply_, list);
  }
  // The lists go to Fields as ObjectFields, so they are written however Fields writes an object
  // field.
  Json ToJson() const override { return Fields("Number", number_, "Request", request_, "Reply", reply_); }
  std::optional<LONG> number_;
  ObjectField<IDataItemList> request_, reply_;
};

using TransactionListNode = AppendList<ITransactionList, ITransaction, "TransactionList">;

class ResponseCodeNode final : public com::Object<ResponseCodeNode, IResponseCode>, public Node {
 public:
  explicit ResponseCodeNode(const RecorderPtr& rec) : Node("ResponseCode", rec) {}
  HRESULT STDMETHODCALLTYPE put_Code(LONG code) override { return fields_.Put("IResponseCode.Code", code); }
  HRESULT STDMETHODCALLTYPE put_Type(LONG type) override { return fields_.Put("IResponseCode.Type", type); }
  HRESULT STDMETHODCALLTYPE put_Description(BSTR text) override {
    return fields_.Put("IResponseCode.Description", text);
  }
  HRESULT STDMETHODCALLTYPE put_Help(BSTR text) override { return fields_.Put("IResponseCode.Help", text); }
  Json ToJson() const override { return fields_.json(); }
  FieldsAsPut fields_{*this};
};

using ResponseCodeListNode = AppendList<IResponseCodeList, IResponseCode, "ResponseCodeList">;

// A command's attributes: its number, its operation, the transaction list it owns and an attached
// response-code list.
class CmdAttrsNode final : public com::Object<CmdAttrsNode, ICmdAttrs>, public AttrsCore {
 public:
  // The transaction list is made here with the same recorder, because the interface has no setter
  // for it. The component reaches it only through get_Transactions.
  explicit CmdAttrsNode(const RecorderPtr& rec)
      : AttrsCore("CmdAttrs", kernel::kCommand, rec), transactions_(TransactionListNode::Make(rec)) {}
  STANDIN_ATTRS_COMMON(ICmdAttrs)
  HRESULT STDMETHODCALLTYPE put_Number(LONG number) override { return Put("ICmdAttrs.Number", number, number_); }
  HRESULT STDMETHODCALLTYPE put_Operation(LONG operation) override {
    return Put("ICmdAttrs.Operation", operation, operation_);
  }
  HRESULT STDMETHODCALLTYPE get_Transactions(ITransactionList** list) override {
    // The owned list is passed as a plain pointer to the same Get helper that the putref-backed
    // getters use.
    return Get("ICmdAttrs.Transactions", transactions_.get(), list);
  }
  HRESULT STDMETHODCALLTYPE putref_ResponseCodes(IResponseCodeList* list) override {
    return Put("ICmdAttrs.ResponseCodes", list, codes_);
  }
  HRESULT STDMETHODCALLTYPE get_ResponseCodes(IResponseCodeList** list) override {
    return Get("ICmdAttrs.get_ResponseCodes", codes_, list);
  }
  Json ToJson() const override {
    // Transactions are written through the list's own ToJson because they are held in a com::Ptr,
    // not in an ObjectField like the response codes.
    return Fields("Number", number_, "Operation", operation_,
                  "Transactions", transactions_->ToJson(), "ResponseCodes", codes_);
  }
  std::optional<LONG> number_, operation_;
  com::Ptr<TransactionListNode> transactions_;  // the command's own, from creation
  ObjectField<IResponseCodeList> codes_;
};

// Each entry pairs a kernel CLSID and class name with a MakeAs creator, which makes the node and
// answers it as the interface given.
const ClassInfo kClasses[] = {
    {kernel::CLSID_CmdAttrs, "CmdAttrs", &MakeAs<CmdAttrsNode, ICmdAttrs>},
    {kernel::CLSID_Transaction, "Transaction", &MakeAs<TransactionNode, ITransaction>},
    {kernel::CLSID_DataItemList, "DataItemList", &MakeAs<DataItemListNode, IDataItemList>},
    {kernel::CLSID_DataItem, "DataItem", &MakeAs<DataItemNode, IDataItem>},
    {kernel::CLSID_ResponseCodeList, "ResponseCodeList", &MakeAs<ResponseCodeListNode, IResponseCodeList>},
    {kernel::CLSID_ResponseCode, "ResponseCode", &MakeAs<ResponseCodeNode, IResponseCode>},
};

}  // namespace

std::span<const ClassInfo> CommandClasses() { return kClasses; }

}  // namespace standin
