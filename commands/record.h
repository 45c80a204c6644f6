// The record form of a command builder. A command is one constant record:
// its number and operation, its transactions with their request and reply
// data items, and its response codes. BuildCommand replays a record as the
// kernel calls of the command template:
//
//   constexpr DataItem kReadLoopConfigurationReply[] = {
//       Ref(u"response_code"), Ref(u"device_status"), Ref(u"polling_address"), Ref(u"loop_current_mode")};
//   constexpr Transaction kReadLoopConfiguration[] = {Single({}, kReadLoopConfigurationReply)};
//   constexpr ResponseCode kReadLoopConfigurationCodes[] = {
//       kRowSuccess, kRowAccessRestricted};   // commands/common_rows.h
//   PALOMET_COMMAND(read_loop_configuration, 7, kernel::kOpRead, kReadLoopConfiguration,
//                   kReadLoopConfigurationCodes)
//
// Request and reply lists are written in DD order, the order the kernel ends
// up with; the engine emits them last to first, each item put in front.
#pragma once

#include <cstdint>
#include <span>

#include "kernel/interfaces.h"
#include "refs/target.h"

namespace palomet::cmds {

// One request or reply item: a variable named directly, a reference path, or
// a 16-bit constant, with the qualifiers of a reference.
struct DataItem {
  refs::Target target;
  LONG mask = 0;       // 0: the whole value
  bool info = false;   // the Info qualifier
  bool index = false;  // the Index qualifier (index variables, always with Info)
};

constexpr DataItem Ref(const char16_t* variable, LONG mask = 0) { return {refs::Variable(variable), mask}; }
constexpr DataItem PathRef(paths::ReferencePath path, LONG mask = 0) { return {refs::Via(path), mask}; }
// An index variable: a reference with the Info and Index qualifiers.
constexpr DataItem Selector(const char16_t* variable) { return {refs::Variable(variable), 0, true, true}; }
constexpr DataItem Info(DataItem item) {
  item.info = true;
  return item;
}
constexpr DataItem Constant(SHORT value) { return {refs::Constant(value)}; }

struct Transaction {
  LONG number;
  std::span<const DataItem> request;  // an empty request still gets its list
  std::span<const DataItem> reply;
};

// The one transaction of a command that has no others: number 0.
constexpr Transaction Single(std::span<const DataItem> request, std::span<const DataItem> reply) {
  return {0, request, reply};
}

// Written with Row (commands/common_rows.h): code, type and the English
// section that names the description in commands/response_texts.h.
struct ResponseCode {
  LONG code;
  LONG type;  // kernel::ResponseCodeType
  const char16_t* description;
};

struct Command {
  LONG number;
  LONG operation;  // kernel::CmdOperation
  std::span<const Transaction> transactions;
  std::span<const ResponseCode> codes;  // in ascending order of code
};

// Replays a record on *Obj and hands *Obj back with one reference added.
// A failing kernel call ends the build with its status; what was set before
// it stays set. A path that does not resolve leaves its item with an empty
// reference.
HRESULT BuildCommand(const Command& command, IKernel* Kernel, IComponentModel* ComponentModel, ICmdAttrs** Obj,
                     ICmdAttrs** result);

}  // namespace palomet::cmds

// Defines the builder ComputeCmd_<name> from its record. Use inside
// namespace palomet.
#define PALOMET_COMMAND(name, number, operation, transactions, codes)                                     \
  namespace records {                                                                                     \
  constexpr ::palomet::cmds::Command name = {number, operation, transactions, codes};                      \
  }                                                                                                       \
  HRESULT ComputeCmd_##name(IKernel* Kernel, IComponentModel* ComponentModel, ICmdAttrs** Obj,             \
                            ICmdAttrs** result) {                                                         \
    return ::palomet::cmds::BuildCommand(records::name, Kernel, ComponentModel, Obj, result);              \
  }
