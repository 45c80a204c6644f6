// The attribute builders of the methods: each sets the label of the method's
// attribute object, then its help where the method has one, each a constant
// text kept as its language sections and joined at every call. A builder is
// one record:
//
//   constexpr std::u16string_view kLabel[] = {u"Loop test", u"|fr|Test boucle", ...};
//   constexpr std::u16string_view kHelp[] = {...};
//   PALOMET_METHOD_ATTRS(loop_test, kLabel, kHelp)
#pragma once

#include <span>
#include <string_view>

#include "kernel/interfaces.h"

namespace palomet::methods {

struct MethodAttrs {
  std::span<const std::u16string_view> label;
  std::span<const std::u16string_view> help;  // no sections: no help is set
};

// Sets the label, then the help, on *Obj and hands *Obj back with one
// reference added. A failing call ends the build with its status; a label
// already set stays. No object fails with E_POINTER before any call.
HRESULT BuildMethodAttrs(const MethodAttrs& record, IMethodAttrs** Obj, IMethodAttrs** result);

}  // namespace palomet::methods

// Defines the builder ComputeMethod_<name> from its texts. Use inside
// namespace palomet.
#define PALOMET_METHOD_ATTRS(name, label, help)                                                              \
  HRESULT ComputeMethod_##name(IKernel*, IComponentModel*, IMethodAttrs** Obj, IMethodAttrs** result) {      \
    return ::palomet::methods::BuildMethodAttrs({label, help}, Obj, result);                                 \
  }
