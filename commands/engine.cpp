// Replays command records as the kernel calls of the command template:
// number, operation, each transaction with its two lists (items built last to
// first, each put in front of the list fetched back from the transaction),
// the transaction appended after its items, then a new response-code list
// and its codes. Every call's status is checked at once.
#include "commands/record.h"
#include "refs/list.h"
#include "shell/dispatch.h"

namespace palomet::cmds {
namespace {

using com::Bstr;
using com::Ptr;

using DataItems = refs::ListProperty<ITransaction, IDataItemList>;
constexpr DataItems kRequest = {&kernel::CLSID_DataItemList, &ITransaction::putref_Request, &ITransaction::get_Request};
constexpr DataItems kReply = {&kernel::CLSID_DataItemList, &ITransaction::putref_Reply, &ITransaction::get_Reply};
// The command's own transaction list, there from its creation.
constexpr refs::ListProperty<ICmdAttrs, ITransactionList> kTransactions = {nullptr, nullptr,
                                                                           &ICmdAttrs::get_Transactions};
constexpr refs::ListProperty<ICmdAttrs, IResponseCodeList> kResponseCodes = {
    &kernel::CLSID_ResponseCodeList, &ICmdAttrs::putref_ResponseCodes, &ICmdAttrs::get_ResponseCodes};

class Builder {
 public:
  Builder(IKernel* Kernel, IComponentModel* ComponentModel, ICmdAttrs** Obj)
      : kernel_(Kernel), model_(ComponentModel), obj_(Obj) {}

  HRESULT Run(const Command& command) {
    RETURN_IF_FAILED((*obj_)->put_Number(command.number));
    RETURN_IF_FAILED((*obj_)->put_Operation(command.operation));
    for (const Transaction& t : command.transactions) RETURN_IF_FAILED(AddTransaction(t));
    return AddResponseCodes(command.codes);
  }

 private:
  HRESULT AddTransaction(const Transaction& t) {
    Ptr<ITransaction> transaction;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_Transaction, transaction));
    RETURN_IF_FAILED(transaction->put_Number(t.number));
    RETURN_IF_FAILED(AddList(transaction.get(), kRequest, t.request));
    RETURN_IF_FAILED(AddList(transaction.get(), kReply, t.reply));
    return refs::Append(*obj_, kTransactions, transaction.get());
  }

  // Installs a new list, then its items from the last to the first.
  HRESULT AddList(ITransaction* transaction, const DataItems& list, std::span<const DataItem> items) {
    RETURN_IF_FAILED(refs::Install(transaction, list));
    for (auto it = items.rbegin(); it != items.rend(); ++it) RETURN_IF_FAILED(AddItem(transaction, list, *it));
    return S_OK;
  }

  HRESULT AddItem(ITransaction* transaction, const DataItems& list, const DataItem& d) {
    Ptr<IDataItem> item;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_DataItem, item));
    const bool constant = d.target.form == refs::Target::kConstant;
    LONG type = constant ? kernel::kDataConstant : kernel::kDataReference;
    RETURN_IF_FAILED(item->put_Type(&type));
    if (constant) {
      com::Variant value = com::Variant::I2(d.target.constant);
      RETURN_IF_FAILED(item->put_Constant(*value));
    } else {
      Ptr<IItemRef> ref;
      RETURN_IF_FAILED(refs::MakeRef(kernel_.get(), model_.get(), d.target, &ref));
      RETURN_IF_FAILED(item->putref_Reference(ref.addressof()));  // empty when the path did not resolve
      RETURN_IF_FAILED(item->put_Mask(d.mask));
      if (d.info) RETURN_IF_FAILED(item->put_Info(VARIANT_TRUE));
      if (d.index) RETURN_IF_FAILED(item->put_Index(VARIANT_TRUE));
    }
    return refs::Prepend(transaction, list, item.get());
  }

  HRESULT AddResponseCodes(std::span<const ResponseCode> codes) {
    RETURN_IF_FAILED(refs::Install(*obj_, kResponseCodes));
    for (const ResponseCode& c : codes) {
      Ptr<IResponseCode> code;
      RETURN_IF_FAILED(kernel::Create(kernel::CLSID_ResponseCode, code));
      RETURN_IF_FAILED(code->put_Code(c.code));
      RETURN_IF_FAILED(code->put_Type(c.type));
      Bstr text;
      RETURN_IF_FAILED(com::MakeText(c.description, &text));
      RETURN_IF_FAILED(code->put_Description(text.get()));
      RETURN_IF_FAILED(com::MakeText(u"", &text));
      RETURN_IF_FAILED(code->put_Help(text.get()));
      RETURN_IF_FAILED(refs::Append(*obj_, kResponseCodes, code.get()));
    }
    return S_OK;
  }

  Ptr<IKernel> kernel_;
  Ptr<IComponentModel> model_;
  ICmdAttrs** obj_;
};

}  // namespace

HRESULT BuildCommand(const Command& command, IKernel* Kernel, IComponentModel* ComponentModel, ICmdAttrs** Obj,
                     ICmdAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Builder builder(Kernel, ComponentModel, Obj);
  RETURN_IF_FAILED(builder.Run(command));
  return ReturnObj(Obj, result);
}

}  // namespace palomet::cmds
