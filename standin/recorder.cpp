/*
 * Keeps one environment's trace of calls, in order and indented two spaces per nesting level, and
 * picks the injected fault that answers each call. Every call raises the overall count. Check
 * matches a fault either on that count or on a per-member count, which advances only while some
 * injected fault names a member.
 */
#include "standin/recorder.h"

namespace standin {

void Recorder::Reset() {
  trace_.clear();
  faults_.clear();
  memberFaults_ = false;
  perMember_.clear();
  calls_ = 0;
  depth_ = 0;
  tracing_ = true;
}

void Recorder::Inject(Fault fault) {
  if (!fault.member.empty()) memberFaults_ = true;
  faults_.push_back(fault);
}

void Recorder::ClearFaults() {
  faults_.clear();
  memberFaults_ = false;
}

void Recorder::Line(std::string text) { trace_.push_back(std::string(2 * depth_, ' ') + std::move(text)); }

void Recorder::Note(const std::string& line) { Line(line); }

HRESULT Recorder::Create(std::string_view cls) {
  ++calls_;
  const std::string member = "new " + std::string(cls);
  if (tracing_) Line(member);
  return Check(member, nullptr);
}

HRESULT Recorder::Check(std::string_view member, FaultMode* mode) {
  if (mode) *mode = FaultMode::kStatus;
  if (faults_.empty()) return S_OK;
  int memberCount = 0;
  if (memberFaults_) {
    auto it = perMember_.find(member);
    if (it == perMember_.end()) it = perMember_.emplace(std::string(member), 0).first;
    memberCount = ++it->second;
  }
  for (const Fault& f : faults_) {
    const bool hit = f.member.empty() ? f.nth == calls_ : (f.member == member && f.nth == memberCount);
    if (!hit) continue;
    // The first matching kStatus fault returns at once; other modes only set *mode, so a later
    // match overrides them.
    if (f.mode == FaultMode::kStatus) return f.status;
    if (mode) *mode = f.mode;
  }
  return S_OK;
}

}  // namespace standin
