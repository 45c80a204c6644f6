// Replays command records as the kernel calls of the command template:
// number, operation, each transaction with its two lists (items built last to
// first, each put in front of the list fetched back from the transaction),
// the transaction appended after its items, then a new response-code list
// and its codes. Every call's status is checked at once.
#include "commands/record.h"
#include "shell/dispatch.h"

namespace palomet::cmds {
namespace {

using com::Bstr;
using com::Ptr;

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
  using ListGetter = HRESULT (STDMETHODCALLTYPE ITransaction::*)(IDataItemList**);
  using ListPutter = HRESULT (STDMETHODCALLTYPE ITransaction::*)(IDataItemList*);

  HRESULT AddTransaction(const Transaction& t) {
    Ptr<ITransaction> transaction;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_Transaction, transaction));
    RETURN_IF_FAILED(transaction->put_Number(t.number));
    RETURN_IF_FAILED(AddList(transaction.get(), &ITransaction::putref_Request, &ITransaction::get_Request, t.request));
    RETURN_IF_FAILED(AddList(transaction.get(), &ITransaction::putref_Reply, &ITransaction::get_Reply, t.reply));
    Ptr<ITransactionList> list;
    RETURN_IF_FAILED((*obj_)->get_Transactions(list.put()));
    RETURN_IF_NULL(list);
    return list->Add(transaction.addressof());
  }

  // Installs a new list, then its items from the last to the first.
  HRESULT AddList(ITransaction* transaction, ListPutter put, ListGetter get, std::span<const DataItem> items) {
    {
      Ptr<IDataItemList> list;
      RETURN_IF_FAILED(kernel::Create(kernel::CLSID_DataItemList, list));
      RETURN_IF_FAILED((transaction->*put)(list.get()));
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) RETURN_IF_FAILED(AddItem(transaction, get, *it));
    return S_OK;
  }

  HRESULT AddItem(ITransaction* transaction, ListGetter get, const DataItem& d) {
    Ptr<IDataItem> item;
    RETURN_IF_FAILED(kernel::Create(kernel::CLSID_DataItem, item));
    LONG type = d.form == DataItem::kConstant ? kernel::kDataConstant : kernel::kDataReference;
    RETURN_IF_FAILED(item->put_Type(&type));
    if (d.form == DataItem::kConstant) {
      com::Variant constant = com::Variant::I2(d.constant);
      RETURN_IF_FAILED(item->put_Constant(*constant));
    } else {
      Ptr<IItemRef> ref;
      if (d.form == DataItem::kVariable) {
        RETURN_IF_FAILED(kernel::NewItemRef(d.variable, kernel::kVariable, ref));
      } else {
        RETURN_IF_FAILED(paths::ResolveReferencePath(kernel_.get(), model_.get(), d.path, &ref));
      }
      RETURN_IF_FAILED(item->putref_Reference(ref.addressof()));  // empty when the path did not resolve
      RETURN_IF_FAILED(item->put_Mask(d.mask));
      if (d.info) RETURN_IF_FAILED(item->put_Info(VARIANT_TRUE));
      if (d.index) RETURN_IF_FAILED(item->put_Index(VARIANT_TRUE));
    }
    Ptr<IDataItemList> list;
    RETURN_IF_FAILED((transaction->*get)(list.put()));
    RETURN_IF_NULL(list);
    LONG before = 1, after = 0;
    return list->Add(item.addressof(), &before, &after);
  }

  HRESULT AddResponseCodes(std::span<const ResponseCode> codes) {
    {
      Ptr<IResponseCodeList> list;
      RETURN_IF_FAILED(kernel::Create(kernel::CLSID_ResponseCodeList, list));
      RETURN_IF_FAILED((*obj_)->putref_ResponseCodes(list.get()));
    }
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
      Ptr<IResponseCodeList> list;
      RETURN_IF_FAILED((*obj_)->get_ResponseCodes(list.put()));
      RETURN_IF_NULL(list);
      RETURN_IF_FAILED(list->Add(code.addressof()));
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
