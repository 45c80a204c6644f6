// The values an index variable may take: a list of variants, each kept with
// its type, in the order added.
#pragma once

#include <span>
#include <vector>

#include "standin/node.h"

namespace standin {

class ValueListNode final : public com::Object<ValueListNode, IValueList>, public Node {
 public:
  explicit ValueListNode(const RecorderPtr& rec) : Node("ValueList", rec) {}
  HRESULT STDMETHODCALLTYPE Add(VARIANT* value) override;
  // The values as numbers (or texts), in order.
  Json ToJson() const override;
  std::vector<com::Variant> values_;
};

// The classes of this file.
std::span<const ClassInfo> IndexValueClasses();

}  // namespace standin
